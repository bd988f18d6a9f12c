#pragma once

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

#include <vector>

namespace eng {

/// Runs actions one after another. Each child is started when its turn comes and
/// finished with `update(1)` exactly once, however long the frames are; instant
/// children fire exactly once. When a child stops the sequence (say, a call-back
/// removes the target), the rest does not run.
class Sequence final : public ActionInterval {
public:
    /// Null entries are skipped: `Sequence::create(a, b, nullptr)` is fine.
    template <class... Actions>
    static Sequence* create(Actions... actions) {
        return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<float> m_starts;
    std::size_t m_current = 0;   ///< The child running or next to run.
    bool m_currentStarted = false;
};

} // namespace eng

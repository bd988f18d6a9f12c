#pragma once

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

#include <vector>

namespace eng {

/// Runs actions side by side; lasts as long as the longest. Each child finishes
/// with `update(1)` exactly once.
class Spawn final : public ActionInterval {
public:
    /// Null entries are skipped.
    template <class... Actions>
    static Spawn* create(Actions... actions) {
        return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<bool> m_finished;
};

} // namespace eng

#pragma once

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

namespace eng {

/// Runs an action a given number of times.
class Repeat final : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    RefPtr<FiniteTimeAction> m_inner;
    unsigned m_times = 1;
    unsigned m_done = 0;
};

} // namespace eng

#pragma once

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

namespace eng {

/// Runs an interval action again and again; never done. Time left over at the
/// end of a round is carried into the next one.
class RepeatForever final : public Action {
public:
    static RepeatForever* create(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return m_inner.get(); }

private:
    RefPtr<ActionInterval> m_inner;
};

} // namespace eng

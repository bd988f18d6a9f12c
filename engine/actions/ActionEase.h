#pragma once

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

namespace eng {

/// Wraps an interval action and bends its time. Every ease maps 0 to 0 and 1 to 1
/// exactly, so an eased sequence ends where it should and its call-backs fire once.
class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return m_inner.get(); }

    /// The eased time for `t` in [0, 1].
    virtual float ease(float t) const = 0;

protected:
    RefPtr<ActionInterval> m_inner;
};

} // namespace eng

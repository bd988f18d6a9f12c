/*
 * Keeps time as an interval action and hands the inner action only eased progress through update,
 * starting and stopping it alongside itself.
 */
#include "engine/actions/ActionEase.h"

namespace eng {

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    m_inner = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    if (m_inner->getTarget()) m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    const float eased = t <= 0 ? 0.0f : (t >= 1 ? 1.0f : ease(t));
    // Holds the inner action for the call, as its update may release this ease.
    RefPtr<ActionInterval> inner = m_inner;
    inner->update(eased);
}

} // namespace eng

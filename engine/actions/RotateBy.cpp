/*
 * Turns the target by a fixed angle, counted from the rotation it has when the action starts.
 */
#include "engine/actions/RotateBy.h"

#include "engine/core/Node.h"

namespace eng {

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    auto* action = new RotateBy();
    action->initWithDuration(duration, deltaDegrees);
    action->autorelease();
    return action;
}

bool RotateBy::initWithDuration(float duration, float deltaDegrees) {
    ActionInterval::initWithDuration(duration);
    m_delta = deltaDegrees;
    return true;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t) {
    // Worked out from the start angle, so errors do not add up over frames: 30 plus 90 gives 75 at
    // t = 0.5.
    if (m_target) m_target->setRotation(m_start + m_delta * t);
}

} // namespace eng

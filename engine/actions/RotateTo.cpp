/*
 * Turns the target to an absolute angle, choosing the direction at start from the rotation it has
 * then.
 */
#include "engine/actions/RotateTo.h"

#include "engine/core/Node.h"

#include <cmath>

namespace eng {

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo();
    action->initWithDuration(duration, degrees);
    action->autorelease();
    return action;
}

bool RotateTo::initWithDuration(float duration, float degrees) {
    ActionInterval::initWithDuration(duration);
    m_end = degrees;
    return true;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
    // From 350 to 10 the difference is -340, which becomes 20. fmod leaves less than a full turn
    // either way, so one correction is enough; exactly 180 keeps its sign.
    m_diff = std::fmod(m_end - m_start, 360.0f);
    if (m_diff > 180) m_diff -= 360;
    if (m_diff < -180) m_diff += 360;
}

void RotateTo::update(float t) {
    if (!m_target) return;
    // The last step lands on the angle asked for, not on an equivalent one.
    m_target->setRotation(t >= 1 ? m_end : m_start + m_diff * t);
}

} // namespace eng

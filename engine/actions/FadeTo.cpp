/*
 * Blends opacity linearly between the value read when the action starts and the goal.
 */
#include "engine/actions/FadeTo.h"

#include "engine/core/Node.h"

#include <cmath>

namespace eng {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo();
    action->initWithDuration(duration, opacity);
    action->autorelease();
    return action;
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    ActionInterval::initWithDuration(duration);
    m_to = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!m_target) return;
    const float value = m_from + (static_cast<float>(m_to) - m_from) * t;
    // Rounds instead of cutting off: from 255 to 0, t = 0.5 gives 127.5, which becomes 128.
    m_target->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

} // namespace eng

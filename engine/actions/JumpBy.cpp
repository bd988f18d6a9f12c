/*
 * Adds a parabolic lift to straight movement, both computed from the position taken at the start.
 */
#include "engine/actions/JumpBy.h"

#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

namespace eng {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* action = new JumpBy();
    action->initWithDuration(duration, delta, height, jumps);
    action->autorelease();
    return action;
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, int jumps) {
    ActionInterval::initWithDuration(duration);
    m_delta = delta;
    m_height = height;
    // Zero or negative counts become one hop.
    m_jumps = std::max(1, jumps);
    return true;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void JumpBy::update(float t) {
    if (!m_target) return;
    float hop = std::fmod(t * static_cast<float>(m_jumps), 1.0f);
    if (t >= 1) hop = 0;
    // Peaks at m_height halfway through a hop: with 2 jumps, t = 0.25 gives hop = 0.5 and a factor
    // of 4 * 0.5 * 0.5 = 1.
    const float lift = m_height * 4 * hop * (1 - hop);
    m_target->setPosition(m_start + Vec2(m_delta.x * t, m_delta.y * t + lift));
}

} // namespace eng

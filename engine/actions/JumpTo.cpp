/*
 * Aims a JumpBy at a fixed position by working out the delta at the start.
 */
#include "engine/actions/JumpTo.h"

#include "engine/core/Node.h"

namespace eng {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* action = new JumpTo();
    action->initWithDuration(duration, Vec2::ZERO, height, jumps);
    action->m_end = position;
    action->autorelease();
    return action;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Needs m_start from the base call, and replaces the zero delta set in create.
    m_delta = m_end - m_start;
}

} // namespace eng

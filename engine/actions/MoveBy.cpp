/*
 * Moves by setting start plus a share of the delta, so the position depends on progress and not on
 * the number of frames.
 */
#include "engine/actions/MoveBy.h"

#include "engine/core/Node.h"

namespace eng {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy();
    action->initWithDuration(duration, delta);
    action->autorelease();
    return action;
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    ActionInterval::initWithDuration(duration);
    m_delta = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveBy::update(float t) {
    // A stopped action has no target and moves nothing.
    if (m_target) m_target->setPosition(m_start + m_delta * t);
}

} // namespace eng

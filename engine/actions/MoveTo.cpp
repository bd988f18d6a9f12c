/*
 * Turns a move to a fixed point into a move by an offset, measured at start and not at creation.
 */
#include "engine/actions/MoveTo.h"

#include "engine/core/Node.h"

namespace eng {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration, position);
    action->autorelease();
    return action;
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    MoveBy::initWithDuration(duration, Vec2::ZERO);
    m_end = position;
    return true;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // From (100, 50) to (300, 50) the offset is (200, 0).
    m_delta = m_end - target->getPosition();
}

} // namespace eng

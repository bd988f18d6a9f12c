/*
 * Turns factors into absolute end scales once the target is known, and leaves the stepping to
 * ScaleTo.
 */
#include "engine/actions/ScaleBy.h"

#include "engine/core/Node.h"

namespace eng {

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new ScaleBy();
    action->initWithDuration(duration, factorX, factorY);
    action->m_factorX = factorX;
    action->m_factorY = factorY;
    action->autorelease();
    return action;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The base call must come first: a start scale of 2 with factor 1.5 ends at 3.
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

} // namespace eng

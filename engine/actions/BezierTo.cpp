/*
 * Turns absolute curve points into the offsets BezierBy works with once the start position is
 * known.
 */
#include "engine/actions/BezierTo.h"

#include "engine/core/Node.h"

namespace eng {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* action = new BezierTo();
    action->initWithDuration(duration, config);
    action->m_absolute = config;
    action->autorelease();
    return action;
}

void BezierTo::startWithTarget(Node* target) {
    // Sets m_start, which the subtractions need; m_absolute stays untouched, so every start
    // recomputes the offsets.
    BezierBy::startWithTarget(target);
    m_config.controlPoint1 = m_absolute.controlPoint1 - m_start;
    m_config.controlPoint2 = m_absolute.controlPoint2 - m_start;
    m_config.endPosition = m_absolute.endPosition - m_start;
}

} // namespace eng

/*
 * Places the target at a point on the curve computed from the start position and the progress, so
 * no error adds up from frame to frame.
 */
#include "engine/actions/BezierBy.h"

#include "engine/core/Node.h"

namespace eng {

namespace {
// The start is the origin, so its term drops out; at t = 0.5 the weights are 0.375, 0.375 and
// 0.125, and at t = 1 only p3 remains.
float cubic(float p1, float p2, float p3, float t) {
    const float u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}
} // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* action = new BezierBy();
    action->initWithDuration(duration, config);
    action->autorelease();
    return action;
}

bool BezierBy::initWithDuration(float duration, const BezierConfig& config) {
    ActionInterval::initWithDuration(duration);
    m_config = config;
    return true;
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void BezierBy::update(float t) {
    if (!m_target) return;
    const BezierConfig& c = m_config;
    const Vec2 offset(cubic(c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
                      cubic(c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t));
    m_target->setPosition(m_start + offset);
}

} // namespace eng

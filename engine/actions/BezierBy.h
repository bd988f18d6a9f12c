#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace eng {

/// The control points and end of a cubic Bézier curve that starts at the target.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

/// Moves the target along a cubic Bézier curve given relative to its start.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierConfig m_config; ///< Relative to m_start.
    Vec2 m_start;
};

} // namespace eng

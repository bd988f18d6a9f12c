#pragma once

#include "engine/actions/Action.h"

namespace eng {

/// Rotates the target by an angle (degrees, clockwise).
class RotateBy final : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    bool initWithDuration(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float m_delta = 0;
    float m_start = 0;
};

} // namespace eng

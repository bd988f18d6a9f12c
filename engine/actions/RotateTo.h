#pragma once

#include "engine/actions/Action.h"

namespace eng {

/// Rotates the target to an angle (degrees, clockwise) the short way round.
class RotateTo final : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float m_end = 0;
    float m_start = 0;
    float m_diff = 0;
};

} // namespace eng

#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace eng {

/// Moves the target by a delta along `jumps` parabolic hops of the given height.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 m_delta;
    Vec2 m_start;
    float m_height = 0;
    int m_jumps = 1;
};

} // namespace eng

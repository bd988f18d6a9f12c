#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace eng {

/// Moves the target by a delta from where it stands when the action starts.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool initWithDuration(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 m_delta;
    Vec2 m_start;
};

} // namespace eng

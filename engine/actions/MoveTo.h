#pragma once

#include "engine/actions/MoveBy.h"

namespace eng {

/// Moves the target to a position in its parent's coordinates.
class MoveTo final : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;

private:
    Vec2 m_end;
};

} // namespace eng

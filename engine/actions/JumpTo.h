#pragma once

#include "engine/actions/JumpBy.h"

namespace eng {

/// Jumps the target to a position in its parent's coordinates.
class JumpTo final : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;

private:
    Vec2 m_end;
};

} // namespace eng

#pragma once

#include "engine/actions/BezierBy.h"

namespace eng {

/// Moves the target along a cubic Bézier curve given in its parent's coordinates.
class BezierTo final : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;

private:
    BezierConfig m_absolute;
};

} // namespace eng

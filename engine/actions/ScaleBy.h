#pragma once

#include "engine/actions/ScaleTo.h"

namespace eng {

/// Multiplies the target's scales by the given factors.
class ScaleBy final : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;

private:
    float m_factorX = 1, m_factorY = 1;
};

} // namespace eng

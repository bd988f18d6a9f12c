#pragma once

#include "engine/actions/ActionEase.h"

namespace eng {

/// Slows down as t to the power of one over the rate.
class EaseOut final : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;

private:
    float m_rate = 1;
};

} // namespace eng

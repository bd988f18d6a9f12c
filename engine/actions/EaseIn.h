#pragma once

#include "engine/actions/ActionEase.h"

namespace eng {

/// Speeds up as t to the power of the rate.
class EaseIn final : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    float ease(float t) const override;

private:
    float m_rate = 1;
};

} // namespace eng

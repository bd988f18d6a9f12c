#pragma once

#include "engine/actions/ActionEase.h"

namespace eng {

/// Starts fast and slows down exponentially.
class EaseExponentialOut final : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    float ease(float t) const override;
};

} // namespace eng

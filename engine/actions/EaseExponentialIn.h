#pragma once

#include "engine/actions/ActionEase.h"

namespace eng {

/// Starts slowly and speeds up exponentially.
class EaseExponentialIn final : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* action);
    float ease(float t) const override;
};

} // namespace eng

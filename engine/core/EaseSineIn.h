#pragma once

#include "engine/core/ActionEase.h"

namespace eng {

/// Speeds up along a quarter sine wave.
class EaseSineIn final : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);
    float ease(float t) const override;
};

} // namespace eng

#pragma once

#include "engine/actions/ActionEase.h"

namespace eng {

/// Speeds up along a quarter sine wave.
class EaseSineIn final : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);
    float ease(float t) const override;
};

} // namespace eng

#pragma once

#include "engine/actions/ActionEase.h"

namespace eng {

/// Slows down along a quarter sine wave.
class EaseSineOut final : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    float ease(float t) const override;
};

} // namespace eng

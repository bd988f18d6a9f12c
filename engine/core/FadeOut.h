#pragma once

#include "engine/core/FadeTo.h"

namespace eng {

/// Fades from the current opacity to 0.
class FadeOut final : public FadeTo {
public:
    static FadeOut* create(float duration);
};

} // namespace eng

#pragma once

#include "engine/actions/FadeTo.h"

namespace eng {

/// Fades from the current opacity to 255.
class FadeIn final : public FadeTo {
public:
    static FadeIn* create(float duration);
};

} // namespace eng

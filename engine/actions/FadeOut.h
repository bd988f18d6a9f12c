#pragma once

#include "engine/actions/FadeTo.h"

namespace eng {

/// Fades from the current opacity to 0.
class FadeOut final : public FadeTo {
public:
    static FadeOut* create(float duration);
};

} // namespace eng

/*
 * An interval action that adds only a factory taking the duration.
 */
#pragma once

#include "engine/core/Action.h"

namespace eng {

/// Waits.
class DelayTime final : public ActionInterval {
public:
    static DelayTime* create(float duration);
};

} // namespace eng

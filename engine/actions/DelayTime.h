/*
 * Declares a timed action that adds no update of its own.
 */
#pragma once

#include "engine/actions/Action.h"

namespace eng {

/// Waits.
class DelayTime final : public ActionInterval {
public:
    static DelayTime* create(float duration);
};

} // namespace eng

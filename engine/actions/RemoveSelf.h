#pragma once

#include "engine/actions/Action.h"

namespace eng {

/// Removes the target from its parent, with cleanup.
class RemoveSelf final : public ActionInstant {
public:
    static RemoveSelf* create();
    void update(float t) override;
};

} // namespace eng

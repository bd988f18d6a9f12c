#pragma once

#include "engine/actions/Action.h"

namespace eng {

/// Makes the target visible.
class Show final : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
};

} // namespace eng

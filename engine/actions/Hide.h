#pragma once

#include "engine/actions/Action.h"

namespace eng {

/// Makes the target invisible.
class Hide final : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
};

} // namespace eng

#pragma once

#include "engine/core/Node.h"

namespace eng {

/// A window-sized node at the origin: the base of page layers.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

} // namespace eng

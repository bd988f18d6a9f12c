#pragma once

#include "engine/core/Node.h"

namespace eng {

/// The root of a screen: window-sized, placed at the origin.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    virtual bool isTransition() const { return false; }
};

} // namespace eng

/*
 * Makes a node anchored at its bottom-left corner, sized to the window when init runs.
 */
#include "engine/core/Layer.h"

#include "engine/core/Director.h"

namespace eng {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ZERO);
    setContentSize(Director::shared().getWinSize());
    return true;
}

} // namespace eng

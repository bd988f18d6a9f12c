/*
 * Creates an autoreleased root node sized to the director's window; a failed base init gives null.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace eng {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ZERO);
    setContentSize(Director::shared().getWinSize());
    return true;
}

} // namespace eng

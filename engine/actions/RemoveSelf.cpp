/*
 * Takes the target out of its parent on update, whatever the time value.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/core/Node.h"

namespace eng {

RemoveSelf* RemoveSelf::create() {
    auto* action = new RemoveSelf();
    action->autorelease();
    return action;
}

void RemoveSelf::update(float) {
    if (m_target) m_target->removeFromParent();
}

} // namespace eng

/*
 * Makes the target visible on update, and does nothing when there is no target.
 */
#include "engine/actions/Show.h"

#include "engine/core/Node.h"

namespace eng {

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

void Show::update(float) {
    if (m_target) m_target->setVisible(true);
}

} // namespace eng

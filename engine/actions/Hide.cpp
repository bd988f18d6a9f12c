/*
 * Hides the target on update, ignoring the progress value; without a target nothing happens.
 */
#include "engine/actions/Hide.h"

#include "engine/core/Node.h"

namespace eng {

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

void Hide::update(float) {
    if (m_target) m_target->setVisible(false);
}

} // namespace eng

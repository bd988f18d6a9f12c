/*
 * Advances the engine's percentage action and then calls a member function on a registered node.
 */
#include "ui/BaseProgressFromTo.h"

BaseProgressFromTo* BaseProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* action = new BaseProgressFromTo();
    // On failure the reference from new is still held here, so it is released before answering
    // null.
    if (!action->initWithDuration(duration, fromPercentage, toPercentage)) {
        action->release();
        return nullptr;
    }
    action->autorelease();
    return action;
}

void BaseProgressFromTo::setOnUpdate(eng::Node* target, UpdateHandler handler) {
    m_updateTarget = target;
    m_updateHandler = handler;
}

void BaseProgressFromTo::step(float dt) {
    eng::ProgressFromTo::step(dt);
    // Last: the handler may stop this action.
    if (m_updateTarget && m_updateHandler) (m_updateTarget->*m_updateHandler)();
}

/*
 * Runs a stored function when the instant action steps; the other two creators wrap theirs into
 * the form createWithData takes.
 */
#include "engine/actions/CallFunc.h"

namespace eng {

CallFunc* CallFunc::create(Function function) {
    // The wrapper is never empty itself, so an empty function has to be caught inside it.
    return createWithData([f = std::move(function)](Node*, void*) { if (f) f(); }, nullptr);
}

CallFunc* CallFunc::createWithNode(NodeFunction function) {
    return createWithData([f = std::move(function)](Node* target, void*) { if (f) f(target); }, nullptr);
}

CallFunc* CallFunc::createWithData(DataFunction function, void* data) {
    auto* action = new CallFunc();
    action->m_function = std::move(function);
    action->m_data = data;
    action->autorelease();
    return action;
}

void CallFunc::update(float) {
    if (!m_function) return;
    // A copy: the call may release the last reference to this action.
    DataFunction function = m_function;
    function(m_target, m_data);
}

} // namespace eng

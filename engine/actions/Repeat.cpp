/*
 * Maps its own progress onto rounds of one inner action. Starting begins the first round, update
 * closes the rounds that are due and opens the next, and stop ends a round still open.
 */
#include "engine/actions/Repeat.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace eng {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        Log::printf("Repeat create error! null action");
        return nullptr;
    }
    auto* repeat = new Repeat();
    repeat->m_inner = action;
    repeat->m_times = times;
    repeat->initWithDuration(action->getDuration() * static_cast<float>(times));
    repeat->autorelease();
    return repeat;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_done = 0;
    if (m_times > 0) m_inner->startWithTarget(target);
}

void Repeat::stop() {
    if (m_done < m_times && m_inner->getTarget()) m_inner->stop();
    m_done = m_times;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const float rounds = t >= 1 ? static_cast<float>(m_times) : t * static_cast<float>(m_times);
    RefPtr<FiniteTimeAction> inner = m_inner;
    // With 3 rounds and t = 0.7, rounds is 2.1: two rounds close here, then the third gets about
    // 0.1. The tolerance closes a round when float error leaves the product just under a whole
    // number.
    while (m_target && m_done < m_times && static_cast<float>(m_done + 1) <= rounds + 1e-5f) {
        inner->update(1);
        if (!m_target) return;
        if (inner->getTarget()) inner->stop();
        ++m_done;
        if (m_done < m_times) inner->startWithTarget(m_target);
    }
    if (m_target && m_done < m_times) {
        inner->update(std::clamp(rounds - static_cast<float>(m_done), 0.0f, 1.0f));
    }
}

} // namespace eng

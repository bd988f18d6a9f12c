#include "engine/actions/RepeatForever.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace eng {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        Log::printf("RepeatForever create error! null action");
        return nullptr;
    }
    auto* repeat = new RepeatForever();
    repeat->m_inner = action;
    repeat->autorelease();
    return repeat;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (m_inner->getTarget()) m_inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    RefPtr<Action> self(this);
    m_inner->step(dt);
    // Bounded, so a huge frame over a tiny round cannot hang the loop.
    for (int rounds = 0; rounds < 1000 && m_target && m_inner->isDone(); ++rounds) {
        const float extra = std::max(0.0f, m_inner->getElapsed() - m_inner->getDuration());
        if (m_inner->getTarget()) m_inner->stop();
        if (!m_target) return;
        m_inner->startWithTarget(m_target);
        if (m_inner->getDuration() <= 0) return;  // a zero-length round runs once per frame
        m_inner->step(extra);
    }
}

} // namespace eng

/*
 * Runs its children together on one clock. They start at the same moment, each gets progress
 * scaled to its own duration, and m_finished records which ones are over so that they are not
 * updated or stopped again.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace eng {

namespace {
constexpr float kTimeEpsilon = 1e-5f;
} // namespace

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        spawn->m_actions.emplace_back(action);
        longest = std::max(longest, action->getDuration());
    }
    spawn->initWithDuration(longest);
    spawn->autorelease();
    return spawn;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_finished.assign(m_actions.size(), false);
    for (auto& action : m_actions) action->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (i < m_finished.size() && !m_finished[i] && m_actions[i]->getTarget()) m_actions[i]->stop();
    }
    m_finished.assign(m_actions.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const float now = t * m_duration;
    for (std::size_t i = 0; i < m_actions.size() && m_target; ++i) {
        if (m_finished[i]) continue;
        RefPtr<FiniteTimeAction> child = m_actions[i];
        const float duration = child->getDuration();
        if (t >= 1 || now + kTimeEpsilon >= duration) {
            // Marked before the call, so a stop() reached from inside the child's last update
            // skips this child.
            m_finished[i] = true;
            child->update(1);
            if (m_target && child->getTarget()) child->stop();
        } else {
            // With durations 1 and 4, t = 0.5 means 2 seconds: the first child finishes and this
            // one gets 0.5.
            child->update(std::clamp(now / duration, 0.0f, 1.0f));
        }
    }
}

} // namespace eng

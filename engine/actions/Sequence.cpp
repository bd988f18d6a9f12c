/*
 * Plays its children in order on one shared timeline. Creation fixes each child's start time, and
 * update walks forward from m_current, finishing each child that is due before it starts the next.
 * One long frame can therefore pass through several children.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

namespace eng {

namespace {
constexpr float kTimeEpsilon = 1e-5f;
} // namespace

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    sequence->m_actions.reserve(actions.size());
    sequence->m_starts.reserve(actions.size());
    float total = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        sequence->m_actions.emplace_back(action);
        // Durations 1, 0 and 2 give starts 0, 1 and 1, and a total of 3.
        sequence->m_starts.push_back(total);
        total += action->getDuration();
    }
    sequence->initWithDuration(total);
    sequence->autorelease();
    return sequence;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop() {
    if (m_currentStarted && m_current < m_actions.size() && m_actions[m_current]->getTarget()) {
        m_actions[m_current]->stop();
    }
    m_currentStarted = false;
    // Past the end, so a later update runs nothing until the next start.
    m_current = m_actions.size();
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const float now = t * m_duration;
    while (m_target && m_current < m_actions.size()) {
        // Held: a child's call-back may drop the last other reference to this sequence.
        RefPtr<FiniteTimeAction> child = m_actions[m_current];
        const float start = m_starts[m_current];
        const float duration = child->getDuration();
        // At t >= 1 all remaining children finish, even if rounded sums fall short of the total.
        const bool finished = t >= 1 || now + kTimeEpsilon >= start + duration;
        // The tolerance may have closed the previous child a little early; the next one then waits
        // for its time.
        if (!finished && now < start) break;
        if (!m_currentStarted) {
            m_currentStarted = true;
            child->startWithTarget(m_target);
        }
        if (!finished) {
            child->update(duration > 0 ? std::clamp((now - start) / duration, 0.0f, 1.0f) : 1.0f);
            break;
        }
        child->update(1);
        if (!m_target) return;  // stopped from inside the child
        if (child->getTarget()) child->stop();
        m_currentStarted = false;
        ++m_current;
    }
}

} // namespace eng

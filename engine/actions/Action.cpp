#include "engine/actions/Action.h"

#include <algorithm>

namespace eng {

namespace {
// Durations are sums of float frame times; a remainder below this counts as finished,
// so a 0.3 s action ends after three 0.1 s frames.
constexpr float kTimeEpsilon = 1e-5f;
} // namespace

void Action::startWithTarget(Node* target) {
    m_target = target;
    m_originalTarget = target;
}

void Action::stop() { m_target = nullptr; }

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
    m_duration = std::max(0.0f, duration);
    m_elapsed = 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0;
}

void ActionInterval::step(float dt) {
    m_elapsed += std::max(0.0f, dt);
    const float t = isDone() ? 1.0f : std::clamp(m_elapsed / m_duration, 0.0f, 1.0f);
    update(t);
}

bool ActionInterval::isDone() const { return m_elapsed + kTimeEpsilon >= m_duration; }

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float) {
    m_done = true;
    update(1);
}

} // namespace eng

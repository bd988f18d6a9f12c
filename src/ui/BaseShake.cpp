/*
 * Throws a node about at random around the position saved when the action started. Offsets are
 * added to that saved position, not to the current one, so the jolts never add up to a drift.
 * Stopping puts the node back there.
 */
#include "ui/BaseShake.h"

#include "engine/core/Node.h"

#include <cstdlib>

namespace {
/// Uniform in [0, 1) from the game's generator.
float uniform() { return static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0); }
} // namespace

BaseShake* BaseShake::create(float duration, float strength) {
    return createWithStrength(duration, strength, strength);
}

BaseShake* BaseShake::createWithStrength(float duration, float strengthX, float strengthY) {
    auto* shake = new BaseShake();
    if (!shake->initWithDuration(duration)) {
        shake->release();
        return nullptr;
    }
    shake->m_strengthX = strengthX;
    shake->m_strengthY = strengthY;
    shake->autorelease();
    return shake;
}

void BaseShake::startWithTarget(eng::Node* target) {
    eng::ActionInterval::startWithTarget(target);
    m_startPosition = target->getPosition();
}

void BaseShake::update(float t) {
    if (!m_target) return;
    // Maps the random number to the range from -strength to strength, then scales it by t:
    // strength 10 at t 0.5 gives -5 to 5.
    const float dx = (uniform() * 2 * m_strengthX - m_strengthX) * t;
    const float dy = (uniform() * 2 * m_strengthY - m_strengthY) * t;
    m_target->setPosition(m_startPosition + eng::Vec2(dx, dy));
}

void BaseShake::stop() {
    if (m_target) m_target->setPosition(m_startPosition);
    eng::ActionInterval::stop();
}

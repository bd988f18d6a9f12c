/*
 * Supplies a root curve to ActionEase; create returns null for a null action or a rate that is not
 * above zero.
 */
#include "engine/actions/EaseOut.h"

#include <cmath>

namespace eng {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* eased = new EaseOut();
    if (!eased->initWithAction(action) || rate <= 0) {
        delete eased;
        return nullptr;
    }
    eased->m_rate = rate;
    eased->autorelease();
    return eased;
}

float EaseOut::ease(float t) const {
    // With rate 2, t = 0.25 gives 0.5.
    return std::pow(t, 1 / m_rate);
}

} // namespace eng

/*
 * Supplies a power curve to ActionEase; a null action or a rate of zero or less makes create
 * return null.
 */
#include "engine/actions/EaseIn.h"

#include <cmath>

namespace eng {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* eased = new EaseIn();
    if (!eased->initWithAction(action) || rate <= 0) {
        delete eased;
        return nullptr;
    }
    eased->m_rate = rate;
    eased->autorelease();
    return eased;
}

float EaseIn::ease(float t) const {
    // With rate 2, t = 0.5 gives 0.25.
    return std::pow(t, m_rate);
}

} // namespace eng

/*
 * Builds the ease and supplies its curve to ActionEase.
 */
#include "engine/actions/EaseExponentialOut.h"

#include <cmath>
#include <numbers>

namespace eng {

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    auto* eased = new EaseExponentialOut();
    if (!eased->initWithAction(action)) {
        delete eased;
        return nullptr;
    }
    eased->autorelease();
    return eased;
}

float EaseExponentialOut::ease(float t) const {
    // At t = 1 the raw curve stops 2^-10 short of 1, so dividing by 1 - floor stretches its end to
    // 1.
    const float floor = std::pow(2.0f, -10.0f);
    return (1 - std::pow(2.0f, -10.0f * t)) / (1 - floor);
}

} // namespace eng

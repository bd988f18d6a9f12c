/*
 * Builds the ease and supplies its curve to ActionEase.
 */
#include "engine/actions/EaseExponentialIn.h"

#include <cmath>
#include <numbers>

namespace eng {

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
    auto* eased = new EaseExponentialIn();
    if (!eased->initWithAction(action)) {
        delete eased;
        return nullptr;
    }
    eased->autorelease();
    return eased;
}

float EaseExponentialIn::ease(float t) const {
    // The raw curve is 2^-10 at t = 0; subtracting that and rescaling makes it run from 0 to 1.
    const float floor = std::pow(2.0f, -10.0f);
    return (std::pow(2.0f, 10.0f * (t - 1)) - floor) / (1 - floor);
}

} // namespace eng

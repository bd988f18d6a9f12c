/*
 * Supplies a sine curve to ActionEase; a null action makes create return null.
 */
#include "engine/actions/EaseSineOut.h"

#include <cmath>
#include <numbers>

namespace eng {

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    auto* eased = new EaseSineOut();
    if (!eased->initWithAction(action)) {
        delete eased;
        return nullptr;
    }
    eased->autorelease();
    return eased;
}

float EaseSineOut::ease(float t) const {
    // At t = 0.5 this is sin(45°), about 0.71.
    return std::sin(t * std::numbers::pi_v<float> / 2);
}

} // namespace eng

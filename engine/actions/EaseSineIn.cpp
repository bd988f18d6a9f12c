/*
 * Supplies a cosine-based curve to ActionEase; a null action makes create return null.
 */
#include "engine/actions/EaseSineIn.h"

#include <cmath>
#include <numbers>

namespace eng {

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    auto* eased = new EaseSineIn();
    if (!eased->initWithAction(action)) {
        delete eased;
        return nullptr;
    }
    eased->autorelease();
    return eased;
}

float EaseSineIn::ease(float t) const {
    // At t = 0.5 this is 1 - cos(45°), about 0.29.
    return 1 - std::cos(t * std::numbers::pi_v<float> / 2);
}

} // namespace eng

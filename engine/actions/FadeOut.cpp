/*
 * Builds a FadeTo with a goal of 0; the fading is inherited.
 */
#include "engine/actions/FadeOut.h"

namespace eng {

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    action->initWithDuration(duration, 0);
    action->autorelease();
    return action;
}

} // namespace eng

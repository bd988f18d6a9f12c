/*
 * Builds a FadeTo with a goal of 255; the fading is inherited.
 */
#include "engine/actions/FadeIn.h"

namespace eng {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    action->initWithDuration(duration, 255);
    action->autorelease();
    return action;
}

} // namespace eng

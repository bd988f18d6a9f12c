/*
 * Creates autoreleased fades and derives the colour overlay's opacity from the transition's
 * progress, peaking at the midpoint, where the visible scene changes.
 */
#include "engine/core/TransitionFade.h"

#include <cmath>

namespace eng {

TransitionFade* TransitionFade::create(float duration, Scene* incoming) {
    return create(duration, incoming, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float duration, Scene* incoming, const Color3B& color) {
    auto* fade = new TransitionFade();
    if (!fade->initWithDuration(duration, incoming)) {
        delete fade;
        return nullptr;
    }
    fade->m_color = color;
    fade->autorelease();
    return fade;
}

uint8_t TransitionFade::getOverlayOpacity() const {
    const float p = getProgress();
    // Progress 0.25 gives level 0.5 and opacity 128; 0.75 gives the same on the way down.
    const float level = p < 0.5f ? p * 2 : (1 - p) * 2;
    return static_cast<uint8_t>(std::lround(level * 255));
}

} // namespace eng

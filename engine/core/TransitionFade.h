#pragma once

#include "engine/core/Color.h"
#include "engine/core/TransitionScene.h"

namespace eng {

/// Fades the outgoing scene to a colour (black by default), then the colour away
/// to the incoming scene. The renderer draws the colour at `getOverlayOpacity`.
class TransitionFade final : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* incoming);
    static TransitionFade* create(float duration, Scene* incoming, const Color3B& color);

    const Color3B& getFadeColor() const { return m_color; }
    /// 0 → 255 over the first half, 255 → 0 over the second.
    uint8_t getOverlayOpacity() const;

private:
    Color3B m_color = Color3B::BLACK;
};

} // namespace eng

#pragma once

#include "engine/core/Layer.h"
#include "engine/render/BlendFunc.h"

namespace eng {

/// A layer filled with one colour; the colour's alpha is the layer's opacity.
class LayerColor : public Layer {
public:
    /// Window-sized, transparent black.
    static LayerColor* create();
    /// Window-sized.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    virtual bool initWithColor(const Color4B& color, float width, float height);
    virtual bool initWithColor(const Color4B& color);

    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    BlendFunc m_blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

} // namespace eng

/*
 * Fills a rectangle with one colour, drawn as a single quad without a texture. The shorter create
 * and init overloads fill in missing arguments and pass on to the full versions, so the set-up
 * happens in one place. The colour is split between the node's colour and its opacity, and draw()
 * joins the two again.
 */
#include "engine/render/LayerColor.h"

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace eng {

LayerColor* LayerColor::create() { return create(Color4B(0, 0, 0, 0)); }

LayerColor* LayerColor::create(const Color4B& color) {
    const Size win = Director::shared().getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::initWithColor(const Color4B& color) {
    const Size win = Director::shared().getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size& s = getContentSize();
    const Color3B& c = getDisplayedColor();
    const Color4B color(c, getDisplayedOpacity());
    Vertex q[4];
    // Corner i is (xs[i], ys[i]), row by row and not around the edge: a 10 by 20 layer gives
    // (0,0), (10,0), (0,20), (10,20).
    const float xs[4] = {0, s.width, 0, s.width};
    const float ys[4] = {0, 0, s.height, s.height};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = nodeToWorld.apply(Vec2(xs[i], ys[i]));
        q[i].x = p.x;
        q[i].y = p.y;
        q[i].color = color;
    }
    renderer.drawQuad(nullptr, q, m_blend);
}

} // namespace eng

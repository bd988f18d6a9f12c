/*
 * Keeps a render target texture together with a flipped sprite that shows it, and steers a
 * renderer's target stack so that nodes can be drawn into the texture. Drawing goes begin, then
 * clear or render, then end, with m_depth counting the open begins of this object. fillShape works
 * outside such a pair and pushes the target itself. The renderer is looked up anew on each call,
 * so it must stay the same from begin to end for the pop to reach the stack that was pushed.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace eng {

Renderer* RenderTexture::currentRenderer() {
    if (Renderer* r = Director::shared().getRenderer()) return r;
    if (Renderer* r = TextureCache::shared().getRenderer()) return r;
    // This fallback means callers get a usable pointer even before any renderer is set.
    return &NullRenderer::shared();
}

RenderTexture::RenderTexture() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

RenderTexture* RenderTexture::create(int width, int height) {
    auto* rt = new RenderTexture();
    if (!rt->initWithSize(width, height)) {
        rt->release();
        return nullptr;
    }
    rt->autorelease();
    return rt;
}

bool RenderTexture::initWithSize(int width, int height) {
    if (!Node::init()) return false;
    Texture* target = currentRenderer()->createRenderTarget(width, height);  // logs a bad size
    if (!target) return false;
    target->setName("render texture");
    m_texture = target;
    // The release must follow the assignment above, or the creation reference would be the last
    // one and the texture would go.
    target->release();  // m_texture holds it
    m_sprite = Sprite::createWithTexture(target);
    // Anchored at its corner, the sprite covers the node's content area exactly from the origin.
    m_sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    m_sprite->setFlipY(true);
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    return true;
}

void RenderTexture::begin() {
    Renderer* renderer = currentRenderer();
    if (!renderer || !m_texture) return;
    renderer->pushTarget(m_texture.get());
    ++m_depth;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    Renderer* renderer = currentRenderer();
    if (!renderer || m_depth == 0) {
        Log::printf("RenderTexture clear: not between begin and end");
        return;
    }
    // Rounds to the nearest byte: 0.5 gives 127.5 and so 128; values outside 0..1 are clamped
    // first.
    auto byte = [](float f) { return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
    // This reaches the target on top of the renderer's stack, so a nested render texture must end
    // before the outer one is cleared.
    renderer->clear(Color4B(byte(r), byte(g), byte(b), byte(a)));
}

void RenderTexture::end() {
    Renderer* renderer = currentRenderer();
    if (!renderer || m_depth == 0) {
        Log::printf("RenderTexture end: no begin");
        return;
    }
    --m_depth;
    renderer->popTarget();
}

void RenderTexture::render(Node* node) {
    Renderer* renderer = currentRenderer();
    if (!renderer || !node) return;
    if (m_depth == 0) {
        Log::printf("RenderTexture render: not between begin and end");
        return;
    }
    const Node* parent = node->getParent();
    // The parent's transform is passed, not the node's own, because visit starts from the space
    // the node sits in.
    node->visit(*renderer, parent ? parent->getNodeToWorldTransform() : AffineTransform::IDENTITY);
}

void RenderTexture::fillShape(const Color4B& fill) {
    Renderer* renderer = currentRenderer();
    if (!renderer || !m_texture || m_depth != 0) {
        Log::printf("RenderTexture fillShape: no renderer, or between begin and end");
        return;
    }
    renderer->pushTarget(m_texture.get());
    Image pixels;
    if (renderer->readPixels(pixels)) {
        for (size_t i = 0; i < pixels.rgba.size(); i += 4) {
            pixels.rgba[i] = fill.r;
            pixels.rgba[i + 1] = fill.g;
            pixels.rgba[i + 2] = fill.b;
            // Integer division rounds down: old alpha 128 with fill alpha 128 gives 64. Empty
            // pixels stay at 0.
            pixels.rgba[i + 3] = static_cast<uint8_t>(pixels.rgba[i + 3] * fill.a / 255);
        }
        // Copied back over the whole target, rows in the order they were read.
        if (Texture* copy = renderer->createTexture(pixels)) {
            const Size s = m_texture->getContentSize();
            Vertex q[4];
            const float xs[4] = {0, s.width, 0, s.width};
            const float ys[4] = {0, 0, s.height, s.height};
            for (int i = 0; i < 4; ++i) {
                q[i].x = xs[i];
                q[i].y = ys[i];
                q[i].u = xs[i] > 0 ? 1.0f : 0.0f;
                q[i].v = ys[i] > 0 ? 1.0f : 0.0f;
            }
            // Blending is off so that the new pixels replace the old ones instead of mixing with
            // them.
            renderer->drawQuad(copy, q, BlendFunc::DISABLE);
            copy->release();  // the renderer holds it until the batch is drawn
        }
    }
    // Runs even when reading or copying failed, so the stack stays balanced; its flush also draws
    // the queued quad before the target changes.
    renderer->popTarget();
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // The sprite is no child of this node, so it is visited by hand with this node's transform.
    if (m_sprite) m_sprite->visit(renderer, nodeToWorld);
}

} // namespace eng

#include "engine/render/RenderTexture.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace eng {

Renderer* RenderTexture::currentRenderer() {
    if (Renderer* r = Director::shared().getRenderer()) return r;
    return TextureCache::shared().getRenderer();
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
    Renderer* renderer = currentRenderer();
    if (!renderer) {
        Log::printf("RenderTexture create: no renderer for %dx%d", width, height);
        return false;
    }
    Texture* target = renderer->createRenderTarget(width, height);  // logs a bad size
    if (!target) return false;
    target->setName("render texture");
    m_texture = target;
    target->release();  // m_texture holds it
    m_sprite = Sprite::createWithTexture(target);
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
    auto byte = [](float f) { return static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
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
    node->visit(*renderer, parent ? parent->getNodeToWorldTransform() : AffineTransform::IDENTITY);
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (m_sprite) m_sprite->visit(renderer, nodeToWorld);
}

} // namespace eng

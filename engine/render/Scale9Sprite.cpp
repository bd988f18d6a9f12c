/*
 * Draws one picture over the node's content size as a grid of nine parts. The factories turn a
 * file, frame or texture into a TextureRegion and hand it to make, which runs initWithRegion to
 * hold the texture and take the picture's size as the first content size. draw works out the grid
 * again on each call, so a later change of size or insets needs no further step.
 */
#include "engine/render/Scale9Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <algorithm>

namespace eng {

namespace {

Scale9Sprite* make(const TextureRegion& region, const Rect& insets) {
    auto* s = new Scale9Sprite();
    if (!s->initWithRegion(region, insets)) {
        // Gives up the reference from new; the destructor is protected, so delete would not
        // compile here.
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

} // namespace

Scale9Sprite::Scale9Sprite() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

Scale9Sprite::~Scale9Sprite() {
    if (m_region.texture) m_region.texture->release();
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    return make(TextureRegion::ofTexture(TextureCache::shared().addImage(file)), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(name);
    if (!frame) Log::printf("Scale9Sprite createWithSpriteFrameName: no sprite frame named %s", name.c_str());
    return make(TextureRegion::ofFrame(frame), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return make(TextureRegion::ofFrame(frame), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithTexture(Texture* texture, const Rect& capInsets) {
    return make(TextureRegion::ofTexture(texture), capInsets);
}

bool Scale9Sprite::initWithRegion(const TextureRegion& region, const Rect& capInsets) {
    if (!Node::init()) return false;
    // Retained before the old one is released, so that setting the same texture again cannot
    // destroy it in between.
    if (region.texture) region.texture->retain();
    if (m_region.texture) m_region.texture->release();
    m_region = region;
    m_capInsets = capInsets;
    setContentSize(region.rect.size);
    return true;
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!m_region.texture) return;
    const float W = m_region.rect.size.width, H = m_region.rect.size.height;
    if (W <= 0 || H <= 0) return;
    Rect c = m_capInsets;
    if (c.size.width <= 0 || c.size.height <= 0) c = Rect(W / 3, H / 3, W / 3, H / 3);
    const float left = std::clamp(c.origin.x, 0.0f, W);
    // The second clamp leaves right only what left has not taken, so the two never exceed W. With
    // W = 30 and insets from 10 to 20, left and right are both 10.
    const float right = std::clamp(W - c.getMaxX(), 0.0f, W - left);
    const float top = std::clamp(c.origin.y, 0.0f, H);
    const float bottom = std::clamp(H - c.getMaxY(), 0.0f, H - top);
    const Size& s = getContentSize();
    // Corners wider than the whole shrink in proportion.
    const float kx = (left + right > s.width && left + right > 0) ? s.width / (left + right) : 1.0f;
    // Computed apart from kx, so a node that is too low squashes the corners in height only.
    const float ky = (top + bottom > s.height && top + bottom > 0) ? s.height / (top + bottom) : 1.0f;
    const float xs[4] = {0, left * kx, s.width - right * kx, s.width};
    const float ys[4] = {0, bottom * ky, s.height - top * ky, s.height};
    // Source cuts as fractions of the picture. They use the unshrunk insets, so a shrunken corner
    // still shows its whole picture part.
    const float pxs[4] = {0, left / W, (W - right) / W, 1};
    const float pys[4] = {0, bottom / H, (H - top) / H, 1};
    const Color3B& col = getDisplayedColor();
    const Color4B color(col, getDisplayedOpacity());
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Shrunken corners meet in the middle and leave no centre strip to draw.
            if (xs[column + 1] - xs[column] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
            m_region.drawPart(renderer, nodeToWorld, xs[column], ys[row], xs[column + 1], ys[row + 1], pxs[column],
                              pys[row], pxs[column + 1], pys[row + 1], color, m_blend);
        }
    }
}

} // namespace eng

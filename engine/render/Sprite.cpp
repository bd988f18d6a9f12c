/*
 * Shows a rectangle of a texture inside a content box that may be larger than the picture. Every
 * change of picture goes through show, which swaps the texture reference and sets region, offset
 * and content size together. draw places the picture in the box from those values, applies the
 * flips and passes the result to the region. The factories all build on the empty create() and
 * return the sprite even if the picture could not be found.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace eng {

Sprite::Sprite() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

Sprite::~Sprite() {
    if (m_region.texture) m_region.texture->release();
}

Sprite* Sprite::create() {
    auto* s = new Sprite();
    if (!s->init()) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::create(const std::string& file) {
    Sprite* s = create();
    if (s) s->initWithFile(file);
    return s;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Sprite* s = create();
    if (!s) return nullptr;
    // If the image fails to load, the rectangle is not applied either, and the sprite stays as
    // init left it.
    if (Texture* t = TextureCache::shared().addImage(file)) s->initWithTexture(t, rect, false);
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* s = create();
    if (s) s->setTexture(texture);
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    Sprite* s = create();
    if (s) s->initWithTexture(texture, rect, rotated);
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* s = create();
    if (s) s->initWithSpriteFrame(frame);
    return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    Sprite* s = create();
    if (s) s->initWithSpriteFrameName(name);
    return s;
}

bool Sprite::init() { return Node::init(); }

bool Sprite::initWithFile(const std::string& file) {
    setTexture(TextureCache::shared().addImage(file));  // the cache logs a failure
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(name);
    if (!frame) Log::printf("Sprite createWithSpriteFrameName: no sprite frame named %s", name.c_str());
    // A null frame is ignored there, so on a sprite already in use the earlier picture stays.
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    show(texture, rect, rotated, Vec2(), rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    setDisplayFrame(frame);
    return true;
}

void Sprite::show(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& untrimmed) {
    // The new texture is retained first because setTextureRect passes the current one back in;
    // releasing it first could drop its last reference.
    if (texture) texture->retain();
    if (m_region.texture) m_region.texture->release();
    m_region = TextureRegion{texture, rect, rotated};
    m_offset = offset;
    setContentSize(untrimmed);
}

void Sprite::setTexture(Texture* texture) {
    // A null texture gives an empty rectangle, so the content size falls to zero as well.
    const Rect whole(Vec2(), texture ? texture->getContentSize() : Size());
    show(texture, whole, false, Vec2(), whole.size);
}

// The offset goes back to zero, so a trim offset from an earlier frame does not shift the new
// rectangle.
void Sprite::setTextureRect(const Rect& rect) { show(m_region.texture, rect, false, Vec2(), rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    show(m_region.texture, rect, rotated, Vec2(), untrimmedSize);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    show(frame->getTexture(), frame->getRect(), frame->isRotated(), frame->getOffset(), frame->getOriginalSize());
}

bool Sprite::setDisplayFrameByName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(name);
    if (!frame) return false;
    setDisplayFrame(frame);
    return true;
}

// Offset and untrimmed size are not compared: two frames that differ only in those both count as
// displayed.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == m_region.texture && frame->getRect() == m_region.rect &&
           frame->isRotated() == m_region.rotated;
}

SpriteFrame* Sprite::displayFrame() const {
    // The node's present content size serves as the untrimmed size, so a size set by hand after
    // the frame was shown is carried into the new frame.
    auto* f = new SpriteFrame(m_region.texture, m_region.rect, m_region.rotated, m_offset, getContentSize());
    f->autorelease();
    return f;
}

// The offset is measured from the centre of the content box. A picture 60 wide in a box 100 wide
// with offset 5 starts at (100 - 60) / 2 + 5 = 25. The region's width and height are used
// unswapped even when it is rotated.
Rect Sprite::getPictureRectInNode() const {
    const Size& content = getContentSize();
    const float w = m_region.rect.size.width, h = m_region.rect.size.height;
    return Rect((content.width - w) / 2 + m_offset.x, (content.height - h) / 2 + m_offset.y, w, h);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!m_region.texture) return;
    const Rect r = getPictureRectInNode();
    const Color3B& c = getDisplayedColor();
    const Color4B color(c, getDisplayedOpacity());
    // A flip mirrors the picture inside the content box, offset included.
    float x0 = r.getMinX(), x1 = r.getMaxX(), y0 = r.getMinY(), y1 = r.getMaxY();
    float px0 = 0, px1 = 1, py0 = 0, py1 = 1;
    const Size& content = getContentSize();
    if (m_flipX) {
        std::swap(px0, px1);
        // The edges trade places about the box's middle: 25 to 85 in a box of 100 becomes 15 to
        // 75. nx0 holds the new left edge because x0 is still needed for the right one. Swapping
        // px0 and px1 mirrors the image itself.
        const float nx0 = content.width - x1;
        x1 = content.width - x0;
        x0 = nx0;
    }
    if (m_flipY) {
        std::swap(py0, py1);
        const float ny0 = content.height - y1;
        y1 = content.height - y0;
        y0 = ny0;
    }
    m_region.drawPart(renderer, nodeToWorld, x0, y0, x1, y1, px0, py0, px1, py1, color, m_blend);
}

} // namespace eng

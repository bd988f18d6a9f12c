/*
 * Builds frames that keep their texture alive: the full constructor retains it and the destructor
 * releases it, both passing over a null texture. The short constructor delegates to the full one,
 * so the retain is written once.
 */
#include "engine/render/SpriteFrame.h"

namespace eng {

SpriteFrame::SpriteFrame(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize)
    : m_texture(texture), m_rect(rect), m_rotated(rotated), m_offset(offset), m_originalSize(originalSize) {
    if (m_texture) m_texture->retain();
}

SpriteFrame::SpriteFrame(Texture* texture, const Rect& rect)
    : SpriteFrame(texture, rect, false, Vec2{}, rect.size) {}

// The caller must retain the frame to keep it beyond the autorelease.
SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
    auto* f = new SpriteFrame(texture, rect);
    f->autorelease();
    return f;
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    auto* f = new SpriteFrame(texture, rect, rotated, offset, originalSize);
    f->autorelease();
    return f;
}

SpriteFrame::~SpriteFrame() {
    if (m_texture) m_texture->release();
}

} // namespace eng

#pragma once

#include "engine/render/Texture.h"

namespace eng {

/// A picture inside a texture: the rectangle it occupies (texture pixels, y
/// down from the top-left, as atlases give it), whether it is stored turned
/// 90 degrees clockwise, and how it sits in its untrimmed source picture.
/// Holds a reference to its texture.
class SpriteFrame final : public Ref {
public:
    /// Autoreleased frames, as the engine's other factories give them.
    static SpriteFrame* create(Texture* texture, const Rect& rect);
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);

    /// `rect` is the size as stored, before undoing the rotation; `offset` is
    /// the trimmed centre's offset from the source centre, y up.
    SpriteFrame(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);
    /// The whole rectangle, untrimmed and unrotated.
    SpriteFrame(Texture* texture, const Rect& rect);
    ~SpriteFrame() override;
    SpriteFrame(const SpriteFrame&) = delete;
    SpriteFrame& operator=(const SpriteFrame&) = delete;

    Texture* getTexture() const { return m_texture; }
    /// The rectangle in the texture, with the picture's width and height
    /// (for a rotated frame the stored block is height x width).
    const Rect& getRect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    const Vec2& getOffset() const { return m_offset; }
    const Size& getOriginalSize() const { return m_originalSize; }

private:
    Texture* m_texture;
    Rect m_rect;
    bool m_rotated;
    Vec2 m_offset;
    Size m_originalSize;
};

} // namespace eng

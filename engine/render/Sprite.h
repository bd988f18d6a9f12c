#pragma once

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureRegion.h"

#include <string>

namespace eng {

/// A picture from a texture: a whole image, a rectangle of it, or a sprite
/// frame of an atlas. Its content size is the frame's untrimmed size; the
/// trimmed picture sits inside it at the frame's offset. Holds a reference to
/// its texture, so it keeps drawing after the texture leaves the cache.
///
/// A sprite asked for a missing file or frame name is still made, empty (it
/// draws nothing), after one log line: a missing asset never stops a screen.
class Sprite : public Node {
public:
    /// An empty sprite: no texture, size zero (a touch area or a holder).
    static Sprite* create();
    /// The whole image file (through the texture cache).
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    /// `rect` in texture pixels, y down from the top-left.
    static Sprite* createWithTexture(Texture* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite();

    bool init() override;
    /// These always succeed: a missing file or frame leaves the sprite empty (one log line).
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithSpriteFrameName(const std::string& name);
    virtual bool initWithTexture(Texture* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);

    /// Shows the whole of `texture` (null empties the sprite).
    virtual void setTexture(Texture* texture);
    Texture* getTexture() const { return m_region.texture; }
    /// Shows `rect` of the current texture, untrimmed; the content size becomes its size.
    virtual void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_region.rect; }
    bool isTextureRectRotated() const { return m_region.rotated; }

    /// Shows `frame` (its texture, rectangle, offset and size); null is ignored.
    virtual void setDisplayFrame(SpriteFrame* frame);
    void setSpriteFrame(SpriteFrame* frame) { setDisplayFrame(frame); }
    /// Shows the frame of that name; false (and nothing changes) when there is none.
    bool setDisplayFrameByName(const std::string& name);
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    /// A frame of what is shown now (autoreleased).
    SpriteFrame* displayFrame() const;

    void setFlipX(bool flip) { m_flipX = flip; }
    void setFlipY(bool flip) { m_flipY = flip; }
    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }

    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    /// The region drawn and where, in node coordinates (for batches and progress timers).
    const TextureRegion& getRegion() const { return m_region; }
    Rect getPictureRectInNode() const;

protected:
    ~Sprite() override;

private:
    void show(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& untrimmed);

    TextureRegion m_region;  ///< texture retained while shown
    Vec2 m_offset;
    bool m_flipX = false;
    bool m_flipY = false;
    BlendFunc m_blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

} // namespace eng

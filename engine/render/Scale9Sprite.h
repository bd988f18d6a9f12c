#pragma once

#include "engine/core/Node.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/TextureRegion.h"

#include <string>

namespace eng {

/// A nine-slice picture: the corners keep their size, the edges stretch along
/// one axis and the centre along both, to fill the content size. The cap
/// insets name the centre rectangle (x, y, w, h) in picture pixels measured
/// from the picture's top-left; an empty one means the middle third. When the
/// size is smaller than the corners, the corners shrink to fit.
/// Missing pictures leave it empty (one log line).
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithTexture(Texture* texture, const Rect& capInsets = Rect());

    Scale9Sprite();
    bool initWithRegion(const TextureRegion& region, const Rect& capInsets);

    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    void setCapInsets(const Rect& insets) { m_capInsets = insets; }
    const Rect& getCapInsets() const { return m_capInsets; }
    /// The picture's own size.
    Size getOriginalSize() const { return m_region.rect.size; }
    Texture* getTexture() const { return m_region.texture; }

    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    ~Scale9Sprite() override;

private:
    TextureRegion m_region;  ///< texture retained
    Rect m_capInsets;
    BlendFunc m_blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

} // namespace eng

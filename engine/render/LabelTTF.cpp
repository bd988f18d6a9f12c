/*
 * Renders text through the installed FontRasterizer into a single white picture and draws it
 * tinted. Setters that affect the glyphs store the value and call `rasterize`, which replaces the
 * texture and the content size. Fill colour and shadow are applied in `draw`, so they cost no new
 * picture. `draw` also renders again through `renderAt` when the output density no longer matches
 * the texture's.
 */
#include "engine/render/LabelTTF.h"

#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureRegion.h"

#include <algorithm>
#include <cmath>

namespace eng {

LabelTTF::LabelTTF() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

LabelTTF* LabelTTF::create() { return create("", "DroidSans", 24); }

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* label = new LabelTTF();
    if (!label->initWithString(text, fontName, fontSize, dimensions, hAlign, vAlign)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    if (!Node::init()) return false;
    m_text = text;
    m_style.fontName = fontName.empty() ? "DroidSans" : fontName;
    m_style.fontSize = fontSize > 0 ? fontSize : 24;
    m_style.dimensions = dimensions;
    m_style.hAlign = hAlign;
    m_style.vAlign = vAlign;
    // A failure here does not fail the init: the label then exists without a picture.
    rasterize();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    // Unchanged values return early in the setters, which saves a rasterization and a texture
    // upload.
    if (text == m_text) return;
    m_text = text;
    rasterize();
}

void LabelTTF::setFontName(const std::string& name) {
    if (name == m_style.fontName) return;
    m_style.fontName = name;
    rasterize();
}

void LabelTTF::setFontSize(float size) {
    // A size of zero or less is ignored and the current one stays, whereas `initWithString`
    // replaces it with 24.
    if (size == m_style.fontSize || size <= 0) return;
    m_style.fontSize = size;
    rasterize();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    if (dimensions == m_style.dimensions) return;
    m_style.dimensions = dimensions;
    rasterize();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == m_style.hAlign) return;
    m_style.hAlign = alignment;
    rasterize();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment == m_style.vAlign) return;
    m_style.vAlign = alignment;
    rasterize();
}

void LabelTTF::setFontFillColor(const Color3B& color, bool) { m_fill = color; }

void LabelTTF::enableShadow(const Size& offset, float opacity, float, bool) {
    m_shadow = true;
    m_shadowOffset = offset;
    // The clamp keeps the shadow's alpha, computed in `draw`, within a byte.
    m_shadowOpacity = std::clamp(opacity, 0.0f, 1.0f);
}

void LabelTTF::disableShadow(bool) { m_shadow = false; }
void LabelTTF::enableStroke(const Color3B&, float, bool) {}
void LabelTTF::disableStroke(bool) {}

bool LabelTTF::renderAt(float scale, Image& image) const {
    FontRasterizer* fonts = FontRasterizer::installed();
    if (!fonts) return false;
    // Uses the style as it stands, without rounding a fractional box up.
    if (scale == 1) return fonts->render(m_text, m_style, image);
    // Only a copy is scaled, so the getters keep answering in design units. At scale 1.5, size 24
    // becomes 36 and a width of 101 becomes 152, rounded up from 151.5. A zero side stays zero and
    // keeps its meaning of no limit.
    TextStyle style = m_style;
    style.fontSize *= scale;
    style.dimensions = Size(std::ceil(style.dimensions.width * scale), std::ceil(style.dimensions.height * scale));
    return fonts->render(m_text, style, image);
}

void LabelTTF::rasterize() {
    // Dropped first, so that a failed render cannot leave the former text on show.
    m_texture = nullptr;
    Renderer* renderer = RenderTexture::currentRenderer();
    const float scale = renderer ? renderer->getTextScale() : 1;
    Image image;
    if (!renderAt(scale, image)) {
        // With no picture to measure, the label takes the size of its box, which is zero when none
        // was set.
        setContentSize(m_style.dimensions);
        return;
    }
    m_rasterScale = scale;
    // The scaled box was rounded up, so dividing back would miss the size asked for: 152 / 1.5 is
    // 101.33, not 101. With a side left open the picture decides instead: 300 pixels at 1.5 make
    // 200 units.
    if (scale != 1 && m_style.dimensions.width > 0 && m_style.dimensions.height > 0) {
        setContentSize(m_style.dimensions);
    } else {
        setContentSize(Size(image.width / scale, image.height / scale));
    }
    if (renderer && !image.empty()) {
        Texture* t = renderer->createTexture(image);
        m_texture = t;
        // `m_texture` holds its own reference, so the creation's is given up.
        if (t) t->release();
    }
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // The output's density changed (the window was resized, or the label was
    // made before the first frame): only the picture is made again, at the
    // new density; the label keeps its size, so nothing moves.
    if (m_texture && renderer.getTextScale() != m_rasterScale) {
        Image image;
        // On failure the old picture and its scale both stay, so it is drawn stretched and the
        // next draw tries again.
        if (renderAt(renderer.getTextScale(), image) && !image.empty()) {
            m_rasterScale = renderer.getTextScale();
            Texture* t = renderer.createTexture(image);
            m_texture = t;
            if (t) t->release();
        }
    }
    if (!m_texture) return;
    const TextureRegion region = TextureRegion::ofTexture(m_texture.get());
    const Size& s = getContentSize();
    const uint8_t opacity = getDisplayedOpacity();
    // The shadow goes first so that the text covers it. Its alpha follows the label's: opacity 255
    // at 0.5 gives 128.
    if (m_shadow) {
        const auto a = static_cast<uint8_t>(std::lround(opacity * m_shadowOpacity));
        const float dx = m_shadowOffset.width, dy = m_shadowOffset.height;
        region.drawPart(renderer, nodeToWorld, dx, dy, s.width + dx, s.height + dy, 0, 0, 1, 1, Color4B(0, 0, 0, a),
                        BlendFunc::ALPHA_NON_PREMULTIPLIED);
    }
    const Color3B& d = getDisplayedColor();
    // The fill is multiplied by the node's displayed colour: 200 with 128 gives 100, and 255
    // leaves the fill unchanged.
    const Color4B color(static_cast<uint8_t>(m_fill.r * d.r / 255), static_cast<uint8_t>(m_fill.g * d.g / 255),
                        static_cast<uint8_t>(m_fill.b * d.b / 255), opacity);
    region.drawPart(renderer, nodeToWorld, 0, 0, s.width, s.height, 0, 0, 1, 1, color,
                    BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

} // namespace eng

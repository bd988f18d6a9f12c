#pragma once

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/Texture.h"

#include <string>

namespace eng {

/// Text in a system font ("DroidSans", "DroidSans-Bold" or a font file),
/// rasterized again whenever text or style change, so the content size is
/// right at once. With dimensions the text is laid out in that box (lines
/// wrap at its width) and aligned in it; without, the box fits the text.
/// The fill colour tints the text; a shadow is the text again, darker, behind.
/// The glyphs are drawn at the output's pixel density (`Renderer::getTextScale`),
/// so text stays sharp in a window larger than the design size; sizes and
/// positions stay in design units.
class LabelTTF : public Node {
public:
    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign,
                            TextVAlignment vAlign = TextVAlignment::Top);
    LabelTTF();
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions = Size(), TextHAlignment hAlign = TextHAlignment::Center,
                        TextVAlignment vAlign = TextVAlignment::Top);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return m_style.fontName; }
    void setFontSize(float size);
    float getFontSize() const { return m_style.fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return m_style.dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return m_style.hAlign; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return m_style.vAlign; }

    void setFontFillColor(const Color3B& color, bool update = true);
    const Color3B& getFontFillColor() const { return m_fill; }
    /// `offset` in points (y up); `opacity` 0..1; the blur is not drawn.
    void enableShadow(const Size& offset, float opacity, float blur, bool update = true);
    void disableShadow(bool update = true);
    bool hasShadow() const { return m_shadow; }
    /// Strokes are not drawn.
    virtual void enableStroke(const Color3B& color, float size, bool update = true);
    virtual void disableStroke(bool update = true);

    Texture* getTexture() const { return m_texture.get(); }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    void rasterize();
    /// The glyph picture at `scale` pixels per unit; false when the font fails.
    bool renderAt(float scale, Image& image) const;

    float m_rasterScale = 1; ///< pixels per unit of m_texture
    std::string m_text;
    TextStyle m_style;
    Color3B m_fill = Color3B::WHITE;
    bool m_shadow = false;
    Size m_shadowOffset;
    float m_shadowOpacity = 0;
    RefPtr<Texture> m_texture;
};

} // namespace eng

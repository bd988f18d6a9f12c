#pragma once

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/TextureRegion.h"

#include <string>
#include <vector>

namespace eng {

struct BMFontConfiguration;

/// Text drawn from a bitmap font (AngelCode BMFont text files). Lines break at
/// '\n' and are aligned within the widest (centred unless told otherwise). The
/// content size follows every change at once. A font file that cannot be read
/// leaves the label without a font (one log line); it then draws nothing.
class LabelBMFont : public Node {
public:
    static LabelBMFont* create();
    static LabelBMFont* create(const std::string& text, const std::string& fntFile);
    LabelBMFont();
    bool initWithString(const std::string& text, const std::string& fntFile);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    /// Switches font; a bad file keeps the current one.
    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return m_fntFile; }
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return m_alignment; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    struct Glyph {
        Texture* texture;  ///< owned by the texture cache; looked up again on font change
        Rect rect;
        Rect place;
    };
    void layout();

    std::string m_text;
    std::string m_fntFile;
    const BMFontConfiguration* m_font = nullptr;
    std::vector<RefPtr<Texture>> m_pages;
    TextHAlignment m_alignment = TextHAlignment::Center;
    std::vector<Glyph> m_glyphs;
};

} // namespace eng

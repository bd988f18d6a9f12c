/*
 * Turns text into a list of placed glyph rectangles when something changes, and draws that list on
 * each frame. Setters store the new value and call `layout`, which rebuilds the glyphs and the
 * content size together; `draw` only reads them. The font description stays owned by BMFontCache,
 * while the label holds references to the page textures its glyphs point to.
 */
#include "engine/render/LabelBMFont.h"

#include "engine/render/BMFontConfiguration.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/Utf8.h"

#include <algorithm>

namespace eng {

LabelBMFont::LabelBMFont() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

LabelBMFont* LabelBMFont::create() { return create("", ""); }

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile) {
    auto* label = new LabelBMFont();
    if (!label->initWithString(text, fntFile)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile) {
    if (!Node::init()) return false;
    m_text = text;
    if (!fntFile.empty()) setFntFile(fntFile);
    // Needed even after `setFntFile`, which is skipped for an empty name and returns early on a
    // bad file.
    layout();
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    layout();
}

void LabelBMFont::setFntFile(const std::string& fntFile) {
    const BMFontConfiguration* font = BMFontCache::shared().configuration(fntFile);  // logs a failure
    if (!font) return;
    m_font = font;
    m_fntFile = fntFile;
    // The label holds its pages so that they outlive a texture-cache purge.
    m_pages.clear();
    // A page without a name still takes a null entry, so that a glyph's page number stays a valid
    // index.
    for (const auto& page : font->pages) m_pages.emplace_back(page.empty() ? nullptr : TextureCache::shared().addImage(page));
    // The glyphs hold plain pointers to the former pages, so they must be rebuilt before the next
    // draw.
    layout();
}

void LabelBMFont::setAlignment(TextHAlignment alignment) {
    if (alignment == m_alignment) return;
    m_alignment = alignment;
    layout();
}

// Works in two passes, because the widest line and the number of rows are known only at the end.
// The first sets each line from x = 0, with rows going down from y = 0; the second aligns the
// lines and lifts them all.
void LabelBMFont::layout() {
    m_glyphs.clear();
    if (!m_font) {
        setContentSize(Size());
        return;
    }
    struct Line {
        // A half-open range of indices into `m_glyphs`; equal ends mean a line with nothing to
        // draw.
        size_t first, last;
        float width;
    };
    std::vector<Line> lines;
    const float lineHeight = static_cast<float>(m_font->lineHeight);
    // `right` follows the furthest picture edge, as a glyph's picture may reach beyond its
    // advance; the line is as wide as the larger of the two.
    float penX = 0, right = 0;
    int row = 0;
    uint32_t previous = 0;
    size_t lineStart = 0;
    const auto codePoints = utf8CodePoints(m_text);
    for (uint32_t cp : codePoints) {
        if (cp == '\n') {
            lines.push_back(Line{lineStart, m_glyphs.size(), std::max(penX, right)});
            lineStart = m_glyphs.size();
            penX = right = 0;
            // Zero means no preceding character, so no kerning is applied across a line break.
            previous = 0;
            ++row;
            continue;
        }
        const BMFontConfiguration::Glyph* g = m_font->glyph(cp);
        if (!g) continue;  // a character the font lacks is left out
        if (previous) penX += static_cast<float>(m_font->kerning(previous, cp));
        previous = cp;
        // A page number out of range, a negative one included, gives null: the glyph is not drawn
        // but still moves the pen.
        Texture* page = static_cast<size_t>(g->page) < m_pages.size() ? m_pages[g->page].get() : nullptr;
        const float x = penX + static_cast<float>(g->xOffset);
        // Offsets count down from the line's top while y points up. With line height 30, row 1,
        // offset 4 and height 20, the glyph spans -54 to -34; in a two-line text the lift of 60
        // makes that 6 to 26.
        const float top = -static_cast<float>(row) * lineHeight - static_cast<float>(g->yOffset);
        if (page && g->width > 0 && g->height > 0) {
            m_glyphs.push_back(Glyph{page, Rect(static_cast<float>(g->x), static_cast<float>(g->y),
                                                static_cast<float>(g->width), static_cast<float>(g->height)),
                                     Rect(x, top - static_cast<float>(g->height), static_cast<float>(g->width),
                                          static_cast<float>(g->height))});
        }
        right = std::max(right, x + static_cast<float>(g->width));
        penX += static_cast<float>(g->xAdvance);
    }
    // The last line has no '\n' to close it. Empty text gets a line here too, hence the zero
    // height chosen below.
    lines.push_back(Line{lineStart, m_glyphs.size(), std::max(penX, right)});
    float width = 0;
    for (const auto& l : lines) width = std::max(width, l.width);
    const float height = lineHeight * static_cast<float>(lines.size());
    // Rows were laid out downwards from 0; lift them so the last line's bottom is 0.
    for (const auto& l : lines) {
        // In a text 100 wide, a line of 60 moves by 20 when centred and by 40 when set right.
        float shift = 0;
        if (m_alignment == TextHAlignment::Center) shift = (width - l.width) / 2;
        if (m_alignment == TextHAlignment::Right) shift = width - l.width;
        for (size_t i = l.first; i < l.last; ++i) {
            m_glyphs[i].place.origin.x += shift;
            m_glyphs[i].place.origin.y += height;
        }
    }
    setContentSize(Size(width, m_text.empty() ? 0 : height));
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // Colour and opacity are read at draw time, so changing them needs no new layout.
    const Color3B& c = getDisplayedColor();
    const Color4B color(c, getDisplayedOpacity());
    for (const Glyph& g : m_glyphs) {
        const TextureRegion region{g.texture, g.rect, false};
        region.drawPart(renderer, nodeToWorld, g.place.getMinX(), g.place.getMinY(), g.place.getMaxX(),
                        g.place.getMaxY(), 0, 0, 1, 1, color, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    }
}

} // namespace eng

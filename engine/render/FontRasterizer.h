#pragma once

#include "engine/render/Image.h"
#include "engine/core/Geometry.h"

#include <string>

namespace eng {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

/// What a system-font text looks like, colour aside.
struct TextStyle {
    std::string fontName = "DroidSans";
    float fontSize = 24;
    /// Box to lay the text out in; a zero width means one line per line break,
    /// a zero height means as tall as the text.
    Size dimensions;
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
};

/// Draws system-font text into white pixels whose alpha is the glyph coverage
/// (the label tints them). The SDL backend provides the real one.
class FontRasterizer {
public:
    virtual ~FontRasterizer() = default;
    /// False (and one log line) when the font cannot be opened. An empty text
    /// gives an empty image of the box size.
    virtual bool render(const std::string& utf8, const TextStyle& style, Image& out) = 0;

    /// The installed rasterizer (not owned), or null.
    static FontRasterizer* installed();
    static void install(FontRasterizer* rasterizer);
};

} // namespace eng

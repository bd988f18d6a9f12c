#pragma once

#include <cairo.h>

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace baker {

/// The typefaces the pack is drawn with, found through fontconfig and opened
/// through SDL2_ttf: a bold Latin face for numbers and words, a CJK face for
/// Chinese texts and the colour emoji face for the block pictures.
class Glyphs final {
public:
    enum class Face { Latin, Cjk, Emoji };

    static Glyphs& shared();
    Glyphs(const Glyphs&) = delete;
    Glyphs& operator=(const Glyphs&) = delete;

    /// Finds and opens the faces; fills `error` naming the missing one.
    bool init(std::string& error);

    /// The text as a white coverage mask (A8 in an ARGB32 surface, caller
    /// owns). With outline > 0 the strokes are thickened by that many pixels on
    /// every side, and the surface grows by 2 * outline. Null for empty text.
    cairo_surface_t* textMask(Face face, int size, const std::string& utf8, int outline = 0);
    /// The emoji's colour picture at the face's bitmap size (caller owns).
    cairo_surface_t* emoji(char32_t codepoint);

    /// Advance, ascent and height of the face at that size, in pixels.
    int advance(Face face, int size, char32_t codepoint);
    int ascent(Face face, int size);
    int lineHeight(Face face, int size);
    /// Width of the rendered text without outline.
    int textWidth(Face face, int size, const std::string& utf8);
    bool hasGlyph(Face face, char32_t codepoint);

    /// Code points asked of emoji() that the face lacks; the bake fails on any.
    const std::u32string& missing() const { return m_missing; }

private:
    Glyphs() = default;
    TTF_Font* font(Face face, int size, int outline);

    std::map<Face, std::string> m_files;
    std::u32string m_missing;
    std::map<std::pair<int, std::pair<int, int>>, TTF_Font*> m_open;
};

/// Decodes UTF-8 into code points (invalid bytes are skipped).
std::u32string decodeUtf8(const std::string& text);
std::string encodeUtf8(char32_t codepoint);

} // namespace baker

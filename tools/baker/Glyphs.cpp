/*
 * Finds three typefaces through fontconfig, opens them on demand with SDL_ttf, and supplies text
 * renderings as cairo surfaces, metrics and UTF-8 conversion. init() must succeed first, since it
 * starts SDL_ttf and fills the path table that font() reads. The rendering and measuring methods
 * all go through font(), which caches handles by face, size and outline. Rendered surfaces then
 * pass through toCairo(). When a face cannot be opened, metrics come back as 0 and renderings as
 * null.
 */
#include "Glyphs.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

namespace baker {

namespace {

// Returns the path of the font file, or an empty string when the wanted family is not installed.
// The two substitution calls must precede FcFontMatch, which expects a completed pattern.
std::string findFontFile(const char* pattern, const char* wantedFamily) {
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    std::string file;
    if (match) {
        FcChar8* path = nullptr;
        FcChar8* family = nullptr;
        // Fontconfig answers with the closest font it has, even from another family, so the family
        // name is compared exactly before the path is accepted.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            std::string(reinterpret_cast<const char*>(family)) == wantedFamily) {
            // The path belongs to the match pattern, so it is copied before that pattern is
            // destroyed.
            file = reinterpret_cast<const char*>(path);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return file;
}

// SDL surfaces from SDL2_ttf are straight ARGB8888; cairo wants premultiplied.
cairo_surface_t* toCairo(SDL_Surface* src) {
    // Takes ownership of src and frees it whether or not the conversion succeeds, so callers must
    // not touch it afterwards.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(src);
    if (!conv) {
        return nullptr;
    }
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, conv->w, conv->h);
    // Cairo requires a flush before its pixels are written directly and mark_dirty afterwards,
    // otherwise it may work from stale contents.
    cairo_surface_flush(out);
    unsigned char* dst = cairo_image_surface_get_data(out);
    int stride = cairo_image_surface_get_stride(out);
    SDL_LockSurface(conv);
    for (int y = 0; y < conv->h; ++y) {
        // Rows are addressed through pitch and stride, since both are in bytes and may include
        // padding that differs between the two libraries.
        const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(conv->pixels) + y * conv->pitch);
        auto* o = reinterpret_cast<uint32_t*>(dst + y * stride);
        for (int x = 0; x < conv->w; ++x) {
            uint32_t p = in[x];
            uint32_t a = p >> 24;
            // Both formats pack ARGB into a native 32-bit word, so just the colour channels need
            // scaling. White at alpha 128 becomes 255 * 128 / 255 = 128 in each channel.
            uint32_t r = ((p >> 16) & 0xff) * a / 255;
            uint32_t g = ((p >> 8) & 0xff) * a / 255;
            uint32_t b = (p & 0xff) * a / 255;
            o[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    cairo_surface_mark_dirty(out);
    return out;
}

} // namespace

Glyphs& Glyphs::shared() {
    static Glyphs instance;
    return instance;
}

// Records the file paths only; a face is opened when font() is first asked for it. Stops at the
// first family that is not found.
bool Glyphs::init(std::string& error) {
    if (TTF_Init() != 0) {
        error = std::string("TTF_Init failed: ") + TTF_GetError();
        return false;
    }
    FcInit();
    struct Want {
        Face face;
        const char* pattern;
        const char* family;
        const char* package;
    };
    const Want wants[] = {
        {Face::Latin, "DejaVu Sans:bold", "DejaVu Sans", "fonts-dejavu-core"},
        {Face::Cjk, "WenQuanYi Micro Hei", "WenQuanYi Micro Hei", "fonts-wqy-microhei"},
        {Face::Emoji, "Noto Color Emoji", "Noto Color Emoji", "fonts-noto-color-emoji"},
    };
    for (const Want& want : wants) {
        std::string file = findFontFile(want.pattern, want.family);
        if (file.empty()) {
            error = std::string("font \"") + want.family + "\" not found (Debian package " + want.package + ")";
            return false;
        }
        m_files[want.face] = file;
    }
    return true;
}

// The returned handle belongs to the cache, so callers must not close it. Outline is part of the
// key because SDL_ttf stores it in the font object, and changing it on a shared handle would
// affect plain text too.
TTF_Font* Glyphs::font(Face face, int size, int outline) {
    if (face == Face::Emoji) {
        size = 109; // the only size the colour bitmaps come in
    }
    auto key = std::make_pair(static_cast<int>(face), std::make_pair(size, outline));
    auto it = m_open.find(key);
    if (it != m_open.end()) {
        return it->second;
    }
    // Index 0 picks the first face when the file is a collection.
    TTF_Font* f = TTF_OpenFontIndex(m_files[face].c_str(), size, 0);
    if (f && outline > 0) {
        TTF_SetFontOutline(f, outline);
    }
    if (f) {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    }
    // A failed open is cached as null as well, so later requests for the same key return null
    // without trying again.
    m_open[key] = f;
    return f;
}

cairo_surface_t* Glyphs::textMask(Face face, int size, const std::string& utf8, int outline) {
    TTF_Font* f = font(face, size, outline);
    if (!f || utf8.empty()) {
        return nullptr;
    }
    // Rendering in opaque white leaves the shape in the alpha channel, so the result can serve as
    // a mask for another source.
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    return s ? toCairo(s) : nullptr;
}

cairo_surface_t* Glyphs::emoji(char32_t codepoint) {
    TTF_Font* f = font(Face::Emoji, 109, 0);
    if (!f || !TTF_GlyphIsProvided32(f, static_cast<Uint32>(codepoint))) {
        // Records the code point for missing() on each failed request, so repeated requests add
        // duplicates.
        m_missing.push_back(codepoint);
        return nullptr;
    }
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(codepoint), SDL_Color{255, 255, 255, 255});
    return s ? toCairo(s) : nullptr;
}

// Measured on the handle without outline, so the caller has to add any outline width itself.
int Glyphs::advance(Face face, int size, char32_t codepoint) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    TTF_Font* f = font(face, size, 0);
    if (!f || TTF_GlyphMetrics32(f, static_cast<Uint32>(codepoint), &minx, &maxx, &miny, &maxy, &adv) != 0) {
        return 0;
    }
    return adv;
}

int Glyphs::ascent(Face face, int size) {
    TTF_Font* f = font(face, size, 0);
    return f ? TTF_FontAscent(f) : 0;
}

int Glyphs::lineHeight(Face face, int size) {
    TTF_Font* f = font(face, size, 0);
    return f ? TTF_FontHeight(f) : 0;
}

int Glyphs::textWidth(Face face, int size, const std::string& utf8) {
    int w = 0, h = 0;
    TTF_Font* f = font(face, size, 0);
    if (!f || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

bool Glyphs::hasGlyph(Face face, char32_t codepoint) {
    // Coverage does not depend on size, so one fixed size serves these checks without opening a
    // handle for each requested size.
    TTF_Font* f = font(face, 24, 0);
    return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(codepoint)) != 0;
}

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the number of continuation bytes: 110 means one,
        // 1110 two and 11110 three. Anything else, such as a stray continuation byte, gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence cut off by the end of the text is dropped too, which keeps the loop below
        // within the string.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            ++i;
            continue;
        }
        // The shifted mask strips the length bits: 0x1f, 0x0f or 0x07 for one, two or three extra
        // bytes. E4 B8 AD starts as 4, becomes 0x138 and ends as 0x4E2D.
        char32_t cp = extra == 0 ? c : c & (0x3f >> extra);
        for (int k = 1; k <= extra; ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3f);
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// Each limit is the first value that needs another byte, as 7, 11 and 16 payload bits run out.
// 0x20AC takes the three-byte branch and yields E2 82 AC.
std::string encodeUtf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xc0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xe0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
    return out;
}

} // namespace baker

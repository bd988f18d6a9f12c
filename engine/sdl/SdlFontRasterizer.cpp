/*
 * Draws text into an RGBA image using SDL2_ttf. render picks a font, splits the text at newlines,
 * wraps each paragraph to the box width, and then lays the lines into a white image whose alpha
 * channel carries the glyph shapes. Opened fonts are cached by file, size and boldness and belong
 * to the rasterizer, which closes them before shutting the library down. If the library does not
 * start, font finds nothing and render answers false.
 */
#include "engine/sdl/SdlFontRasterizer.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <sys/stat.h>
#include <vector>

namespace eng::sdl {

namespace {

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool endsWith(const std::string& s, const std::string& tail) {
    // The length test keeps the subtraction from wrapping when the name is shorter than the
    // ending.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Byte length of the UTF-8 sequence starting with `c`.
size_t utf8Len(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    // A stray continuation byte or an invalid lead counts as one byte, so the loop in wrap still
    // moves forward.
    return 1;
}

int widthOf(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Breaks one paragraph into lines no wider than `maxWidth`, preferring spaces;
// text without spaces (Chinese) breaks between any two characters.
void wrap(TTF_Font* f, const std::string& para, int maxWidth, std::vector<std::string>& lines) {
    // A width of zero or less means no wrapping. An empty paragraph also leaves here as one empty
    // line, which keeps blank lines in the text.
    if (maxWidth <= 0 || widthOf(f, para) <= maxWidth) {
        lines.push_back(para);
        return;
    }
    std::string line;
    // Byte index within line, not within para, of the latest space that could serve as a break.
    size_t lastSpace = std::string::npos;
    for (size_t i = 0; i < para.size();) {
        const size_t n = std::min(utf8Len(static_cast<unsigned char>(para[i])), para.size() - i);
        const std::string ch = para.substr(i, n);
        // A character wider than the box is still placed on an empty line; without the emptiness
        // test it would push empty lines.
        if (!line.empty() && widthOf(f, line + ch) > maxWidth) {
            // A space that does not fit becomes the break itself and is not carried to the next
            // line.
            if (ch == " ") {
                lines.push_back(line);
                line.clear();
                lastSpace = std::string::npos;
                i += n;
                continue;
            }
            // With characters 10 wide and a limit of 40, "aa bb" overflows at the last b: "aa" is
            // pushed, "b" is carried over, and the next line becomes "bb". A space at index 0 is
            // no break, as it would push an empty line.
            if (lastSpace != std::string::npos && lastSpace > 0) {
                lines.push_back(line.substr(0, lastSpace));
                line = line.substr(lastSpace + 1);
            } else {
                lines.push_back(line);
                line.clear();
            }
            lastSpace = std::string::npos;
        }
        if (ch == " ") lastSpace = line.size();
        line += ch;
        i += n;
    }
    lines.push_back(line);
}

} // namespace

SdlFontRasterizer::SdlFontRasterizer() {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::printf("SdlFontRasterizer init: %s", TTF_GetError());
        return;
    }
    m_ready = true;
    // The first file that exists wins, so the order is the preference.
    for (const char* path : {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                             "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        if (fileExists(path)) {
            m_defaultPath = path;
            break;
        }
    }
    if (m_defaultPath.empty()) Log::printf("SdlFontRasterizer init: no system font found (fonts-wqy-microhei)");
}

SdlFontRasterizer::~SdlFontRasterizer() {
    for (auto& [key, f] : m_fonts) TTF_CloseFont(f);
    if (m_ready) TTF_Quit();
}

TTF_Font* SdlFontRasterizer::font(const std::string& name, int pixelSize) {
    const bool bold = endsWith(name, "-Bold") || endsWith(name, " Bold");
    const bool isFile = (endsWith(name, ".ttf") || endsWith(name, ".ttc") || endsWith(name, ".otf")) && fileExists(name);
    // Names that are no font file resolve to the default path before the lookup, so they share one
    // cached font per size and boldness.
    const std::string path = isFile ? name : m_defaultPath;
    const auto key = std::make_tuple(path, pixelSize, bold);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
    if (!m_ready || path.empty()) return nullptr;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) {
        Log::printf("SdlFontRasterizer font %s: %s", path.c_str(), TTF_GetError());
        return nullptr;
    }
    // The style belongs to the opened font, not to a single draw call, so bold and regular need
    // separate handles and boldness is part of the key.
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    m_fonts.emplace(key, f);
    return f;
}

bool SdlFontRasterizer::render(const std::string& utf8, const TextStyle& style, Image& out) {
    const int pixelSize = std::clamp(static_cast<int>(std::lround(style.fontSize)), 1, 512);
    TTF_Font* f = font(style.fontName, pixelSize);
    if (!f) {
        Log::printf("SdlFontRasterizer render: no font for %s", style.fontName.c_str());
        return false;
    }
    // A side of 0 means that the image takes the text's own size on that side; negative sizes are
    // treated the same way.
    const int boxW = std::max(0, static_cast<int>(std::lround(style.dimensions.width)));
    const int boxH = std::max(0, static_cast<int>(std::lround(style.dimensions.height)));
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t nl = utf8.find('\n', start);
        // Text ending in a newline yields a last empty line: "a\n" becomes "a" and "".
        std::string para = utf8.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        wrap(f, para, boxW, lines);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    const int skip = TTF_FontLineSkip(f);
    int textW = 0;
    std::vector<int> widths;
    for (const auto& l : lines) {
        widths.push_back(widthOf(f, l));
        textW = std::max(textW, widths.back());
    }
    // Empty text still produces one empty line, which would otherwise count as a full line height.
    const int textH = utf8.empty() ? 0 : skip * static_cast<int>(lines.size());
    Image img;
    img.width = boxW > 0 ? boxW : textW;
    img.height = boxH > 0 ? boxH : textH;
    if (img.width <= 0 || img.height <= 0) {
        out = Image{};
        return true;
    }
    img.rgba.assign(static_cast<size_t>(img.width) * img.height * 4, 0);
    // Transparent pixels are white too, so smoothing between neighbours does not darken the glyph
    // edges. Later steps write alpha alone.
    for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 255;
    // Text taller than the box gives a negative top: a box of 40 and text of 60 give -10 centred
    // and -20 at the bottom. The range checks in the copy loops cut off what lies outside.
    int top = 0;
    if (style.vAlign == TextVAlignment::Center) top = (img.height - textH) / 2;
    if (style.vAlign == TextVAlignment::Bottom) top = img.height - textH;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) continue;
        // RGBA32 means the bytes R, G, B, A in memory on any machine, so alpha is at offset 3.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!rgba) continue;
        int left = 0;
        if (style.hAlign == TextHAlignment::Center) left = (img.width - widths[i]) / 2;
        if (style.hAlign == TextHAlignment::Right) left = img.width - widths[i];
        const int y0 = top + static_cast<int>(i) * skip;
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y) {
            const int dy = y0 + y;
            if (dy < 0 || dy >= img.height) continue;
            const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                const int dx = left + x;
                if (dx < 0 || dx >= img.width) continue;
                uint8_t* p = img.pixel(dx, dy);
                // A line's surface can be taller than the line skip and overlap its neighbour;
                // taking the maximum keeps the transparent part of one from erasing the other.
                p[3] = std::max(p[3], row[x * 4 + 3]);
            }
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
    out = std::move(img);
    return true;
}

} // namespace eng::sdl

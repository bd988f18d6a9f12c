#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

/// A bitmap font read from an AngelCode BMFont text file (see docs/formats.md).
struct BMFontConfiguration {
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;
        int xOffset = 0, yOffset = 0, xAdvance = 0;
        int page = 0;
    };

    int lineHeight = 0;
    int base = 0;
    int scaleW = 0, scaleH = 0;
    std::vector<std::string> pages;  ///< page files, relative to the asset roots
    std::map<uint32_t, Glyph> glyphs;
    std::map<std::pair<uint32_t, uint32_t>, int> kernings;

    const Glyph* glyph(uint32_t id) const {
        auto it = glyphs.find(id);
        return it == glyphs.end() ? nullptr : &it->second;
    }
    int kerning(uint32_t first, uint32_t second) const {
        auto it = kernings.find({first, second});
        return it == kernings.end() ? 0 : it->second;
    }

    /// Parses the text of `fntPath` (whose folder the page files are relative
    /// to). Null and one log line naming the file when it is damaged.
    static std::unique_ptr<BMFontConfiguration> parse(const std::string& text, const std::string& fntPath);
};

/// Font descriptions by path, read once; their page textures go to the texture cache.
class BMFontCache final {
public:
    static BMFontCache& shared();
    BMFontCache(const BMFontCache&) = delete;
    BMFontCache& operator=(const BMFontCache&) = delete;

    /// The description of `fntPath`, loading it and its pages on first use;
    /// null (and one log line) when the file is missing or damaged.
    const BMFontConfiguration* configuration(const std::string& fntPath);
    void removeAll() { m_fonts.clear(); }

private:
    BMFontCache() = default;
    std::map<std::string, std::unique_ptr<BMFontConfiguration>> m_fonts;
};

} // namespace eng

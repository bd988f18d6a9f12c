/*
 * Reads text bitmap-font descriptions and caches them by path. The parser splits each line into a
 * tag and its fields, fills in metrics, pages, glyphs and kernings, and skips tags it does not
 * know. Checks that span several lines wait until the whole text is read, because lines may come
 * in any order. The cache stores a font only after it has parsed and its page textures have
 * loaded, so a failed attempt leaves no entry and the next request tries again.
 */
#include "engine/render/BMFontConfiguration.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"

#include <cstdlib>
#include <sstream>

namespace eng {

namespace {

// key=value pairs of one line; values may be quoted.
std::map<std::string, std::string> fieldsOf(const std::string& line, std::string& tag) {
    std::map<std::string, std::string> out;
    size_t i = 0;
    auto skip = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skip();
    // The first word of the line is its tag; a blank line yields an empty tag, which parse
    // ignores.
    const size_t tagStart = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    tag = line.substr(tagStart, i - tagStart);
    for (;;) {
        skip();
        if (i >= line.size()) break;
        const size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ') ++i;
        const std::string key = line.substr(keyStart, i - keyStart);
        std::string value;
        if (i < line.size() && line[i] == '=') {
            ++i;
            if (i < line.size() && line[i] == '"') {
                const size_t close = line.find('"', i + 1);
                // A quote that is never closed takes the rest of the line as its value.
                const size_t end = close == std::string::npos ? line.size() : close;
                value = line.substr(i + 1, end - i - 1);
                i = close == std::string::npos ? line.size() : close + 1;
            } else {
                const size_t valueStart = i;
                while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
                value = line.substr(valueStart, i - valueStart);
            }
        }
        // A key without an equals sign is stored with an empty value, and a repeated key keeps its
        // last value.
        out[key] = value;
    }
    return out;
}

// Succeeds only if the whole value is a decimal number: "-3" passes, while "12px", an empty value
// or an absent key fails. An absent or empty value leaves out untouched.
bool intOf(const std::map<std::string, std::string>& f, const char* key, long& out) {
    auto it = f.find(key);
    if (it == f.end() || it->second.empty()) return false;
    char* end = nullptr;
    out = std::strtol(it->second.c_str(), &end, 10);
    return end && *end == '\0';
}

} // namespace

std::unique_ptr<BMFontConfiguration> BMFontConfiguration::parse(const std::string& text, const std::string& fntPath) {
    auto font = std::make_unique<BMFontConfiguration>();
    const size_t slash = fntPath.rfind('/');
    // The folder keeps its slash, so "fonts/a.fnt" gives "fonts/" and a page name can be appended
    // directly. A path without a slash gives an empty folder.
    const std::string folder = slash == std::string::npos ? std::string() : fntPath.substr(0, slash + 1);
    bool haveCommon = false;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // Logs the reason and returns null, so that each failed check can end the parse in one
    // statement.
    auto bad = [&](const char* what) {
        Log::printf("BMFontConfiguration parse %s: %s at line %d", fntPath.c_str(), what, lineNo);
        return nullptr;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        std::string tag;
        const auto f = fieldsOf(line, tag);
        if (tag == "common") {
            long lh, base, w, h;
            if (!intOf(f, "lineHeight", lh) || !intOf(f, "base", base) || lh <= 0) return bad("bad common line");
            font->lineHeight = static_cast<int>(lh);
            font->base = static_cast<int>(base);
            // The scale fields are optional and become 0 when unreadable, unlike the line height
            // and base.
            font->scaleW = intOf(f, "scaleW", w) ? static_cast<int>(w) : 0;
            font->scaleH = intOf(f, "scaleH", h) ? static_cast<int>(h) : 0;
            haveCommon = true;
        } else if (tag == "page") {
            long id;
            auto file = f.find("file");
            // The id is used as an index into pages, so its range also limits how far the resize
            // below can grow the list.
            if (!intOf(f, "id", id) || id < 0 || id > 255 || file == f.end() || file->second.empty()) {
                return bad("bad page line");
            }
            // A page is a picture beside the font, never a file elsewhere on the machine.
            if (!FileUtils::isConfinedName(file->second)) {
                return bad("refused page file");
            }
            // Pages may arrive in any order. If id 2 comes first, the list grows to 3 and entries
            // 0 and 1 stay empty until their own lines fill them.
            if (font->pages.size() <= static_cast<size_t>(id)) font->pages.resize(static_cast<size_t>(id) + 1);
            font->pages[static_cast<size_t>(id)] = folder + file->second;
        } else if (tag == "char") {
            long id, x, y, w, h, xo, yo, xa, page = 0;
            if (!intOf(f, "id", id) || !intOf(f, "x", x) || !intOf(f, "y", y) || !intOf(f, "width", w) ||
                !intOf(f, "height", h) || !intOf(f, "xoffset", xo) || !intOf(f, "yoffset", yo) ||
                !intOf(f, "xadvance", xa) || id < 0 || w < 0 || h < 0 || x < 0 || y < 0) {
                return bad("bad char line");
            }
            // The result is ignored because the page is optional: without the key, page keeps its
            // initial 0.
            intOf(f, "page", page);
            font->glyphs[static_cast<uint32_t>(id)] =
                Glyph{static_cast<int>(x),  static_cast<int>(y),  static_cast<int>(w),  static_cast<int>(h),
                      static_cast<int>(xo), static_cast<int>(yo), static_cast<int>(xa), static_cast<int>(page)};
        } else if (tag == "kerning") {
            long first, second, amount;
            if (!intOf(f, "first", first) || !intOf(f, "second", second) || !intOf(f, "amount", amount)) {
                return bad("bad kerning line");
            }
            // The key is an ordered pair, so the amount for one glyph followed by another does not
            // apply to the reverse order.
            font->kernings[{static_cast<uint32_t>(first), static_cast<uint32_t>(second)}] = static_cast<int>(amount);
        }
    }
    if (!haveCommon) return bad("no common line");
    // Page 0 is required even if no glyph uses it.
    if (font->pages.empty() || font->pages[0].empty()) return bad("no page");
    // Checked after the loop because a char line may precede the page it names. An empty entry is
    // a gap in the numbering and counts as missing.
    for (const auto& [id, g] : font->glyphs) {
        if (g.page < 0 || static_cast<size_t>(g.page) >= font->pages.size() || font->pages[g.page].empty()) {
            // This error belongs to no single line, so the log shows 0 instead of the last line
            // read.
            lineNo = 0;
            return bad("glyph on a missing page");
        }
    }
    return font;
}

BMFontCache& BMFontCache::shared() {
    static BMFontCache instance;
    return instance;
}

const BMFontConfiguration* BMFontCache::configuration(const std::string& fntPath) {
    if (auto it = m_fonts.find(fntPath); it != m_fonts.end()) return it->second.get();
    auto text = FileUtils::shared().readAll(fntPath);
    if (!text) {
        Log::printf("BMFontCache configuration: cannot read %s", fntPath.c_str());
        return nullptr;
    }
    auto font = BMFontConfiguration::parse(*text, fntPath);
    if (!font) return nullptr;
    for (const auto& page : font->pages) {
        // The texture cache logs why a page is missing.
        if (!page.empty() && !TextureCache::shared().addImage(page)) return nullptr;
    }
    // The cache keeps ownership; callers get a plain pointer that they must not delete.
    return m_fonts.emplace(fntPath, std::move(font)).first->second.get();
}

} // namespace eng

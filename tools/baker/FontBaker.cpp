/*
 * Turns one font entry into a BMFont text description and a single PNG page of glyph pictures.
 * write() collects the characters with charset(), draws each into its own canvas, packs the
 * canvases into the first page size that holds them, then writes the metrics and the page side by
 * side. The outline width of the style feeds the cell size, advance, offsets and line height, so
 * these have to change together. Glyphs::shared() must be initialised beforehand, because
 * measuring and coverage checks go through its faces.
 */
#include "FontBaker.h"

#include "AtlasWriter.h"
#include "Canvas.h"
#include "Draw.h"
#include "Glyphs.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

namespace baker {

namespace {

// Returns a copy, so the caller can change the outline width without altering the shared table.
// Each row follows the field order of TextStyle: top, bottom, outline, outlineWidth, shadow,
// shadowDy.
TextStyle styleNamed(const std::string& name) {
    static const std::map<std::string, TextStyle> styles = {
        {"gold", {0xFFF7B8FF, 0xFFA91EFF, 0x7A3A08FF, 4, 0x00000060, 3}},
        {"white", {0xFFFFFFFF, 0xCDEBFFFF, 0x1C4C8CFF, 4, 0x00000050, 3}},
        {"green", {0xF0FFC0FF, 0x52C432FF, 0x1C5A10FF, 4, 0x00000050, 3}},
        {"red", {0xFFE0D0FF, 0xF0443CFF, 0x641010FF, 4, 0x00000050, 3}},
        {"pink", {0xFFF0F8FF, 0xFF5AA0FF, 0x5C0F38FF, 4, 0x00000060, 3}},
        {"purple", {0xF4EAFFFF, 0xA56CF2FF, 0x361468FF, 4, 0x00000050, 3}},
        {"brown", {0x9A5C28FF, 0x7D4A1FFF, 0xFFF5DCFF, 2, 0x00000000, 0}},
        {"slate", {0x6E8098FF, 0x55677EFF, 0xFFFFFFFF, 2, 0x00000000, 0}},
    };
    auto it = styles.find(name);
    // An unknown or empty name falls back to white, so that row has to stay in the table or at()
    // throws.
    return it == styles.end() ? styles.at("white") : it->second;
}

// One character on its way to the page. x and y are the picture's top-left corner there and stay 0
// until packing is done.
struct Glyph {
    char32_t cp = 0;
    int advance = 0;
    Canvas canvas{1, 1};
    int x = 0, y = 0;
};

} // namespace

// Joins the literal characters, the named sets and the texts behind the keys. A key that is absent
// from the texts, or whose value is not a string, adds nothing and raises no error.
std::u32string FontBaker::charset(const Args& args, const Json::Value& texts) {
    std::u32string set = decodeUtf8(args.str("chars"));
    std::string sets = args.str("sets");
    if (sets.find("digits") != std::string::npos) set += U"0123456789";
    if (sets.find("upper") != std::string::npos) set += U"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string keys = args.str("keys");
    std::stringstream list(keys);
    for (std::string key; std::getline(list, key, ',');) {
        if (!key.empty() && texts.isObject() && texts.isMember(key) && texts[key].isString()) {
            set += decodeUtf8(texts[key].asString());
        }
    }
    set.erase(std::remove_if(set.begin(), set.end(), [](char32_t c) { return c == U'\n' || c == U'\r'; }), set.end());
    // unique() drops only neighbouring duplicates, so the sort has to come first: "BA1" plus the
    // digits gives 0 to 9, A, B, with 1 held once.
    std::sort(set.begin(), set.end());
    set.erase(std::unique(set.begin(), set.end()), set.end());
    return set;
}

bool FontBaker::write(const std::string& root, const FontEntry& font, const Json::Value& texts, std::string& error) {
    const Args& a = font.args;
    Glyphs& g = Glyphs::shared();
    Glyphs::Face face = a.str("face") == "cjk" ? Glyphs::Face::Cjk : Glyphs::Face::Latin;
    int size = a.integer("size", 40);
    TextStyle style = styleNamed(a.str("style"));
    if (a.has("outline")) style.outlineWidth = a.integer("outline");
    int ol = style.outlineWidth;
    int spacing = a.integer("spacing", 0);
    std::u32string set = charset(a, texts);
    if (set.empty()) {
        error = "font " + font.path + ": empty character set";
        return false;
    }
    std::vector<Glyph> glyphs;
    for (char32_t cp : set) {
        // A space needs no picture, so it skips both the coverage check and the rendering and
        // keeps just its advance.
        if (cp != U' ' && !g.hasGlyph(face, cp)) {
            error = "font " + font.path + ": face lacks U+" + std::to_string(static_cast<unsigned>(cp));
            return false;
        }
        Glyph glyph;
        glyph.cp = cp;
        // The outline is added once, not twice, so the outlines of neighbouring letters may
        // overlap: an advance of 20 with outline 4 and spacing 0 steps 24 pixels.
        glyph.advance = g.advance(face, size, cp) + ol + spacing;
        if (cp != U' ') {
            // This mask is rendered without outline purely to measure the text, and is destroyed
            // once the cell size is known.
            cairo_surface_t* fill = g.textMask(face, size, encodeUtf8(cp), 0);
            if (!fill) {
                error = "font " + font.path + ": cannot render a glyph";
                return false;
            }
            int w = cairo_image_surface_get_width(fill) + 2 * ol;
            int h = cairo_image_surface_get_height(fill) + 2 * ol + style.shadowDy;
            cairo_surface_destroy(fill);
            glyph.canvas = Canvas(w, h);
            // Centres the text in the part of the cell above the shadow's extra rows. A 20 by 48
            // mask with outline 4 and shadow 3 gives a 28 by 59 cell and a centre at y = 28.
            double cy = (h - style.shadowDy) / 2.0;
            styledText(glyph.canvas.cr(), face, size, encodeUtf8(cp), w / 2.0, cy, style);
        } else {
            glyph.canvas = Canvas(1, 1);
        }
        glyphs.push_back(std::move(glyph));
    }

    std::vector<stbrp_rect> rects(glyphs.size());
    long area = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        // The extra 2 pixels leave a one-pixel empty border on every side, which keeps texture
        // filtering from picking up a neighbouring glyph.
        rects[i].w = glyphs[i].canvas.width() + 2;
        rects[i].h = glyphs[i].canvas.height() + 2;
        area += static_cast<long>(rects[i].w) * rects[i].h;
    }
    int tw = 0, th = 0;
    // Page area doubles with each try: 64x64, 128x64, 128x128, 256x128 and so on up to 8192x4096.
    // The first success is therefore the smallest of these sizes that the packer can fill.
    for (int side = 64; side <= 4096 && tw == 0; side *= 2) {
        for (int wide : {side, side * 2}) {
            if (static_cast<long>(wide) * side < area) continue;
            // One node per pixel of width lets stb_rect_pack place rectangles at exact widths
            // instead of rounding them up.
            std::vector<stbrp_node> nodes(static_cast<size_t>(wide));
            stbrp_context ctx;
            stbrp_init_target(&ctx, wide, side, nodes.data(), wide);
            if (stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()))) {
                tw = wide;
                th = side;
                break;
            }
        }
    }
    if (tw == 0) {
        error = "font " + font.path + ": glyphs do not fit one page";
        return false;
    }
    Canvas page(tw, th);
    for (const stbrp_rect& r : rects) {
        Glyph& glyph = glyphs[static_cast<size_t>(r.id)];
        // Steps over the border that was added before packing.
        glyph.x = r.x + 1;
        glyph.y = r.y + 1;
        cairo_set_source_surface(page.cr(), glyph.canvas.surface(), glyph.x, glyph.y);
        cairo_paint(page.cr());
    }

    std::filesystem::path fnt(font.path);
    std::string pageName = fnt.stem().string() + ".png";
    // The outline extends the line above and below, and it pushes the baseline down by its width
    // at the top.
    int lineHeight = g.lineHeight(face, size) + 2 * ol;
    int base = g.ascent(face, size) + ol;
    std::ostringstream o;
    o << "info face=\"" << fnt.stem().string() << "\" size=" << size << " bold=1 italic=0 charset=\"\" unicode=1"
      << " stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1 outline=" << ol << "\n";
    o << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << tw << " scaleH=" << th
      << " pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n";
    o << "page id=0 file=\"" << pageName << "\"\n";
    o << "chars count=" << glyphs.size() << "\n";
    // The negative xoffset moves the picture left by the outline, so the letter itself starts at
    // the pen. A space is written with zero size and position although its 1x1 canvas was packed.
    for (const Glyph& glyph : glyphs) {
        bool blank = glyph.cp == U' ';
        o << "char id=" << static_cast<unsigned>(glyph.cp) << " x=" << (blank ? 0 : glyph.x) << " y=" << (blank ? 0 : glyph.y)
          << " width=" << (blank ? 0 : glyph.canvas.width()) << " height=" << (blank ? 0 : glyph.canvas.height())
          << " xoffset=" << (blank ? 0 : -ol) << " yoffset=0 xadvance=" << glyph.advance << " page=0 chnl=15\n";
    }
    // The description names the page by bare file name, so both must land in the same directory:
    // fonts/title.fnt goes with fonts/title.png.
    std::string dir = root + "/" + fnt.parent_path().string();
    if (!writeFile(root + "/" + font.path, o.str()) || !page.save(dir + "/" + pageName)) {
        error = "font " + font.path + ": cannot write";
        return false;
    }
    return true;
}

} // namespace baker

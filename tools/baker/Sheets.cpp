/*
 * Turns manifest entries into preview PNGs in one output directory. Sheets::write lays out each
 * atlas and the single images on captioned sheets, and gathers the atlas frames into a map by name
 * that the tile, screen and board previews look their pictures up in. Those pictures are painted
 * afresh through render and the sounds synthesised afresh, so write needs no baked files.
 * Sheets::writeFonts is different: it reads .fnt descriptions and their page textures from the
 * asset root, so the fonts must have been baked there before it is called. The first sheet that
 * cannot be saved ends the run with false and an error text.
 */
#include "Sheets.h"

#include "Canvas.h"
#include "FontBaker.h"
#include "SoundBaker.h"
#include "Draw.h"
#include "Painters.h"
#include "common/ColourVision.h"

#include <algorithm>
#include <map>
#include <memory>
#include <fstream>
#include <sstream>
#include <cstdio>
#include <filesystem>

namespace baker {

namespace {

// Paints one entry at its manifest size onto a new canvas that the caller owns. The result is not
// cached, so a frame used in several previews is painted again for each use.
std::unique_ptr<Canvas> render(const PictureEntry& p) {
    auto c = std::make_unique<Canvas>(p.width, p.height);
    // An unknown painter name is not an error here: the canvas comes back unpainted and the sheet
    // around it is still written.
    if (const Painter* painter = PainterRegistry::shared().find(p.painter)) {
        (*painter)(c->cr(), p.width, p.height, p.args);
    }
    return c;
}

// The parity of (x + y) / 16 picks the shade: the square at (0, 0) gives 0 and is light, the one
// at (16, 0) gives 1 and is dark. Squares at the right and bottom edges may overrun w and h by up
// to 15 px, so the caller has to set a clip first.
void checker(cairo_t* cr, int w, int h) {
    for (int y = 0; y < h; y += 16) {
        for (int x = 0; x < w; x += 16) {
            setColor(cr, ((x + y) / 16) % 2 ? 0xC8C8CCFF : 0xE2E2E6FF);
            cairo_rectangle(cr, x, y, 16, 16);
            cairo_fill(cr);
        }
    }
}

// Works in two passes over items, because a canvas needs its final height when it is constructed:
// the first pass only computes positions, the second paints. With no items the sheet is 40 + 0 +
// 16 + 10 = 66 px high and carries just the title.
bool sheetOf(const std::string& path, const std::string& title, const std::vector<PictureEntry>& items) {
    const int width = 1600, gap = 10, label = 16;
    // Shelf layout in manifest order.
    struct Place { int x, y; };
    // Filled in the order of items; the drawing pass pairs the two lists by index, so exactly one
    // place must be pushed per item.
    std::vector<Place> places;
    // The first shelf starts at 40 to leave room for the title, which is set at height 20.
    int x = gap, y = 40, shelf = 0;
    for (const PictureEntry& p : items) {
        // A picture wider than 1580 px counts as 1580 in the layout. At x = 10 that gives 10 +
        // 1580 + 10 = 1600, which just fits, so it gets a shelf without being pushed down again;
        // what sticks out is cut off by the sheet's edge.
        int w = std::min(p.width, width - 2 * gap);
        // Starts a new shelf below the tallest picture of the current one. With x = 1300 and w =
        // 300 the sum is 1610, over 1600, so x returns to 10; if y was 40 and the shelf 100 high,
        // y becomes 40 + 100 + 16 + 10 = 166.
        if (x + w + gap > width) {
            x = gap;
            y += shelf + label + gap;
            shelf = 0;
        }
        places.push_back({x, y});
        // A narrow picture still takes a 60 px slot so that its caption has room: a 20 px icon
        // moves x on by 70.
        x += std::max(w, 60) + gap;
        shelf = std::max(shelf, p.height);
    }
    // The last shelf was never closed by a wrap, so its height and caption strip are added here.
    int height = y + shelf + label + gap;
    Canvas sheet(width, height);
    cairo_t* cr = sheet.cr();
    setColor(cr, 0x30343CFF);
    cairo_paint(cr);
    TextStyle titleStyle{0xFFFFFFFF, 0xFFFFFFFF, 0x000000FF, 0, 0, 0};
    styledText(cr, Glyphs::Face::Latin, 20, title, width / 2.0, 20, titleStyle);
    for (size_t i = 0; i < items.size(); ++i) {
        const PictureEntry& p = items[i];
        // Clip and translation belong to one picture only. Without the matching restore each clip
        // would intersect the one before and later pictures would disappear. The caption lies
        // below the clip rectangle, which is why it is drawn after the restore.
        cairo_save(cr);
        cairo_rectangle(cr, places[i].x, places[i].y, p.width, p.height);
        cairo_clip(cr);
        cairo_translate(cr, places[i].x, places[i].y);
        // The checkerboard goes under the picture so that its transparent areas can be told from
        // painted ones.
        checker(cr, p.width, p.height);
        auto pic = render(p);
        cairo_set_source_surface(cr, pic->surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        // Captions keep just the part after the last slash: "block/block3.png" becomes
        // "block3.png", and a name without a slash stays whole.
        std::string name = p.name.substr(p.name.find('/') == std::string::npos ? 0 : p.name.rfind('/') + 1);
        // Centred on the slot of at least 60 px, not on the picture. The last argument is 68 for a
        // 60 px slot, 2 less than the distance to the next slot.
        styledText(cr, Glyphs::Face::Latin, 10, name, places[i].x + std::max(p.width, 60) / 2.0,
                   places[i].y + p.height + 8, titleStyle, std::max(p.width, 60) + gap - 2);
    }
    return sheet.save(path);
}

// The board as the game draws it: a 12 x 7 grid of 80 x 100 cells, icons 2
// left and 5 up of the cell centre, badges at the bottom-right.
bool boardPreview(const std::string& path, const std::map<std::string, PictureEntry>& frames) {
    // A name that is not in the map yields a 1 x 1 canvas, so a renamed or missing frame leaves a
    // hole in the preview instead of stopping it.
    auto frame = [&](const std::string& name) -> std::unique_ptr<Canvas> {
        auto it = frames.find(name);
        return it == frames.end() ? std::make_unique<Canvas>(1, 1) : render(it->second);
    };
    // 1000 x 740: the grid plus a 20 px margin on each side.
    Canvas sheet(12 * 80 + 40, 7 * 100 + 40);
    cairo_t* cr = sheet.cr();
    setVertical(cr, 0, sheet.height(), 0x7ED0F6FF, 0xC9F0FFFF);
    cairo_paint(cr);
    auto place = [&](Canvas& c, double x, double y) {
        cairo_set_source_surface(cr, c.surface(), x, y);
        cairo_paint(cr);
    };
    int kind = 0;
    // Just the inner 10 x 5 cells are filled, which leaves a ring of empty cells around them. Row
    // 5 is the top one at y = 20 + (6 - 5) * 100 = 120, and row 1 the bottom one at y = 520.
    for (int row = 5; row >= 1; --row) { // top rows first: lower rows draw over them
        for (int col = 1; col <= 10; ++col) {
            double x = 20 + col * 80, y = 20 + (6 - row) * 100;
            bool wall = (row == 3 && (col == 5 || col == 6));
            bool selected = (row == 4 && col == 3) || (row == 2 && col == 8);
            // Walls leave the loop body before kind is advanced, so they do not use up a kind.
            if (wall) {
                auto bg = frame("block/blockBgWall.png");
                place(*bg, x, y);
                continue;
            }
            auto bg = frame(selected ? "block/blockBgSelected.png" : "block/blockBgUnSelected.png");
            place(*bg, x, y);
            // Runs through the 19 kinds in turn. The 50 cells less 2 walls make 48 tiles, so each
            // kind shows at least twice and kinds 0 to 9 a third time.
            int k = kind++ % 19;
            // A selected tile takes the icon with an "s" before the extension. The one at row 4,
            // column 3 is the 13th tile, so k is 12 and the frame is "block/block12s.png".
            auto icon = frame("block/block" + std::to_string(k) + (selected ? "s" : "") + ".png");
            place(*icon, x - 2, y - 5);
            // Drawn after the icon, so the ice lies over it.
            if (row == 1 && col <= 3) {
                auto ice = frame("block/blockFgIce.png");
                place(*ice, x, y);
            }
            if (row == 5 && col >= 7) {
                // One badge for each of the columns 7 to 10, indexed by col - 7. The condition
                // above and the grid width must keep that index within 0 to 3.
                const char* badges[] = {"bomb", "bigBomb", "timeDelay", "multi2"};
                auto b = frame(std::string("additionProps/") + badges[col - 7] + ".png");
                // Placed by its right and bottom edges, so badges of different sizes line up: the
                // right edge is 80 * 94 / 90, about 83.6 px from the cell's left and thus slightly
                // outside it, and the bottom edge is 3 px above the cell's bottom.
                place(*b, x + 80 * 94 / 90.0 - b->width(), y + 100 - 3 - b->height());
            }
        }
    }
    return sheet.save(path);
}

// One glyph in pixels: x, y, w and h are its rectangle on the page texture, xoff and yoff shift it
// from the pen position, and adv moves the pen on to the next glyph.
struct FntChar {
    int x, y, w, h, xoff, yoff, adv;
};

// Sets the text with the font's own description, as a reader of the format
// would, and returns the pen advance.
double setText(cairo_t* cr, const std::string& fntPath, const std::u32string& text, double x, double y) {
    std::ifstream in(fntPath);
    std::map<unsigned, FntChar> chars;
    std::string line, page;
    while (std::getline(in, line)) {
        unsigned id;
        FntChar c;
        char file[256];
        // The limit of 255 leaves room for the terminator in file. Just page 0 is read, so glyphs
        // are taken from that one texture.
        if (std::sscanf(line.c_str(), "page id=0 file=\"%255[^\"]\"", file) == 1) page = file;
        // A blank in the pattern matches any run of spaces, so padded columns parse too. A line
        // counts only if all eight numbers were read; a repeated id replaces the earlier glyph.
        if (std::sscanf(line.c_str(), "char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d", &id,
                        &c.x, &c.y, &c.w, &c.h, &c.xoff, &c.yoff, &c.adv) == 8) {
            chars[id] = c;
        }
    }
    // The page name in the description is relative to the description's own folder.
    std::string pagePath = (std::filesystem::path(fntPath).parent_path() / page).string();
    cairo_surface_t* tex = cairo_image_surface_create_from_png(pagePath.c_str());
    double pen = x;
    for (char32_t cp : text) {
        auto it = chars.find(static_cast<unsigned>(cp));
        // A character the font lacks is skipped without moving the pen, so it leaves no gap.
        if (it == chars.end()) continue;
        const FntChar& c = it->second;
        cairo_save(cr);
        cairo_rectangle(cr, pen + c.xoff, y + c.yoff, c.w, c.h);
        cairo_clip(cr);
        // Shifts the whole page so that the glyph's corner on it lands at the pen: with pen 340,
        // xoff 2 and c.x 100 the page starts at 242, and its column 100 falls on 342. The clip
        // then hides the rest of the page.
        cairo_set_source_surface(cr, tex, pen + c.xoff - c.x, y + c.yoff - c.y);
        cairo_paint(cr);
        cairo_restore(cr);
        pen += c.adv;
    }
    cairo_surface_destroy(tex);
    return pen - x;
}

// The 19 kinds as tiles, normal above and selected below, with their numbers:
// once as they are, then as each common colour vision deficiency sees them.
bool tileSheet(const std::string& path, const std::map<std::string, PictureEntry>& frames) {
    auto frame = [&](const std::string& name) -> std::unique_ptr<Canvas> {
        auto it = frames.find(name);
        return it == frames.end() ? std::make_unique<Canvas>(1, 1) : render(it->second);
    };
    Canvas sheet(19 * 84 + 16, 2 * 104 + 60);
    cairo_t* cr = sheet.cr();
    setVertical(cr, 0, sheet.height(), 0x7ED0F6FF, 0xC9F0FFFF);
    cairo_paint(cr);
    TextStyle label{0xFFFFFFFF, 0xFFFFFFFF, 0x1C4C8CFF, 2, 0, 0};
    for (int row = 0; row < 2; ++row) {
        auto bg = frame(row ? "block/blockBgSelected.png" : "block/blockBgUnSelected.png");
        for (int k = 0; k < 19; ++k) {
            // Tiles are 84 px apart and rows 104 px apart, which fits 80 x 100 tiles with a 4 px
            // gap. The first row starts at 30 to leave space for the numbers.
            double x = 8 + k * 84, y = 30 + row * 104;
            cairo_set_source_surface(cr, bg->surface(), x, y);
            cairo_paint(cr);
            auto icon = frame("block/block" + std::to_string(k) + (row ? "s" : "") + ".png");
            cairo_set_source_surface(cr, icon->surface(), x - 2, y - 5);
            cairo_paint(cr);
            if (row == 0) styledText(cr, Glyphs::Face::Latin, 16, std::to_string(k), x + 40, 15, label);
        }
    }
    const colour::Vision visions[] = {colour::Vision::Normal, colour::Vision::Protanopia, colour::Vision::Deuteranopia,
                                      colour::Vision::Tritanopia};
    // One copy plus a 24 px caption strip above it: 268 + 24 = 292, so copy i starts at i * 292 +
    // 24.
    const int band = sheet.height() + 24;
    Canvas all(sheet.width(), band * 4);
    cairo_t* out = all.cr();
    cairo_set_source_rgb(out, 1, 1, 1);
    cairo_paint(out);
    TextStyle caption{0x1C4C8CFF, 0x1C4C8CFF, 0xFFFFFFFF, 0, 0, 0};
    // Cairo may hold drawing back, so the surface has to be flushed before its bytes are read
    // directly.
    cairo_surface_flush(sheet.surface());
    for (int i = 0; i < 4; ++i) {
        Canvas seen(sheet.width(), sheet.height());
        cairo_surface_flush(seen.surface());
        // The sheet is opaque, so its premultiplied bytes are its colours.
        const unsigned char* from = cairo_image_surface_get_data(sheet.surface());
        unsigned char* to = cairo_image_surface_get_data(seen.surface());
        // One stride serves both surfaces, since the two canvases are created with the same size.
        // Rows must be stepped by it and not by width * 4, as cairo may pad them.
        const int stride = cairo_image_surface_get_stride(sheet.surface());
        for (int y = 0; y < sheet.height(); ++y) {
            for (int x = 0; x < sheet.width(); ++x) {
                // Pixels are read as whole 32-bit values, so the shifts hold on either byte order:
                // 0xFF3366CC splits into red 0x33, green 0x66 and blue 0xCC. Alpha is carried over
                // unchanged below.
                const uint32_t p = reinterpret_cast<const uint32_t*>(from + y * stride)[x];
                uint8_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                colour::simulate(visions[i], r, g, b);
                reinterpret_cast<uint32_t*>(to + y * stride)[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
            }
        }
        // Tells cairo that the pixels were changed behind its back; without this it may paint from
        // stale data.
        cairo_surface_mark_dirty(seen.surface());
        styledText(out, Glyphs::Face::Latin, 16, colour::visionName(visions[i]), sheet.width() / 2.0, i * band + 12,
                   caption);
        cairo_set_source_surface(out, seen.surface(), 0, i * band + 24);
        cairo_paint(out);
    }
    return all.save(path);
}

// A dialog over the main background, its buttons captioned, and a top bar:
// checks that panels, buttons and words sit together as one look.
bool screenMock(const std::string& path, const std::map<std::string, PictureEntry>& frames,
                const std::vector<PictureEntry>& images) {
    // Looks among the atlas frames first and then the single images, where the first entry of that
    // name wins. A name found in neither gives a 1 x 1 canvas, so the mock is still drawn.
    auto pic = [&](const std::string& name) -> std::unique_ptr<Canvas> {
        auto it = frames.find(name);
        if (it != frames.end()) return render(it->second);
        for (const PictureEntry& p : images) if (p.name == name) return render(p);
        return std::make_unique<Canvas>(1, 1);
    };
    Canvas sheet(1280, 720);
    cairo_t* cr = sheet.cr();
    // Positions by centre, so the coordinates below hold when a picture changes size.
    auto put = [&](const std::string& name, double cx, double cy) {
        auto c = pic(name);
        cairo_set_source_surface(cr, c->surface(), cx - c->width() / 2.0, cy - c->height() / 2.0);
        cairo_paint(cr);
    };
    // Later calls paint over earlier ones: the background must come first, and each icon or
    // caption after the panel or button it sits on.
    put("mainBg/mainBg.jpg", 640, 360);
    put("mainBarBgNormal.png", 200, 40);
    put("icons/coin.png", 160, 38);
    put("mainBarBtn.png", 250, 38);
    put("mainBarBgNormal.png", 420, 40);
    put("icons/gem.png", 380, 38);
    put("mainBarBtn.png", 470, 38);
    put("uiBg/dialogBg.png", 640, 380);
    put("dailyAwardsTitle.png", 640, 170);
    // Four slots at x = 400, 560, 720 and 880, balanced around the dialog's centre at 640. The
    // second shows the active state and the first carries the sign.
    for (int i = 0; i < 4; ++i) {
        put(i == 1 ? "blockButton/blockBtnActive.png" : "blockButton/blockBtnNormal.png", 400 + i * 160, 330);
        put("icons/coin.png", 400 + i * 160, 320);
        if (i == 0) put("blockButton/blockBtnSign.png", 450 + i * 160, 270);
    }
    put("button/greenHBtn.png", 500, 540);
    put("button/okHBtnStr.png", 500, 535);
    put("button/redHBtn.png", 780, 540);
    put("button/backHBtnStr.png", 780, 535);
    put("mainSkillBtn.png", 1180, 300);
    put("mainChartsBtn.png", 1180, 450);
    return sheet.save(path);
}

// Every sound as a waveform (peak envelope per pixel column), 100 px per
// second, so clicks, clipping and lengths show at a glance.
bool soundSheet(const std::string& path, const Manifest& manifest) {
    const int rowH = 60, width = 1800;
    Canvas sheet(width, rowH * static_cast<int>(manifest.sounds.size()) + 10);
    cairo_t* cr = sheet.cr();
    setColor(cr, 0x202428FF);
    cairo_paint(cr);
    TextStyle label{0xFFFFFFFF, 0xFFFFFFFF, 0, 0, 0, 0};
    double y = 5;
    for (const SoundEntry& sound : manifest.sounds) {
        // Synthesised again from the preset rather than read from a written sound file. An unknown
        // preset gives no samples, so its row has the key but no waveform.
        std::vector<float> samples = SoundBaker::render(sound.preset, sound.args);
        styledText(cr, Glyphs::Face::Latin, 13, sound.key, 70, y + rowH / 2.0, label);
        const double perPixel = SoundBaker::kRate / 100.0;
        setColor(cr, 0x5CC84AFF);
        // The waveform has 1650 columns to the right of the label, so a sound longer than 16.5 s
        // shows just its first 16.5 s.
        for (int x = 0; x < width - 150 && x * perPixel < samples.size(); ++x) {
            // Both start at 0, so each bar touches the centre line.
            float lo = 0, hi = 0;
            // Both ends of the range are truncated in the same way, so neighbouring columns share
            // no sample and skip none, even if perPixel is not whole.
            for (size_t i = static_cast<size_t>(x * perPixel); i < std::min(samples.size(), static_cast<size_t>((x + 1) * perPixel)); ++i) {
                lo = std::min(lo, samples[i]);
                hi = std::max(hi, samples[i]);
            }
            // Full scale of -1 to 1 spans 2 * 60 / 2.2, about 54.5 px, which keeps a loud sound
            // inside its 60 px row. The minimum of 1 px draws silence as a thin line.
            cairo_rectangle(cr, 150 + x, y + rowH / 2.0 - hi * rowH / 2.2, 1, std::max(1.0, (hi - lo) * rowH / 2.2));
        }
        // One fill paints the bars of the row together and empties the path for the next row.
        cairo_fill(cr);
        y += rowH;
    }
    return sheet.save(path);
}

} // namespace

// Gives each font an 80 px row: its path on the left, then a sample from x = 340 that runs on
// without wrapping, so what passes the right edge is lost.
bool Sheets::writeFonts(const std::string& dir, const std::string& root, const Manifest& manifest,
                        const TextsOf& textsOf, std::string& error) {
    Canvas sheet(1600, 80 * static_cast<int>(manifest.fonts.size()) + 20);
    cairo_t* cr = sheet.cr();
    setVertical(cr, 0, sheet.height(), 0x8BD8FAFF, 0xFFE8B8FF);
    cairo_paint(cr);
    double y = 10;
    TextStyle label{0x2A2014FF, 0x2A2014FF, 0, 0, 0, 0};
    for (const FontEntry& font : manifest.fonts) {
        styledText(cr, Glyphs::Face::Latin, 14, font.folder + font.path, 170, y + 30, label);
        const Json::Value& texts = textsOf(font.language);
        std::u32string sample;
        std::string keys = font.args.str("keys");
        std::stringstream list(keys);
        // The list is split at commas with nothing trimmed, so "a,b" looks up "a" and "b". Keys
        // the language lacks are skipped.
        for (std::string key; std::getline(list, key, ',');) {
            if (texts.isMember(key)) sample += decodeUtf8(texts[key].asString()) + U" ";
        }
        // The character set follows the words, so the words stay in view when the line is too
        // long.
        sample += FontBaker::charset(font.args, Json::Value());
        setText(cr, root + "/" + font.folder + font.path, sample, 340, y);
        y += 80;
    }
    if (!sheet.save(dir + "/fonts.png")) {
        error = "cannot write the font sheet";
        return false;
    }
    return true;
}

// The atlas loop must come first, since it fills the map that the tile, screen and board previews
// use.
bool Sheets::write(const std::string& dir, const Manifest& manifest, std::string& error) {
    std::map<std::string, PictureEntry> all;
    for (const AtlasEntry& atlas : manifest.atlases) {
        std::string file = atlas.folder + atlas.name;
        // Slashes become underscores so that the name is a single file in dir and not a path into
        // folders that may not exist.
        std::replace(file.begin(), file.end(), '/', '_');
        if (!sheetOf(dir + "/atlas-" + file + ".png", atlas.folder + atlas.name, atlas.frames)) {
            error = "cannot write contact sheet of " + atlas.name;
            return false;
        }
        // The previews show the game's own language: the first of a frame's versions.
        for (const PictureEntry& p : atlas.frames) all.emplace(p.name, p);
    }
    std::vector<PictureEntry> small, large;
    std::map<std::string, std::vector<PictureEntry>> translated; // the other languages' versions, by folder
    // Pictures with a folder are grouped by it whatever their size. The others are split by area:
    // 400 x 300 is exactly the limit of 120000 and still counts as small, anything above gets a
    // file of its own.
    for (const PictureEntry& p : manifest.images) {
        if (!p.folder.empty()) translated[p.folder].push_back(p);
        else (p.width * p.height > 400 * 300 ? large : small).push_back(p);
    }
    for (const auto& [folder, pictures] : translated) {
        std::string file = folder;
        std::replace(file.begin(), file.end(), '/', '_');
        if (!sheetOf(dir + "/images-" + file + "small.png", folder + " single images", pictures)) {
            error = "cannot write contact sheet of " + folder;
            return false;
        }
    }
    // Large pictures one by one at half size.
    for (const PictureEntry& p : large) {
        auto pic = render(p);
        Canvas half(p.width / 2, p.height / 2);
        // The scale has to be set before the source: cairo fixes a source to the coordinates in
        // force when it is set, so in the other order the picture would not shrink.
        cairo_scale(half.cr(), 0.5, 0.5);
        cairo_set_source_surface(half.cr(), pic->surface(), 0, 0);
        cairo_paint(half.cr());
        std::string file = p.name;
        std::replace(file.begin(), file.end(), '/', '_');
        // The extension is replaced: "mainBg/mainBg.jpg" is saved as "image-mainBg_mainBg.png". A
        // name without a dot is kept whole.
        if (!half.save(dir + "/image-" + file.substr(0, file.rfind('.')) + ".png")) {
            error = "cannot write contact sheet of " + p.name;
            return false;
        }
    }
    // The chain stops at the first sheet that fails, so the ones after it are not written and the
    // error does not say which it was.
    bool ok = sheetOf(dir + "/images-small.png", "single images", small) &&
              tileSheet(dir + "/tiles.png", all) && soundSheet(dir + "/sounds.png", manifest) && screenMock(dir + "/screen.png", all, manifest.images) &&
              boardPreview(dir + "/board.png", all);
    if (!ok) error = "cannot write contact sheets";
    return ok;
}

} // namespace baker

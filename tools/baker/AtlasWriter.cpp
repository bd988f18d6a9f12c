/*
 * Packs drawn frames into one texture and writes it as a PNG with a property list saying where
 * each frame lies. AtlasWriter::write sorts the frames by name, so the result does not hang on the
 * order they came in, then tries growing sizes through packInto. A successful try stores the
 * places in the frames themselves; blit and the property list both read them from there, so
 * packing has to succeed before either starts.
 */
#include "AtlasWriter.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

namespace baker {

namespace {

// Must stay at least 1, since blit writes one pixel outside the frame on each side. A 60 x 60
// frame takes up a 64 x 64 rectangle.
constexpr int kGutter = 2; // one extruded pixel plus one clear pixel on each side

// Tries one texture size. The frames' places are set only on success; a failed try leaves them as
// they were.
bool packInto(std::vector<PackedFrame>& frames, int w, int h) {
    std::vector<stbrp_rect> rects(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        // The id carries the frame's index, so places are matched back without relying on the
        // order of the rectangles.
        rects[i].id = static_cast<int>(i);
        rects[i].w = frames[i].canvas.width() + 2 * kGutter;
        rects[i].h = frames[i].canvas.height() + 2 * kGutter;
    }
    // With one node per pixel of width, stb_rect_pack does not have to round widths up to save
    // nodes.
    std::vector<stbrp_node> nodes(static_cast<size_t>(w));
    stbrp_context ctx;
    stbrp_init_target(&ctx, w, h, nodes.data(), static_cast<int>(nodes.size()));
    stbrp_setup_heuristic(&ctx, STBRP_HEURISTIC_Skyline_BL_sortHeight);
    if (!stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()))) {
        return false;
    }
    for (const stbrp_rect& r : rects) {
        // Steps over the gutter, so x and y mark the frame's own corner: a rectangle at 0 puts its
        // frame at 2.
        frames[static_cast<size_t>(r.id)].x = r.x + kGutter;
        frames[static_cast<size_t>(r.id)].y = r.y + kGutter;
    }
    return true;
}

// Copies the frame into the texture and repeats its outermost pixels once
// around it.
void blit(uint32_t* dst, int dstride, const PackedFrame& f) {
    // Expects a canvas of at least 1 x 1, because clamp needs its upper bound not to be below the
    // lower one. dstride counts pixels, while the source stride counts bytes.
    cairo_surface_t* s = f.canvas.surface();
    // Finishes pending cairo drawing before the pixels are read straight from memory.
    cairo_surface_flush(s);
    const unsigned char* src = cairo_image_surface_get_data(s);
    int sstride = cairo_image_surface_get_stride(s);
    int w = f.canvas.width(), h = f.canvas.height();
    // Runs one step past both ends and clamps the source: with h = 10, y = -1 copies row 0 and y =
    // 10 copies row 9. The columns work alike, which fills the corners too.
    for (int y = -1; y <= h; ++y) {
        int sy = std::clamp(y, 0, h - 1);
        const auto* row = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(sy) * sstride);
        uint32_t* out = dst + static_cast<size_t>(f.y + y) * dstride + f.x;
        for (int x = -1; x <= w; ++x) {
            out[x] = row[std::clamp(x, 0, w - 1)];
        }
    }
}

} // namespace

// Leaves the plist element open; the caller writes the body and the closing tag.
std::string plistHeader() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n";
}

// Works in a single pass, so the ampersand of an inserted entity is not escaped again. Other
// bytes, UTF-8 sequences included, pass through unchanged.
std::string xmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Reorders the caller's vector and fills in the places, so both changes are visible after the
// call.
bool AtlasWriter::write(const std::string& dir, const std::string& name, std::vector<PackedFrame>& frames,
                        std::string& error) {
    std::sort(frames.begin(), frames.end(), [](const PackedFrame& a, const PackedFrame& b) { return a.name < b.name; });
    // The area with gutters is a lower bound, used to skip sizes that cannot fit without running
    // the packer.
    long area = 0;
    for (const PackedFrame& f : frames) {
        area += static_cast<long>(f.canvas.width() + 2 * kGutter) * (f.canvas.height() + 2 * kGutter);
    }
    // Smallest power-of-two texture (square or twice as wide) that holds them.
    int tw = 0, th = 0;
    for (int side = 64; side <= 4096 && tw == 0; side *= 2) {
        // Sizes come in the order 64 x 64, 128 x 64, 128 x 128, 256 x 128 and so on. At side 4096
        // the double width is over the limit and skipped.
        for (int wide : {side, side * 2}) {
            if (wide > 4096 || static_cast<long>(wide) * side < area) {
                continue;
            }
            if (packInto(frames, wide, side)) {
                tw = wide;
                th = side;
                break;
            }
        }
    }
    if (tw == 0) {
        error = "atlas " + name + ": frames do not fit a 4096 x 4096 texture";
        return false;
    }
    Canvas texture(tw, th);
    cairo_surface_flush(texture.surface());
    auto* dst = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(texture.surface()));
    // Turns the byte stride into pixels of four bytes, the unit blit steps in.
    int dstride = cairo_image_surface_get_stride(texture.surface()) / 4;
    std::memset(dst, 0, static_cast<size_t>(dstride) * 4 * th);
    for (const PackedFrame& f : frames) {
        blit(dst, dstride, f);
    }
    // Tells cairo that the memory was changed behind its back, before the surface is saved.
    cairo_surface_mark_dirty(texture.surface());

    // The name may contain folders, but the texture sits beside its property list, so only the
    // last part is written there: "ui/main" gives "main.png".
    std::string base = std::filesystem::path(name).filename().string();
    std::ostringstream p;
    p << plistHeader() << "<dict>\n    <key>frames</key>\n    <dict>\n";
    for (const PackedFrame& f : frames) {
        int w = f.canvas.width(), h = f.canvas.height();
        p << "        <key>" << xmlEscape(f.name) << "</key>\n        <dict>\n"
          << "            <key>frame</key>\n            <string>{{" << f.x << "," << f.y << "},{" << w << "," << h << "}}</string>\n"
          << "            <key>offset</key>\n            <string>{0,0}</string>\n"
          << "            <key>rotated</key>\n            <false/>\n"
          << "            <key>sourceColorRect</key>\n            <string>{{0,0},{" << w << "," << h << "}}</string>\n"
          << "            <key>sourceSize</key>\n            <string>{" << w << "," << h << "}</string>\n"
          << "        </dict>\n";
    }
    p << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
      << "        <key>format</key>\n        <integer>2</integer>\n"
      << "        <key>realTextureFileName</key>\n        <string>" << xmlEscape(base) << ".png</string>\n"
      << "        <key>size</key>\n        <string>{" << tw << "," << th << "}</string>\n"
      << "        <key>textureFileName</key>\n        <string>" << xmlEscape(base) << ".png</string>\n"
      << "    </dict>\n</dict>\n</plist>\n";
    std::string stem = dir + "/" + name;
    // If the PNG fails, the property list is not attempted; if the property list fails, the PNG
    // stays on disk.
    if (!texture.save(stem + ".png") || !writeFile(stem + ".plist", p.str())) {
        error = "atlas " + name + ": cannot write " + stem;
        return false;
    }
    return true;
}

} // namespace baker

// Full-screen backgrounds, the stage map pages, clouds and light rays.

#include "Draw.h"
#include "Painters.h"

#include <cmath>

namespace baker {

namespace {

double hash01(int a, int b) {
    unsigned v = static_cast<unsigned>(a) * 2654435761u ^ static_cast<unsigned>(b) * 40503u;
    v ^= v >> 15;
    v *= 2246822519u;
    v ^= v >> 13;
    return (v & 0xffffff) / 16777215.0;
}

// Two passes draw the same five circles, first bluish and 6% lower as the shaded underside, then
// white. Each pass fills them as one path, so overlapping circles don't add up when alpha is below
// 1.
void puff(cairo_t* cr, double x, double y, double s, double alpha) {
    // Each row holds an x offset, a y offset and a radius, as fractions of s. The cloud therefore
    // reaches 0.8 s to the right of x: 136 pixels for s 170.
    const double blobs[][3] = {{0, 0, 0.5}, {0.42, 0.08, 0.38}, {-0.42, 0.1, 0.36}, {0.18, -0.25, 0.36}, {-0.2, -0.2, 0.3}};
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& b : blobs) {
            circlePath(cr, x + b[0] * s, y + b[1] * s + (pass == 0 ? s * 0.06 : 0), b[2] * s);
        }
        setColor(cr, pass == 0 ? withAlpha(0xB8DDF2FF, alpha) : withAlpha(0xFFFFFFFF, alpha));
        cairo_fill(cr);
    }
}

// Follows the ridge from left to right and closes the shape along the bottom. The ridge is sampled
// every 8 pixels, so w should be a multiple of 8, as 1280 is; otherwise the last bit slopes down
// to the corner.
void hills(cairo_t* cr, int w, int h, double base, double amp, double freq, double phase, unsigned top, unsigned bottom) {
    cairo_move_to(cr, 0, h);
    for (int x = 0; x <= w; x += 8) {
        // The weights 0.6 and 0.4 add up to 1, so the ridge stays within amp of base. The second,
        // faster wave keeps the hills from looking regular.
        cairo_line_to(cr, x, base - amp * (0.6 * std::sin(x * freq + phase) + 0.4 * std::sin(x * freq * 2.3 + phase * 1.7)));
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    setVertical(cr, base - amp, h, top, bottom);
    cairo_fill(cr);
}

// Each ray fills half of its share of the circle: 20 rays are 18 degrees apart, 9 of them lit and
// 9 left open. One fill for the lot keeps the opacity even.
void sunburst(cairo_t* cr, double cx, double cy, double r, unsigned color, int rays) {
    for (int i = 0; i < rays; ++i) {
        double a0 = i * 2 * M_PI / rays;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a0, a0 + M_PI / rays);
        cairo_close_path(cr);
    }
    setColor(cr, color);
    cairo_fill(cr);
}

// Faint tile shapes floating in the background tie the menus to the board.
void tileConfetti(cairo_t* cr, int w, int h, unsigned color, int count, int seed) {
    for (int i = 0; i < count; ++i) {
        // Each tile uses four seeds in a row for place, size and tilt, so seeds of different calls
        // should lie at least four apart. Sizes run from 24 to 64, and tilts up to 0.6 radians
        // either way.
        double x = hash01(i, seed) * w, y = hash01(i, seed + 1) * h;
        double s = 24 + hash01(i, seed + 2) * 40;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, (hash01(i, seed + 3) - 0.5) * 1.2);
        roundRectPath(cr, -s / 2, -s * 0.6, s, s * 1.2, s * 0.2);
        cairo_restore(cr);
        setColor(cr, color);
        cairo_fill(cr);
    }
}

// Picks one of three scenes by "kind"; an unknown kind falls through to the last, the backdrop
// behind the board, and "gate" only changes its colours and hill phase. The clouds sit at fixed
// pixels that suit a width of about 1280, while the rest follows w and h.
void sceneBg(cairo_t* cr, int w, int h, const Args& a) {
    std::string kind = a.str("kind");
    if (kind == "loading") {
        setVertical(cr, 0, h, 0x4FB8F5FF, 0xBFEBFFFF);
        cairo_paint(cr);
        sunburst(cr, w / 2.0, h * 0.3, w, withAlpha(0xFFFFFFFF, 0.10), 20);
        glow(cr, w / 2.0, h * 0.3, 420, 0xFFFFFF70);
        puff(cr, 160, 150, 170, 0.9);
        puff(cr, 1120, 110, 150, 0.9);
        puff(cr, 980, 300, 110, 0.8);
        hills(cr, w, h, h * 0.78, 40, 0.006, 0.5, 0x9BE070FF, 0x5CB83AFF);
        hills(cr, w, h, h * 0.88, 30, 0.009, 2.0, 0x7ED05AFF, 0x3E9A2AFF);
        // Only the upper 70% of the height is passed, which keeps the tiles' centres in the sky,
        // above most of the hills.
        tileConfetti(cr, w, static_cast<int>(h * 0.7), withAlpha(0xFFFFFFFF, 0.12), 24, 11);
    } else if (kind == "main") {
        setVertical(cr, 0, h, 0xFFE8B8FF, 0xFFC98AFF);
        cairo_paint(cr);
        sunburst(cr, w / 2.0, h * 0.45, w, withAlpha(0xFFFFFFFF, 0.12), 24);
        tileConfetti(cr, w, h, withAlpha(0xFFFFFFFF, 0.16), 36, 21);
        // Darkens the edges to draw the eye inward. At 1280 by 720 the middle is clear up to 288
        // pixels from the centre, and the corners, 734 away, get about 0.23 of brown.
        cairo_pattern_t* v = cairo_pattern_create_radial(w / 2.0, h / 2.0, h * 0.4, w / 2.0, h / 2.0, w * 0.75);
        cairo_pattern_add_color_stop_rgba(v, 0, 0.6, 0.3, 0.1, 0);
        cairo_pattern_add_color_stop_rgba(v, 1, 0.6, 0.3, 0.1, 0.35);
        cairo_set_source(cr, v);
        cairo_paint(cr);
        cairo_pattern_destroy(v);
    } else {
        bool gate = kind == "gate";
        setVertical(cr, 0, h, gate ? 0x6C7FE0FF : 0x5EC2F5FF, gate ? 0xE0B8F0FF : 0xD2F3FFFF);
        cairo_paint(cr);
        puff(cr, 90, 420, 140, 0.6);
        puff(cr, 1190, 360, 130, 0.6);
        hills(cr, w, h, h * 0.86, 34, 0.007, gate ? 1.2 : 0.2, gate ? 0x8AC8A0FF : 0x9BE070FF, gate ? 0x4A8A70FF : 0x5CB83AFF);
        // A soft light column behind the board keeps the tiles crisp.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
        // Beyond its outer stops the gradient keeps their colour, which is fully clear, so the
        // light stops at 12% and 88% of the width.
        cairo_pattern_add_color_stop_rgba(p, 0.12, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.22);
        cairo_pattern_add_color_stop_rgba(p, 0.88, 1, 1, 1, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    }
}

// Stage map: eight pages stacked from the bottom. Everything is drawn in map
// coordinates (y up from the bottom of page 1) and decorations of the
// neighbouring pages are drawn too, so page edges join seamlessly. The middle
// stays open for the stage buttons.
void mapPage(cairo_t* cr, int w, int h, const Args& a) {
    int page = a.integer("page", 1);
    // Page 2 has map Y 1440 in row 0 and 720 in row 720. Y() turns a map height into a row of this
    // picture, and may give rows outside it.
    double top = page * 720.0; // map Y at the picture's top row
    auto Y = [&](double mapY) { return top - mapY; };
    // Ground colour runs from meadow through forest and sand to snow.
    const unsigned bands[] = {0x9BDA6AFF, 0x7CC85AFF, 0x5DAE55FF, 0xC8D67AFF, 0xE8C886FF, 0xD8E4E8FF, 0xEAF4FAFF, 0xF6FBFFFF, 0xF6FBFFFF};
    // The gradient spans all eight pages and mostly lies outside the picture. On page 3 it runs
    // from row 2160 to row -3600, and the page shows its own slice, which matches its neighbours
    // at the edges.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, Y(0), 0, Y(8 * 720));
    for (int i = 0; i <= 8; ++i) {
        unsigned c = bands[i];
        cairo_pattern_add_color_stop_rgba(g, i / 8.0, ((c >> 24) & 0xff) / 255.0, ((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0, 1);
    }
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // The trail the stage buttons sit on: the same S-curve on every page
    // (x = 640 + 330 sin(2 pi mapY / 720)), so it joins across page edges.
    cairo_new_path(cr);
    // Runs 40 rows past both edges so that the round ends of the line fall outside the picture. At
    // a page edge the sine is 0, so the trail crosses there at x 640.
    for (int row = -40; row <= h + 40; row += 4) {
        double mapY = top - row;
        cairo_line_to(cr, 640 + 330 * std::sin(2 * M_PI * mapY / 720.0), row);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Its colour, too, runs with the map height rather than by page.
    auto trailSource = [&](double shade, double alpha) {
        const unsigned stops[] = {0xF0DCA8FF, 0xF0DCA8FF, 0xF3E1B4FF, 0xF6E6C0FF, 0xFAF0DCFF, 0xFFFFFFFF};
        cairo_pattern_t* t = cairo_pattern_create_linear(0, Y(0), 0, Y(8 * 720));
        for (int i = 0; i < 6; ++i) {
            unsigned c = darken(stops[i], shade);
            cairo_pattern_add_color_stop_rgba(t, i / 5.0, ((c >> 24) & 0xff) / 255.0, ((c >> 16) & 0xff) / 255.0,
                                              ((c >> 8) & 0xff) / 255.0, alpha);
        }
        cairo_set_source(cr, t);
        // The context holds its own reference to the source, so the pattern can be released before
        // the stroke that uses it.
        cairo_pattern_destroy(t);
    };
    // One path is stroked three times, from wide to narrow: 86 and then 70 leaves a darker border
    // of 8 on each side. The preserve calls keep the path for the next stroke.
    cairo_set_line_width(cr, 86);
    trailSource(0.25, 0.55);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 70);
    trailSource(0, 1);
    cairo_stroke_preserve(cr);
    // Round caps add half the line width at each end, so a dash of 2 at width 10 shows as a dot 12
    // long, with gaps of 16.
    const double dash[] = {2, 26};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 10);
    trailSource(0.18, 0.7);
    cairo_stroke(cr);
    // Dashes stay set on the context, so they are switched off before anything else is stroked.
    cairo_set_dash(cr, nullptr, 0, 0);
    for (int p = page - 1; p <= page + 1; ++p) {
        if (p < 1 || p > 8) continue;
        for (int i = 0; i < 26; ++i) {
            // The hash takes the decoration's own page p and not the page being drawn, so two
            // neighbouring pictures place it identically and each shows its part. The offsets 0 to
            // 4 stay below the factor 7, so pages don't share values.
            double side = hash01(i, p * 7) < 0.5 ? 1 : -1;
            // Keeps decorations in a strip from 30 to 250 pixels off either side, clear of the
            // trail in the middle.
            double x = side < 0 ? 30 + hash01(i, p * 7 + 1) * 220 : w - 30 - hash01(i, p * 7 + 1) * 220;
            double my = (p - 1) * 720 + hash01(i, p * 7 + 2) * 720;
            double s = 40 + hash01(i, p * 7 + 3) * 46;
            double y = Y(my);
            // Skips what can't reach the picture. The largest decoration is 86, so a margin of 120
            // is enough.
            if (y < -120 || y > h + 120) continue;
            int theme = p <= 2 ? 0 : p <= 4 ? 1 : p <= 6 ? 2 : 3;
            cairo_save(cr);
            cairo_translate(cr, x, y + s * 0.4);
            cairo_scale(cr, 1, 0.3);
            circlePath(cr, 0, 0, s * 0.5);
            cairo_restore(cr);
            setColor(cr, withAlpha(0x000000FF, 0.12));
            cairo_fill(cr);
            static const char32_t sets[4][3] = {{0x1F333, 0x1F33C, 0x1F337}, {0x1F332, 0x1F333, 0x1F342},
                                                {0x1F42A, 0x1F334, 0x1FAA8}, {0x1F332, 0x1F3D4, 0x2744}};
            // The factor is just under 3 because hash01() can return 1: 2.999 is cut to 2, whereas
            // 3 would read past the row.
            char32_t cp = sets[theme][static_cast<int>(hash01(i, p * 7 + 4) * 2.999)];
            emojiAt(cr, cp, x, y, s);
        }
        // Small flowers or pebbles scattered over the ground.
        for (int i = 0; i < 70; ++i) {
            double x = hash01(i, p * 11) * w, my = (p - 1) * 720 + hash01(i, p * 11 + 1) * 720;
            double y = Y(my);
            if (y < -10 || y > h + 10) continue;
            circlePath(cr, x, y, 2.5 + hash01(i, p * 11 + 2) * 3);
            setColor(cr, withAlpha(p <= 4 ? 0xFFFFFFFF : 0x8A7A60FF, 0.35));
            cairo_fill(cr);
        }
    }
}

// For "top", five puffs spread from 12% to 88% of the width, every second one 14 lower. The white
// rectangle then closes the gaps above them, leaving the bumpy lower edge. Any other kind gives a
// single free cloud.
void cloud(cairo_t* cr, int w, int h, const Args& a) {
    if (a.str("kind") == "top") {
        // Hangs from the top edge: a bank of puffs cut off at the top.
        for (int i = 0; i < 5; ++i) {
            puff(cr, w * (0.12 + i * 0.19), h * 0.32 + (i % 2) * 14, w * 0.26, 1.0);
        }
        setColor(cr, 0xFFFFFFFF);
        cairo_rectangle(cr, 0, 0, w, h * 0.3);
        cairo_fill(cr);
    } else {
        puff(cr, w * 0.5, h * 0.55, w * 0.5, 1.0);
    }
}

// One ray, from its left-middle point (where it turns) widening to the right.
void baseLight(cairo_t* cr, int w, int h, const Args&) {
    // The ray is 4 pixels wide at the turning point and as wide as the picture is high at the far
    // end, where it has faded to nothing.
    cairo_move_to(cr, 0, h / 2.0 - 2);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h / 2.0 + 2);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.98, 0.85, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.9, 0.5, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

} // namespace

// These names share one map with the other families, so they must differ from theirs.
void registerScenePainters(PainterRegistry& r) {
    r.add("sceneBg", sceneBg);
    r.add("mapPage", mapPage);
    r.add("cloud", cloud);
    r.add("baseLight", baseLight);
}

} // namespace baker

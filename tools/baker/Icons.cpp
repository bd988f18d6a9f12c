// Icons, plates with pictures, stage buttons, medals and characters.

#include "Canvas.h"
#include "Draw.h"
#include "Painters.h"

#include <cmath>

namespace baker {

namespace {

// Reads the "cp" argument as a hex code point, so cp=1F451 gives U+1F451. std::stoul throws when
// the value does not start with a hex number, and that exception leaves the painter.
char32_t codepoint(const Args& a, const char* fallback) {
    return static_cast<char32_t>(std::stoul(a.str("cp", fallback), nullptr, 16));
}

// Chooses the picture by "kind" and scales it by the shorter side, so a picture that is not square
// keeps its proportions. An unknown or absent kind matches no branch and leaves the canvas as it
// was.
void icon(cairo_t* cr, int w, int h, const Args& a) {
    std::string kind = a.str("kind");
    double cx = w / 2.0, cy = h / 2.0, s = std::min(w, h);
    if (kind == "coin") coin(cr, cx, cy - s * 0.02, s * 0.44);
    else if (kind == "gem") gem(cr, cx, cy, s * 0.46);
    else if (kind == "heart") heart(cr, cx, cy + s * 0.04, s * 0.98);
    else if (kind == "clock") clockFace(cr, cx, cy - s * 0.02, s * 0.44);
    else if (kind == "lock") padlock(cr, cx, cy, s * 0.95);
    else if (kind == "star") glossyStar(cr, cx, cy + s * 0.03, s * 0.46);
    else if (kind == "starEmpty") glossyStar(cr, cx, cy + s * 0.03, s * 0.46, 0xC9B89AFF, 0x8E7A5AFF);
    else if (kind == "check") checkMark(cr, cx, cy, s * 0.9);
    else if (kind == "coinPile") {
        // Later calls paint over earlier ones: the glow goes first, then the two lower coins, and
        // the larger upper coin last so that it lies in front. With s = 100 and the centre at
        // 50,50 the coins sit at 30,64, then 70,66, then 50,42.
        glow(cr, cx, cy, s * 0.5, 0xFFE9807A);
        coin(cr, cx - s * 0.2, cy + s * 0.14, s * 0.22);
        coin(cr, cx + s * 0.2, cy + s * 0.16, s * 0.22);
        coin(cr, cx, cy - s * 0.08, s * 0.26);
    } else if (kind == "gemPile") {
        glow(cr, cx, cy, s * 0.5, 0x9FE4FF7A);
        gem(cr, cx - s * 0.2, cy + s * 0.14, s * 0.2);
        gem(cr, cx + s * 0.2, cy + s * 0.14, s * 0.2);
        gem(cr, cx, cy - s * 0.06, s * 0.28);
    } else if (kind == "heartPack") {
        glow(cr, cx, cy, s * 0.5, 0xFF9FB07A);
        heart(cr, cx - s * 0.16, cy + s * 0.12, s * 0.44);
        heart(cr, cx + s * 0.16, cy + s * 0.12, s * 0.44);
        heart(cr, cx, cy - s * 0.08, s * 0.56);
    }
}

// A picture on a round coloured plate: props, skills and the mission badge.
void emojiPlate(cairo_t* cr, int w, int h, const Args& a) {
    unsigned c = a.rgba("color", pal::blue);
    // The margin of 5 and the centre raised by 2 leave room for the shadow disc, which is 4 lower.
    // On a 100 x 100 canvas r is 45 and the plate centre is at y 48, so the shadow ends at 52 + 45
    // = 97.
    double r = std::min(w, h) / 2.0 - 5;
    double cx = w / 2.0, cy = h / 2.0 - 2;
    circlePath(cr, cx, cy + 4, r);
    setColor(cr, darken(c, 0.45));
    cairo_fill(cr);
    circlePath(cr, cx, cy, r);
    setVertical(cr, cy - r, cy + r, lighten(c, 0.45), c);
    cairo_fill_preserve(cr);
    setColor(cr, 0xFFFFFFFF);
    // The outline grows with the plate but never gets thinner than 2.5: r = 20 would give 1.6 and
    // takes 2.5, while r = 45 gives 3.6.
    cairo_set_line_width(cr, std::max(2.5, r * 0.08));
    cairo_stroke(cr);
    // A unit circle under a scaled matrix becomes the flat highlight. Cairo keeps the path when
    // the state is restored, so the fill below happens in plain canvas coordinates.
    cairo_save(cr);
    cairo_translate(cr, cx, cy - r * 0.5);
    cairo_scale(cr, r * 0.62, r * 0.3);
    circlePath(cr, 0, 0, 1);
    cairo_restore(cr);
    setColor(cr, withAlpha(0xFFFFFFFF, 0.3));
    cairo_fill(cr);
    emojiAt(cr, codepoint(a, "2B50"), cx, cy + 1, r * 1.2);
}

// Draws the whole heart in grey and then the same heart in red through a clip, so both outlines
// match exactly. A fill that is absent, zero or negative leaves the grey one alone.
void hpHeart(cairo_t* cr, int w, int h, const Args& a) {
    int fill = a.integer("fill");
    double cx = w / 2.0, cy = h / 2.0 + 1, s = h * 1.0;
    heart(cr, cx, cy, s, 0x9C8E86FF);
    if (fill > 0) {
        // Filled from the bottom up in quarters.
        cairo_save(cr);
        // The heart is narrow at the bottom: quarter levels by area, not height.
        const double level[] = {0, 0.36, 0.56, 0.76, 1.0};
        // The clip starts at the level's height above the heart's bottom, and a fill above 4
        // counts as 4. With h = 100, cy is 51 and the bottom 93, so fill 2 starts at 93 - 74 *
        // 0.56 = 51.56 and fill 4 at 19.
        double top = cy + s * 0.42 - (s * 0.74) * level[fill > 4 ? 4 : fill];
        cairo_rectangle(cr, 0, top, w, h);
        cairo_clip(cr);
        heart(cr, cx, cy, s, pal::red);
        cairo_restore(cr);
    }
}

void lightBurst(cairo_t* cr, int w, int h, const Args&) {
    double cx = w / 2.0, cy = h / 2.0, r = w / 2.0;
    // Twelve wedges stand 30 degrees apart, each 0.22 radians or about 12.6 degrees wide. They
    // gather in one path, so a single fill paints them with one shared gradient.
    for (int i = 0; i < 12; ++i) {
        double a0 = i * M_PI / 6;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a0 - 0.11, a0 + 0.11);
        cairo_close_path(cr);
    }
    // The gradient is centred on the burst and reaches zero alpha at radius r, where the wedges
    // end, so the rays fade out without a hard edge.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.98, 0.8, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.4, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // Cairo holds its own reference to the source pattern, so this drops only the one taken at
    // creation.
    cairo_pattern_destroy(p);
    glow(cr, cx, cy, r * 0.55, 0xFFF6C8C0);
}

// Draws two chevrons pointing down, one below the other. With h = 100 the first runs from y 30 to
// its tip at 52 and the second from 62 to 84, so the lower tip stays within the canvas.
void slideArrows(cairo_t* cr, int w, int h, const Args&) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int i = 0; i < 2; ++i) {
        double y = h * 0.3 + i * h * 0.32;
        cairo_move_to(cr, w * 0.18, y);
        cairo_line_to(cr, w / 2.0, y + h * 0.22);
        cairo_line_to(cr, w * 0.82, y);
        setColor(cr, 0x7D4A1FFF);
        // The same path is stroked twice, 12 wide in brown and then 7 wide in colour, which leaves
        // a brown rim of 2.5 on each side. The first stroke must preserve the path for the second.
        cairo_set_line_width(cr, 12);
        cairo_stroke_preserve(cr);
        setColor(cr, i == 0 ? 0xFFD45AFF : 0xFFB02EFF);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
    }
}

// Ranks 1 and 2 have their own colours and every other number shares the third. The number itself
// is printed as given, so n = 7 shows a 7 on the third colour.
void rankBadge(cairo_t* cr, int w, int h, const Args& a) {
    int n = a.integer("n", 1);
    unsigned c = n == 1 ? 0xFFC93CFF : n == 2 ? 0xC8D2DEFF : 0xE0965AFF;
    // Ribbon tails, then a medal disc.
    for (int side : {-1, 1}) {
        // The tails start at half height and are drawn before the disc, which then covers their
        // upper ends. Multiplying by side mirrors one set of offsets to the left and right.
        cairo_move_to(cr, w / 2.0 + side * 6, h * 0.5);
        cairo_line_to(cr, w / 2.0 + side * 22, h - 2);
        cairo_line_to(cr, w / 2.0 + side * 12, h - 10);
        cairo_line_to(cr, w / 2.0 + side * 2, h - 4);
        cairo_close_path(cr);
        setColor(cr, side < 0 ? 0xE8453CFF : 0x3CA6F2FF);
        cairo_fill(cr);
    }
    // The medal hangs from the top edge, not from the middle, to leave space for the tails. With w
    // = 60, r is 24 and cy 28, so a rim radius of r + 3 ends 1 pixel below the top.
    double r = w / 2.0 - 6, cy = r + 4;
    starPath(cr, w / 2.0, cy, r + 3, r - 3, 12);
    setColor(cr, darken(c, 0.35));
    cairo_fill(cr);
    circlePath(cr, w / 2.0, cy, r - 2);
    setVertical(cr, cy - r, cy + r, lighten(c, 0.5), c);
    cairo_fill(cr);
    TextStyle st{0xFFFFFFFF, 0xFFF7E0FF, darken(c, 0.55), 3, 0, 0};
    styledText(cr, Glyphs::Face::Latin, 32, std::to_string(n), w / 2.0, cy, st);
}

// The radius comes from the width alone, so the button expects a roughly square canvas. At 40 x
// 40, r is 17 and the shadow disc, 2 lower, ends at y 39.
void plusButton(cairo_t* cr, int w, int h, const Args&) {
    double r = w / 2.0 - 3;
    circlePath(cr, w / 2.0, h / 2.0 + 2, r);
    setColor(cr, 0x2E7A22FF);
    cairo_fill(cr);
    circlePath(cr, w / 2.0, h / 2.0, r);
    setVertical(cr, 0, h, 0x9BEA7AFF, 0x46B23AFF);
    cairo_fill_preserve(cr);
    setColor(cr, 0xFFFFFFFF);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Both bars go into one path, so the dark stroke of 8 is complete before the white stroke of 5
    // covers it. Stroking the bars one after the other would leave a dark edge across the middle
    // of the plus.
    cairo_move_to(cr, w / 2.0 - r * 0.5, h / 2.0);
    cairo_line_to(cr, w / 2.0 + r * 0.5, h / 2.0);
    cairo_move_to(cr, w / 2.0, h / 2.0 - r * 0.5);
    cairo_line_to(cr, w / 2.0, h / 2.0 + r * 0.5);
    setColor(cr, 0x2E7A22FF);
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    setColor(cr, 0xFFFFFFFF);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

// The state picks the colour, and "lock" shares the grey used for an absent or unknown state. Only
// "lock" and "boss" also get a picture in the middle; the other states leave the inner disc bare.
void stageButton(cairo_t* cr, int w, int h, const Args& a) {
    std::string st = a.str("state");
    unsigned c = st == "on" ? 0xFFB52EFF : st == "passed" ? 0x5CC84AFF : st == "boss" ? 0xE8403AFF : 0x9AA0AAFF;
    // The centre is raised by 3 and the margin is 6 to fit a shadow 6 lower. At 100 x 100, r is 44
    // and cy 47, so the shadow ends at 97 and the 4-wide outline starts at y 1.
    double r = std::min(w, h) / 2.0 - 6, cx = w / 2.0, cy = h / 2.0 - 3;
    circlePath(cr, cx, cy + 6, r);
    setColor(cr, darken(c, 0.45));
    cairo_fill(cr);
    circlePath(cr, cx, cy, r);
    setVertical(cr, cy - r, cy + r, lighten(c, 0.45), c);
    cairo_fill_preserve(cr);
    setColor(cr, 0xFFFFFFFF);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // A translucent darker disc at 72 percent of the radius makes the middle look sunken and
    // leaves a brighter ring around it.
    circlePath(cr, cx, cy, r * 0.72);
    setColor(cr, withAlpha(darken(c, 0.2), 0.35));
    cairo_fill(cr);
    if (st == "lock") {
        padlock(cr, cx, cy, r * 0.9);
    } else if (st == "boss") {
        emojiAt(cr, 0x1F451, cx, cy - r * 0.05, r * 1.05); // a crown marks the boss
    }
}

// The "you are here" pin over the stage to play next: a round head with a
// star, tapering to a point that dips into the button below it.
void stagePop(cairo_t* cr, int w, int h, const Args&) {
    const double cx = w / 2.0, r = w / 2.0 - 5, cy = r + 4, tip = h - 3;
    // Tangent points of the two straight sides, measured from straight down.
    const double spread = std::acos(std::min(1.0, r / (tip - cy)));
    // Builds the outline moved down by dy, so the shadow and the pin share one shape. It starts a
    // new path each time, and the caller does the painting.
    auto pinPath = [&](double dy) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, tip + dy);
        // The added full turn sends the arc over the top of the head: with a spread of 60 degrees
        // it runs from 150 to 390. Cairo joins the tip to the arc's start with a straight line,
        // and closing the path makes the other side.
        cairo_arc(cr, cx, cy + dy, r, M_PI / 2 + spread, M_PI / 2 - spread + 2 * M_PI);
        cairo_close_path(cr);
    };
    // The shadow's tip lands on h exactly, which is why the pin's own tip stops 3 above the bottom
    // edge.
    pinPath(3);
    setColor(cr, withAlpha(0x7A2A10FF, 0.45));
    cairo_fill(cr);
    pinPath(0);
    setVertical(cr, cy - r, tip, 0xFF8A5CFF, 0xE8403AFF);
    cairo_fill_preserve(cr);
    setColor(cr, 0xFFFFFFFF);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    circlePath(cr, cx, cy, r * 0.62);
    setColor(cr, 0xFFF7E4FF);
    cairo_fill(cr);
    glossyStar(cr, cx, cy + 1, r * 0.5);
}

// Lights the first n of three stars from the left: n = 2 gives gold, gold, pale. Zero or less
// leaves all three pale, and more than 3 looks the same as 3.
void stageStars(cairo_t* cr, int w, int h, const Args& a) {
    int n = a.integer("n", 1);
    for (int i = 0; i < 3; ++i) {
        // The spacing of 30 and the star size are fixed pixels that do not follow w, so the canvas
        // has to be chosen to fit them. The middle star sits 5 higher than its neighbours.
        double x = w / 2.0 + (i - 1) * 30, y = h / 2.0 + (i == 1 ? -3 : 2);
        glossyStar(cr, x, y, 14, i < n ? pal::gold : 0xC9B89AFF, i < n ? 0xD9822BFF : 0x8E7A5AFF);
    }
}

// Paints two ribbon bands from the top edge towards the centre and lays the disc over their lower
// ends. Each band crosses the middle line by 4, so no gap opens between them.
void medal(cairo_t* cr, int w, int h, const Args&) {
    for (int side : {-1, 1}) {
        cairo_move_to(cr, w / 2.0 + side * 10, 0);
        cairo_line_to(cr, w / 2.0 + side * 46, 0);
        cairo_line_to(cr, w / 2.0 + side * 20, h * 0.5);
        cairo_line_to(cr, w / 2.0 - side * 4, h * 0.5);
        cairo_close_path(cr);
        setColor(cr, side < 0 ? 0xE8453CFF : 0x3CA6F2FF);
        cairo_fill(cr);
    }
    // The disc is placed from the bottom edge. With w = 100 and h = 140, r is 40 and cy 94, so a
    // rim radius of r + 6 just touches y 140.
    double r = w * 0.4, cy = h - r - 6;
    starPath(cr, w / 2.0, cy, r + 6, r - 2, 16);
    setColor(cr, 0xC7761BFF);
    cairo_fill(cr);
    circlePath(cr, w / 2.0, cy, r);
    setVertical(cr, cy - r, cy + r, 0xFFF2A0FF, 0xF5A623FF);
    cairo_fill(cr);
    circlePath(cr, w / 2.0, cy, r * 0.78);
    setColor(cr, 0xD98A1FFF);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    emojiAt(cr, 0x1F451, w / 2.0, cy, r * 0.95);
}

// The folded tails are painted first and the front band covers their inner parts. The fixed insets
// need a picture wider than 72 pixels, or the gloss strip has no width left.
void ribbon(cairo_t* cr, int w, int h, const Args&) {
    for (int side : {-1, 1}) {
        // x0 is the outer edge, and subtracting side * n moves inwards from either edge: for n =
        // 50 the left tail ends at x 50 and the right one at w - 50. The notch is the point 18
        // inwards at half the tail's height.
        double x0 = side < 0 ? 0 : w;
        cairo_move_to(cr, x0, 18);
        cairo_line_to(cr, x0 - side * 50, 18);
        cairo_line_to(cr, x0 - side * 50, h - 4);
        cairo_line_to(cr, x0, h - 4);
        cairo_line_to(cr, x0 - side * 18, (18 + h - 4) / 2.0);
        cairo_close_path(cr);
        setColor(cr, 0xB02A26FF);
        cairo_fill(cr);
    }
    // The band runs from x 30 to w - 30 and the tails reach 50 pixels in, so they overlap by 20
    // and look joined behind it.
    roundRectPath(cr, 30, 4, w - 60, h - 20, 10);
    setVertical(cr, 4, h - 16, 0xFF6A5AFF, 0xD8302CFF);
    cairo_fill_preserve(cr);
    setColor(cr, 0x8A1A16FF);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    roundRectPath(cr, 36, 8, w - 72, (h - 20) * 0.35, 8);
    setColor(cr, withAlpha(0xFFFFFFFF, 0.25));
    cairo_fill(cr);
}

// Only the presence of "broken" counts, so broken=0 also draws the broken egg. That branch paints
// everything it needs and returns before the whole egg's shadow, bands and dots.
void egg(cairo_t* cr, int w, int h, const Args& a) {
    bool broken = a.has("broken");
    double cx = w / 2.0, cy = h * 0.56, rx = w * 0.4, ry = h * 0.42;
    // Leaves an egg-shaped path, widest at 0.3 * ry below the centre, and paints nothing. The
    // matrix is restored inside, so callers fill, stroke or clip it in whatever coordinates they
    // had set.
    auto shell = [&](double dy) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy + dy);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -ry);
        cairo_curve_to(cr, rx * 0.75, -ry, rx, ry * 0.1, rx, ry * 0.3);
        cairo_curve_to(cr, rx, ry * 0.85, rx * 0.5, ry, 0, ry);
        cairo_curve_to(cr, -rx * 0.5, ry, -rx, ry * 0.85, -rx, ry * 0.3);
        cairo_curve_to(cr, -rx, ry * 0.1, -rx * 0.75, -ry, 0, -ry);
        cairo_close_path(cr);
        cairo_restore(cr);
    };
    if (broken) {
        glow(cr, cx, cy - ry * 0.2, w * 0.5, 0xFFF0A0C0);
        // The lower half with a zigzag rim, the top tipped away.
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, cy - ry * 0.05);
        // The odd points rise to form the teeth. With h = 100, cy is 56 and ry 42, so the rim
        // alternates between y 56.84 and 48.44. The polygon then closes along the bottom of the
        // canvas and becomes the clip.
        for (int i = 0; i <= 8; ++i) cairo_line_to(cr, w * i / 8.0, cy + (i % 2 ? -ry * 0.18 : ry * 0.02));
        cairo_line_to(cr, w, h);
        cairo_line_to(cr, 0, h);
        cairo_close_path(cr);
        cairo_clip(cr);
        // The clip consumed the zigzag path, so the shell starts afresh. Fill and outline are both
        // cut at the teeth, which leaves no outline along the broken rim.
        shell(0);
        setVertical(cr, cy - ry, cy + ry, 0xFFFDF4FF, 0xF2D9A8FF);
        cairo_fill_preserve(cr);
        setColor(cr, 0xC08A4EFF);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_restore(cr);
        emojiAt(cr, 0x2728, cx, cy - ry * 0.55, w * 0.45);
        cairo_save(cr);
        // Cairo applies the last transform to the points first: the egg's centre moves to the
        // origin, is scaled and turned about 34 degrees, and then goes to the upper right. The
        // rectangle below is in the same tilted space, so it keeps just the top of the shell.
        cairo_translate(cr, cx + rx * 0.5, cy - ry * 0.95);
        cairo_rotate(cr, 0.6);
        cairo_scale(cr, 0.55, 0.4);
        cairo_translate(cr, -cx, -cy);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, w, cy - ry * 0.1);
        cairo_clip(cr);
        shell(0);
        setVertical(cr, cy - ry, cy + ry, 0xFFFDF4FF, 0xF2D9A8FF);
        cairo_fill_preserve(cr);
        setColor(cr, 0xC08A4EFF);
        // The pen is scaled along with the shape, so 7 comes out at about 3.9 by 2.8 pixels, near
        // the 4 used for the lower half.
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        cairo_restore(cr);
        return;
    }
    shell(6);
    setColor(cr, withAlpha(0x7D4A1FFF, 0.35));
    cairo_fill(cr);
    shell(0);
    setVertical(cr, cy - ry, cy + ry, 0xFFFDF4FF, 0xF2D9A8FF);
    cairo_fill_preserve(cr);
    setColor(cr, 0xC08A4EFF);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Painted bands and dots make it a prize egg.
    cairo_save(cr);
    // With the shell as clip, the bands can run over the full width and the dots lie anywhere
    // without spilling past the egg.
    shell(0);
    cairo_clip(cr);
    for (int i = 0; i < 2; ++i) {
        // The two bands are centred at cy - 0.15 * ry and cy + 0.3 * ry, and each zigzags 9 pixels
        // above and below its line.
        double y = cy - ry * 0.15 + i * ry * 0.45;
        cairo_move_to(cr, 0, y);
        for (int k = 0; k <= 10; ++k) cairo_line_to(cr, w * k / 10.0, y + (k % 2 ? -9 : 9));
        setColor(cr, i ? 0x3CA6F2FF : 0xFF7EB0FF);
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
    }
    // Dot positions are fractions of the canvas, not of the egg. The first pair is spelled out
    // because the compiler takes the list's element type from it.
    for (auto [x, y] : {std::pair{0.35, 0.3}, {0.62, 0.26}, {0.5, 0.82}, {0.3, 0.78}, {0.72, 0.75}}) {
        circlePath(cr, w * x, h * y, 7);
        setColor(cr, 0xFFC93CFF);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_save(cr);
    // The gloss spot is a tilted ellipse at the upper left, filled after the matrix is restored.
    // The clip has been lifted by now, so its place and size alone keep it on the shell.
    cairo_translate(cr, cx - rx * 0.4, cy - ry * 0.45);
    cairo_rotate(cr, -0.5);
    cairo_scale(cr, rx * 0.18, ry * 0.12);
    circlePath(cr, 0, 0, 1);
    cairo_restore(cr);
    setColor(cr, withAlpha(0xFFFFFFFF, 0.8));
    cairo_fill(cr);
}

// Draws the box within x, y, w, h. The body takes the lower 70 percent, and the lid can be raised
// by lidLift and turned by lidTilt in radians; zero for both closes the box.
void giftBox(cairo_t* cr, double x, double y, double w, double h, double lidLift, double lidTilt) {
    roundRectPath(cr, x, y + h * 0.3, w, h * 0.7, 10);
    setVertical(cr, y + h * 0.3, y + h, 0xFF6A8AFF, 0xD6305AFF);
    cairo_fill_preserve(cr);
    setColor(cr, 0x8A1A36FF);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_rectangle(cr, x + w * 0.42, y + h * 0.3, w * 0.16, h * 0.7);
    setVertical(cr, y, y + h, 0xFFE680FF, 0xF5A623FF);
    cairo_fill(cr);
    cairo_save(cr);
    // The origin moves to the middle of the body's rim, so the lid turns about that point. The lid
    // spans -0.16 * h to 0.04 * h, so a closed one overlaps the rim slightly and hides the seam.
    // Its gradients are set in this space and tilt with it.
    cairo_translate(cr, x + w / 2, y + h * 0.3 - lidLift);
    cairo_rotate(cr, lidTilt);
    roundRectPath(cr, -w * 0.56, -h * 0.16, w * 1.12, h * 0.2, 8);
    setVertical(cr, -h * 0.16, h * 0.04, 0xFF8AA4FF, 0xE8406AFF);
    cairo_fill_preserve(cr);
    setColor(cr, 0x8A1A36FF);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_rectangle(cr, -w * 0.08, -h * 0.16, w * 0.16, h * 0.2);
    setVertical(cr, -h * 0.16, h * 0.04, 0xFFE680FF, 0xF5A623FF);
    cairo_fill(cr);
    for (int side : {-1, 1}) {
        cairo_save(cr);
        // Each loop of the bow has its own nested state. The restore returns to the lid's
        // coordinates, so the loops follow its tilt while their outline keeps an even width.
        cairo_translate(cr, side * w * 0.12, -h * 0.22);
        cairo_scale(cr, w * 0.13, h * 0.08);
        circlePath(cr, 0, 0, 1);
        cairo_restore(cr);
        setColor(cr, 0xFFC93CFF);
        cairo_fill_preserve(cr);
        setColor(cr, 0xB8661AFF);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The presence of "open" selects the variant, whatever its value. Glow and rays go down before the
// box, which hides the point where the rays meet.
void luckyBox(cairo_t* cr, int w, int h, const Args& a) {
    bool open = a.has("open");
    if (open) {
        glow(cr, w / 2.0, h * 0.5, w * 0.5, 0xFFF0A0E0);
        for (int i = 0; i < 6; ++i) {
            // The six rays fan out evenly around straight up, from -0.875 to +0.875 radians, or
            // about 50 degrees to each side.
            double ang = -M_PI / 2 + (i - 2.5) * 0.35;
            cairo_move_to(cr, w / 2.0, h * 0.55);
            cairo_line_to(cr, w / 2.0 + std::cos(ang - 0.07) * w * 0.5, h * 0.55 + std::sin(ang - 0.07) * h * 0.5);
            cairo_line_to(cr, w / 2.0 + std::cos(ang + 0.07) * w * 0.5, h * 0.55 + std::sin(ang + 0.07) * h * 0.5);
            cairo_close_path(cr);
        }
        setColor(cr, withAlpha(0xFFFFFFFF, 0.55));
        cairo_fill(cr);
        giftBox(cr, w * 0.18, h * 0.3, w * 0.64, h * 0.62, h * 0.14, -0.45);
    } else {
        giftBox(cr, w * 0.16, h * 0.22, w * 0.68, h * 0.7, 0, 0);
        TextStyle st{0xFFFFFFFF, 0xFFF1C8FF, 0x8A1A36FF, 3, 0, 0};
        // The two marks flank the vertical band. With w = 200 the box spans 32 to 168 and its band
        // about 89 to 111, while the marks are centred at 66 and 134.
        styledText(cr, Glyphs::Face::Latin, 60, "?", w / 2.0 - w * 0.17, h * 0.7, st);
        styledText(cr, Glyphs::Face::Latin, 60, "?", w / 2.0 + w * 0.17, h * 0.7, st);
    }
}

// Puts a flattened ground shadow under the emoji, which is painted afterwards and covers the part
// it stands on. The scale is a fraction of the shorter side.
void bigEmoji(cairo_t* cr, int w, int h, char32_t cp, double scale) {
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h * 0.92);
    cairo_scale(cr, 1, 0.22);
    circlePath(cr, 0, 0, w * 0.36);
    cairo_restore(cr);
    setColor(cr, withAlpha(0x000000FF, 0.18));
    cairo_fill(cr);
    emojiAt(cr, cp, w / 2.0, h / 2.0, std::min(w, h) * scale);
}

void cryCat(cairo_t* cr, int w, int h, const Args&) { bigEmoji(cr, w, h, 0x1F63F, 0.86); }

// The guide: a friendly panda (the same family as the tiles) on a podium.
void guideRole(cairo_t* cr, int w, int h, const Args&) {
    // Only builds a path for a rotated ellipse; the caller chooses the colour and whether to fill
    // or stroke. The matrix is restored before that, so outlines are not stretched.
    auto ellipse = [&](double cx, double cy, double rx, double ry, double rot) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, rot);
        cairo_scale(cr, rx, ry);
        circlePath(cr, 0, 0, 1);
        cairo_restore(cr);
    };
    ellipse(w / 2.0, h - 30, w * 0.42, w * 0.42 * 0.28, 0);
    setVertical(cr, h - 60, h, 0xFFD98AFF, 0xE8A23AFF);
    cairo_fill(cr);
    // Feet, body and arms, then the head over the top of the body.
    for (int side : {-1, 1}) {
        ellipse(w / 2.0 + side * w * 0.16, h - 44, w * 0.12, w * 0.08, 0);
        setColor(cr, 0x3A3A42FF);
        cairo_fill(cr);
    }
    // The body spans h * 0.46 to h * 0.86, the same range as its gradient, so the shading covers
    // it from top to bottom.
    ellipse(w / 2.0, h * 0.66, w * 0.3, h * 0.2, 0);
    setVertical(cr, h * 0.46, h * 0.86, 0xFFFFFFFF, 0xE4E4EAFF);
    cairo_fill_preserve(cr);
    setColor(cr, 0x4A4A52FF);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    ellipse(w / 2.0 - w * 0.3, h * 0.62, w * 0.09, h * 0.1, 0.5);
    setColor(cr, 0x3A3A42FF);
    cairo_fill(cr);
    // The raised arm reuses the dark colour still set from the other arm. A colour change put
    // between the two would also repaint this one.
    ellipse(w / 2.0 + w * 0.3, h * 0.5, w * 0.09, h * 0.1, -0.9);
    cairo_fill(cr);
    emojiAt(cr, 0x1F43C, w / 2.0, h * 0.3, w * 0.78);
    emojiAt(cr, 0x1F44B, w * 0.86, h * 0.42, w * 0.26);
}

void indicator(cairo_t* cr, int w, int h, const Args&) {
    arrowUp(cr, w / 2.0, h / 2.0, w - 8, h - 8, 0xFF9A2EFF);
}

void eventPicture(cairo_t* cr, int w, int h, const Args& a) {
    roundRectPath(cr, 2, 2, w - 4, h - 4, 30);
    setVertical(cr, 0, h, 0x6FC8FFFF, 0x3A7FE0FF);
    cairo_fill_preserve(cr);
    setColor(cr, 0xFFFFFFFF);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_save(cr);
    // The stroke above consumed the outline, so the same rounded rectangle is built again to clip
    // the light beams.
    roundRectPath(cr, 2, 2, w - 4, h - 4, 30);
    cairo_clip(cr);
    // Fourteen thin beams leave the point where the coin pile will be centred. Their radius is the
    // full width, and the clip trims what runs past the card.
    for (int i = 0; i < 14; ++i) {
        double ang = i * M_PI / 7;
        cairo_move_to(cr, w * 0.3, h * 0.55);
        cairo_arc(cr, w * 0.3, h * 0.55, w, ang, ang + 0.12);
        cairo_close_path(cr);
    }
    setColor(cr, withAlpha(0xFFFFFFFF, 0.12));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_save(cr);
    // Moves the origin so that the middle of the 260 x 260 icon, at 130,130, falls on the beams'
    // centre. The icon painter is reused with arguments made here, so none of this picture's own
    // arguments reach it.
    cairo_translate(cr, w * 0.3 - 130, h * 0.55 - 130);
    Args pile;
    pile.set("kind", "coinPile");
    icon(cr, 260, 260, pile);
    cairo_restore(cr);
    TextStyle gold{0xFFFBD0FF, 0xFFB52EFF, 0x6E3006FF, 5, 0x00000060, 4};
    styledText(cr, Glyphs::Face::Latin, 88, "1666", w * 0.7, h * 0.42, gold);
    TextStyle white{0xFFFFFFFF, 0xE6F4FFFF, 0x1C4C8CFF, 4, 0x00000050, 3};
    // The manifest has already turned "text.EN" and its like into a plain "text", so the painter
    // reads one key for every language. Underscores come back as spaces.
    const std::string text = a.str("text", "连续签到5天");
    styledText(cr, faceFor(a, text), 40, text, w * 0.7, h * 0.66, white, w * 0.55);
}

void logo(cairo_t* cr, int w, int h, const Args& a) {
    TextStyle st{0xFFFBD0FF, 0xFFA51EFF, 0x7A3208FF, 9, 0x00000070, 6};
    emojiAt(cr, 0x1F43C, w * 0.1, h * 0.36, h * 0.4);
    emojiAt(cr, 0x1F34E, w * 0.9, h * 0.36, h * 0.38);
    styledText(cr, Glyphs::Face::Latin, 100, "PAIRLINK", w / 2.0, h * 0.36, st, w * 0.62);
    // The game's name in the language's own words on a blue ribbon under the word mark.
    double bw = w * 0.42, bh = 62, bx = (w - bw) / 2, by = h * 0.64;
    candyButton(cr, bx, by, bw, bh, bh / 2, 0x3CA6F2FF, 6);
    TextStyle sub{0xFFFFFFFF, 0xE6F4FFFF, 0x1C4C8CFF, 3, 0x00000050, 2};
    const std::string text = a.str("text", "连连乐");
    // The words are centred in the ribbon's upper 56 pixels, at by + 28. The 6 left out is the
    // same 6 passed to candyButton, so the two must change together.
    styledText(cr, faceFor(a, text), 40, text, w / 2.0, by + (bh - 6) / 2.0, sub, bw - 24);
}

void loadingWord(cairo_t* cr, int w, int h, const Args& a) {
    TextStyle st{0xFFFFFFFF, 0xFFF1C8FF, 0x6A3A12FF, 3, 0x00000050, 2};
    const std::string text = a.str("text", "加载中…");
    // The face is chosen from the arguments and the words themselves, so the text is read first
    // and passed to both calls.
    styledText(cr, faceFor(a, text), 36, text, w / 2.0, h / 2.0, st, w - 8);
}

void doneCheck(cairo_t* cr, int w, int h, const Args&) {
    // The margin of 3 holds the outer half of the 3.5-wide outline, 1.75 pixels, which would
    // otherwise be cut off at the edge.
    circlePath(cr, w / 2.0, h / 2.0, w / 2.0 - 3);
    setVertical(cr, 0, h, 0x8BE070FF, 0x2FA84AFF);
    cairo_fill_preserve(cr);
    setColor(cr, 0xFFFFFFFF);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    checkMark(cr, w / 2.0, h / 2.0 + 1, w * 0.62, 0xFFFFFFFF);
}

// A flat, translucent dark disc that leaves a 2-pixel margin, so whatever it is laid over still
// shows through.
void propMask(cairo_t* cr, int w, int h, const Args&) {
    circlePath(cr, w / 2.0, h / 2.0, w / 2.0 - 2);
    setColor(cr, withAlpha(0x1A1A24FF, 0.55));
    cairo_fill(cr);
}

} // namespace

// These strings are the painter names that frame and image lines use in the manifest, so renaming
// one means changing those lines too. The helpers giftBox and bigEmoji take other parameters and
// are reached only through the painters that call them.
void registerIconPainters(PainterRegistry& r) {
    r.add("icon", icon);
    r.add("emojiPlate", emojiPlate);
    r.add("hpHeart", hpHeart);
    r.add("lightBurst", lightBurst);
    r.add("slideArrows", slideArrows);
    r.add("rankBadge", rankBadge);
    r.add("plusButton", plusButton);
    r.add("stageButton", stageButton);
    r.add("stagePop", stagePop);
    r.add("stageStars", stageStars);
    r.add("medal", medal);
    r.add("ribbon", ribbon);
    r.add("egg", egg);
    r.add("luckyBox", luckyBox);
    r.add("cryCat", cryCat);
    r.add("guideRole", guideRole);
    r.add("indicator", indicator);
    r.add("eventPicture", eventPicture);
    r.add("logo", logo);
    r.add("loadingWord", loadingWord);
    r.add("doneCheck", doneCheck);
    r.add("propMask", propMask);
}

} // namespace baker

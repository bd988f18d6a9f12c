/*
 * A drawing kit on top of cairo: colour arithmetic on packed 0xRRGGBBAA values, path builders,
 * ready-made shapes, and text and pictures taken from the shared Glyphs object. The path builders
 * add to the current path and leave painting to the caller; a plain fill or stroke uses the path
 * up, while the preserve variants keep it for a second coat. Shapes are layered from back to
 * front, so the order of their steps is the look. Callers should start with an empty path and
 * expect the source, line width, cap and join to be changed afterwards.
 */
#include "Draw.h"

#include <algorithm>
#include <cmath>

namespace baker {

namespace {

// One channel as 0 to 1: shift 24 is red, 16 green, 8 blue and 0 alpha.
double ch(unsigned c, int shift) { return ((c >> shift) & 0xff) / 255.0; }

// Clamps before rounding, so values pushed out of range by the callers cannot spill into a
// neighbouring channel: 1.2 becomes 255 and 0.5 becomes 128. The lambda returns unsigned so that
// red can be shifted by 24 without signed overflow.
unsigned pack(double r, double g, double b, double a) {
    auto q = [](double v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return (q(r) << 24) | (q(g) << 16) | (q(b) << 8) | q(a);
}

void addStop(cairo_pattern_t* p, double at, unsigned c) {
    cairo_pattern_add_color_stop_rgba(p, at, ch(c, 24), ch(c, 16), ch(c, 8), ch(c, 0));
}

} // namespace

// Blends all four channels, alpha included: t 0 gives a, t 1 gives b, and opaque black with opaque
// white at 0.5 gives 0x808080FF.
unsigned mix(unsigned a, unsigned b, double t) {
    return pack(ch(a, 24) + (ch(b, 24) - ch(a, 24)) * t, ch(a, 16) + (ch(b, 16) - ch(a, 16)) * t,
                ch(a, 8) + (ch(b, 8) - ch(a, 8)) * t, ch(a, 0) + (ch(b, 0) - ch(a, 0)) * t);
}

// The alpha of c is put back after mixing, since the opaque white would otherwise make a
// translucent colour denser: 0x00000080 at 0.5 becomes 0x80808080.
unsigned lighten(unsigned c, double t) { return (mix(c, 0xFFFFFFFF, t) & 0xFFFFFF00u) | (c & 0xffu); }
unsigned darken(unsigned c, double t) { return (mix(c, 0x000000FF, t) & 0xFFFFFF00u) | (c & 0xffu); }
// Replaces the alpha rather than scaling it, so the alpha c came with is lost: 0.55 gives 140
// whatever it was before.
unsigned withAlpha(unsigned c, double alpha) { return (c & 0xFFFFFF00u) | static_cast<unsigned>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)); }

void setColor(cairo_t* cr, unsigned c) { cairo_set_source_rgba(cr, ch(c, 24), ch(c, 16), ch(c, 8), ch(c, 0)); }

// The ends are in the user space current at this call, so it belongs after any translate or scale
// the shape needs. Beyond y0 and y1 the end colours simply continue. The context takes its own
// reference, which is why the pattern can be released at once.
void setVertical(cairo_t* cr, double y0, double y1, unsigned top, unsigned bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    addStop(p, 0, top);
    addStop(p, 1, bottom);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Corners cannot be rounder than half the shorter side: 100 by 40 with r 30 is drawn with 20,
    // a pill. Without the limit the arcs would overlap.
    r = std::min({r, w / 2, h / 2});
    // Drops the current point, or cairo would draw a line from the previous shape to the first
    // arc. The four arcs then run clockwise from the top right, and cairo joins them with the
    // straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    // Outer and inner corners alternate, starting with an outer one straight up. Five points make
    // ten corners, 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        double a = -M_PI / 2 + rotation + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Two mirrored curves between the tip at 0.42 s below the centre and the notch at 0.2 s above it,
// so the notch is not the top of the shape.
void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.42);
    cairo_curve_to(cr, cx - s * 0.62, cy - s * 0.02, cx - s * 0.42, cy - s * 0.5, cx, cy - s * 0.2);
    cairo_curve_to(cr, cx + s * 0.42, cy - s * 0.5, cx + s * 0.62, cy - s * 0.02, cx, cy + s * 0.42);
    cairo_close_path(cr);
}

void circlePath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

// Stacks translucent boxes, each one unit larger than the next. The outermost rim gets a single
// coat and the middle gets them all, which makes the edge fade. The coats share alpha between
// them, and withAlpha rounds to whole steps, so a share below 1/510 would vanish. The whole stack
// sits a third of the spread lower than the box.
void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, double alpha) {
    int steps = std::max(1, static_cast<int>(spread));
    for (int i = steps; i >= 1; --i) {
        double grow = i;
        roundRectPath(cr, x - grow / 2, y - grow / 2 + spread / 3, w + grow, h + grow, r + grow / 2);
        setColor(cr, withAlpha(0x000000FF, alpha / steps));
        cairo_fill(cr);
    }
}

void creamPanel(cairo_t* cr, double x, double y, double w, double h, double r, unsigned face, unsigned rim,
                double rimWidth) {
    roundRectPath(cr, x, y, w, h, r);
    setVertical(cr, y, y + h, lighten(rim, 0.1), darken(rim, 0.15));
    cairo_fill(cr);
    // A negative rimWidth asks for an automatic rim of 3.5 percent of the shorter side but at
    // least 4: a 400 by 200 panel gets 7, a 100 by 80 one gets 4.
    double b = rimWidth >= 0 ? rimWidth : std::max(4.0, std::min(w, h) * 0.035);
    roundRectPath(cr, x + b, y + b, w - 2 * b, h - 2 * b, r - b * 0.6);
    setVertical(cr, y + b, y + h - b, lighten(face, 0.4), face);
    cairo_fill_preserve(cr);
    setColor(cr, withAlpha(darken(rim, 0.3), 0.35));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // A faint highlight line just inside the top edge reads as a bevel.
    roundRectPath(cr, x + b + 3, y + b + 3, w - 2 * b - 6, h - 2 * b - 6, r - b);
    setColor(cr, withAlpha(0xFFFFFFFF, 0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Both layers are h - depth high and the side is shifted down by depth, so the button fills
// exactly h: with h 94 and depth 10 the face covers 0 to 84 and the side 10 to 94. h must be
// larger than depth.
void candyButton(cairo_t* cr, double x, double y, double w, double h, double r, unsigned base, double depth) {
    roundRectPath(cr, x, y + depth, w, h - depth, r);
    setColor(cr, darken(base, 0.38));
    cairo_fill(cr);
    roundRectPath(cr, x, y, w, h - depth, r);
    setVertical(cr, y, y + h - depth, lighten(base, 0.28), darken(base, 0.06));
    cairo_fill_preserve(cr);
    setColor(cr, darken(base, 0.45));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The gloss takes the top 42 percent of the face, about 35 of 84, and is inset by half the
    // corner radius at both ends to stay inside the rounded corners.
    double gh = (h - depth) * 0.42;
    roundRectPath(cr, x + r * 0.5, y + 4, w - r, gh, std::min(r, gh / 2));
    setVertical(cr, y + 4, y + 4 + gh, withAlpha(0xFFFFFFFF, 0.55), withAlpha(0xFFFFFFFF, 0.08));
    cairo_fill(cr);
}

void coin(cairo_t* cr, double cx, double cy, double r) {
    circlePath(cr, cx, cy + r * 0.08, r);
    setColor(cr, 0xC7761BFF);
    cairo_fill(cr);
    circlePath(cr, cx, cy, r);
    setVertical(cr, cy - r, cy + r, 0xFFE680FF, 0xF5A623FF);
    cairo_fill(cr);
    circlePath(cr, cx, cy, r * 0.74);
    // Darker at the top, the reverse of the disc around it, so the middle looks sunken.
    setVertical(cr, cy - r, cy + r, 0xF0A020FF, 0xFFD659FF);
    cairo_fill(cr);
    starPath(cr, cx, cy, r * 0.48, r * 0.22, 5);
    setVertical(cr, cy - r * 0.5, cy + r * 0.5, 0xFFF4B8FF, 0xFFCB3DFF);
    cairo_fill_preserve(cr);
    setColor(cr, 0xD98A1FFF);
    // The lower limit keeps the line visible on small coins: at r 10 the share would be 0.6, so 1
    // is used.
    cairo_set_line_width(cr, std::max(1.0, r * 0.06));
    cairo_stroke(cr);
    circlePath(cr, cx, cy, r);
    setColor(cr, 0xB8661AFF);
    cairo_set_line_width(cr, std::max(1.0, r * 0.08));
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.38, cy - r * 0.45);
    cairo_scale(cr, r * 0.3, r * 0.16);
    circlePath(cr, 0, 0, 1);
    cairo_restore(cr);
    setColor(cr, withAlpha(0xFFFFFFFF, 0.7));
    cairo_fill(cr);
}

void gem(cairo_t* cr, double cx, double cy, double r) {
    const double top = cy - r * 0.62, mid = cy - r * 0.18, bottom = cy + r * 0.85;
    const double wTop = r * 0.55, wMid = r;
    // Facets of a cut stone, lit from the top left.
    struct P { double x, y; };
    // The corners go round clockwise from the top left. After cairo_new_path there is no current
    // point, so the first line_to only sets the start.
    P outline[] = {{cx - wTop, top}, {cx + wTop, top}, {cx + wMid, mid}, {cx, bottom}, {cx - wMid, mid}};
    cairo_new_path(cr);
    for (P p : outline) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
    setVertical(cr, top, bottom, 0xB9F1FFFF, 0x2F8DE0FF);
    cairo_fill_preserve(cr);
    setColor(cr, 0x1E5FA8FF);
    cairo_set_line_width(cr, std::max(1.5, r * 0.07));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // The facet edges form one path with the girdle line and are stroked together, so the
    // translucent strokes do not darken where they meet.
    cairo_move_to(cr, cx - wTop, top);
    cairo_line_to(cr, cx - wTop * 0.35, mid);
    cairo_line_to(cr, cx, bottom);
    cairo_line_to(cr, cx + wTop * 0.35, mid);
    cairo_line_to(cr, cx + wTop, top);
    cairo_move_to(cr, cx - wMid, mid);
    cairo_line_to(cr, cx + wMid, mid);
    setColor(cr, withAlpha(0x1E5FA8FF, 0.55));
    cairo_set_line_width(cr, std::max(1.0, r * 0.04));
    cairo_stroke(cr);
    cairo_move_to(cr, cx - wTop, top);
    cairo_line_to(cr, cx - wTop * 0.35, mid);
    cairo_line_to(cr, cx - wMid, mid);
    cairo_close_path(cr);
    setColor(cr, withAlpha(0xFFFFFFFF, 0.55));
    cairo_fill(cr);
}

void heart(cairo_t* cr, double cx, double cy, double s, unsigned color) {
    heartPath(cr, cx, cy + s * 0.04, s);
    setColor(cr, darken(color, 0.4));
    cairo_fill(cr);
    heartPath(cr, cx, cy, s);
    setVertical(cr, cy - s * 0.45, cy + s * 0.45, lighten(color, 0.3), darken(color, 0.1));
    cairo_fill_preserve(cr);
    setColor(cr, darken(color, 0.45));
    cairo_set_line_width(cr, std::max(1.0, s * 0.05));
    cairo_stroke(cr);
    cairo_save(cr);
    // The order matters: the circle is squashed first, then turned, then moved. With the scale
    // before the rotation the highlight would be skewed.
    cairo_translate(cr, cx - s * 0.2, cy - s * 0.16);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, s * 0.11, s * 0.06);
    circlePath(cr, 0, 0, 1);
    cairo_restore(cr);
    setColor(cr, withAlpha(0xFFFFFFFF, 0.75));
    cairo_fill(cr);
}

void glossyStar(cairo_t* cr, double cx, double cy, double r, unsigned color, unsigned rim) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    starPath(cr, cx, cy + r * 0.06, r, r * 0.48, 5);
    setColor(cr, darken(rim, 0.2));
    cairo_set_line_width(cr, std::max(2.0, r * 0.16));
    // Stroking and filling the same path in one colour makes this lower copy fatter than the star
    // by half the line width, 0.08 r for large stars, so it shows as a dark edge.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    starPath(cr, cx, cy, r, r * 0.48, 5);
    setVertical(cr, cy - r, cy + r, lighten(color, 0.45), color);
    cairo_fill_preserve(cr);
    setColor(cr, rim);
    cairo_set_line_width(cr, std::max(1.5, r * 0.1));
    cairo_stroke(cr);
    starPath(cr, cx - r * 0.12, cy - r * 0.12, r * 0.42, r * 0.2, 5);
    setColor(cr, withAlpha(0xFFFFFFFF, 0.45));
    cairo_fill(cr);
}

void clockFace(cairo_t* cr, double cx, double cy, double r) {
    circlePath(cr, cx, cy + r * 0.08, r);
    setColor(cr, 0x1E5FA8FF);
    cairo_fill(cr);
    circlePath(cr, cx, cy, r);
    setVertical(cr, cy - r, cy + r, 0x7CC8FFFF, 0x2E86E0FF);
    cairo_fill(cr);
    circlePath(cr, cx, cy, r * 0.76);
    setVertical(cr, cy - r, cy + r, 0xFFFFFFFF, 0xE4F1FFFF);
    cairo_fill(cr);
    setColor(cr, 0x2B4A6EFF);
    for (int i = 0; i < 12; ++i) {
        // Angle 0 points right, so i 0 is the three o'clock mark; every third mark starts further
        // in, at 0.56 r instead of 0.62 r, and is therefore longer.
        double a = i * M_PI / 6;
        double r0 = r * (i % 3 == 0 ? 0.56 : 0.62);
        cairo_move_to(cr, cx + r0 * std::cos(a), cy + r0 * std::sin(a));
        cairo_line_to(cr, cx + r * 0.7 * std::cos(a), cy + r * 0.7 * std::sin(a));
    }
    cairo_set_line_width(cr, std::max(1.0, r * 0.06));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.5);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.34, cy + r * 0.12);
    setColor(cr, 0xE8453CFF);
    cairo_set_line_width(cr, std::max(1.5, r * 0.1));
    cairo_stroke(cr);
    circlePath(cr, cx, cy, r * 0.09);
    setColor(cr, 0x2B4A6EFF);
    cairo_fill(cr);
}

void padlock(cairo_t* cr, double cx, double cy, double s) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_path(cr);
    // From pi to 2 pi the arc runs over the top from left to right, straight into the right leg;
    // the left leg needs its own start. Both legs end 0.1 s below the top edge of the body, which
    // is painted later and hides their ends.
    cairo_arc(cr, cx, cy - s * 0.12, s * 0.26, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + s * 0.26, cy + s * 0.05);
    cairo_move_to(cr, cx - s * 0.26, cy - s * 0.12);
    cairo_line_to(cr, cx - s * 0.26, cy + s * 0.05);
    setColor(cr, 0x8D96A8FF);
    cairo_set_line_width(cr, s * 0.11);
    cairo_stroke(cr);
    roundRectPath(cr, cx - s * 0.4, cy - s * 0.05, s * 0.8, s * 0.55, s * 0.1);
    setVertical(cr, cy - s * 0.05, cy + s * 0.5, 0xFFD96AFF, 0xE89A1CFF);
    cairo_fill_preserve(cr);
    setColor(cr, 0x9A5B12FF);
    cairo_set_line_width(cr, std::max(1.0, s * 0.05));
    cairo_stroke(cr);
    circlePath(cr, cx, cy + s * 0.17, s * 0.08);
    cairo_move_to(cr, cx, cy + s * 0.2);
    cairo_line_to(cr, cx, cy + s * 0.34);
    setColor(cr, 0x7A4510FF);
    cairo_set_line_width(cr, s * 0.07);
    // The stroke draws the slot and widens the round hole; the fill then closes the hole. A lone
    // line has no area, so the fill leaves the slot alone.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void checkMark(cairo_t* cr, double cx, double cy, double s, unsigned color) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, cx - s * 0.36, cy);
    cairo_line_to(cr, cx - s * 0.08, cy + s * 0.28);
    cairo_line_to(cr, cx + s * 0.4, cy - s * 0.3);
    setColor(cr, darken(color, 0.45));
    cairo_set_line_width(cr, s * 0.26);
    // One path, two coats: the wide dark one stays visible for 0.055 s on both sides of the
    // narrower coloured one.
    cairo_stroke_preserve(cr);
    setColor(cr, color);
    cairo_set_line_width(cr, s * 0.15);
    cairo_stroke(cr);
}

void crossMark(cairo_t* cr, double cx, double cy, double s, unsigned color) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.3);
    cairo_line_to(cr, cx + s * 0.3, cy + s * 0.3);
    cairo_move_to(cr, cx + s * 0.3, cy - s * 0.3);
    cairo_line_to(cr, cx - s * 0.3, cy + s * 0.3);
    setColor(cr, withAlpha(0x000000FF, 0.35));
    cairo_set_line_width(cr, s * 0.24);
    // Both bars are in a single stroke, so the translucent edge is no darker at the crossing.
    cairo_stroke_preserve(cr);
    setColor(cr, color);
    cairo_set_line_width(cr, s * 0.15);
    cairo_stroke(cr);
}

// Built from back to front: the fuse, the neck over its foot, the body over the neck, then the
// spark at the tip of the fuse. The spark reaches more than 1.4 r above the centre and more than
// 1.2 r to the right, so r is not the bound of the icon and callers have to leave room there.
void bombIcon(cairo_t* cr, double cx, double cy, double r, unsigned body) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx + r * 0.5, cy - r * 0.62);
    cairo_curve_to(cr, cx + r * 0.7, cy - r * 1.0, cx + r * 0.95, cy - r * 0.9, cx + r * 0.98, cy - r * 1.08);
    setColor(cr, 0x8B5A2BFF);
    cairo_set_line_width(cr, r * 0.12);
    cairo_stroke(cr);
    roundRectPath(cr, cx + r * 0.3, cy - r * 0.86, r * 0.38, r * 0.34, r * 0.06);
    setColor(cr, darken(body, 0.2));
    cairo_fill(cr);
    circlePath(cr, cx, cy + r * 0.08, r * 0.82);
    // The inner circle lies up and left of the outer one, so the light patch sits off centre and
    // the disc looks like a ball.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.25, r * 0.05, cx, cy + r * 0.08, r * 0.85);
    addStop(p, 0, lighten(body, 0.55));
    addStop(p, 1, darken(body, 0.3));
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_fill(cr);
    starPath(cr, cx + r * 1.0, cy - r * 1.12, r * 0.32, r * 0.12, 6);
    setColor(cr, 0xFFD23CFF);
    cairo_fill_preserve(cr);
    setColor(cr, 0xFF6A1AFF);
    cairo_set_line_width(cr, r * 0.05);
    cairo_stroke(cr);
}

void lightningBolt(cairo_t* cr, double cx, double cy, double s, unsigned color) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    // Corners as shares of s around the centre, in drawing order; they span the full s from -0.5
    // to 0.5 in height.
    const double pts[][2] = {{0.12, -0.5}, {-0.3, 0.06}, {-0.02, 0.06}, {-0.14, 0.5}, {0.3, -0.1}, {0.02, -0.1}, {0.16, -0.5}};
    for (auto& pt : pts) cairo_line_to(cr, cx + pt[0] * s, cy + pt[1] * s);
    cairo_close_path(cr);
    setVertical(cr, cy - s / 2, cy + s / 2, lighten(color, 0.5), color);
    cairo_fill_preserve(cr);
    setColor(cr, darken(color, 0.45));
    cairo_set_line_width(cr, std::max(1.0, s * 0.05));
    cairo_stroke(cr);
}

void arrowUp(cairo_t* cr, double cx, double cy, double w, double h, unsigned color) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - h / 2);
    cairo_line_to(cr, cx + w / 2, cy);
    cairo_line_to(cr, cx + w * 0.2, cy);
    cairo_line_to(cr, cx + w * 0.2, cy + h / 2);
    cairo_line_to(cr, cx - w * 0.2, cy + h / 2);
    cairo_line_to(cr, cx - w * 0.2, cy);
    cairo_line_to(cr, cx - w / 2, cy);
    cairo_close_path(cr);
    setVertical(cr, cy - h / 2, cy + h / 2, lighten(color, 0.35), color);
    cairo_fill_preserve(cr);
    setColor(cr, darken(color, 0.45));
    cairo_set_line_width(cr, std::max(1.5, w * 0.06));
    cairo_stroke(cr);
}

// The middle stop is a share of the colour's own alpha, so faint colours stay in proportion: alpha
// 128 falls to 58 at 45 percent of the radius. The last stop keeps the same hue at alpha 0, and
// the disc ends there without an edge.
void glow(cairo_t* cr, double cx, double cy, double r, unsigned color) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    addStop(p, 0, color);
    addStop(p, 0.45, withAlpha(color, ch(color, 0) * 0.45));
    addStop(p, 1, withAlpha(color, 0));
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    circlePath(cr, cx, cy, r);
    cairo_fill(cr);
}

// Paints the current source through the mask, so the colour must be set beforehand. A null mask
// draws nothing.
void maskAt(cairo_t* cr, cairo_surface_t* mask, double x, double y) {
    if (mask) {
        cairo_mask_surface(cr, mask, x, y);
    }
}

// One face serves the whole string: a single character from U+2E80 on moves everything, Latin
// letters and digits included, to Cjk. The face argument can force Cjk but not Latin.
Glyphs::Face faceFor(const Args& args, const std::string& utf8) {
    if (args.str("face") == "cjk") return Glyphs::Face::Cjk;
    for (char32_t c : decodeUtf8(utf8)) {
        if (c >= 0x2E80) return Glyphs::Face::Cjk;  // CJK radicals onwards: the Latin face has none of them
    }
    return Glyphs::Face::Latin;
}

int styledText(cairo_t* cr, Glyphs::Face face, int size, const std::string& utf8, double cx, double cy,
               const TextStyle& style, double maxWidth) {
    Glyphs& g = Glyphs::shared();
    // Shrinks one step at a time until the text and both outline edges fit. It stops at 8 even if
    // the text is still too wide, and a maxWidth of 0 or less turns the fitting off. The size
    // actually used is returned.
    while (maxWidth > 0 && size > 8 && g.textWidth(face, size, utf8) + 2 * style.outlineWidth > maxWidth) {
        --size;
    }
    int ol = std::max(0, style.outlineWidth);
    cairo_surface_t* fill = g.textMask(face, size, utf8, 0);
    if (!fill) {
        return size;
    }
    double w = cairo_image_surface_get_width(fill);
    double h = cairo_image_surface_get_height(fill);
    // Whole coordinates keep the masks on the pixel grid, so the letters are not blurred: cx 60
    // and a width of 45 give 38, not 37.5.
    double x = std::round(cx - w / 2);
    double y = std::round(cy - h / 2);
    if (ol > 0) {
        // The shift by ol further down counts on this mask being ol larger than the fill on the
        // left and top, which lines the letters up. Shadow, outline and fill must be painted in
        // this order, since they overlap.
        cairo_surface_t* outline = g.textMask(face, size, utf8, ol);
        if ((style.shadow & 0xff) != 0) {
            setColor(cr, style.shadow);
            maskAt(cr, outline, x - ol, y - ol + style.shadowDy);
        }
        setColor(cr, style.outline);
        maskAt(cr, outline, x - ol, y - ol);
        if (outline) cairo_surface_destroy(outline);
    } else if ((style.shadow & 0xff) != 0) {
        setColor(cr, style.shadow);
        maskAt(cr, fill, x, y + style.shadowDy);
    }
    // The gradient covers 20 to 85 percent of the mask height, so y 10 and height 50 give 20 to
    // 52.5; above and below it the end colours continue.
    setVertical(cr, y + h * 0.2, y + h * 0.85, style.top, style.bottom);
    maskAt(cr, fill, x, y);
    cairo_surface_destroy(fill);
    return size;
}

// size is the height, and the width follows the picture's proportions: 136 by 128 at size 64 is
// scaled by 0.5 to 68 by 64. If there is no picture for the code point, nothing is drawn.
void emojiAt(cairo_t* cr, char32_t codepoint, double cx, double cy, double size) {
    cairo_surface_t* pic = Glyphs::shared().emoji(codepoint);
    if (!pic) {
        return;
    }
    double w = cairo_image_surface_get_width(pic);
    double h = cairo_image_surface_get_height(pic);
    double s = size / h;
    cairo_save(cr);
    cairo_translate(cr, cx - w * s / 2, cy - h * s / 2);
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, pic, 0, 0);
    // The filter belongs to the source pattern just set, so this cannot move above
    // cairo_set_source_surface.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    // Brings back the caller's source colour as well as the transform.
    cairo_restore(cr);
    // The surface was handed over with a reference that has to be released here.
    cairo_surface_destroy(pic);
}

} // namespace baker

// Battle pictures: hint frame, flights, bars, warning edge, explosion and
// ice animations and the link-line flowers.

#include "Draw.h"
#include "Painters.h"

#include <algorithm>
#include <cmath>

namespace baker {

namespace {

// Gives a repeatable number from 0 to 1, both ends included, through wrapping unsigned arithmetic.
// The same pair gives the same value in every frame, so a particle keeps its own size or angle
// through an animation.
double hash01(int a, int b) {
    unsigned v = static_cast<unsigned>(a) * 73856093u ^ static_cast<unsigned>(b) * 19349663u;
    v = (v ^ (v >> 13)) * 1274126177u;
    return (v & 0xffff) / 65535.0;
}

// Preserving the path after the fill lets the stroke reuse it. Inset by 3 with a width of 4, the
// outer line covers 1 to 5 pixels in from the edge and is not clipped.
void targetBorder(cairo_t* cr, int w, int h, const Args&) {
    roundRectPath(cr, 3, 3, w - 6, h - 6, 16);
    setColor(cr, withAlpha(0xFFFFFFFF, 0.55));
    cairo_fill_preserve(cr);
    setColor(cr, 0xE0A030FF);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    roundRectPath(cr, 7, 7, w - 14, h - 14, 12);
    setColor(cr, withAlpha(0xFFFFFFFF, 0.8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void tipBorder(cairo_t* cr, int w, int h, const Args&) {
    // Strokes one path at widths 12 down to 2, so the faint layers pile up towards its centre: one
    // layer of 0.09 at the rim, six together about 0.43 in the middle. The inset of 6 is half the
    // widest stroke, which keeps the glow inside the picture.
    for (int i = 6; i >= 1; --i) {
        roundRectPath(cr, 6, 6, w - 12, h - 12, 16);
        setColor(cr, withAlpha(0xFFD23CFF, 0.09));
        cairo_set_line_width(cr, i * 2.0);
        cairo_stroke(cr);
    }
    roundRectPath(cr, 6, 6, w - 12, h - 12, 16);
    setColor(cr, 0xFFF2A0FF);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void tipStar(cairo_t* cr, int w, int h, const Args&) {
    glow(cr, w / 2.0, h / 2.0, w / 2.0, 0xFFF2A0C0);
    starPath(cr, w / 2.0, h / 2.0, w * 0.46, w * 0.1, 4);
    setColor(cr, 0xFFFFFFFF);
    cairo_fill(cr);
}

void elimStar(cairo_t* cr, int w, int h, const Args&) {
    glow(cr, w / 2.0, h / 2.0, w / 2.0, 0xFFE27AA0);
    glossyStar(cr, w / 2.0, h / 2.0, w * 0.36);
}

// Red glow along the edges, clear in the middle; stretched as a nine-slice
// over the whole window.
void warningEdge(cairo_t* cr, int w, int h, const Args&) {
    // Draws 30 nested outlines one pixel wide, with the half-pixel offset keeping each on a single
    // pixel row. Opacity falls with the square of the depth: 0.6 at the edge, 0.15 at 15 pixels,
    // and nothing is drawn beyond 30.
    for (int i = 0; i < 30; ++i) {
        double a = 0.6 * std::pow(1 - i / 30.0, 2);
        cairo_rectangle(cr, i + 0.5, i + 0.5, w - 2 * i - 1, h - 2 * i - 1);
        setColor(cr, withAlpha(0xFF2020FF, a));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

// Clock bar frame: a dark inset track with a cream rim. Stretched as a
// nine-slice with caps of `cap` pixels, so the corners must fit in the caps.
void barBorder(cairo_t* cr, int w, int h, const Args& a) {
    // The radius is limited by half the height of the inset path as well as by the cap: h = 40
    // with a cap of 30 gives 19.
    double r = std::min(h / 2.0 - 1, a.num("cap", 30));
    roundRectPath(cr, 1, 1, w - 2, h - 2, r);
    setVertical(cr, 0, h, 0xFFF3D6FF, 0xD9A86AFF);
    cairo_fill_preserve(cr);
    setColor(cr, 0x7D4A1FFF);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The track is about 5 pixels inside the rim, so its radius shrinks by 5 to keep the corners
    // parallel, with 2 as the least.
    roundRectPath(cr, 5, 6, w - 10, h - 12, std::max(2.0, r - 5));
    setVertical(cr, 6, h - 6, 0x3A2412FF, 0x5A3A1EFF);
    cairo_fill(cr);
}

void barFill(cairo_t* cr, int w, int h, const Args& a) {
    unsigned c = a.rgba("color", pal::green);
    // The radius stays 2 below the cap, so the rounded corner ends before the part that stretches.
    double r = std::min(h / 2.0, a.num("cap", 30) - 2);
    roundRectPath(cr, 0, 0, w, h, r);
    setVertical(cr, 0, h, lighten(c, 0.35), darken(c, 0.15));
    cairo_fill(cr);
    roundRectPath(cr, 3, 3, w - 6, h * 0.32, r * 0.5);
    setColor(cr, withAlpha(0xFFFFFFFF, 0.5));
    cairo_fill(cr);
}

// Six frames of a cartoon blast: a white flash, a swelling fireball, smoke.
void explosion(cairo_t* cr, int w, int h, const Args& a) {
    int f = a.integer("frame");
    double cx = w / 2.0, cy = h / 2.0;
    // Runs from 1/6 to 1 over frames 0 to 5. The square root below makes the blast swell fast at
    // first and then slow down, from about 0.30 to 0.48 of the width.
    double t = (f + 1) / 6.0;
    double R = w * (0.18 + 0.3 * std::sqrt(t));
    // Full strength through frame 2, then 0.75, 0.5 and 0.25.
    double fade = f < 3 ? 1.0 : 1.0 - (f - 2) / 4.0;
    // The fireball is drawn in frames 0 to 3 and the smoke from frame 2 on, so the two overlap for
    // two frames.
    if (f <= 3) {
        starPath(cr, cx, cy, R * 1.25, R * 0.75, 10, f * 0.3);
        setColor(cr, withAlpha(0xFF5A1FFF, 0.9 * fade));
        cairo_fill(cr);
        starPath(cr, cx, cy, R * 1.0, R * 0.65, 8, f * 0.5);
        setColor(cr, withAlpha(0xFFA21EFF, fade));
        cairo_fill(cr);
        glow(cr, cx, cy, R * 0.9, withAlpha(0xFFF6C8FF, fade * (f < 2 ? 1.0 : 0.7)));
    }
    if (f >= 2) {
        for (int i = 0; i < 7; ++i) {
            double ang = i * 2 * M_PI / 7 + 0.4;
            double d = R * (0.6 + 0.25 * t);
            double r = R * (0.28 + 0.1 * hash01(i, 3)) * (0.7 + t * 0.6);
            circlePath(cr, cx + std::cos(ang) * d, cy + std::sin(ang) * d, r);
            // The smoke goes from its dark to its light colour over frames 2 to 5 while its
            // opacity drops from 0.8 to about 0.27; dividing by 4.5 keeps some of it in the last
            // frame.
            setColor(cr, withAlpha(mix(0x8A7A70FF, 0xD0C8C0FF, (f - 2) / 3.0), 0.8 * (1.0 - (f - 2) / 4.5)));
            cairo_fill(cr);
        }
    }
    for (int i = 0; i < 10; ++i) {
        double ang = i * 2 * M_PI / 10 + hash01(i, 1);
        double d = R * (0.8 + t * 0.9);
        // Leaves out sparks that would be cut by the picture's edge; 4 covers the largest spark
        // radius, about 3.6. At a width of 200 the sparks show in frames 0 and 1 and have flown
        // out of range from frame 2.
        if (d > w / 2.0 - 4) continue;
        circlePath(cr, cx + std::cos(ang) * d, cy + std::sin(ang) * d, 3.5 * (1.2 - t));
        setColor(cr, withAlpha(0xFFE27AFF, 1.0 - t * 0.8));
        cairo_fill(cr);
    }
}

// Six frames of ice shattering: shards fly out, turn and fade.
void iceBreak(cairo_t* cr, int w, int h, const Args& a) {
    int f = a.integer("frame");
    double t = f / 5.0;
    double cx = w / 2.0, cy = h / 2.0;
    if (f == 0) {
        glow(cr, cx, cy, w * 0.4, 0xE6FAFFC0);
    }
    for (int i = 0; i < 9; ++i) {
        double ang = i * 2 * M_PI / 9 + hash01(i, 7);
        double d = 8 + t * (w * 0.36);
        // The squared term pulls the shards down more and more as they fly, up to 14 pixels in the
        // last frame.
        double x = cx + std::cos(ang) * d, y = cy + std::sin(ang) * d + t * t * 14;
        double s = 11 + 6 * hash01(i, 2);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Odd and even shards turn in opposite directions, up to 3 radians.
        cairo_rotate(cr, ang + t * 3 * (i % 2 ? 1 : -1));
        cairo_move_to(cr, -s * 0.5, -s * 0.3);
        cairo_line_to(cr, s * 0.6, -s * 0.5);
        cairo_line_to(cr, s * 0.3, s * 0.5);
        cairo_close_path(cr);
        cairo_restore(cr);
        setColor(cr, withAlpha(0xBDEBFFFF, 0.95 * (1 - t * 0.8)));
        cairo_fill_preserve(cr);
        setColor(cr, withAlpha(0xFFFFFFFF, 1 - t * 0.8));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // The small stars skip the first frame, which has the flash, and the last, where the shards
    // have faded to about 0.19.
    if (f >= 1 && f <= 4) {
        for (int i = 0; i < 4; ++i) {
            double ang = i * M_PI / 2 + 0.7;
            double d = 10 + t * 30;
            starPath(cr, cx + std::cos(ang) * d, cy + std::sin(ang) * d, 6, 1.5, 4);
            setColor(cr, withAlpha(0xFFFFFFFF, 1 - t * 0.6));
            cairo_fill(cr);
        }
    }
}

// Link-line flowers: a glowing bud (frame 0) that blooms and fades (1..5).
void flower(cairo_t* cr, int w, int h, const Args& a) {
    int f = a.integer("frame");
    double cx = w / 2.0, cy = h / 2.0;
    if (f == 0) {
        glow(cr, cx, cy, w / 2.0, 0x2EC8FFFF);
        starPath(cr, cx, cy, w * 0.42, w * 0.14, 4);
        setColor(cr, 0xE8FCFFFF);
        cairo_fill(cr);
        circlePath(cr, cx, cy, w * 0.16);
        setColor(cr, 0xFFFFFFFF);
        cairo_fill(cr);
        return;
    }
    double open = f / 5.0;
    // Frames 1 to 3 are opaque, then 0.65 and 0.3.
    double fade = f < 4 ? 1.0 : 1.0 - (f - 3) * 0.35;
    glow(cr, cx, cy, w / 2.0, withAlpha(0xFFC23CFF, 0.8 * fade));
    for (int i = 0; i < 5; ++i) {
        double ang = i * 2 * M_PI / 5 + open;
        // The petals move out from about 0.13 to 0.27 of the width as the flower opens.
        double d = w * 0.18 * (0.5 + open);
        cairo_save(cr);
        cairo_translate(cr, cx + std::cos(ang) * d, cy + std::sin(ang) * d);
        cairo_rotate(cr, ang);
        // Scaling after the rotation stretches the unit circle along the petal's own direction, so
        // each ellipse points away from the centre.
        cairo_scale(cr, w * 0.16 * (0.6 + open * 0.5), w * 0.1 * (0.6 + open * 0.5));
        circlePath(cr, 0, 0, 1);
        // Cairo stores path points already transformed, so the petal keeps its shape and place
        // after the restore, and the colour set next is not undone by it.
        cairo_restore(cr);
        setColor(cr, withAlpha(i % 2 ? 0xFF4FA0FF : 0xFF7EC0FF, fade));
        cairo_fill(cr);
    }
    circlePath(cr, cx, cy, w * 0.12);
    setColor(cr, withAlpha(0xFFE27AFF, fade));
    cairo_fill(cr);
}

} // namespace

// The painters are local to this source, so a new one cannot be reached by name until it is added
// here.
void registerBattlePainters(PainterRegistry& r) {
    r.add("targetBorder", targetBorder);
    r.add("tipBorder", tipBorder);
    r.add("tipStar", tipStar);
    r.add("elimStar", elimStar);
    r.add("warningEdge", warningEdge);
    r.add("barBorder", barBorder);
    r.add("barFill", barFill);
    r.add("explosion", explosion);
    r.add("iceBreak", iceBreak);
    r.add("flower", flower);
}

} // namespace baker

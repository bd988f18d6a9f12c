// Block pictures: tile backgrounds, the 19 picture kinds (normal and
// selected), ice, bonus badges and the aim mark.

#include "Canvas.h"
#include "Draw.h"
#include "Painters.h"

#include <cmath>

namespace baker {

namespace {

// The tile is a thick rounded slab: a face plus a side extruded down and to
// the right, so the face centre sits 2 left and 6 up from the cell centre,
// where the game puts the picture.
constexpr double kFaceX = 2, kFaceY = 2, kFaceW = 72, kFaceH = 84, kFaceR = 13;
// With the face starting at (2, 2), this puts the far corner of the slab at (78, 95).
constexpr double kDepthX = 4, kDepthY = 9;

// Paints the side as a stack of shifted copies of the face, then the face over them. A lift raises
// the face and adds as many layers beneath it, so the foot stays put: with lift 2 the face starts
// at y 0 and the deepest layer at 0 + 11, the same as 2 + 9 without a lift.
void slab(cairo_t* cr, double lift, unsigned face, unsigned side, unsigned rim) {
    double fy = kFaceY - lift;
    // Runs from the deepest layer to the nearest, so that nearer ones cover it; the first is
    // darker and stays visible as the bottom edge.
    for (int i = static_cast<int>(kDepthY + lift); i >= 1; --i) {
        double t = i / (kDepthY + lift);
        roundRectPath(cr, kFaceX + kDepthX * t, fy + i, kFaceW, kFaceH, kFaceR);
        setColor(cr, i == static_cast<int>(kDepthY + lift) ? darken(side, 0.3) : mix(side, darken(side, 0.2), t));
        cairo_fill(cr);
    }
    roundRectPath(cr, kFaceX, fy, kFaceW, kFaceH, kFaceR);
    setVertical(cr, fy, fy + kFaceH, lighten(face, 0.55), face);
    cairo_fill_preserve(cr);
    setColor(cr, rim);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    roundRectPath(cr, kFaceX + 3.5, fy + 3.5, kFaceW - 7, kFaceH - 7, kFaceR - 3);
    setColor(cr, withAlpha(0xFFFFFFFF, 0.65));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void tileBg(cairo_t* cr, int, int, const Args& a) {
    if (a.str("state") == "selected") {
        // Lifted, warm yellow and ringed in gold: unmistakable at a glance.
        double fy = kFaceY - 2;
        // A translucent glow one unit larger than the lifted slab all round: it spans 1 to 79
        // across and -1 to 96 down, the slab 2 to 78 and 0 to 95. It has to come first, because
        // the slab covers its middle.
        roundRectPath(cr, kFaceX - 1, fy - 1, kFaceW + 2 + kDepthX, kFaceH + 2 + kDepthY + 2, kFaceR + 2);
        setColor(cr, 0xFFB3204D);
        cairo_fill(cr);
        // This lift must match the 2 taken off fy above, or the gold ring below misses the face.
        slab(cr, 2, 0xFFE066FF, 0xE0A030FF, 0xE08A10FF);
        roundRectPath(cr, kFaceX + 0.5, fy + 0.5, kFaceW - 1, kFaceH - 1, kFaceR);
        setColor(cr, 0xFF9F1CFF);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    } else {
        slab(cr, 0, 0xFFF1D2FF, 0xD9A86AFF, 0xC8955AFF);
    }
}

void wallBg(cairo_t* cr, int, int, const Args&) {
    slab(cr, 0, 0x9097A6FF, 0x5F6676FF, 0x4A5060FF);
    // Bricks pressed into the face.
    cairo_save(cr);
    // The clip keeps the bricks off the rim and the side. A clip can only shrink, so the restore
    // at the end is what lifts it.
    roundRectPath(cr, kFaceX + 2, kFaceY + 2, kFaceW - 4, kFaceH - 4, kFaceR - 2);
    cairo_clip(cr);
    setColor(cr, withAlpha(0x3C4150FF, 0.55));
    cairo_set_line_width(cr, 2.2);
    // Five rows of 17 start at y 6, and the clip cuts what falls past the face. Upright joints are
    // 36 apart and start at 30 or 12 in turn, a shift of 18 or half a brick.
    for (int row = 0; row < 5; ++row) {
        double y = kFaceY + 4 + row * 17;
        cairo_move_to(cr, 0, y + 17);
        cairo_line_to(cr, 80, y + 17);
        double shift = (row % 2) ? 12 : 30;
        for (double x = shift; x < 80; x += 36) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y + 17);
        }
    }
    cairo_stroke(cr);
    setColor(cr, withAlpha(0xFFFFFFFF, 0.18));
    for (int row = 0; row < 5; ++row) {
        cairo_rectangle(cr, 0, kFaceY + 6 + row * 17, 80, 3);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

// Colour picture of the kind; the selected look is larger, brighter, lifted
// and ringed in white, so it reads as picked even where colour does not.
void blockIcon(cairo_t* cr, int w, int h, const Args& a) {
    // The code point is read as hex digits, such as 1F525; stoul throws when the text does not
    // start with a number.
    char32_t cp = static_cast<char32_t>(std::stoul(a.str("cp", "2753"), nullptr, 16));
    bool selected = a.has("selected");
    double size = selected ? 64 : 58;
    double cx = w / 2.0, cy = h / 2.0 - (selected ? 2 : 0);
    if (selected) {
        // This canvas serves as a stencil: its alpha is stamped in white 16 times around a circle
        // of 3.2 units, one step every 22.5 degrees. The picture then covers the middle and leaves
        // a white ring.
        Canvas halo(w, h);
        emojiAt(halo.cr(), cp, cx, cy, size);
        for (int k = 0; k < 16; ++k) {
            double ang = k * M_PI / 8;
            setColor(cr, 0xFFFFFFFF);
            cairo_mask_surface(cr, halo.surface(), 3.2 * std::cos(ang), 3.2 * std::sin(ang));
        }
        emojiAt(cr, cp, cx, cy, size);
        // Brighten: a soft screen-like wash over the picture only.
        cairo_save(cr);
        // ATOP keeps the alpha of the canvas, so clear pixels stay clear; with the default
        // operator the wash would fill the whole cell.
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        setColor(cr, withAlpha(0xFFFFFFFF, 0.16));
        cairo_paint(cr);
        cairo_restore(cr);
    } else {
        // A faint contact shadow grounds the picture on the tile face.
        cairo_save(cr);
        // The scale turns a unit circle into a flat ellipse, about 21 by 4.6 in half axes at size
        // 58. The path outlives the restore, because cairo keeps it outside the saved state.
        cairo_translate(cr, cx, cy + size * 0.45);
        cairo_scale(cr, size * 0.36, size * 0.08);
        circlePath(cr, 0, 0, 1);
        cairo_restore(cr);
        setColor(cr, withAlpha(0x8A5A2BFF, 0.22));
        cairo_fill(cr);
        emojiAt(cr, cp, cx, cy, size);
    }
}

void iceOverlay(cairo_t* cr, int, int, const Args&) {
    double fx = kFaceX, fy = kFaceY;
    roundRectPath(cr, fx - 1, fy - 1, kFaceW + 2 + kDepthX, kFaceH + 2 + kDepthY, kFaceR + 1);
    setVertical(cr, fy, fy + kFaceH + kDepthY, 0xD8F6FF9A, 0x7CCBF0B0);
    cairo_fill(cr);
    roundRectPath(cr, fx + 1, fy + 1, kFaceW - 2, kFaceH - 2, kFaceR);
    setColor(cr, withAlpha(0xFFFFFFFF, 0.9));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Frost streaks and a crack or two.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, withAlpha(0xFFFFFFFF, 0.75));
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, 12, 30);
    cairo_line_to(cr, 30, 12);
    cairo_move_to(cr, 12, 44);
    cairo_line_to(cr, 22, 34);
    cairo_stroke(cr);
    setColor(cr, withAlpha(0xFFFFFFFF, 0.5));
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 52, 80);
    cairo_line_to(cr, 66, 66);
    cairo_stroke(cr);
    setColor(cr, withAlpha(0x3E8FC6FF, 0.7));
    cairo_set_line_width(cr, 1.4);
    cairo_move_to(cr, 72, 20);
    cairo_line_to(cr, 60, 32);
    cairo_line_to(cr, 64, 40);
    cairo_line_to(cr, 54, 50);
    cairo_move_to(cr, 60, 32);
    cairo_line_to(cr, 50, 30);
    cairo_move_to(cr, 6, 70);
    cairo_line_to(cr, 18, 64);
    cairo_line_to(cr, 22, 74);
    cairo_stroke(cr);
    for (auto [x, y] : {std::pair{20.0, 78.0}, {62.0, 12.0}, {36.0, 22.0}}) {
        starPath(cr, x, y, 4, 1.2, 4);
        setColor(cr, 0xFFFFFFFF);
        cairo_fill(cr);
    }
}

void badge(cairo_t* cr, int w, int h, const Args& a) {
    std::string type = a.str("type");
    double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 2;
    if (type == "none") {
        return; // the "no bonus" badge shows nothing
    }
    // This chain and the one below both end in a catch-all: a type that none of the tests names
    // gets the last colour and ×4.
    unsigned disc = type == "bomb" ? 0xFF8A3DFF : type == "bigBomb" ? 0xE8403AFF : type == "hotMode" ? 0xFF5A1FFF
                  : type == "timeDelay" ? 0x2FA8F0FF : type == "multi2" ? 0x46C24AFF : 0xA25EEAFF;
    circlePath(cr, cx, cy + 1.5, r);
    setColor(cr, darken(disc, 0.45));
    cairo_fill(cr);
    circlePath(cr, cx, cy, r);
    setVertical(cr, cy - r, cy + r, lighten(disc, 0.35), disc);
    cairo_fill_preserve(cr);
    setColor(cr, 0xFFFFFFFF);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    if (type == "bomb") {
        bombIcon(cr, cx - 1, cy + 2, r * 0.55);
    } else if (type == "bigBomb") {
        // A burst behind a bigger bomb tells it from the plain one.
        starPath(cr, cx, cy + 1, r * 0.95, r * 0.55, 8);
        setColor(cr, 0xFFD23CFF);
        cairo_fill(cr);
        bombIcon(cr, cx - 1, cy + 3, r * 0.5, 0x2A2A36FF);
    } else if (type == "hotMode") {
        emojiAt(cr, 0x1F525, cx, cy, r * 1.4);
    } else if (type == "timeDelay") {
        clockFace(cr, cx, cy, r * 0.62);
    } else {
        TextStyle st{0xFFFFFFFF, 0xFFF0B0FF, darken(disc, 0.55), 2, 0, 0};
        styledText(cr, Glyphs::Face::Latin, static_cast<int>(r * 0.95), type == "multi2" ? "×2" : "×4", cx, cy, st);
    }
}

void bombAim(cairo_t* cr, int w, int h, const Args&) {
    // Centre of the face, not of the cell: an 80 by 100 cell gives (38, 44), which is 2 + 72 / 2
    // and 2 + 84 / 2.
    double cx = w / 2.0 - 2, cy = h / 2.0 - 6;
    roundRectPath(cr, kFaceX, kFaceY, kFaceW, kFaceH, kFaceR);
    setColor(cr, withAlpha(0xFF3B30FF, 0.22));
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The wide dark pass goes down first and the narrower red one over it, leaving a dark edge of
    // 1.25 units on both sides of the lines.
    for (int pass = 0; pass < 2; ++pass) {
        setColor(cr, pass == 0 ? withAlpha(0x6A0000FF, 0.5) : 0xFF3B30FF);
        cairo_set_line_width(cr, pass == 0 ? 6 : 3.5);
        circlePath(cr, cx, cy, 24);
        cairo_stroke(cr);
        circlePath(cr, cx, cy, 10);
        cairo_stroke(cr);
        for (int k = 0; k < 4; ++k) {
            double ang = k * M_PI / 2;
            cairo_move_to(cr, cx + 16 * std::cos(ang), cy + 16 * std::sin(ang));
            cairo_line_to(cr, cx + 33 * std::cos(ang), cy + 33 * std::sin(ang));
        }
        cairo_stroke(cr);
    }
}

void blank(cairo_t*, int, int, const Args&) {}

} // namespace

// The painters have internal linkage, so other source files reach them through these keys. A
// function can be renamed freely, but a changed key no longer matches the name a caller asks for.
void registerBlockPainters(PainterRegistry& r) {
    r.add("blank", blank);
    r.add("tileBg", tileBg);
    r.add("wallBg", wallBg);
    r.add("blockIcon", blockIcon);
    r.add("iceOverlay", iceOverlay);
    r.add("badge", badge);
    r.add("bombAim", bombAim);
}

} // namespace baker

// Buttons, captions, titles and word art.

#include "Draw.h"
#include "Painters.h"

#include <cmath>

namespace baker {

namespace {

void candy(cairo_t* cr, int w, int h, const Args& a) {
    unsigned c = a.rgba("color", pal::blue);
    // candyButton splits this height into a face and a side 10 deep, so h has to stay well above
    // 16. Left unset, the corner radius follows the height: h 100 gives 94 * 0.36, about 34.
    candyButton(cr, 3, 3, w - 6, h - 6, a.num("r", (h - 6) * 0.36), c, 10);
}

void roundButton(cairo_t* cr, int w, int h, const Args& a) {
    unsigned c = a.rgba("color", pal::red);
    // Ten units of height are set aside for the side disc below the face. In 100 by 110 the radius
    // is 46, the face centre lies at y 50 and the side ends at 106.
    double r = std::min(w, h - 10) / 2.0 - 4;
    double cx = w / 2.0, cy = r + 4;
    circlePath(cr, cx, cy + 10, r);
    setColor(cr, darken(c, 0.4));
    cairo_fill(cr);
    circlePath(cr, cx, cy, r);
    setVertical(cr, cy - r, cy + r, lighten(c, 0.3), darken(c, 0.05));
    cairo_fill_preserve(cr);
    setColor(cr, darken(c, 0.45));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_save(cr);
    // The ellipse is built in scaled space but filled after the restore, so the gradient below is
    // in plain units. It runs from cy - 0.85 r to cy - 0.05 r, exactly the top and bottom of the
    // ellipse.
    cairo_translate(cr, cx, cy - r * 0.45);
    cairo_scale(cr, r * 0.7, r * 0.4);
    circlePath(cr, 0, 0, 1);
    cairo_restore(cr);
    setVertical(cr, cy - r * 0.85, cy - r * 0.05, withAlpha(0xFFFFFFFF, 0.55), withAlpha(0xFFFFFFFF, 0.05));
    cairo_fill(cr);
}

void qaButton(cairo_t* cr, int w, int h, const Args&) {
    double r = w / 2.0 - 3;
    circlePath(cr, w / 2.0, h / 2.0 + 2, r);
    setColor(cr, 0x1E5FA8FF);
    cairo_fill(cr);
    circlePath(cr, w / 2.0, h / 2.0, r);
    setVertical(cr, 0, h, 0x8AD0FFFF, 0x2E8FE8FF);
    cairo_fill_preserve(cr);
    setColor(cr, 0xFFFFFFFF);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    TextStyle st{0xFFFFFFFF, 0xE0F2FFFF, 0x1E5FA8FF, 2, 0, 0};
    styledText(cr, Glyphs::Face::Latin, 34, "?", w / 2.0, h / 2.0, st);
}

void closeButton(cairo_t* cr, int w, int h, const Args&) {
    double r = w / 2.0 - 4;
    circlePath(cr, w / 2.0, h / 2.0 + 3, r);
    setColor(cr, 0x8E1B1BFF);
    cairo_fill(cr);
    circlePath(cr, w / 2.0, h / 2.0, r);
    setVertical(cr, 0, h, 0xFF8A7AFF, 0xE0302EFF);
    cairo_fill_preserve(cr);
    setColor(cr, 0xFFFFFFFF);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    crossMark(cr, w / 2.0, h / 2.0, r * 1.1);
}

// A soft diagonal streak of light swept across buttons.
void spark(cairo_t* cr, int w, int h, const Args&) {
    // Clear at both ends and brightest in the middle, so the two far corners of the slanted shape
    // fade out without an edge.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_move_to(cr, w * 0.35, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w * 0.65, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void sideButton(cairo_t* cr, int w, int h, const Args& a) {
    unsigned c = a.rgba("color", pal::blue);
    char32_t cp = static_cast<char32_t>(std::stoul(a.str("cp", "2B50"), nullptr, 16));
    // The disc is placed from the top by the width and the label from the bottom by the height, so
    // h decides how far apart they sit.
    double r = w / 2.0 - 8;
    double cx = w / 2.0, cy = r + 6;
    circlePath(cr, cx, cy + 7, r);
    setColor(cr, darken(c, 0.4));
    cairo_fill(cr);
    circlePath(cr, cx, cy, r);
    setVertical(cr, cy - r, cy + r, lighten(c, 0.35), c);
    cairo_fill_preserve(cr);
    setColor(cr, 0xFFFFFFFF);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    emojiAt(cr, cp, cx, cy, r * 1.15);
    TextStyle st{0xFFFFFFFF, 0xFFF3C8FF, darken(c, 0.55), 3, 0x00000060, 2};
    std::string text = a.str("text");
    styledText(cr, faceFor(a, text), 28, text, cx, h - 18, st, w - 4);
}

void caption(cairo_t* cr, int w, int h, const Args& a) {
    std::string text = a.str("text");
    TextStyle st{0xFFFFFFFF, 0xFFF1C8FF, 0x6A3A12FF, 4, 0x00000055, 3};
    // Only the letter colours change. Size and outline stay, so both looks place the text alike.
    if (a.has("down")) {
        st.top = 0xE8E0D0FF;
        st.bottom = 0xC8BCA8FF;
    }
    styledText(cr, faceFor(a, text), a.integer("size", 40), text, w / 2.0, h / 2.0 - 1, st, w - 6);
}

// Title pictures: warm gold words with a deep brown outline; "plain" ones are
// labels that sit on cream panels, so they are brown ink with a light edge.
void title(cairo_t* cr, int w, int h, const Args& a) {
    std::string text = a.str("text");
    TextStyle st{0xFFFBD8FF, 0xFFB92EFF, 0x7A3A08FF, 4, 0x00000060, 3};
    if (a.has("plain")) {
        // Replaces the whole style, so the shadow goes too. The thinner outline also leaves the
        // letters 4 more units of width before styledText starts to shrink them.
        st = TextStyle{0x8A5426FF, 0x6E3E16FF, 0xFFFBEEFF, 2, 0, 0};
    }
    styledText(cr, faceFor(a, text), a.integer("size", 52), text, w / 2.0, h / 2.0, st, w - 8);
}

void wordArt(cairo_t* cr, int w, int h, const Args& a) {
    std::string text = a.str("text");
    std::string style = a.str("style");
    TextStyle st{0xFFFFFFFF, 0xBFE6FFFF, 0x143C78FF, 7, 0x00000070, 5};
    // At most one of these tests matches; a missing or unknown style keeps the blue set above.
    if (style == "green") st = {0xF4FFC8FF, 0x4CC42EFF, 0x145010FF, 7, 0x00000070, 5};
    if (style == "pink") st = {0xFFF0F8FF, 0xFF4F9AFF, 0x5A0C34FF, 7, 0x00000070, 5};
    if (style == "gold") st = {0xFFFBD0FF, 0xFFA51EFF, 0x6E3006FF, 7, 0x00000070, 5};
    if (style == "red") st = {0xFFE4D8FF, 0xF0403AFF, 0x560C0CFF, 7, 0x00000070, 5};
    if (style == "purple") st = {0xF8F0FFFF, 0xA060F0FF, 0x34106AFF, 6, 0x00000070, 4};
    // The size is an upper limit. With an outline of 7 on both sides the words get w - 24, so 276
    // of a width of 300, and they shrink until they fit or reach size 8.
    styledText(cr, faceFor(a, text), a.integer("size", 80), text, w / 2.0, h / 2.0 - 2, st, w - 10);
}

void hardName(cairo_t* cr, int w, int h, const Args& a) {
    unsigned c = a.rgba("color", pal::green);
    // A radius of half the height makes a pill. This dark one ends at h - 2 and the face at h - 7,
    // which leaves 5 units showing as the side.
    roundRectPath(cr, 3, 6, w - 6, h - 8, (h - 8) / 2.0);
    setColor(cr, darken(c, 0.4));
    cairo_fill(cr);
    roundRectPath(cr, 3, 3, w - 6, h - 10, (h - 10) / 2.0);
    setVertical(cr, 3, h - 7, lighten(c, 0.3), c);
    cairo_fill(cr);
    TextStyle st{0xFFFFFFFF, 0xFFF6D8FF, darken(c, 0.55), 3, 0x00000050, 2};
    const std::string text = a.str("text");
    styledText(cr, faceFor(a, text), 38, text, w / 2.0, h / 2.0 - 2, st, w - 20);
}

void switcher(cairo_t* cr, int w, int h, const Args& a) {
    bool on = a.has("on");
    double r = (h - 6) / 2.0;
    roundRectPath(cr, 2, 4, w - 4, h - 6, r);
    setColor(cr, withAlpha(0x000000FF, 0.25));
    cairo_fill(cr);
    roundRectPath(cr, 2, 2, w - 4, h - 6, r);
    setVertical(cr, 0, h, on ? 0x8BE070FF : 0xC9C4BCFF, on ? 0x46B23AFF : 0x9C968EFF);
    cairo_fill_preserve(cr);
    setColor(cr, on ? 0x2E7A22FF : 0x77716AFF);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Both outline literals fit an int, so without the suffix the choice between them would be an
    // int, which brace initialisation rejects as narrowing to unsigned.
    TextStyle st{0xFFFFFFFF, 0xFFFFFFFF, on ? 0x2E7A22FFu : 0x77716AFFu, 2, 0, 0};
    // Both default words lie above U+2E80, so faceFor picks the Cjk face for them.
    const std::string text = a.str("text", on ? "开" : "关");
    // The word sits in the half the knob leaves free.
    styledText(cr, faceFor(a, text), 24, text, on ? w * 0.32 : w * 0.68, h / 2.0 - 1, st, w * 0.5);
    // The knob stops short of the end of the track: for 100 by 46, r is 20, the knob centre lies
    // at 76 or 24 and its radius is 17, leaving 5 units beside it and 3 above.
    double kx = on ? w - r - 4 : r + 4;
    circlePath(cr, kx, 2 + r + 2, r - 3);
    setColor(cr, withAlpha(0x000000FF, 0.25));
    cairo_fill(cr);
    circlePath(cr, kx, 2 + r, r - 3);
    setVertical(cr, 0, h, 0xFFFFFFFF, 0xE6E2DCFF);
    cairo_fill(cr);
}

void pauseButton(cairo_t* cr, int w, int h, const Args&) {
    double r = w / 2.0 - 5;
    circlePath(cr, w / 2.0, h / 2.0 + 4, r);
    setColor(cr, 0x9A5410FF);
    cairo_fill(cr);
    circlePath(cr, w / 2.0, h / 2.0, r);
    setVertical(cr, 0, h, 0xFFE07AFF, 0xFFA21EFF);
    cairo_fill_preserve(cr);
    setColor(cr, 0xFFFFFFFF);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Two bars, 9 units either side of the centre, in sizes that do not follow the canvas. The
    // brown one reaches 2 units lower than the white one over it, which gives the bar its
    // thickness.
    for (double x : {w / 2.0 - 9, w / 2.0 + 9}) {
        roundRectPath(cr, x - 5, h / 2.0 - 13, 10, 26, 4);
        setColor(cr, 0x8A4A0AFF);
        cairo_fill(cr);
        roundRectPath(cr, x - 4.5, h / 2.0 - 14, 9, 25, 4);
        setColor(cr, 0xFFFFFFFF);
        cairo_fill(cr);
    }
}

} // namespace

// A painter without a line here cannot be reached, since the anonymous namespace hides it from
// other source files.
void registerButtonPainters(PainterRegistry& r) {
    r.add("candy", candy);
    r.add("roundButton", roundButton);
    r.add("qaButton", qaButton);
    r.add("closeButton", closeButton);
    r.add("spark", spark);
    r.add("sideButton", sideButton);
    r.add("caption", caption);
    r.add("title", title);
    r.add("wordArt", wordArt);
    r.add("hardName", hardName);
    r.add("switcher", switcher);
    r.add("pauseButton", pauseButton);
}

} // namespace baker

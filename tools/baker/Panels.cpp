// Panels, plates, rows, bars and small badges of the menus.

#include "Draw.h"
#include "Painters.h"

#include <cmath>

namespace baker {

namespace {

// A framed cream board; "ribbon" adds a title band across the top. "rim" sets
// the frame's width and "foot" the shadow's room below the board, for boards
// whose screens write close to their edges.
void panel(cairo_t* cr, int w, int h, const Args& a) {
    // One radius serves the shadow, the board and, on boards with a set rim, the place of the
    // corner studs further down.
    double r = a.num("r", 32);
    const double foot = a.num("foot", 12);
    softShadow(cr, 6, 6, w - 12, h - foot - 2, r, 8, 0.35);
    creamPanel(cr, 4, 2, w - 8, h - foot, r, pal::cream, pal::brownLight, a.num("rim", -1));
    if (a.has("ribbon")) {
        // The band takes 62% of the width and is centred: a board 500 wide gets a band of 310
        // starting at x 95. Its height and top stay fixed whatever the board's size.
        double bw = w * 0.62, bh = 64, bx = (w - bw) / 2, by = 10;
        roundRectPath(cr, bx, by, bw, bh, 24);
        setVertical(cr, by, by + bh, 0xFFB44BFF, 0xF07F22FF);
        // The preserve form keeps the path after filling, so the stroke below outlines the same
        // shape. A plain fill would leave nothing to stroke.
        cairo_fill_preserve(cr);
        setColor(cr, 0xA4510EFF);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        roundRectPath(cr, bx + 10, by + 5, bw - 20, bh * 0.4, 12);
        setColor(cr, withAlpha(0xFFFFFFFF, 0.3));
        cairo_fill(cr);
    }
    // Corner studs give the board a crafted look; on a narrow frame they sit in
    // the frame, clear of what the screen writes on the board.
    const double rim = a.num("rim", -1);
    // A negative rim means that none was given, and the studs then take fixed insets. With a rim
    // they follow the corner radius: r 32 puts them 4 + 9.6 = 13.6 from the sides instead of 26.
    const double sx = rim >= 0 ? 4 + r * 0.3 : 26.0, sy = rim >= 0 ? 2 + r * 0.3 : 24.0;
    const double sb = rim >= 0 ? h - foot - r * 0.3 : h - 34.0;
    // The first element spells out std::pair so that the list's type can be deduced; the other
    // three may then be bare braces. The right-hand studs mirror the left ones through w - sx.
    for (auto [x, y] : {std::pair{sx, sy}, {w - sx, sy}, {sx, sb}, {w - sx, sb}}) {
        circlePath(cr, x, y, 5);
        setVertical(cr, y - 5, y + 5, 0xFFE9B0FF, 0xC08A4EFF);
        cairo_fill(cr);
    }
}

// The inner frame drawn over a panel's content: a brown rim, transparent inside.
void panelBorder(cairo_t* cr, int w, int h, const Args&) {
    // Under the even-odd rule the area inside both rectangles counts twice and stays unfilled,
    // which leaves the hole for the panel's content. The inner rectangle sits 20 pixels inside the
    // outer one on all four sides, so that is the rim's width.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundRectPath(cr, 4, 2, w - 8, h - 12, 40);
    roundRectPath(cr, 24, 22, w - 48, h - 52, 24);
    setVertical(cr, 0, h, 0xD8A766FF, 0xA8733AFF);
    cairo_fill(cr);
    // Back to cairo's default rule, so that later fills on this context don't get holes where
    // shapes overlap.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The fill above used up both paths, so the inner edge is built again for its dark outline.
    roundRectPath(cr, 24, 22, w - 48, h - 52, 24);
    setColor(cr, 0x7D4A1FFF);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundRectPath(cr, 8, 6, w - 16, h - 20, 36);
    setColor(cr, withAlpha(0xFFFFFFFF, 0.4));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A flat rounded plate: colour, corner radius, opacity and an optional rim.
void plate(cairo_t* cr, int w, int h, const Args& a) {
    unsigned c = a.rgba("color", 0x7D4A1FFF);
    double alpha = a.num("alpha", 1);
    double r = a.num("r", 16);
    roundRectPath(cr, 1, 1, w - 2, h - 2, r);
    setVertical(cr, 0, h, withAlpha(lighten(c, 0.12), alpha), withAlpha(darken(c, 0.08), alpha));
    cairo_fill_preserve(cr);
    // Without its own colour the rim is derived from the plate's, so changing "color" alone keeps
    // the two matched.
    unsigned rim = a.rgba("rim", darken(c, 0.35));
    // The rim is slightly more solid than the face: alpha 0.5 gives 0.6, while alpha 1 is held at
    // 1.
    setColor(cr, withAlpha(rim, std::min(1.0, alpha + 0.1)));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The highlight's radius is capped at half its own height, or its corners would overlap on a
    // low plate. With h 40 it is 15.2 high, so the radius is 7.6 rather than the default 16.
    roundRectPath(cr, 4, 3, w - 8, h * 0.38, std::min(r, h * 0.19));
    setColor(cr, withAlpha(0xFFFFFFFF, 0.16));
    cairo_fill(cr);
}

// The result page's harvest plate: a coin before the coins won (drawn from
// x = 90) and a clock before the battle time (from x = 390).
void harvestPlate(cairo_t* cr, int w, int h, const Args& a) {
    // All arguments go on to plate(), so colour, radius, opacity and rim work here too.
    plate(cr, w, h, a);
    const double r = h * 0.3;
    // The centre lies one radius plus 10 left of the text, which leaves a gap of 10. With h 60 the
    // radius is 18, the centre x 62 and the coin's right edge 80.
    coin(cr, 90 - r - 10, h / 2.0 + 3, r);
    clockFace(cr, 390 - r - 10, h / 2.0 + 3, r);
}

// Draws the same shape twice, the first copy 3 pixels lower and darker, so that just a thin lip
// shows under the face. The presence of "done" switches to the golden colours; its value is not
// read.
void rowPlate(cairo_t* cr, int w, int h, const Args& a) {
    bool done = a.has("done");
    unsigned face = done ? 0xFFF3C2FF : 0xFFFBF0FF;
    unsigned rim = done ? 0xF0A93AFF : 0xD9B98AFF;
    roundRectPath(cr, 2, 4, w - 4, h - 6, 22);
    setColor(cr, withAlpha(darken(rim, 0.35), 0.5));
    cairo_fill(cr);
    roundRectPath(cr, 2, 1, w - 4, h - 6, 22);
    setVertical(cr, 0, h, lighten(face, 0.3), face);
    cairo_fill_preserve(cr);
    setColor(cr, rim);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Narrow rows get no star, since it would take up too much of their width.
    if (done && w > 200) {
        glossyStar(cr, w - 40, 30, 16);
    }
}

// Draws one of two separate pictures: "back" gives the empty trough and returns early, and other
// kinds give the filling. "completed" makes the filling golden, and any other value makes it
// green.
void progress(cairo_t* cr, int w, int h, const Args& a) {
    std::string kind = a.str("kind");
    double r = h / 2.0;
    if (kind == "back") {
        roundRectPath(cr, 1, 1, w - 2, h - 2, r);
        setColor(cr, 0x5A3A1EFF);
        cairo_fill_preserve(cr);
        setColor(cr, 0x3A240FFF);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // A dark strip along the top makes the trough look sunken, whereas the filling gets a
        // white one and looks raised.
        roundRectPath(cr, 3, 3, w - 6, h * 0.35, r);
        setColor(cr, withAlpha(0x000000FF, 0.25));
        cairo_fill(cr);
        return;
    }
    unsigned c = kind == "completed" ? 0xFFC93CFF : 0x5CC84AFF;
    roundRectPath(cr, 2, 2, w - 4, h - 4, r - 1);
    setVertical(cr, 2, h - 2, lighten(c, 0.35), darken(c, 0.12));
    cairo_fill(cr);
    roundRectPath(cr, 6, 4, w - 12, h * 0.3, r);
    setColor(cr, withAlpha(0xFFFFFFFF, 0.45));
    cairo_fill(cr);
}

// The upper half is a brown line that fades out at both ends, and the lower half a white highlight
// inset by a tenth of the width. With w 400 the fades are 60 pixels long each.
void divider(cairo_t* cr, int w, int h, const Args&) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.75, 0.54, 0.3, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.15, 0.75, 0.54, 0.3, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.85, 0.75, 0.54, 0.3, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.75, 0.54, 0.3, 0);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, w, h / 2.0);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    setColor(cr, withAlpha(0xFFFFFFFF, 0.7));
    cairo_rectangle(cr, w * 0.1, h / 2.0, w * 0.8, h / 2.0);
    cairo_fill(cr);
}

// Top-bar background, stretched as a nine-slice: dark glassy pill.
void barBg(cairo_t* cr, int w, int h, const Args& a) {
    bool active = a.has("active");
    // A radius of half the shape's height gives fully round ends. When stretching, the slices must
    // keep these ends whole or the pill loses its form.
    roundRectPath(cr, 1, 3, w - 2, h - 4, (h - 4) / 2.0);
    setColor(cr, withAlpha(0x20140AFF, 0.4));
    cairo_fill(cr);
    roundRectPath(cr, 1, 1, w - 2, h - 5, (h - 5) / 2.0);
    // The last byte is the opacity: F0 is about 94% for the active bar and E0 about 88% for the
    // idle one, so the scene shows through a little.
    setVertical(cr, 0, h, active ? 0x8A5A30F0 : 0x6B4322E0, active ? 0x5E3A1AF0 : 0x4A2C12E0);
    cairo_fill_preserve(cr);
    setColor(cr, active ? 0xFFD98AFF : 0xE8C08AFF);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    roundRectPath(cr, 8, 4, w - 16, h * 0.32, h * 0.16);
    setColor(cr, withAlpha(0xFFFFFFFF, 0.15));
    cairo_fill(cr);
}

void speechBox(cairo_t* cr, int w, int h, const Args&) {
    // The shadow has the same size as the box but lies 3 pixels lower, so it shows along the
    // bottom edge.
    roundRectPath(cr, 3, 5, w - 6, h - 7, 40);
    setColor(cr, withAlpha(0x7D4A1FFF, 0.35));
    cairo_fill(cr);
    roundRectPath(cr, 3, 2, w - 6, h - 7, 40);
    setVertical(cr, 0, h, 0xFFFFFFFF, 0xFFF4DAFF);
    cairo_fill_preserve(cr);
    setColor(cr, 0xC08A4EFF);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void targetTip(cairo_t* cr, int w, int h, const Args& a) {
    roundRectPath(cr, 2, 2, w - 4, h - 4, h / 2.0 - 2);
    setVertical(cr, 0, h, 0xFFF3C2FF, 0xFFE08AFF);
    cairo_fill_preserve(cr);
    setColor(cr, 0xE09A2AFF);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    emojiAt(cr, 0x1F3AF, h / 2.0 + 4, h / 2.0, h * 0.7);
    TextStyle st{0x8A4E1AFF, 0x7D4A1FFF, 0xFFFFFFFF, 2, 0, 0};
    const std::string text = a.str("text", "完成目标即可过关");
    // The text's centre moves right by h / 2 - 4 to make up for the emoji at the left end. With w
    // 400 and h 50 it lands at 221 instead of 200, and the width passed last is 334.
    styledText(cr, faceFor(a, text), 26, text, w / 2.0 + h / 2.0 - 4, h / 2.0, st, w - h - 16);
}

// Draws a mound from two ellipses, the dark one lower so that it shows as an edge of soil, and
// then scatters straw on top. With h 100 the green ends at y 86 and the soil at about 97.
void digBase(cairo_t* cr, int w, int h, const Args&) {
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h * 0.55);
    cairo_scale(cr, w / 2.0 - 6, h * 0.38);
    circlePath(cr, 0, 0.1, 1);
    // Points are transformed as they join the path, so the ellipse keeps its shape after the
    // restore, and the gradient below is set in plain picture coordinates.
    cairo_restore(cr);
    setColor(cr, 0x6B4322FF);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h * 0.5);
    cairo_scale(cr, w / 2.0 - 6, h * 0.36);
    circlePath(cr, 0, 0, 1);
    cairo_restore(cr);
    setVertical(cr, 0, h, 0x9BDA6AFF, 0x4E9E3AFF);
    cairo_fill(cr);
    // A nest of straw.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 26; ++i) {
        // 26 steps of 0.24 make 6.24 radians, just under a full turn, so the straws ring the nest
        // without the last one landing on the first.
        double a0 = i * 0.24;
        double x = w / 2.0 + std::cos(a0) * (w * 0.3);
        double y = h * 0.45 + std::sin(a0) * (h * 0.14);
        // The two remainders tilt neighbouring straws differently, and the pattern repeats after
        // six. The straws gather in one path that is stroked once after the loop.
        cairo_move_to(cr, x - 18, y + ((i % 3) - 1) * 3);
        cairo_line_to(cr, x + 18, y - ((i % 2) ? 4 : -4));
    }
    setColor(cr, 0xE8B85AFF);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void checkBox(cairo_t* cr, int w, int h, const Args&) {
    roundRectPath(cr, 3, 3, w - 6, h - 6, 9);
    setVertical(cr, 0, h, 0xFFFFFFFF, 0xF3E2C0FF);
    cairo_fill_preserve(cr);
    setColor(cr, 0xA8733AFF);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void tileButton(cairo_t* cr, int w, int h, const Args& a) {
    std::string st = a.str("state");
    unsigned face = st == "active" ? 0xFFE47AFF : st == "disable" ? 0xD6D2CCFF : 0xFFF7E4FF;
    unsigned rim = st == "active" ? 0xF29A1AFF : st == "disable" ? 0x9C968EFF : 0xC08A4EFF;
    // The darker base reaches down to h - 2 while the face ends at h - 9, which leaves a 7 pixel
    // edge that makes the button look thick.
    roundRectPath(cr, 3, 8, w - 6, h - 10, 22);
    setColor(cr, darken(rim, 0.3));
    cairo_fill(cr);
    roundRectPath(cr, 3, 3, w - 6, h - 12, 22);
    setVertical(cr, 3, h - 9, lighten(face, 0.5), face);
    cairo_fill_preserve(cr);
    setColor(cr, rim);
    cairo_set_line_width(cr, st == "active" ? 5 : 3);
    cairo_stroke(cr);
    roundRectPath(cr, 10, 8, w - 20, (h - 12) * 0.3, 14);
    setColor(cr, withAlpha(0xFFFFFFFF, 0.4));
    cairo_fill(cr);
}

void countBadge(cairo_t* cr, int w, int h, const Args&) {
    // The radius comes from the width alone, so h must be at least w or the circle is cut off at
    // top and bottom. The same holds for stamp() and newDot().
    circlePath(cr, w / 2.0, h / 2.0 + 1, w / 2.0 - 2);
    setColor(cr, 0x8E1B1BFF);
    cairo_fill(cr);
    circlePath(cr, w / 2.0, h / 2.0, w / 2.0 - 2);
    setVertical(cr, 0, h, 0xFF8A7AFF, 0xE8302EFF);
    cairo_fill_preserve(cr);
    setColor(cr, 0xFFFFFFFF);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void stamp(cairo_t* cr, int w, int h, const Args&) {
    circlePath(cr, w / 2.0, h / 2.0, w / 2.0 - 3);
    setColor(cr, withAlpha(0x2FA84AFF, 0.9));
    cairo_fill_preserve(cr);
    setColor(cr, 0xFFFFFFFF);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    checkMark(cr, w / 2.0, h / 2.0, w * 0.7, 0xFFFFFFFF);
}

void newBadge(cairo_t* cr, int w, int h, const Args& a) {
    roundRectPath(cr, 1, 1, w - 2, h - 2, h / 2.0 - 1);
    setVertical(cr, 0, h, 0xFF7A6AFF, 0xE8302EFF);
    cairo_fill_preserve(cr);
    setColor(cr, 0xFFFFFFFF);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    TextStyle st{0xFFFFFFFF, 0xFFFFFFFF, 0x8E1B1BFF, 1, 0, 0};
    const std::string text = a.str("text", "新");
    // The face is picked from the text itself, so a translated "text" argument can use other
    // letters than the default.
    styledText(cr, faceFor(a, text), 18, text, w / 2.0, h / 2.0, st, w - 6);
}

void newDot(cairo_t* cr, int w, int h, const Args&) {
    circlePath(cr, w / 2.0, h / 2.0, w / 2.0 - 3);
    setVertical(cr, 0, h, 0xFF7A6AFF, 0xE8302EFF);
    cairo_fill_preserve(cr);
    setColor(cr, 0xFFFFFFFF);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    TextStyle st{0xFFFFFFFF, 0xFFFFFFFF, 0x8E1B1BFF, 1, 0, 0};
    // The mark is fixed and Latin, so this painter needs neither arguments nor faceFor().
    styledText(cr, Glyphs::Face::Latin, 24, "!", w / 2.0, h / 2.0, st);
}

} // namespace

// These names are the keys that PainterRegistry::find() looks up. All families share one map and
// add() overwrites, so a name used twice would silently replace the earlier painter.
void registerPanelPainters(PainterRegistry& r) {
    r.add("panel", panel);
    r.add("panelBorder", panelBorder);
    r.add("plate", plate);
    r.add("harvestPlate", harvestPlate);
    r.add("rowPlate", rowPlate);
    r.add("progress", progress);
    r.add("divider", divider);
    r.add("barBg", barBg);
    r.add("speechBox", speechBox);
    r.add("targetTip", targetTip);
    r.add("digBase", digBase);
    r.add("checkBox", checkBox);
    r.add("tileButton", tileButton);
    r.add("countBadge", countBadge);
    r.add("stamp", stamp);
    r.add("newBadge", newBadge);
    r.add("newDot", newDot);
}

} // namespace baker

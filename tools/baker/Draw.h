#pragma once

#include "Glyphs.h"
#include "Manifest.h"

#include <cairo.h>

#include <string>

namespace baker {

/// The pack's palette: warm cream panels with brown ink, candy-coloured
/// buttons and a clear sky behind. Colours are 0xRRGGBBAA.
namespace pal {
constexpr unsigned cream = 0xFFF7E4FF;
constexpr unsigned creamDeep = 0xF6DFB2FF;
constexpr unsigned brown = 0x7D4A1FFF;
constexpr unsigned brownDark = 0x56300FFF;
constexpr unsigned brownLight = 0xC08A4EFF;
constexpr unsigned gold = 0xFFC93CFF;
constexpr unsigned orange = 0xFF9A2EFF;
constexpr unsigned red = 0xF25555FF;
constexpr unsigned green = 0x5CC84AFF;
constexpr unsigned blue = 0x3CA6F2FF;
constexpr unsigned purple = 0x9A68DEFF;
constexpr unsigned gray = 0xA3A8B4FF;
constexpr unsigned pink = 0xFF7EB0FF;
constexpr unsigned white = 0xFFFFFFFF;
constexpr unsigned ink = 0x2A2014FF;
constexpr unsigned sky = 0x8BD8FAFF;
} // namespace pal

unsigned mix(unsigned a, unsigned b, double t);
unsigned lighten(unsigned c, double t);
unsigned darken(unsigned c, double t);
unsigned withAlpha(unsigned c, double alpha);
void setColor(cairo_t* cr, unsigned rgba);
/// A vertical linear gradient from top colour at y0 to bottom colour at y1.
void setVertical(cairo_t* cr, double y0, double y1, unsigned top, unsigned bottom);

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
void heartPath(cairo_t* cr, double cx, double cy, double size);
void circlePath(cairo_t* cr, double cx, double cy, double r);

/// A soft blurred shadow of a rounded rectangle (several widening strokes).
void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, double alpha);
/// Cream board with a brown rim and a lighter inner edge. `rimWidth` below 0
/// takes a rim in proportion to the board.
void creamPanel(cairo_t* cr, double x, double y, double w, double h, double r, unsigned face = pal::cream,
                unsigned rim = pal::brownLight, double rimWidth = -1);
/// A raised candy button: darker base edge of `depth`, gradient face, gloss.
void candyButton(cairo_t* cr, double x, double y, double w, double h, double r, unsigned base, double depth = 8);
/// A gold coin, a faceted gem and a glossy heart, centred.
void coin(cairo_t* cr, double cx, double cy, double r);
void gem(cairo_t* cr, double cx, double cy, double r);
void heart(cairo_t* cr, double cx, double cy, double size, unsigned color = pal::red);
void glossyStar(cairo_t* cr, double cx, double cy, double r, unsigned color = pal::gold, unsigned rim = 0xD9822BFF);
void clockFace(cairo_t* cr, double cx, double cy, double r);
void padlock(cairo_t* cr, double cx, double cy, double size);
void checkMark(cairo_t* cr, double cx, double cy, double size, unsigned color = pal::green);
void crossMark(cairo_t* cr, double cx, double cy, double size, unsigned color = pal::white);
void bombIcon(cairo_t* cr, double cx, double cy, double r, unsigned body = 0x3B3F55FF);
void lightningBolt(cairo_t* cr, double cx, double cy, double size, unsigned color = pal::gold);
void arrowUp(cairo_t* cr, double cx, double cy, double w, double h, unsigned color);
/// Radial glow: colour at the centre fading to transparent at r.
void glow(cairo_t* cr, double cx, double cy, double r, unsigned color);

/// Text styles: a gradient fill, an outline and an optional drop shadow.
struct TextStyle {
    unsigned top = pal::white;
    unsigned bottom = pal::white;
    unsigned outline = pal::brownDark;
    int outlineWidth = 3;
    unsigned shadow = 0x00000050;
    int shadowDy = 2;
};

/// The face for a text: the CJK one when asked for (face=cjk) or when the text
/// holds CJK characters, else the bold Latin one.
Glyphs::Face faceFor(const Args& args, const std::string& utf8);

/// Draws the text centred on (cx, cy); shrinks the size until it fits maxWidth
/// (0 = no limit). Returns the size used.
int styledText(cairo_t* cr, Glyphs::Face face, int size, const std::string& utf8, double cx, double cy,
               const TextStyle& style, double maxWidth = 0);
/// Paints the colour emoji scaled to `size` pixels high, centred on (cx, cy).
void emojiAt(cairo_t* cr, char32_t codepoint, double cx, double cy, double size);
/// Paints a surface's coverage (alpha) filled with the current source.
void maskAt(cairo_t* cr, cairo_surface_t* mask, double x, double y);

} // namespace baker

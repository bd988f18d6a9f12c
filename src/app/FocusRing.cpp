/*
 * Draws a rectangular frame from four coloured strips around either a node or a fixed world
 * rectangle. setTarget() and setBox() replace each other, and both lay the strips out at once
 * through place(). update() repeats that every frame, so the frame follows a moving target and
 * hides when it is no longer shown.
 */
#include "app/FocusRing.h"

#include "engine/render/LayerColor.h"

#include <algorithm>

namespace {
constexpr float kThickness = 5;
constexpr float kGap = 3; ///< between the target's edge and the frame
const eng::Color4B kColour{255, 214, 40, 255};
} // namespace

FocusRing* FocusRing::create() { return eng::createAutoreleased<FocusRing>(); }

bool FocusRing::init()
{
    for (eng::LayerColor*& side : m_sides) {
        side = eng::LayerColor::create(kColour, 1, 1);
        if (!side)
            return false;
        side->setAnchorPoint(eng::Vec2::ZERO);
        addChild(side);
    }
    setVisible(false);
    scheduleUpdate();
    return true;
}

void FocusRing::setTarget(eng::Node* target)
{
    m_target = target;
    m_fixedBox = false;
    place();
}

void FocusRing::setBox(const eng::Rect& box)
{
    // Drops the reference to the old target, which would otherwise be kept alive for nothing.
    m_target.reset();
    m_box = box;
    m_fixedBox = true;
    place();
}

eng::Rect FocusRing::worldBox(const eng::Node& node)
{
    const eng::Size size = node.getContentSize();
    const eng::Vec2 corners[4] = {node.convertToWorldSpace(eng::Vec2(0, 0)),
                                  node.convertToWorldSpace(eng::Vec2(size.width, 0)),
                                  node.convertToWorldSpace(eng::Vec2(0, size.height)),
                                  node.convertToWorldSpace(eng::Vec2(size.width, size.height))};
    // Takes the extremes of all four corners, because rotation or a negative scale can put any
    // corner at the lower left.
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const eng::Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return eng::Rect(x0, y0, x1 - x0, y1 - y0);
}

bool FocusRing::isShown(const eng::Node& node)
{
    if (!node.isRunning())
        return false;
    // A node's own flag is not enough: one hidden parent hides it too.
    for (const eng::Node* n = &node; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

void FocusRing::update(float) { place(); }

void FocusRing::place()
{
    if (!m_fixedBox && (!m_target || !isShown(*m_target))) {
        setVisible(false);
        return;
    }
    // The ring sits on the scene, whose space is the world's.
    const eng::Rect box = m_fixedBox ? m_box : worldBox(*m_target);
    // A box at (100, 200) sized 50 by 40 gives x 92, y 192, w 66, h 56. The top strip then starts
    // at y 243 and the right one at x 153, each 3 beyond the box's edge.
    const float x = box.origin.x - kGap - kThickness, y = box.origin.y - kGap - kThickness;
    const float w = box.size.width + 2 * (kGap + kThickness), h = box.size.height + 2 * (kGap + kThickness);
    const eng::Rect sides[4] = {eng::Rect(x, y, w, kThickness), eng::Rect(x, y + h - kThickness, w, kThickness),
                                eng::Rect(x, y, kThickness, h), eng::Rect(x + w - kThickness, y, kThickness, h)};
    for (int i = 0; i < 4; ++i) {
        m_sides[i]->setPosition(sides[i].origin);
        m_sides[i]->setContentSize(sides[i].size);
    }
    setVisible(true);
}

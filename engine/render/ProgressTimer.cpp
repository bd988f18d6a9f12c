/*
 * Draws a chosen part of a sprite as a progress bar and supplies a timed action that moves the
 * bar. The setters clamp and store midpoint, rate and percentage; draw turns them into a span of
 * fractions and then into a quad cut from the sprite's picture. Tint and opacity are read back
 * from the sprite, so the node forwards its own to it. The action reaches the timer through
 * setPercentage, which keeps the value in range.
 */
#include "engine/render/ProgressTimer.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace eng {

ProgressTimer::ProgressTimer() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

// On success the creation reference goes to autorelease, so a caller that keeps the timer must
// retain it.
ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        timer->release();
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    m_sprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

// Radial is stored and reported by getType, but draw does not consult the type.
void ProgressTimer::setType(Type type) {
    if (type == Type::Radial) Log::printf("ProgressTimer setType: radial timers are drawn as bars");
    m_type = type;
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    m_midpoint = Vec2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    m_rate = Vec2(std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f));
}

void ProgressTimer::setPercentage(float percentage) { m_percentage = std::clamp(percentage, 0.0f, 100.0f); }

void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    if (m_sprite) m_sprite->setColor(color);
}

void ProgressTimer::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    if (m_sprite) m_sprite->setOpacity(opacity);
}

Rect ProgressTimer::getShownFraction() const {
    float alpha = m_percentage / 100.0f;
    // Reversed, 30 percent shows as much as 70 percent does otherwise.
    if (m_reverse) alpha = 1 - alpha;
    // Along each axis the shown span is centred on the midpoint and as long
    // as the rate allows, then slid back inside 0..1.
    auto span = [alpha](float mid, float rate, float& lo, float& hi) {
        // The span's length is 1 at rate 0 whatever the percentage, and alpha itself at rate 1.
        // With rate 1 and 25 percent, midpoint 0 gives -0.125..0.125, which slides to 0..0.25;
        // midpoint 1 ends as 0.75..1.
        const float half = ((1 - rate) + alpha * rate) / 2;
        lo = mid - half;
        hi = mid + half;
        if (lo < 0) {
            hi -= lo;
            lo = 0;
        }
        if (hi > 1) {
            lo -= hi - 1;
            hi = 1;
        }
        // The length is at most 1, so this only takes off a rounding error left by the slide.
        lo = std::max(lo, 0.0f);
    };
    float x0, x1, y0, y1;
    span(m_midpoint.x, m_rate.x, x0, x1);
    span(m_midpoint.y, m_rate.y, y0, y1);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!m_sprite || !m_sprite->getTexture()) return;
    const Rect f = getShownFraction();
    if (f.size.width <= 0 || f.size.height <= 0) return;
    const Rect pic = m_sprite->getPictureRectInNode();
    float px0 = f.getMinX(), px1 = f.getMaxX(), py0 = f.getMinY(), py1 = f.getMaxY();
    const float x0 = pic.getMinX() + px0 * pic.size.width, x1 = pic.getMinX() + px1 * pic.size.width;
    const float y0 = pic.getMinY() + py0 * pic.size.height, y1 = pic.getMinY() + py1 * pic.size.height;
    // A flipped sprite shows the mirrored part of its picture at the same place.
    if (m_sprite->isFlipX()) {
        // Only the picture fractions turn, as x0 and x1 are already fixed: a span of 0..0.25
        // samples from 1 down to 0.75.
        px0 = 1 - px0;
        px1 = 1 - px1;
    }
    if (m_sprite->isFlipY()) {
        py0 = 1 - py0;
        py1 = 1 - py1;
    }
    const Color3B& c = m_sprite->getDisplayedColor();
    m_sprite->getRegion().drawPart(renderer, nodeToWorld, x0, y0, x1, y1, px0, py0, px1, py1,
                                   Color4B(c, m_sprite->getDisplayedOpacity()), m_sprite->getBlendFunc());
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* action = new ProgressFromTo();
    if (!action->initWithDuration(duration, fromPercentage, toPercentage)) {
        action->release();
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool ProgressFromTo::initWithDuration(float duration, float fromPercentage, float toPercentage) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    m_from = fromPercentage;
    m_to = toPercentage;
    return true;
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A wrong target is only logged; the action still runs, and update then changes nothing.
    if (!dynamic_cast<ProgressTimer*>(target)) Log::printf("ProgressFromTo startWithTarget: target is no progress timer");
}

void ProgressFromTo::update(float t) {
    // From 20 to 80, t = 0.5 sets 50.
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target)) timer->setPercentage(m_from + (m_to - m_from) * t);
}

} // namespace eng

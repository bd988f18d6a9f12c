/*
 * A countdown bar: a nine-slice border with a fill that shrinks from 100 to 0 percent.
 * setProgressLength does the main work: it draws the stretched fill into a texture, wraps that in
 * a progress timer and starts the countdown on it. Each update comes back through
 * onProgressUpdate, which reports the timeout at zero. The duration is read when the countdown is
 * created, so it has to be set before the length.
 */
#include "ui/BaseProgressBar.h"

#include "engine/core/Log.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "ui/BaseProgressFromTo.h"
#include "ui/BaseSprite.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kBorderFrame = "gateClockBar/clockBorder.png";
constexpr const char* kFillFrame = "gateClockBar/clockProgressGreen.png";

/// A nine-slice of the frame whose centre is 20 wide from x = 10, full height.
eng::Scale9Sprite* barSlice(const char* frameName) {
    eng::SpriteFrame* frame = eng::SpriteFrameCache::shared().spriteFrameByName(frameName);
    if (!frame) {
        eng::Log::printf("BaseProgressBar frame missing! name = %s", frameName);
        return eng::Scale9Sprite::createWithSpriteFrameName(frameName);
    }
    const float height = frame->getOriginalSize().height;
    return eng::Scale9Sprite::createWithSpriteFrame(frame, eng::Rect(10, 0, 20, height));
}

} // namespace

BaseProgressBar::~BaseProgressBar() = default;

BaseProgressBar* BaseProgressBar::create() { return eng::createAutoreleased<BaseProgressBar>(); }

bool BaseProgressBar::init() {
    if (!BaseNode::init()) return false;
    m_border = barSlice(kBorderFrame);
    // Failing here lets setProgressLength use m_border without a check.
    if (!m_border) return false;
    m_border->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    addChild(m_border.get());
    return true;
}

void BaseProgressBar::setOnTimeOut(eng::Node* target, ClickHandler handler) {
    m_timeOutTarget = target;
    m_timeOutHandler = handler;
}

void BaseProgressBar::setProgressLength(float length) {
    const float height = m_border->getOriginalSize().height;
    setContentSize(eng::Size(length, height));

    if (m_progressTimer) {
        // A new length starts a new countdown, so the old one is stopped before its timer is
        // dropped.
        m_progressTimer->stopAllActions();
        if (m_progressTimer->getParent() == this) removeChild(m_progressTimer.get());
        m_progressTimer.reset();
    }
    eng::Scale9Sprite* fill = barSlice(kFillFrame);
    if (!fill) return;
    const float fillHeight = fill->getOriginalSize().height;
    // The fill is 12 shorter than the bar and at least 1 wide: length 112 gives 100, length 5
    // gives 1. The texture needs whole pixels, hence the rounding.
    const int w = static_cast<int>(std::lround(std::max(1.0f, length - 12)));
    const int h = static_cast<int>(std::lround(std::max(1.0f, fillHeight)));
    fill->setPreferredSize(eng::Size(static_cast<float>(w), static_cast<float>(h)));
    fill->setAnchorPoint(eng::Vec2::ZERO);
    fill->setPosition(eng::Vec2::ZERO);
    eng::RenderTexture* picture = eng::RenderTexture::create(w, h);
    if (!picture) return;
    // Cleared to transparent so that nothing but the fill shows in the picture.
    picture->beginWithClear(0, 0, 0, 0);
    picture->render(fill);
    picture->end();
    BaseSprite* sprite = BaseSprite::createWithTexture(picture->getTexture());
    // A render texture comes out upside down, so the sprite is flipped back.
    sprite->setFlipY(true);

    eng::ProgressTimer* timer = eng::ProgressTimer::create(sprite);
    timer->setType(eng::ProgressTimer::Type::Bar);
    timer->setMidpoint(eng::Vec2(0, 1));
    // Change along x alone, with the midpoint at x 0, makes the bar shrink towards its left end at
    // full height.
    timer->setBarChangeRate(eng::Vec2(1, 0));
    timer->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    addChild(timer);
    m_progressTimer = timer;

    BaseProgressFromTo* countdown = BaseProgressFromTo::create(m_dureTime, 100, 0);
    countdown->setOnUpdate(this, &BaseProgressBar::onProgressUpdate);
    timer->runAction(countdown);

    m_border->setContentSize(eng::Size(length, height));
    const eng::Vec2 centre(length / 2, height / 2);
    m_border->setPosition(centre);
    timer->setPosition(centre);
}

void BaseProgressBar::onProgressUpdate() {
    if (!m_progressTimer || m_progressTimer->getPercentage() > 0) return;
    // Stopped before the handler runs, so the timeout is not reported again, and a countdown the
    // handler starts through setProgressLength is not stopped by this line.
    m_progressTimer->stopAllActions();
    if (m_timeOutTarget && m_timeOutHandler) (m_timeOutTarget->*m_timeOutHandler)(this);
}

void BaseProgressBar::stopProgress() {
    stopAllActions();
    // The countdown runs on the timer, not on the bar, so it must be stopped separately. The fill
    // stays where it was and no timeout is reported.
    if (m_progressTimer) m_progressTimer->stopAllActions();
}

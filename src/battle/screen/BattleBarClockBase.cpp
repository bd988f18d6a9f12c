/*
 * Runs the shared clock: a countdown action empties the bar, and the bar's percentage is the
 * source from which remaining time and label are derived. Each countdown step refreshes those
 * values first and then calls the listener. A separate per-frame tick runs a freeze down while the
 * bar is paused. The static helpers at the end build the stretched pictures.
 */
#include "battle/screen/BattleBarClockBase.h"

#include "battle/screen/BarCountdown.h"
#include "engine/actions/ActionManager.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

#include <cmath>
#include <string>

BattleBarClockBase::~BattleBarClockBase() = default;

void BattleBarClockBase::addDelayTime(int) {}

void BattleBarClockBase::addFreezeTime(float seconds)
{
    // Freezes add up: 3 seconds on top of 2 left hold the bar for 5. Pausing the bar halts the
    // countdown action running on it.
    m_timeFreeze += seconds;
    m_frozen = true;
    if (m_bar)
        m_bar->pause();
}

void BattleBarClockBase::setOnTimeOut(eng::Node* target, ClickHandler handler)
{
    m_timeOutTarget = target;
    m_timeOutHandler = handler;
}

void BattleBarClockBase::update(float dt)
{
    if (m_timeFreeze > 0) {
        m_timeFreeze -= dt;
        return;
    }
    // The flag makes the resume happen once per freeze instead of on every frame.
    if (m_frozen) {
        m_frozen = false;
        if (m_bar)
            m_bar->resume();
    }
}

bool BattleBarClockBase::isCountingDown() const
{
    // A finished action has no target any more, but the reference keeps it alive so that it can
    // still be asked.
    return m_countdown && m_countdown->getTarget() != nullptr;
}

void BattleBarClockBase::runCountdown(float fromPercentage, float seconds)
{
    // Two countdowns on one bar would both write its percentage, so the old one goes first.
    stopCountdown();
    if (!m_bar)
        return;
    m_countdown = BarCountdown::create(seconds, fromPercentage, 0, [this] { onCountdownStep(); });
    m_bar->runAction(m_countdown.get());
}

void BattleBarClockBase::stopCountdown()
{
    if (m_countdown && m_bar)
        m_bar->stopAction(m_countdown.get());
    m_countdown = nullptr;
}

void BattleBarClockBase::onCountdownStep()
{
    // The label update also stores the fill and the remaining seconds, which the listener reads to
    // tell an empty bar from a low one.
    updateTimeLabel();
    if (m_timeOutTarget && m_timeOutHandler)
        (m_timeOutTarget->*m_timeOutHandler)(this);
}

void BattleBarClockBase::updateTimeLabel()
{
    if (m_bar)
        m_remainPercentage = m_bar->getPercentage();
    // A fill of 25 percent of 60 seconds gives 15. Going from 15.9 to 15.2 leaves the label alone,
    // and 14.98 changes it to 14; during the last second it shows 0 although time is left.
    const float newRemain = m_remainPercentage * getBarTotalTime() / 100;
    if (std::floor(newRemain) != std::floor(m_remainTime) && m_timeLabel)
        m_timeLabel->setString(std::to_string(static_cast<int>(std::floor(newRemain))));
    m_remainTime = newRemain;
}

void BattleBarClockBase::pauseClock()
{
    // This stops the tick too, so a freeze does not run down while the clock is paused.
    pause();
    if (m_timeLabel)
        m_timeLabel->pause();
    if (m_bar)
        m_bar->pause();
}

void BattleBarClockBase::resumeClock()
{
    resume();
    if (m_timeLabel)
        m_timeLabel->resume();
    // A freeze still counting keeps holding the bar: the tick lets it go.
    if (m_bar && !m_frozen)
        m_bar->resume();
}

eng::Node* BattleBarClockBase::stretchedBorder(const std::string& frame, float capX, float capWidth, float width)
{
    eng::SpriteFrame* picture = eng::SpriteFrameCache::shared().spriteFrameByName(frame);
    const float height = picture ? picture->getOriginalSize().height : 0;
    // Only the columns from capX to capX + capWidth stretch sideways, so the ends keep their
    // shape. The inset covers the full height, and nothing stretches vertically.
    eng::Scale9Sprite* nine = eng::Scale9Sprite::createWithSpriteFrameName(frame, eng::Rect(capX, 0, capWidth, height));
    // Callers get an empty node of no size instead of null and need no check of their own.
    if (!nine)
        return eng::Node::create();
    nine->setContentSize(eng::Size(width, height));
    return nine;
}

eng::Sprite* BattleBarClockBase::bakeBarPicture(const std::string& frame, float capX, float capWidth, float width)
{
    eng::Node* nine = stretchedBorder(frame, capX, capWidth, width);
    const eng::Size size = nine->getContentSize();
    // Sizes are rounded up so that a fractional last row or column is not cut off: a height of
    // 30.5 gets 31 rows.
    eng::RenderTexture* target = size.width >= 1 && size.height >= 1
        ? eng::RenderTexture::create(static_cast<int>(std::ceil(size.width)), static_cast<int>(std::ceil(size.height)))
        : nullptr;
    if (!target || !target->getTexture()) {
        // Nothing can draw (headless): a plain sprite of the bar's size keeps the layout.
        eng::Sprite* empty = eng::Sprite::create();
        empty->setContentSize(size);
        return empty;
    }
    // The picture must start at the texture's lower left corner; a centred anchor would leave
    // three quarters of it outside.
    nine->setAnchorPoint(eng::Vec2::ZERO);
    nine->setPosition(eng::Vec2::ZERO);
    target->beginWithClear(0, 0, 0, 0);
    target->render(nine);
    target->end();
    eng::Sprite* sprite = eng::Sprite::createWithTexture(target->getTexture());
    // Render-texture rows read upside down.
    sprite->setFlipY(true);
    return sprite;
}

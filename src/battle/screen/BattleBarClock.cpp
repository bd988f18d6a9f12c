/*
 * Builds and drives a countdown bar: a border, a bar that empties leftwards, an icon, a seconds
 * label and a label for added seconds. Setup reads the total time once, places the parts and fills
 * the bar. Starting hands a full bar to the base class countdown, whose steps refresh the label
 * and call the listener. A bonus works out time and fill anew and replaces that countdown, keeping
 * the drain at 100 percent per bar total.
 */
#include "battle/screen/BattleBarClock.h"

#include "battle/BattleEnvironment.h"
#include "engine/actions/Actions.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"

#include <cmath>
#include <string>

namespace {
const char* const kBorderFrame = "clockBar/clockBorder.png";
const char* const kBarFrame = "clockBar/clockProgress.png";
const char* const kIconFrame = "icons/clock.png";
const char* const kClockFont = "fonts/battleClockNum.fnt";
constexpr float kCapX = 30;
constexpr float kCapWidth = 10;
constexpr float kBorderWidth = 278;
constexpr float kBarWidth = 235;
} // namespace

BattleBarClock* BattleBarClock::create()
{
    return eng::createAutoreleased<BattleBarClock>();
}

BattleBarClock::~BattleBarClock() = default;

bool BattleBarClock::init()
{
    if (!BattleBarClockBase::init())
        return false;
    // The game total is cut to whole seconds, while the bar total keeps its fraction.
    const float total = BattleEnvironment::shared().barTotalTime();
    m_gameTotalTime = static_cast<int>(total);
    m_barTotalTime = total;

    m_border = stretchedBorder(kBorderFrame, kCapX, kCapWidth, kBorderWidth);
    addChild(m_border);
    m_bar = eng::ProgressTimer::create(bakeBarPicture(kBarFrame, kCapX, kCapWidth, kBarWidth));
    m_bar->setType(eng::ProgressTimer::Type::Bar);
    // With the midpoint on the left edge and a change rate along x only, the bar loses width from
    // the right and keeps its full height.
    m_bar->setMidpoint(eng::Vec2(0, 0.5f));
    m_bar->setBarChangeRate(eng::Vec2(1, 0));
    m_bar->setPercentage(100);
    addChild(m_bar);
    m_icon = eng::Sprite::createWithSpriteFrameName(kIconFrame);
    addChild(m_icon);
    m_timeLabel = eng::LabelBMFont::create("", kClockFont);
    addChild(m_timeLabel);
    m_plusLabel = eng::LabelBMFont::create("", kClockFont);
    addChild(m_plusLabel);
    layout();

    // This comes after the bar total and the label are set, because it derives the remaining
    // seconds from the total and writes the first text.
    setRemainPercentage(100);
    scheduleUpdate();
    return true;
}

void BattleBarClock::layout()
{
    const eng::Size size = m_border->getContentSize();
    setContentSize(size);
    const float w = size.width;
    const float h = size.height;
    m_icon->setAnchorPoint(eng::Vec2(1, 0.5f));
    // The icon is anchored at its right edge, so half of it hangs outside the clock: a width of 40
    // spans x from -20 to 20.
    m_icon->setPosition(m_icon->getContentSize().width / 2, h / 2);
    m_border->setAnchorPoint(eng::Vec2(1, 0.5f));
    m_border->setPosition(w, h / 2);
    m_bar->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_bar->setPosition(w / 2, h / 2);
    m_timeLabel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_timeLabel->setPosition(w - size.width / 2, h / 2 - 2);
    m_plusLabel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_plusLabel->setPosition(m_timeLabel->getPositionX() + 40, m_timeLabel->getPositionY());
}

void BattleBarClock::setBarTotalTime(float seconds)
{
    // The fill stays and the seconds follow it: half a bar under a new total of 80 reads 40. The
    // countdown takes its duration when it starts, so set the total before that.
    m_barTotalTime = seconds;
    updateTimeLabel();
}

void BattleBarClock::setRemainPercentage(float percentage)
{
    m_remainPercentage = percentage;
    if (m_bar)
        m_bar->setPercentage(percentage);
    updateTimeLabel();
}

void BattleBarClock::setOnTimeOut(eng::Node* target, ClickHandler handler)
{
    BattleBarClockBase::setOnTimeOut(target, handler);
}

void BattleBarClock::startTimer()
{
    runCountdown(100, getBarTotalTime());
}

void BattleBarClock::pauseTimer()
{
    pauseClock();
    m_plusLabel->pause();
}

void BattleBarClock::resumeTimer()
{
    resumeClock();
    m_plusLabel->resume();
}

void BattleBarClock::addDelayTime(int seconds)
{
    // An empty bar has already reported its end, so a late bonus must not set it running again.
    if (m_remainPercentage <= 0)
        return;
    m_gameTotalTime += seconds;
    const float newRemain = m_remainTime + static_cast<float>(seconds);
    // With a total of 60, 50 left plus 5 gives 55 and fills 91.7 percent. With 58 left, 63 would
    // not fit, so the total grows to 65 and the fill is 96.9 percent, never above 100.
    if (newRemain > m_barTotalTime)
        m_barTotalTime += static_cast<float>(seconds);
    m_remainTime = newRemain;
    m_remainPercentage = newRemain / m_barTotalTime * 100;
    runCountdown(m_remainPercentage, m_remainTime);

    m_timeLabel->stopAllActions();
    m_timeLabel->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.3f),
        eng::CallFunc::create([this] {
            // The remaining time was already raised above, so the next countdown step may see no
            // change of whole second and leave the old number standing. This call writes it at the
            // peak of the pulse.
            m_timeLabel->setString(std::to_string(static_cast<int>(std::floor(m_remainTime))));
        }),
        eng::ScaleTo::create(0.2f, 1.0f)));

    // A second bonus within 0.3 s cuts the first flash short, so its pending clear cannot wipe the
    // new text.
    m_plusLabel->stopAllActions();
    // A leading character, not "+" + text: GCC 12 at -O3 sees a false overlap in
    // the inlined copy and -Werror=restrict stops the Release build.
    m_plusLabel->setString(std::to_string(seconds).insert(0, 1, '+'));
    m_plusLabel->setScale(2.0f);
    m_plusLabel->setOpacity(0);
    m_plusLabel->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(0.15f, 1.0f), eng::FadeIn::create(0.15f)),
        eng::DelayTime::create(0.15f), eng::CallFunc::create([this] { timePlusFinal(); })));
}

void BattleBarClock::timePlusFinal()
{
    m_plusLabel->setString("");
}

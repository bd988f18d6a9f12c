/*
 * Runs a stage's countdown bar and rates the time left in stars. The progress bar's percentage is
 * the value the rest follows: updateTimeLabel copies it to m_remainPercentage, updateBarStars
 * picks the band and picture from it, and the base class's updateTimeLabel comes last. startTimer
 * begins a countdown from a full bar, while addDelayTime restarts it from the extended time.
 */
#include "battle/screen/GateBattleBarClock.h"

#include "engine/actions/Actions.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "stage/StageHardInfo.h"
#include "stage/StageMgr.h"

#include <cmath>
#include <string>

namespace {
const char* const kBorderFrame = "gateClockBar/clockBorder.png";
const char* const kGreenFrame = "gateClockBar/clockProgressGreen.png";
const char* const kYellowFrame = "gateClockBar/clockProgressYellow.png";
const char* const kRedFrame = "gateClockBar/clockProgressRed.png";
const char* const kIconFrame = "button/time.png";
const char* const kClockFont = "fonts/battleClockNum.fnt";
constexpr float kCapX = 10;
constexpr float kCapWidth = 20;
constexpr float kBorderWidth = 546;
constexpr float kBarWidth = 534;
} // namespace

GateBattleBarClock* GateBattleBarClock::create()
{
    const StageHardInfo& hard = StageMgr::shared().getPlayingHardInfo();
    StarBands bands;
    bands.star3 = hard.getStar3();
    bands.star2 = hard.getStar2();
    bands.star1 = hard.getStar1();
    return create(hard.getTotalTime(), bands);
}

GateBattleBarClock* GateBattleBarClock::create(int totalTime, const StarBands& bands)
{
    return eng::createAutoreleased<GateBattleBarClock>(totalTime, bands);
}

GateBattleBarClock::~GateBattleBarClock() = default;

bool GateBattleBarClock::init(int totalTime, const StarBands& bands)
{
    if (!BattleBarClockBase::init())
        return false;
    m_bands = bands;
    // The two totals differ: m_gameTotalTime counts the seconds granted, later additions included,
    // while m_barTotalTime is the time a full bar stands for.
    m_gameTotalTime = totalTime;
    m_barTotalTime = static_cast<float>(totalTime);

    m_border = stretchedBorder(kBorderFrame, kCapX, kCapWidth, kBorderWidth);
    addChild(m_border);
    m_bar = eng::ProgressTimer::create(eng::Sprite::create());
    m_bar->setType(eng::ProgressTimer::Type::Bar);
    // Midpoint x 0 with change rate (1, 0) keeps the left end fixed and lets the width alone
    // follow the percentage.
    m_bar->setMidpoint(eng::Vec2(0, 0.5f));
    m_bar->setBarChangeRate(eng::Vec2(1, 0));
    m_bar->setPercentage(100);
    showBar(kGreenFrame);
    addChild(m_bar);
    m_timeLabel = eng::LabelBMFont::create("", kClockFont);
    addChild(m_timeLabel);
    m_timeIcon = eng::Sprite::createWithSpriteFrameName(kIconFrame);
    addChild(m_timeIcon);
    layout();

    setRemainPercentage(100);
    scheduleUpdate();
    return true;
}

void GateBattleBarClock::layout()
{
    const eng::Size size = m_border->getContentSize();
    setContentSize(size);
    const float w = size.width;
    const float h = size.height;
    m_border->setAnchorPoint(eng::Vec2(1, 0.5f));
    m_border->setPosition(w, h / 2);
    m_bar->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_bar->setPosition(w / 2, h / 2);
    m_timeLabel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_timeLabel->setPosition(w - size.width / 2, h / 2 - 6);
    m_timeIcon->setAnchorPoint(eng::Vec2(1, 0.5f));
    // A right anchor at x = -10 puts the icon outside the content size, 10 units left of its edge.
    m_timeIcon->setPosition(-10, h / 2);
}

void GateBattleBarClock::showBar(const std::string& frame)
{
    m_barFrame = frame;
    eng::Sprite* picture = bakeBarPicture(frame, kCapX, kCapWidth, kBarWidth);
    m_bar->setSprite(picture);
    m_bar->setContentSize(picture->getContentSize());
}

void GateBattleBarClock::updateBarStars()
{
    const float p = m_remainPercentage;
    GateClockBarStars band = NoStar;
    const char* frame = nullptr;
    // The bands must descend from star3 to star1, since the first match wins. With 60, 30 and 0, a
    // percentage of 60 gives three stars, 59 gives two, 30 still two and 10 one. The last test is
    // strict, so 0 gives no star.
    if (p >= m_bands.star3) {
        band = ThreeStars;
        frame = kGreenFrame;
    } else if (p >= m_bands.star2) {
        band = TwoStars;
        frame = kYellowFrame;
    } else if (p > m_bands.star1) {
        band = OneStar;
        frame = kRedFrame;
    }
    if (band == m_barStars)
        return;
    m_barStars = band;
    // Below the last band the bar keeps its last (red) picture.
    if (frame && m_bar && m_barFrame != frame)
        showBar(frame);
}

void GateBattleBarClock::updateTimeLabel()
{
    // The bar wins over the field, so a new percentage has to be put on the bar first, as
    // setRemainPercentage does, or it is overwritten here.
    if (m_bar)
        m_remainPercentage = m_bar->getPercentage();
    updateBarStars();
    BattleBarClockBase::updateTimeLabel();
}

void GateBattleBarClock::setBarTotalTime(float seconds)
{
    m_barTotalTime = seconds;
    updateTimeLabel();
}

void GateBattleBarClock::setRemainPercentage(float percentage)
{
    m_remainPercentage = percentage;
    if (m_bar)
        m_bar->setPercentage(percentage);
    updateTimeLabel();
}

void GateBattleBarClock::setOnTimeOut(eng::Node* target, ClickHandler handler)
{
    BattleBarClockBase::setOnTimeOut(target, handler);
}

void GateBattleBarClock::startTimer()
{
    runCountdown(100, getBarTotalTime());
}

void GateBattleBarClock::pauseTimer()
{
    pauseClock();
}

void GateBattleBarClock::resumeTimer()
{
    resumeClock();
}

void GateBattleBarClock::addDelayTime(int seconds)
{
    // A negative remaining time is replaced, not added to, so the extra seconds count in full.
    if (m_remainTime < 0)
        m_remainTime = static_cast<float>(seconds);
    else
        m_remainTime += static_cast<float>(seconds);
    m_gameTotalTime += seconds;
    // The bar's total grows when the new time exceeds it, which keeps the percentage at 100 or
    // less. With a total of 60, 30 left plus 10 gives 40 of 60, about 67; 55 left plus 10 raises
    // the total to 65 and gives 100.
    if (m_remainTime > m_barTotalTime)
        m_barTotalTime = m_remainTime;
    m_remainPercentage = m_remainTime / m_barTotalTime * 100;
    runCountdown(m_remainPercentage, m_remainTime);

    m_timeLabel->setString(std::to_string(static_cast<int>(std::floor(m_remainTime))));
    m_timeLabel->stopAllActions();
    m_timeLabel->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.3f), eng::ScaleTo::create(0.2f, 1.0f)));
}

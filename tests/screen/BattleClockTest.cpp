/*
 * Drives the free-play and stage countdown clocks frame by frame in a headless scene and compares
 * bar, label, listener calls and star bands with worked times. A helper builds a clock, hangs it
 * in the scene and points the shared listener at it; the test then starts the clock and lets scene
 * time pass. Times are checked to within a frame or so, since the countdown moves in frame steps,
 * while held clocks and empty bars are compared exactly.
 */
#include "HeadlessScreen.h"

#include "battle/screen/BattleBarClock.h"
#include "battle/screen/GateBattleBarClock.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/ProgressTimer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// Counts the clock's listener calls and what the clock read at each.
class Listener : public eng::Node {
public:
    static Listener* create() { return eng::createAutoreleased<Listener>(); }
    // Called for steps of the countdown, not just at its end, so calls that find the bar empty are
    // counted apart. The cast holds because the fixture registers this handler on clocks alone.
    void onTimeOut(eng::Node* sender)
    {
        ++calls;
        lastPercentage = static_cast<BattleBarClockBase*>(sender)->getRemainPercentage();
        if (lastPercentage <= 0)
            ++emptyCalls;
    }
    int calls = 0;
    int emptyCalls = 0;
    // Minus one means no call has come yet; zero would read as an empty bar.
    float lastPercentage = -1;
};

class ClockTest : public screentest::HeadlessScreen {
protected:
    // Returns a clock that is in the scene but not started. Another call points `listener` at a
    // new node, so counts for an earlier clock must be read before the next one is built.
    BattleBarClock* freePlay()
    {
        BattleBarClock* clock = BattleBarClock::create();
        scene->addChild(clock);
        listener = Listener::create();
        scene->addChild(listener);
        clock->setOnTimeOut(listener, clickHandler(&Listener::onTimeOut));
        return clock;
    }
    GateBattleBarClock* stage(int total, GateBattleBarClock::StarBands bands = {})
    {
        GateBattleBarClock* clock = GateBattleBarClock::create(total, bands);
        scene->addChild(clock);
        listener = Listener::create();
        scene->addChild(listener);
        clock->setOnTimeOut(listener, clickHandler(&Listener::onTimeOut));
        return clock;
    }
    /// Runs the started clock down to `left` seconds (to the frame).
    void runDownTo(BattleBarClockBase* clock, float left)
    {
        // The clock must be started and not frozen, or this loop never ends. The small margin
        // keeps a rounding error from costing one more frame, so the clock stops at most about a
        // frame below `left`.
        while (clock->getRemainTime() > left + 1e-3f)
            frames(1);
    }

    Listener* listener = nullptr;
};

TEST_F(ClockTest, StartsFullAndShowsWholeSecondsRoundedDown)
{
    BattleBarClock* clock = freePlay();
    EXPECT_EQ(clock->getRemainPercentage(), 100);
    EXPECT_EQ(clock->getGameTotalTime(), 60);
    EXPECT_EQ(clock->getBarTotalTime(), 60);
    EXPECT_EQ(clock->getTimeLabel()->getString(), "60");

    const struct {
        float left;
        const char* shown;
    } cases[] = {{59.99f, "59"}, {30.5f, "30"}, {0.4f, "0"}, {1.0f, "1"}};
    for (const auto& c : cases) {
        // Turns seconds into a percentage of the 60 s bar: 30.5 s is 50.83 percent, which must
        // read back as 30.5 s and show "30".
        clock->setRemainPercentage(c.left / 60 * 100);
        EXPECT_EQ(clock->getTimeLabel()->getString(), c.shown) << c.left;
        EXPECT_NEAR(clock->getRemainTime(), c.left, 1e-3f);
    }
}

TEST_F(ClockTest, CountsDownLinearlyAndTellsTheListenerEveryStep)
{
    BattleBarClock* clock = freePlay();
    clock->startTimer();
    frames(60);
    // One call per frame: 60 frames make 60 calls and take one second off the bar.
    EXPECT_EQ(listener->calls, 60);
    EXPECT_NEAR(clock->getRemainTime(), 59, 0.02f);
    EXPECT_EQ(clock->getTimeLabel()->getString(), "59");
    EXPECT_NEAR(clock->getBar()->getPercentage(), 100 * 59 / 60.0f, 0.05f);
    // Runs to 60.5 s in all, half a second past the end, so the bar must stop at exactly zero and
    // not go below it.
    seconds(59.5f);
    EXPECT_EQ(clock->getRemainPercentage(), 0);
    EXPECT_EQ(clock->getTimeLabel()->getString(), "0");
    // The countdown ends with the bar: the listener sees the empty bar once.
    const int calls = listener->calls;
    frames(30);
    EXPECT_EQ(listener->calls, calls);
    EXPECT_EQ(listener->emptyCalls, 1);
}

TEST_F(ClockTest, FreePlayBonusSecondsLengthenTheBarOnlyWhenItOverfills)
{
    // With 55 s left, 10 more make 65, which overfills the 60 s bar, so the bar grows by the whole
    // bonus to 70 and stands at 65/70. With 20 s left, 30 fit, and the bar stays at 60 and half
    // full.
    const struct {
        float left;
        int added;
        float bar, remain, percentage;
    } cases[] = {
        {55, 10, 70, 65, 65 / 70.0f * 100},
        {20, 10, 60, 30, 50},
        {58, 5, 65, 63, 63 / 65.0f * 100},
    };
    for (const auto& c : cases) {
        BattleBarClock* clock = freePlay();
        clock->startTimer();
        runDownTo(clock, c.left);
        // Read back instead of using the case's figure, because the run-down may end a fraction of
        // a frame below it and the end is checked to a tenth of a second.
        const float left = clock->getRemainTime();
        clock->addDelayTime(c.added);
        EXPECT_EQ(clock->getBarTotalTime(), c.bar) << c.left;
        EXPECT_NEAR(clock->getRemainTime(), c.remain, 0.02f) << c.left;
        EXPECT_NEAR(clock->getRemainPercentage(), c.percentage, 0.05f) << c.left;
        EXPECT_EQ(clock->getGameTotalTime(), 60 + c.added);
        EXPECT_EQ(clock->getPlusLabel()->getString(), "+" + std::to_string(c.added));
        // The countdown goes on from there and ends exactly when the new time is spent.
        seconds(left + static_cast<float>(c.added) - 0.1f);
        EXPECT_GT(clock->getRemainPercentage(), 0) << c.left;
        seconds(0.2f);
        EXPECT_EQ(clock->getRemainPercentage(), 0) << c.left;
        EXPECT_EQ(clock->getPlusLabel()->getString(), "");
        // Takes the finished clock out of the scene so that it does not run along with the next
        // case's.
        clock->removeFromParent();
    }
}

// In free play an empty bar is final: a late bonus changes neither the totals nor the label. The
// stage clock below differs here, as a revive must restart it.
TEST_F(ClockTest, FreePlayAddsNothingToAnEmptyBar)
{
    BattleBarClock* clock = freePlay();
    clock->startTimer();
    seconds(61);
    ASSERT_EQ(clock->getRemainPercentage(), 0);
    clock->addDelayTime(10);
    frames(10);
    EXPECT_EQ(clock->getRemainPercentage(), 0);
    EXPECT_EQ(clock->getGameTotalTime(), 60);
    EXPECT_EQ(clock->getBarTotalTime(), 60);
    EXPECT_EQ(clock->getPlusLabel()->getString(), "");
}

TEST_F(ClockTest, StageReviveRefillsAnEmptyBarAndBonusFillsIt)
{
    GateBattleBarClock* clock = stage(90);
    clock->startTimer();
    seconds(91);
    ASSERT_EQ(clock->getRemainPercentage(), 0);
    // Kept as a base, since the first run-out has already been counted; the revived countdown must
    // add exactly one more.
    const int emptyCalls = listener->emptyCalls;
    clock->addDelayTime(21);
    EXPECT_NEAR(clock->getRemainTime(), 21, 1e-4f);
    // The bar keeps its 90 s length, so 21 s fill 21/90 of it, while the game total grows to 90 +
    // 21 = 111.
    EXPECT_NEAR(clock->getRemainPercentage(), 23.33f, 0.01f);
    EXPECT_EQ(clock->getTimeLabel()->getString(), "21");
    EXPECT_EQ(clock->getGameTotalTime(), 111);
    seconds(1);
    EXPECT_NEAR(clock->getRemainTime(), 20, 0.02f);
    seconds(20.1f);
    EXPECT_EQ(clock->getRemainPercentage(), 0);
    EXPECT_EQ(listener->emptyCalls, emptyCalls + 1);

    GateBattleBarClock* second = stage(60);
    second->startTimer();
    runDownTo(second, 50);
    second->addDelayTime(20);
    // Here 50 + 20 = 70 overfills the 60 s bar, and the bar takes the remaining time as its new
    // length and is full. The free-play rule would give 80 s and 87.5 percent instead.
    EXPECT_NEAR(second->getBarTotalTime(), 70, 0.02f);
    EXPECT_NEAR(second->getRemainPercentage(), 100, 1e-3f);
}

TEST_F(ClockTest, StageBandsFollowTheRemainingBar)
{
    // The three numbers are the lowest percentages for three, two and one star. The first two
    // include their own value, so 70 still has three stars and 69.9 has two; the last does not, so
    // an empty bar has none, though it keeps the red frame.
    GateBattleBarClock* clock = stage(100, {70, 40, 0});
    EXPECT_EQ(clock->getBarStars(), GateBattleBarClock::ThreeStars);
    const struct {
        float percentage;
        GateBattleBarClock::GateClockBarStars stars;
        const char* frame;
    } cases[] = {
        {70, GateBattleBarClock::ThreeStars, "gateClockBar/clockProgressGreen.png"},
        {69.9f, GateBattleBarClock::TwoStars, "gateClockBar/clockProgressYellow.png"},
        {40, GateBattleBarClock::TwoStars, "gateClockBar/clockProgressYellow.png"},
        {0.1f, GateBattleBarClock::OneStar, "gateClockBar/clockProgressRed.png"},
        {0, GateBattleBarClock::NoStar, "gateClockBar/clockProgressRed.png"},
    };
    for (const auto& c : cases) {
        clock->setRemainPercentage(c.percentage);
        EXPECT_EQ(clock->getBarStars(), c.stars) << c.percentage;
        EXPECT_EQ(clock->getBarFrame(), c.frame) << c.percentage;
    }
    // A countdown passes through the bands too.
    GateBattleBarClock* running = stage(10, {70, 40, 0});
    running->startTimer();
    seconds(3.5f);
    EXPECT_EQ(running->getBarStars(), GateBattleBarClock::TwoStars);
    seconds(3);
    EXPECT_EQ(running->getBarStars(), GateBattleBarClock::OneStar);
    seconds(4);
    EXPECT_EQ(running->getBarStars(), GateBattleBarClock::NoStar);
}

TEST_F(ClockTest, FreezesAddUpAndTheBarGoesOnOnceAfterThem)
{
    BattleBarClock* clock = freePlay();
    clock->startTimer();
    seconds(1);
    const float held = clock->getRemainTime();
    clock->addFreezeTime(10);
    seconds(5);
    clock->addFreezeTime(10);
    // Five of the first ten seconds are spent, so the second freeze is added to the five left
    // instead of replacing them.
    EXPECT_NEAR(clock->getTimeFreeze(), 15, 0.02f);
    // Stops about 0.1 s short of the thaw, where the bar must still stand where it was held.
    seconds(14.9f);
    EXPECT_NEAR(clock->getRemainTime(), held, 0.02f);
    EXPECT_TRUE(clock->isFrozen());
    // Let it run down: the first frame after lets go, the next one moves the bar.
    while (clock->isFrozen())
        frames(1);
    EXPECT_LE(clock->getTimeFreeze(), 0);
    seconds(1);
    EXPECT_NEAR(clock->getRemainTime(), held - 1, 0.05f);
}

TEST_F(ClockTest, PauseHoldsTheBarAndTheFreezeAndResumeGoesOnExactly)
{
    // Two clocks side by side; one is paused for a while, also across a freeze.
    BattleBarClock* steady = freePlay();
    BattleBarClock* paused = freePlay();
    steady->startTimer();
    paused->startTimer();
    seconds(2);
    paused->pauseTimer();
    const float held = paused->getRemainTime();
    seconds(7);
    EXPECT_EQ(paused->getRemainTime(), held);
    paused->resumeTimer();
    seconds(3);
    // Both clocks ran through the same frames, so the gap between them must be the 7 s pause
    // itself, whatever the frame rounding.
    EXPECT_NEAR(paused->getRemainTime(), steady->getRemainTime() + 7, 0.02f);

    // Paused during a freeze: the freeze neither runs down nor ends with the resume.
    paused->addFreezeTime(5);
    seconds(1);
    paused->pauseTimer();
    seconds(10);
    paused->resumeTimer();
    const float frozenAt = paused->getRemainTime();
    // One of the five frozen seconds passed before the pause, so four remain: 3.9 s after the
    // resume the bar still stands, and 1.2 s later it has moved.
    seconds(3.9f);
    EXPECT_EQ(paused->getRemainTime(), frozenAt);
    seconds(1.2f);
    EXPECT_LT(paused->getRemainTime(), frozenAt);
}

} // namespace

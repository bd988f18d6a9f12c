/*
 * Checks how lives come back over time, one for every 300 seconds up to five. The time arrives by
 * two routes: frames tick it while the game runs, and restoreInfo adds the absence since the
 * stored end time. saveInfo stamps that end time, stops the tick and clears the restored flag,
 * which allows one more catch-up. The second fixture drives the lives and egg timers together
 * through jumps of the device clock.
 */
#include "support/PlayerDataFixture.h"

namespace {

// Works on default settings without opening a database. Both the record and the timer are shared
// objects, so a test sets the fields it depends on.
class LivesTest : public PlayerDataFixture {
protected:
    void SetUp() override {
        PlayerDataFixture::SetUp();
        UserSettings::shared().initDefault();
        UserSettings::shared().loadQucikCacheData();
        // Counts refresh requests by their type, which is used as the index into m_refreshes.
        PlayerDataHooks::shared().refreshBarPanel = [this](int type) { ++m_refreshes[type]; };
    }

    UserBarHpInfo& hp() { return UserSettings::shared().getUserBarHpInfo(); }
    MainHpTimeMgr& timer() { return MainHpTimeMgr::shared(); }

    /// Lives as they were saved `away` seconds ago.
    void savedAgo(int lives, float passed, int64_t away) {
        hp().setHpNum(lives);
        hp().setHpPassedTime(passed);
        std::string end;
        // The end time is stored as GMT text. A negative `away` gives a time in the future, as if
        // the clock had since been set back.
        ClientUtils::secToGMTDateTime(end, ClientUtils::getSinceSec() - away);
        hp().setHpEndTime(end);
    }

    // In these tests type 0 comes once with a catch-up, type 1 with each change of progress and
    // type 2 about once a second.
    int m_refreshes[3] = {0, 0, 0};
};

TEST_F(LivesTest, CatchUpAfterAnAbsence) {
    struct Case {
        int lives;
        float passed;
        int64_t away;
        int livesAfter;
        float passedAfter;
        int progressAfter;
    };
    // Passed and away seconds are added and divided by 300: 250 + 100 = 350 gives one life and
    // leaves 50. Reaching five drops the rest, so 290 + 20 ends at 0 with progress 4. 1499 is four
    // lives and 299 seconds. Seven lives are not cut back, fractions are cut off (10.9 becomes
    // 10), a negative passed time counts as 0, and a huge one simply fills the lives.
    const Case cases[] = {
        {3, 250, 100, 4, 50, 0},
        {4, 290, 20, 5, 0, 4},
        {3, 0, 74, 3, 74, 0},
        {3, 0, 75, 3, 75, 1},
        {0, 0, 1499, 4, 299, 3},
        {0, 0, 1500, 5, 0, 4},
        {7, 100, 10000, 7, 0, 4},
        {2, 10.9f, 0, 2, 10, 0},
        {3, 0, 365LL * 86400, 5, 0, 4},     // clock forward a year
        {3, 120, -365LL * 86400, 3, 120, 1}, // clock back a year: no lives taken
        {1, 0, -100, 1, 0, 0},
        {2, 1e30f, 0, 5, 0, 4},  // a damaged record
        {2, -40, 30, 2, 30, 0},
    };
    for (const Case& c : cases) {
        savedAgo(c.lives, c.passed, c.away);
        // Without this the flag set by the previous case would make restoreInfo skip its catch-up.
        timer().setRestored(false);
        timer().restoreInfo();
        EXPECT_EQ(hp().getHpNum(), c.livesAfter) << c.lives << "/" << c.passed << "/" << c.away;
        EXPECT_FLOAT_EQ(hp().getHpPassedTime(), c.passedAfter) << c.lives << "/" << c.passed << "/" << c.away;
        EXPECT_EQ(hp().getHpProgress(), c.progressAfter) << c.lives << "/" << c.passed << "/" << c.away;
        // The catch-up moves the end time to the present, which the test clock keeps still, so the
        // same absence cannot be paid twice.
        EXPECT_EQ(hp().getHpEndTime(), "2026-01-01 00:00:00");
        EXPECT_TRUE(timer().isRunning());
    }
}

TEST_F(LivesTest, EmptyEndTimeCountsAsTheEpoch) {
    hp().setHpNum(0);
    hp().setHpEndTime("");
    timer().restoreInfo();
    EXPECT_EQ(hp().getHpNum(), 5);
}

TEST_F(LivesTest, CatchUpRunsOnceUntilSaved) {
    // 600 seconds are two lives, from 1 to 3. The second 600 bring nothing and no further refresh,
    // because only saveInfo clears the restored flag.
    savedAgo(1, 0, 600);
    timer().restoreInfo();
    EXPECT_EQ(hp().getHpNum(), 3);
    m_clock.advanceSeconds(600);
    timer().restoreInfo(); // already restored: the tick counts this time
    EXPECT_EQ(hp().getHpNum(), 3);
    EXPECT_EQ(m_refreshes[0], 1);
}

// saveInfo overwrites the end time, so an absence not yet counted would be lost. It therefore
// credits the 300 seconds first, making two lives, and only then stamps the present. The later 301
// seconds give one more life and leave 1 second.
TEST_F(LivesTest, SaveWithoutRestoreCatchesUpFirst) {
    savedAgo(1, 0, 300);
    timer().saveInfo();
    EXPECT_EQ(hp().getHpNum(), 2);
    EXPECT_FALSE(timer().getRestored());
    EXPECT_FALSE(timer().isRunning());
    EXPECT_EQ(hp().getHpEndTime(), "2026-01-01 00:00:00");
    // Time spent in the background is counted once, by the next catch-up.
    m_clock.advanceSeconds(301);
    timer().restoreInfo();
    EXPECT_EQ(hp().getHpNum(), 3);
    EXPECT_FLOAT_EQ(hp().getHpPassedTime(), 1);
}

TEST_F(LivesTest, PerFrameTickRefillsAndRefreshes) {
    hp().setHpNum(3);
    hp().setHpPassedTime(0);
    hp().setHpProgress(0);
    frame(100); // paused at creation: nothing
    EXPECT_FLOAT_EQ(hp().getHpPassedTime(), 0);

    timer().startTimer();
    int progressChanges = 0;
    int lastProgress = 0;
    // Allows one second more than the 300 needed, because 18000 additions of 1/60 may fall
    // slightly short. The loop ends on the frame that brings the life.
    for (int i = 0; i < 60 * 301; ++i) {
        frame(1.0f / 60);
        if (hp().getHpProgress() != lastProgress) {
            ++progressChanges;
            lastProgress = hp().getHpProgress();
        }
        if (hp().getHpNum() == 4) break;
    }
    EXPECT_EQ(hp().getHpNum(), 4);
    EXPECT_FLOAT_EQ(hp().getHpPassedTime(), 0);
    EXPECT_EQ(progressChanges, 4); // 1, 2, 3 and back to 0 with the new life
    // A lower bound leaves room for rounding in the once-a-second refresh, while the changes of
    // progress can be counted exactly.
    EXPECT_GE(m_refreshes[2], 298);
    EXPECT_EQ(m_refreshes[1], 4);
}

// The timer ticks through the scheduler, so it stops in two ways: when the director halts all
// frames and when stopTimer pauses this one target. Neither adds to the passed time, and stopTimer
// leaves the target paused.
TEST_F(LivesTest, TickIsAScheduledTargetOfTheFrameLoop) {
    eng::Scheduler& scheduler = eng::Director::shared().getScheduler();
    EXPECT_FALSE(timer().isRunning());
    timer().startTimer(); // a director reset dropped the tick: it comes back
    EXPECT_TRUE(scheduler.isUpdateScheduled(&timer()));
    EXPECT_TRUE(timer().isRunning());
    hp().setHpNum(1);
    hp().setHpPassedTime(0);
    frame(10);
    EXPECT_FLOAT_EQ(hp().getHpPassedTime(), 10);
    eng::Director::shared().stopAnimation(); // the background: no frames tick
    frame(10);
    EXPECT_FLOAT_EQ(hp().getHpPassedTime(), 10);
    eng::Director::shared().startAnimation();
    frame(10); // the first frame after a restart carries no time
    EXPECT_FLOAT_EQ(hp().getHpPassedTime(), 10);
    timer().stopTimer();
    frame(10);
    EXPECT_FLOAT_EQ(hp().getHpPassedTime(), 10);
    EXPECT_TRUE(scheduler.isTargetPaused(&timer()));
}

TEST_F(LivesTest, ProgressThresholdsAndTheLastFrame) {
    // Progress is the number of full quarters of 300 seconds, so it changes at 75, 150, 225 and
    // 300 and not just before.
    const std::pair<float, int> steps[] = {{0, 0}, {74.99f, 0}, {75, 1}, {149.9f, 1}, {150, 2}, {225, 3}, {299.99f, 3}, {300, 4}};
    for (const auto& [t, p] : steps) EXPECT_EQ(MainHpTimeMgr::getProgressByPassedTime(t), p) << t;

    hp().setHpNum(2);
    hp().setHpPassedTime(299.9f);
    timer().startTimer();
    // 299.9 + 0.3 passes 300 and the extra 0.2 is dropped. The tick starts the next life at 0,
    // unlike the catch-up, which carries the remainder over.
    frame(0.3f);
    EXPECT_EQ(hp().getHpNum(), 3);
    EXPECT_FLOAT_EQ(hp().getHpPassedTime(), 0);
    EXPECT_EQ(hp().getHpProgress(), 0);
}

TEST_F(LivesTest, FullLivesStayAndBadFramesDoNothing) {
    hp().setHpNum(7);
    hp().setHpPassedTime(40);
    timer().startTimer();
    // Above five lives the timer neither adds nor removes any, and it clears the leftover passed
    // time.
    frame(1000);
    EXPECT_EQ(hp().getHpNum(), 7);
    EXPECT_FLOAT_EQ(hp().getHpPassedTime(), 0);

    hp().setHpNum(2);
    hp().setHpPassedTime(10);
    // Called directly to pass in values that a normal frame would not carry. A negative or NaN
    // step must leave the record alone, since adding NaN would spoil the passed time for good.
    timer().timeUpdate(-50);
    timer().timeUpdate(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(hp().getHpPassedTime(), 10);
    EXPECT_EQ(hp().getHpNum(), 2);
}

} // namespace

namespace {

// Keeps both timers on one clock and sets it to absolute dates, so that each save and restore pair
// spans a chosen jump.
class TimerClockJumpTest : public PlayerDataFixture {
protected:
    void SetUp() override {
        PlayerDataFixture::SetUp();
        UserSettings::shared().initDefault();
        UserSettings::shared().loadQucikCacheData();
    }
    void setNow(const char* gmt) { m_clock.setNowSeconds(ClientUtils::dateTimeToSec(gmt)); }
};

TEST_F(TimerClockJumpTest, AcrossAMonthEndAndBackAndForth) {
    UserBarHpInfo& hp = UserSettings::shared().getUserBarHpInfo();
    UserEggInfo& egg = UserSettings::shared().getUserEggInfo();
    setNow("2026-01-31 23:58:00");
    MainHpTimeMgr::shared().restoreInfo();
    MainDigTimeMgr::shared().restoreInfo();
    // Set after the first restoreInfo, which would otherwise add lives and an egg of its own. With
    // both timers already restored, saveInfo stores these values as they are.
    hp.setHpNum(1);
    hp.setHpPassedTime(0);
    egg.setStock(0);
    MainHpTimeMgr::shared().saveInfo();
    MainDigTimeMgr::shared().saveInfo();

    setNow("2026-02-01 00:08:30"); // 630 s later, in the next month
    MainHpTimeMgr::shared().restoreInfo();
    MainDigTimeMgr::shared().restoreInfo();
    // 630 seconds are two lives, from 1 to 3, with 30 seconds over. The egg timer holds all 630,
    // still short of 1200.
    EXPECT_EQ(hp.getHpNum(), 3);
    EXPECT_FLOAT_EQ(hp.getHpPassedTime(), 30);
    EXPECT_FLOAT_EQ(egg.getPassedTime(), 630);
    MainHpTimeMgr::shared().saveInfo();
    MainDigTimeMgr::shared().saveInfo();

    setNow("2025-02-01 00:08:30"); // the device clock set back a year
    MainHpTimeMgr::shared().restoreInfo();
    MainDigTimeMgr::shared().restoreInfo();
    // The saved moment now lies a year ahead. Nothing is taken away, and counting resumes from the
    // values that were saved.
    EXPECT_EQ(hp.getHpNum(), 3);
    EXPECT_FLOAT_EQ(hp.getHpPassedTime(), 30);
    EXPECT_EQ(egg.getStock(), 0);
    EXPECT_FLOAT_EQ(egg.getPassedTime(), 630);
    // The lives need 270 seconds for the fourth and 300 more for the fifth. The egg reaches 1200
    // at the same moment, 570 seconds in, so 600 frames suffice for both.
    for (int i = 0; i < 600; ++i) {
        frame(1);
    }
    EXPECT_EQ(hp.getHpNum(), 5);
    EXPECT_EQ(egg.getStock(), 1);
    MainHpTimeMgr::shared().saveInfo();
    MainDigTimeMgr::shared().saveInfo();

    // Emptied after the save, so that the full lives and the egg found below can only come from
    // the catch-up.
    hp.setHpNum(0);
    egg.setStock(0);
    setNow("2026-02-01 00:18:30"); // and forward again, a year and a bit
    MainHpTimeMgr::shared().restoreInfo();
    MainDigTimeMgr::shared().restoreInfo();
    EXPECT_EQ(hp.getHpNum(), 5);
    EXPECT_EQ(hp.getHpProgress(), 4);
    EXPECT_EQ(egg.getStock(), 1);
    EXPECT_EQ(hp.getHpEndTime(), "2026-02-01 00:18:30");
}

} // namespace

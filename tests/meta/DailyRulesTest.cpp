// The daily sign-in ladder, the daily mission and the sign-in event on the
// manual clock (Thursday 2026-01-01 00:00:00 GMT at the start), through the
// real database.
#include "support/PlayerDataFixture.h"

#include "engine/core/Log.h"

namespace {

// Seconds in a GMT day, kept in 64 bits so that products with day counts stay 64-bit too.
constexpr int64_t kDay = 86400;

class DailyRulesTest : public PlayerDataFixture {
protected:
    void SetUp() override {
        PlayerDataFixture::SetUp();
        openDatabase();
        UserSettings::shared().loadSettings();
    }
    ResMgr& res() { return ResMgr::shared(); }
    // Sets the clock to an absolute time, so a test can also move it backwards.
    void at(int64_t sec) { m_clock.setNowSeconds(sec); }
};

TEST_F(DailyRulesTest, LadderPaysOncePerGmtDayAndWrapsAfterTheSeventh) {
    // Seven rungs and then the first again, to show the wrap on the eighth day.
    const int ladder[] = {588, 788, 988, 1388, 1688, 2088, 2388, 588};
    int coins = 0;
    EXPECT_TRUE(res().hasDailyAward());
    for (int d = 0; d < 8; ++d) {
        SCOPED_TRACE(d);
        at(kStart + d * kDay + 10 * 3600);
        ASSERT_TRUE(res().hasDailyAward());
        // The day number is the rung about to be paid: 1 to 7 for d from 0 to 6, then 1 again for
        // d = 7.
        EXPECT_EQ(res().getDailyDrawDayNum(), d % 7 + 1);
        ASSERT_TRUE(res().drawDailyAward());
        coins += ladder[d];
        EXPECT_EQ(res().getCoinTotalNum(), coins);
        EXPECT_EQ(storedInt("configCoinTotalNum"), coins) << "the award is stored with its claim";
        // The stored value is already the next rung. After the seventh claim, d = 6, it is (6 + 1)
        // % 7 + 1 = 1.
        EXPECT_EQ(storedInt("dailyDrawDays"), (d + 1) % 7 + 1);
        // The rest of that GMT day pays nothing, to its last second.
        EXPECT_FALSE(res().drawDailyAward());
        at(kStart + (d + 1) * kDay - 1);
        EXPECT_FALSE(res().hasDailyAward());
        EXPECT_EQ(res().getCoinTotalNum(), coins);
    }
    // Midnight GMT makes the next award due.
    at(kStart + 8 * kDay);
    EXPECT_TRUE(res().hasDailyAward());
}

TEST_F(DailyRulesTest, MissedDaysDoNotSkipTheLadder) {
    ASSERT_TRUE(res().drawDailyAward());
    // The ladder counts claims and not calendar days, so this pays the second rung, 788; the claim
    // on day 40 below pays the third, 988.
    at(kStart + 2 * kDay + 5);  // day 3 of the calendar, one missed
    ASSERT_TRUE(res().drawDailyAward());
    EXPECT_EQ(res().getCoinTotalNum(), 588 + 788);
    at(kStart + 40 * kDay);
    ASSERT_TRUE(res().drawDailyAward());
    EXPECT_EQ(res().getCoinTotalNum(), 588 + 788 + 988);
}

TEST_F(DailyRulesTest, AClockSetBackNeverPaysTwice) {
    at(kStart + 4 * kDay + 3600);  // 2026-01-05
    ASSERT_TRUE(res().drawDailyAward());
    ASSERT_TRUE(res().dailyMissionTipNew());
    res().setMissionNeedScores(200000);
    // Points equal to the target are enough to claim.
    res().setMissionScores(200000);
    ASSERT_TRUE(res().drawDailyMission());
    // Back to 2025-12-20, and to earlier hours of the same day: nothing is due.
    for (int64_t t : {kStart - 12 * kDay, kStart + 4 * kDay, kStart - 400 * kDay}) {
        at(t);
        EXPECT_FALSE(res().hasDailyAward()) << t;
        EXPECT_FALSE(res().drawDailyAward()) << t;
        EXPECT_FALSE(res().hasMissionToDraw()) << t;
    }
    EXPECT_EQ(res().getCoinTotalNum(), 588);
    at(kStart + 5 * kDay);
    EXPECT_TRUE(res().hasDailyAward());
}

TEST_F(DailyRulesTest, DayNumbersOffTheLadderPayNothingAndStartItAgain) {
    eng::LogCapture log;
    // Valid day numbers are 1 to 7; the values just outside give 0 and log one line each.
    EXPECT_EQ(ResMgr::getAwardByDayNum(0), 0);
    EXPECT_EQ(ResMgr::getAwardByDayNum(8), 0);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"DailyLayer::getAwardByDayNum day error! day=0",
                                                     "DailyLayer::getAwardByDayNum day error! day=8"}));
    // A stored number off the ladder must not block the player for good: the claim succeeds and
    // leaves the ladder at rung 1.
    UserSettings::shared().setInt("dailyDrawDays", 9);
    ASSERT_TRUE(res().drawDailyAward());
    EXPECT_EQ(res().getDailyDrawDayNum(), 1);
}

TEST_F(DailyRulesTest, MissionTargetsAreEachEarnedAndLeftoverPointsCarry) {
    EXPECT_TRUE(res().dailyMissionTipNew());
    res().setMissionNeedScores(300000);
    res().setMissionTip(false);
    // One point short of the target, to pin the boundary.
    res().setMissionScores(299999);
    EXPECT_FALSE(res().dailyMissionCompleted());
    EXPECT_FALSE(res().drawDailyMission());
    res().setMissionScores(450000);
    EXPECT_TRUE(res().dailyMissionCompleted());
    ASSERT_TRUE(res().drawDailyMission());
    // The claim takes only the target from the points: 450000 - 300000 = 150000 carry over.
    EXPECT_EQ(storedInt("missionScores"), 150000);
    EXPECT_TRUE(res().getMissionTip());
    // Collected today: neither completed nor announced again until tomorrow.
    EXPECT_FALSE(res().dailyMissionCompleted());
    EXPECT_FALSE(res().dailyMissionTipNew());
    EXPECT_FALSE(res().drawDailyMission());

    // Tomorrow's mission is announced and not complete on arrival.
    at(kStart + kDay);
    EXPECT_TRUE(res().dailyMissionTipNew());
    res().setMissionNeedScores(200000);
    res().setMissionTip(false);
    // The carried 150000 is below the new target of 200000, so the mission does not arrive
    // complete. Adding 60000 makes 210000, and the claim leaves 10000.
    EXPECT_FALSE(res().dailyMissionCompleted());
    res().setMissionScores(res().getMissionScores() + 60000);
    EXPECT_TRUE(res().dailyMissionCompleted());
    ASSERT_TRUE(res().drawDailyMission());
    EXPECT_EQ(res().getMissionScores(), 10000);
}

TEST_F(DailyRulesTest, FailedWritesPayNothingAndLeaveTheClaim) {
    res().setMissionNeedScores(200000);
    res().setMissionTip(false);
    res().setMissionScores(250000);
    // Stores the mission's state while writes still work; the restart below reads it back from the
    // file.
    ASSERT_TRUE(res().flushUserInfo());
    failSettingWrites(true);
    {
        eng::LogCapture log;
        EXPECT_FALSE(res().drawDailyAward());
        EXPECT_FALSE(res().drawDailyMission());
    }
    // A failed write must leave memory as it was too, or the player would see coins or lose points
    // that the file does not agree with.
    EXPECT_EQ(res().getCoinTotalNum(), 0);
    EXPECT_EQ(res().getMissionScores(), 250000);
    EXPECT_TRUE(res().hasDailyAward());
    EXPECT_TRUE(res().dailyMissionCompleted());
    failSettingWrites(false);
    // The first restart shows that the failed claims left no trace on file, so both can be made
    // now. The second shows that these were stored: 588 coins, and 250000 - 200000 = 50000 points.
    restartFromFile();
    EXPECT_TRUE(res().drawDailyAward());
    EXPECT_TRUE(res().drawDailyMission());
    restartFromFile();
    EXPECT_FALSE(res().drawDailyAward());
    EXPECT_FALSE(res().drawDailyMission());
    EXPECT_EQ(storedInt("configCoinTotalNum"), 588);
    EXPECT_EQ(storedInt("missionScores"), 50000);
}

TEST_F(DailyRulesTest, EventIsDueFiveDaysAfterSigningUp) {
    EXPECT_FALSE(res().isSignedEvent());
    EXPECT_FALSE(res().hasEventAward());
    at(kStart + 1234);
    res().signEvent();
    EXPECT_TRUE(res().isSignedEvent());
    EXPECT_EQ(storedInt("configEventSign"), 0) << "a sign-up waits for the next flush";
    // The wait is 5 * 86400 = 432000 seconds from the moment of signing up, not from midnight. One
    // second less is still too early.
    at(kStart + 1234 + 431999);
    EXPECT_FALSE(res().hasEventAward());
    at(kStart + 1234 + 432000);
    EXPECT_TRUE(res().hasEventAward());
    // The clock now stands before the sign-up, and the negative time passed must not count as due.
    at(kStart + 1234 - 50);  // clock set back past the sign-up
    EXPECT_FALSE(res().hasEventAward());
}

} // namespace

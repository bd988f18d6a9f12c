/*
 * Runs the egg count-down against a controlled clock and a test database. An egg takes 1200
 * seconds; the timer gets there either by ticking frames or by one catch-up in restoreInfo, which
 * compares the saved moment with the present. The tests write a saved state straight into the
 * shared egg record, call the timer, then read the same record back. Stock never passes one egg in
 * these cases, and opening that egg is what lets the next count-down begin.
 */
#include "support/PlayerDataFixture.h"

#include "meta/DigTimeViewDelegate.h"

namespace {

// Stands in for the count-down window so that a test can count how often the timer asks for a
// redraw.
class CountingView final : public DigTimeViewDelegate {
public:
    void refreshDigView() override { ++refreshes; }
    int refreshes = 0;
};

class DigEggTest : public PlayerDataFixture {
protected:
    void SetUp() override {
        PlayerDataFixture::SetUp();
        // The database is opened first so that loadSettings has something to read. The hook
        // captures this test object, so it is set anew for each test.
        openDatabase();
        UserSettings::shared().loadSettings();
        PlayerDataHooks::shared().refreshEggBtn = [this] { ++m_eggRefreshes; };
    }

    UserEggInfo& egg() { return UserSettings::shared().getUserEggInfo(); }
    MainDigTimeMgr& timer() { return MainDigTimeMgr::shared(); }

    // Fakes a saved state with no egg. A negative `away` puts the saved moment in the future, as
    // after the clock was set back. The restored flag is cleared so that the next restoreInfo
    // works the absence out again.
    void pausedAgo(float passed, int64_t away) {
        egg().setStock(0);
        egg().setPassedTime(passed);
        egg().setPausedSec(static_cast<int>(ClientUtils::getSinceSec() - away));
        timer().setRestored(false);
    }

    int m_eggRefreshes = 0;
};

// A paused second of 0 means nothing was ever saved; counted from the epoch the absence far
// exceeds 1200 seconds, yet it gives a single egg.
TEST_F(DigEggTest, NewPlayerFindsAnEggReady) {
    EXPECT_EQ(egg().getPausedSec(), 0);
    timer().restoreInfo();
    EXPECT_EQ(egg().getStock(), 1);
    EXPECT_EQ(egg().getPausedSec(), kStart);
    EXPECT_EQ(m_eggRefreshes, 1);
    EXPECT_TRUE(timer().isRunning());
}

TEST_F(DigEggTest, CatchUpAfterAnAbsence) {
    struct Case {
        float passed;
        int64_t away;
        int stock;
        float passedAfter;
    };
    // Passed and away seconds are added: 1100 + 99 = 1199 is one short, 1100 + 100 = 1200 makes
    // the egg and sets the passed time to 0. Whatever lies beyond 1200 is dropped, so a year still
    // gives one egg. A negative absence counts as none and keeps the 500 seconds already passed.
    const Case cases[] = {
        {1100, 99, 0, 1199},
        {1100, 100, 1, 0},
        {0, 365LL * 86400, 1, 0},   // clock forward a year
        {500, -365LL * 86400, 0, 500}, // clock back a year: nothing is taken away
        {0, -5, 0, 0},
    };
    for (const Case& c : cases) {
        pausedAgo(c.passed, c.away);
        timer().restoreInfo();
        EXPECT_EQ(egg().getStock(), c.stock) << c.passed << "/" << c.away;
        EXPECT_FLOAT_EQ(egg().getPassedTime(), c.passedAfter) << c.passed << "/" << c.away;
        EXPECT_EQ(egg().getPausedSec(), kStart);
    }
}

TEST_F(DigEggTest, TickMakesTheNextEggAndRefreshesTheView) {
    pausedAgo(0, 0);
    timer().restoreInfo();
    CountingView view;
    timer().setDigTimeView(&view);
    // These 35970 frames add up to about 1199 seconds. The view is refreshed about once a second,
    // not once a frame.
    for (int i = 0; i < 1199 * 30; ++i) frame(1.0f / 30);
    EXPECT_EQ(egg().getStock(), 0);
    EXPECT_EQ(view.refreshes, 1198);
    // Forty more frames are 1.33 seconds, enough to cross 1200 even if the summed fractions lag a
    // little.
    for (int i = 0; i < 40; ++i) frame(1.0f / 30);
    EXPECT_EQ(egg().getStock(), 1);
    EXPECT_FLOAT_EQ(egg().getPassedTime(), 0);
    EXPECT_EQ(m_eggRefreshes, 1);
    // With an egg in stock the count-down stands still, so these five seconds are not credited to
    // the next egg.
    frame(5);
    EXPECT_FLOAT_EQ(egg().getPassedTime(), 0);
    // The view is a local object while the shared timer holds its address, so the pointer is
    // cleared before the view goes out of scope.
    timer().setDigTimeView(nullptr);
}

TEST_F(DigEggTest, AwardsFollowTheCycle) {
    // Pairs of award type and amount, from the first egg on. Type 3 is gems and comes with eggs 1,
    // 6 and 11, the amount alternating 1, 2, 1. Type 0 is coins: they grow by 50 within a round of
    // five, and each round starts 50 lower, at 200, 150, then 100.
    const std::pair<int, int> expected[] = {{3, 1}, {0, 200}, {0, 250}, {0, 300}, {0, 350}, {3, 2},
                                            {0, 150}, {0, 200}, {0, 250}, {0, 300}, {3, 1}, {0, 100}};
    for (int n = 1; n <= 12; ++n) {
        const StageAwardInfo award = MainDigTimeMgr::getEggAward(n);
        EXPECT_EQ(award.getAwardType(), expected[n - 1].first) << n;
        EXPECT_EQ(award.getAwardAmount(), expected[n - 1].second) << n;
    }
    EXPECT_EQ(MainDigTimeMgr::getEggAward(16).getAwardAmount(), 2);
}

TEST_F(DigEggTest, OpeningPaysOnceAndRestartsTheCountDown) {
    timer().restoreInfo();
    ASSERT_EQ(egg().getStock(), 1);
    StageAwardInfo award = timer().openEgg();
    EXPECT_EQ(award.getAwardType(), StageAwardInfo::Gem);
    EXPECT_EQ(ResMgr::shared().getGemTotalNum(), 1);
    EXPECT_EQ(egg().getStock(), 0);
    // The opened count is already a row in the settings table, with no separate save in between.
    EXPECT_EQ(DBMgr::shared().getRecordCount("SELECT configValue FROM UserSettingsInfo WHERE configKey='digCount';"), 1);
    award = timer().openEgg(); // nothing in stock
    EXPECT_EQ(award.getAwardType(), -1);
    EXPECT_EQ(ResMgr::shared().getGemTotalNum(), 1);
    EXPECT_EQ(egg().getCount(), 1);

    // Whole seconds add up exactly in a float, so the egg must appear on frame 1200 and not one
    // earlier.
    for (int s = 0; s < 1199; ++s) frame(1);
    EXPECT_EQ(egg().getStock(), 0);
    frame(1);
    EXPECT_EQ(egg().getStock(), 1);
    EXPECT_EQ(timer().openEgg().getAwardAmount(), 200);
    EXPECT_EQ(ResMgr::shared().getCoinTotalNum(), 200);
}

TEST_F(DigEggTest, SaveStampsThePausedMomentAndStops) {
    // 10 seconds passed before the save and 1190 after it make exactly 1200. The cleared restored
    // flag lets the second half be counted.
    pausedAgo(10, 0);
    timer().saveInfo();
    EXPECT_FALSE(timer().isRunning());
    EXPECT_FALSE(timer().getRestored());
    m_clock.advanceSeconds(1190);
    timer().restoreInfo();
    EXPECT_EQ(egg().getStock(), 1);
}

} // namespace

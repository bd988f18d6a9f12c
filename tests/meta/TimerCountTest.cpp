// The lives and dig-egg timers count wall time exactly once, however the game
// leaves and comes back: flushes during play, background and foreground, kills
// (memory lost without a save) and restarts on the real database.
#include "support/PlayerDataFixture.h"

#include <sstream>

namespace {

class TimerCountTest : public PlayerDataFixture {
protected:
    void SetUp() override {
        PlayerDataFixture::SetUp();
        start();
        // Three lives and no egg: neither timer reaches its goal within the scenarios.
        ResMgr::shared().getHpInfo().setHpNum(3);
        ResMgr::shared().getHpInfo().setHpPassedTime(0);
        ResMgr::shared().getUserEggInfo().setStock(0);
        ResMgr::shared().getUserEggInfo().setPassedTime(0);
        ASSERT_TRUE(ResMgr::shared().flushUserInfo());
    }

    /// The start-up load's share of the player data.
    void start() {
        openDatabase();
        UserSettings::shared().loadSettings();
        ResMgr::shared().restoreDigInfo();
        ResMgr::shared().restoreHpInfo();
    }
    /// The process dies: nothing is saved, memory is gone.
    void kill() { resetSingletons(); }
    void play(double seconds) {
        const float dt = 1.0f / 60;
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) {
            m_clock.advanceSeconds(dt);
            frame(dt);
        }
    }

    /// Runs steps such as "play 200", "flush", "kill", "wait 30", "start",
    /// "background", "foreground"; answers the wall seconds they took.
    double run(const std::string& steps) {
        std::istringstream in(steps);
        std::string word;
        double elapsed = 0;
        while (in >> word) {
            if (word == "play" || word == "wait") {
                double s = 0;
                in >> s;
                if (word == "play") play(s);
                else m_clock.advanceSeconds(s);
                elapsed += s;
            } else if (word == "flush") {
                EXPECT_TRUE(ResMgr::shared().flushUserInfo());
            } else if (word == "kill") {
                kill();
            } else if (word == "start") {
                start();
                ++m_starts;
            } else if (word == "background") { // what ResMgr::applicationDidEnterBackground does
                ResMgr::shared().saveDigInfo();
                ResMgr::shared().saveHpInfo();
                EXPECT_TRUE(ResMgr::shared().flushUserInfo());
            } else if (word == "foreground") {
                ResMgr::shared().restoreDigInfo();
                ResMgr::shared().restoreHpInfo();
            } else {
                ADD_FAILURE() << "unknown step " << word;
            }
        }
        return elapsed;
    }

    int m_starts = 0;
};

TEST_F(TimerCountTest, KillsFlushesAndRestartsCountTheTimePlayedOnce) {
    const char* scenarios[] = {
        "play 200 flush kill start",
        "play 200 flush kill wait 30 start",
        "play 100 flush play 100 flush kill start",
        "play 200 flush play 50 kill wait 30 start", // the time after the last flush counts as away
        "play 100.5 flush kill wait 0.5 start",
        "play 120 background wait 60 foreground play 20 flush kill start",
        "play 80 flush kill start play 80 flush kill start",
    };
    for (const char* steps : scenarios) {
        SCOPED_TRACE(steps);
        TearDown();
        SetUp();
        m_starts = 0;
        const double elapsed = run(steps);
        // A start counts whole seconds of the lives' record, so each may drop one.
        const double slack = 0.1 + m_starts;
        const UserBarHpInfo& hp = ResMgr::shared().getHpInfo();
        EXPECT_EQ(hp.getHpNum(), 3);
        EXPECT_LE(hp.getHpPassedTime(), elapsed + 0.1);
        EXPECT_GE(hp.getHpPassedTime(), elapsed - slack);
        EXPECT_LE(ResMgr::shared().getUserEggInfo().getPassedTime(), elapsed + 0.1);
        EXPECT_GE(ResMgr::shared().getUserEggInfo().getPassedTime(), elapsed - slack);
    }
}

TEST_F(TimerCountTest, AFlushDuringPlayNeverGivesALifeEarly) {
    // 200 s played, flushed, killed: a life only after 300 s of wall time in all.
    run("play 200 flush kill start");
    EXPECT_EQ(ResMgr::shared().getHpInfo().getHpNum(), 3);
    run("play 99");
    EXPECT_EQ(ResMgr::shared().getHpInfo().getHpNum(), 3);
    run("play 3");
    EXPECT_EQ(ResMgr::shared().getHpInfo().getHpNum(), 4);
}

} // namespace

// The built game plays a whole free-play battle of each rule set, headless,
// its script tapping the hint's pair, until the clock has run out and the
// result page shows; the battle's record is then in the player's database.

#include "battle/GameModes.h"
#include "support/BuiltGame.h"
#include "support/PlayerDataFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

namespace {

struct RuleSetRun {
    const char* page;
    const char* size;
    int subMode;
    double tapEvery;
    const char* frames; ///< well past the end: bonus seconds stretch a battle
};

void PrintTo(const RuleSetRun& run, std::ostream* out)
{
    *out << run.page;
}

// One rule set a test, so the two long runs can go side by side.
class FullBattleRunTest : public PlayerDataFixture, public ::testing::WithParamInterface<RuleSetRun> {
protected:
    void SetUp() override
    {
        if (!builtgame::isBuilt())
            GTEST_SKIP() << "not built";
        PlayerDataFixture::SetUp();
    }
};

TEST_P(FullBattleRunTest, PlaysToTheEndOfItsClockAndItsRecordIsStored)
{
    const RuleSetRun& c = GetParam();
    const std::string script = m_dir + "/" + c.page + ".txt";
    {
        std::ofstream out(script);
        // The count-down takes 1.2 s.
        for (double t = 1.5; t < 100; t += c.tapEvery)
            out << "at " << t << " tap-hint\n";
    }
    const std::string shot = m_dir + "/" + c.page + ".png";
    const std::string err = m_dir + "/" + c.page + ".err";
    // A fixed start deals the same boards every run, so the battle's length
    // (bonus seconds stretch it) never depends on the day the test runs. The
    // test reads the log and the record, not the pictures: one frame in ten is drawn.
    ASSERT_EQ(builtgame::run({"--headless", "--size", c.size, "--start-time", "1767225600", "--frames", c.frames,
                                 "--draw-every", "10", "--open", c.page, "--script", script, "--data", m_dir,
                                 "--screenshot", shot},
                  err),
        0)
        << c.page << "\n"
        << builtgame::readText(err);
    const std::string log = builtgame::readText(err);
    builtgame::expectNoMissingAsset(log, c.page);
    EXPECT_NE(log.find("no hint to tap"), std::string::npos) << "the battle never ended: " << c.page;

    resetSingletons();
    DBMgr::shared().setDBPath(dbPath());
    ASSERT_TRUE(DBMgr::shared().isOpen());
    DBMgr::shared().reloadChartsData(c.subMode);
    const auto& stored = c.subMode == Classic ? DBMgr::shared().getGameHistoryClassic()
                                              : DBMgr::shared().getGameHistoryThunder();
    ASSERT_EQ(stored.size(), 1u) << c.page;
    EXPECT_GT(stored[0].getScore(), 0) << c.page;
    EXPECT_GE(stored[0].getGameTime(), 60) << c.page;
    EXPECT_EQ(stored[0].getGameSubMode(), c.subMode);
    EXPECT_GT(stored[0].getCoinNumPlus(), 0) << c.page;
    DBMgr::shared().closeDB();
}

INSTANTIATE_TEST_SUITE_P(RuleSets, FullBattleRunTest,
    ::testing::Values(RuleSetRun {"main-classic-battle", "960x640", Classic, 1.0, "6300"},
        RuleSetRun {"main-thunder-battle", "960x640", Thunder, 0.5, "5400"}),
    [](const ::testing::TestParamInfo<RuleSetRun>& info) {
        return info.param.subMode == Classic ? std::string("Classic") : std::string("Thunder");
    });

} // namespace

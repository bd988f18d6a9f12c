// The built game plays a whole free-play battle of each rule set, headless,
// its script tapping the hint's pair, until the clock has run out and the
// result page shows; the battle's record is then in the player's database.

#include "battle/GameModes.h"
#include "support/PlayerDataFixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

int runGame(std::vector<std::string> args, const std::string& errFile)
{
    args.insert(args.begin(), std::string(PAIRLINK_BINARY_DIR) + "/pairlink");
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

std::string readText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

class FullBattleRunTest : public PlayerDataFixture {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(std::string(PAIRLINK_BINARY_DIR) + "/pairlink"))
            GTEST_SKIP() << "not built";
        PlayerDataFixture::SetUp();
    }
};

TEST_F(FullBattleRunTest, EachRuleSetPlaysToTheEndOfItsClockAndItsRecordIsStored)
{
    const struct {
        const char* page;
        const char* size;
        int subMode;
        double tapEvery;
        const char* frames; ///< well past the end: bonus seconds stretch a battle
    } cases[] = {
        {"main-classic-battle", "960x640", Classic, 1.0, "6300"},
        {"main-thunder-battle", "960x640", Thunder, 0.5, "5400"},
    };
    for (const auto& c : cases) {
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
        // (bonus seconds stretch it) never depends on the day the test runs.
        ASSERT_EQ(runGame({"--headless", "--size", c.size, "--start-time", "1767225600", "--frames", c.frames,
                              "--open", c.page,
                              "--script", script, "--data", m_dir, "--screenshot", shot},
                      err),
            0)
            << c.page << "\n"
            << readText(err);
        const std::string log = readText(err);
        for (const char* mark : {"not found", "cannot read", "no sprite frame", "bad atlas", "bad frame"})
            EXPECT_EQ(log.find(mark), std::string::npos) << c.page << ":\n" << log;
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
}

} // namespace

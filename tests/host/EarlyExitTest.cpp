// The built game ended while its loading picture shows, when the database is
// still being opened and the pictures decoded in the background: it exits
// cleanly every time, and the next start finds a database it can read (not a
// file written under a key the crypto library had already torn down).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class EarlyExitTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(game())) GTEST_SKIP() << "not built";
        char pattern[] = "/tmp/pairlink-early-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        dir = pattern;
    }
    void TearDown() override {
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    static std::string game() { return std::string(PAIRLINK_BINARY_DIR) + "/pairlink"; }

    /// The exit code, or -1 when a signal ended the game; the log goes to `log`.
    int run(const std::string& args) {
        const std::string command = game() + " " + args + " >" + dir + "/log 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(dir + "/log");
        log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string dir;
    std::string log;
};

} // namespace

TEST_F(EarlyExitTest, EndedDuringTheLoadingPictureItExitsCleanlyAndStartsAgain) {
    for (int frames : {0, 1, 2, 5}) {
        const std::string data = dir + "/data-" + std::to_string(frames);
        for (int start = 0; start < 2; ++start) {
            EXPECT_EQ(run("--headless --frames " + std::to_string(frames) + " --data " + data), 0)
                << frames << " frames, start " << start;
        }
        // A whole start on what the ended ones left reaches the title.
        const std::string shot = data + "/title.png";
        EXPECT_EQ(run("--headless --frames 60 --fixed-dt --data " + data + " --screenshot " + shot), 0) << frames;
        EXPECT_TRUE(std::filesystem::exists(shot)) << frames;
        EXPECT_EQ(log.find("DBHelper"), std::string::npos) << frames << " frames:\n" << log;
        EXPECT_EQ(log.find("failed"), std::string::npos) << frames << " frames:\n" << log;
    }
}

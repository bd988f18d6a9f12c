// Runs the built game headless, as CI and the screenshot tooling do.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

int runGame(std::vector<std::string> args) {
    args.insert(args.begin(), std::string(PAIRLINK_BINARY_DIR) + "/pairlink");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Width and height from a PNG's header.
std::pair<int, int> pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    auto be = [&](int o) { return (h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]; };
    return {be(16), be(20)};
}

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(PAIRLINK_BINARY_DIR) + "/pairlink")) GTEST_SKIP() << "not built";
        char pattern[] = "/tmp/pairlink-host-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        dir = pattern;
    }
    void TearDown() override {
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    std::string dir;
};

} // namespace

TEST_F(HeadlessRunTest, FramesThenScreenshotAtTheGivenSize) {
    struct Case {
        std::vector<std::string> size;
        int w, h;
    } cases[] = {{{}, 1280, 720}, {{"--size", "960x640"}, 960, 640}};
    for (const auto& c : cases) {
        const std::string shot = dir + "/out.png";
        std::vector<std::string> args = {"--headless", "--frames", "30", "--screenshot", shot, "--data", dir + "/data"};
        args.insert(args.end(), c.size.begin(), c.size.end());
        ASSERT_EQ(runGame(args), 0);
        EXPECT_EQ(pngSize(shot), std::make_pair(c.w, c.h));
        std::filesystem::remove(shot);
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/data"));  // the player's data went there
}

TEST_F(HeadlessRunTest, ScriptTakesScreenshotsAtItsTimes) {
    const std::string script = dir + "/s.txt";
    std::ofstream(script) << "# a tap, a key and two pictures\nat 0.1 tap 640 360\nat 0.2 key menu\n"
                          << "at 0.25 screenshot " << dir << "/a.png\nat 0.4 screenshot " << dir << "/b.png\n";
    ASSERT_EQ(runGame({"--headless", "--frames", "30", "--script", script, "--data", dir + "/data"}), 0);
    EXPECT_EQ(pngSize(dir + "/a.png"), std::make_pair(1280, 720));
    EXPECT_EQ(pngSize(dir + "/b.png"), std::make_pair(1280, 720));
}

TEST_F(HeadlessRunTest, BadCommandLinesExitWithUsage) {
    EXPECT_EQ(runGame({"--size", "12"}), 2);
    EXPECT_EQ(runGame({"--headless", "--script", dir + "/none.txt"}), 2);
    EXPECT_EQ(runGame({"--help"}), 0);
    EXPECT_EQ(runGame({"--version"}), 0);
}

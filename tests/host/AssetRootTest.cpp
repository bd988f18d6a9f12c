// The asset root as the command line names it: a relative folder works like the
// same folder named in full, and one that cannot be read is one clear line and
// a failing exit, never an empty game.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

const std::string kGame = std::string(PAIRLINK_BINARY_DIR) + "/pairlink";

/// Runs the game in `cwd` with its standard error in `errFile`; answers the exit code.
int run(std::vector<std::string> args, const std::string& cwd, const std::string& errFile) {
    // The program path must come first, both as the file to execute and as argv[0]. The directory
    // change below happens before the program is started, so a relative path here would be looked
    // up from `cwd`.
    args.insert(args.begin(), kGame);
    std::vector<char*> argv;
    // These pointers refer to the strings inside `args`, so `args` must not be changed from here
    // until the spawn has returned.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the order they were added: the child first enters `cwd`, then opens
    // `errFile`. A relative `errFile` would therefore land in `cwd`.
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // A failed spawn, a failed wait and an end by signal all give -1, which no normal exit can
    // produce, since exit codes run from 0 to 255.
    if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class AssetRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kGame)) GTEST_SKIP() << "not built";
        char pattern[] = "/tmp/pairlink-assets-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so it needs a writable array. `m_dir` is
        // set only after success; when it stays empty, TearDown deletes nothing.
        ASSERT_TRUE(mkdtemp(pattern));
        m_dir = pattern;
    }
    void TearDown() override {
        if (!m_dir.empty()) std::filesystem::remove_all(m_dir);
    }
    std::string m_dir;
};

TEST_F(AssetRootTest, ARelativeRootDrawsTheSameFrameAsTheFullPath) {
    const std::string assets = std::string(PAIRLINK_BINARY_DIR) + "/assets";
    const std::string parent = std::filesystem::path(assets).parent_path().string();
    // The fixed start time and frame count keep the runs comparable byte for byte.
    const std::vector<std::string> common = {"--headless", "--frames", "20", "--start-time", "1767225600"};
    auto shot = [&](const std::string& root, const std::string& cwd, const std::string& name) {
        std::vector<std::string> args = common;
        for (const std::string& a : {std::string("--assets"), root, std::string("--data"), m_dir + "/" + name,
                                     std::string("--screenshot"), m_dir + "/" + name + ".png"}) {
            args.push_back(a);
        }
        // EXPECT is used because a fatal ASSERT returns without a value, which a lambda returning
        // a string cannot do.
        EXPECT_EQ(run(args, cwd, m_dir + "/" + name + ".err"), 0) << readAll(m_dir + "/" + name + ".err");
        return readAll(m_dir + "/" + name + ".png");
    };
    const std::string full = shot(assets, m_dir, "full");
    const std::string relative = shot("assets", parent, "relative");
    const std::string dotted = shot("./assets/../assets", parent, "dotted");
    // A missing picture reads as an empty string, so without this check three absent screenshots
    // would count as equal.
    ASSERT_FALSE(full.empty());
    EXPECT_EQ(relative, full);
    EXPECT_EQ(dotted, full);
    EXPECT_EQ(readAll(m_dir + "/relative.err").find("not found"), std::string::npos) << readAll(m_dir + "/relative.err");
}

TEST_F(AssetRootTest, AMissingOrUnreadableRootIsOneLineAndAFailingExit) {
    std::ofstream(m_dir + "/plain-file") << "x";
    struct Case {
        std::string root;
        std::string why;
    } cases[] = {{"/nonexistent", "no such directory"},
                 {"missing/assets", "no such directory"},
                 {m_dir + "/plain-file", "not a directory"}};
    // The cases share one error file, which `run` truncates at each start, so the exact comparison
    // sees only the current case's output. The message must repeat the root as it was given:
    // "missing/assets" is looked up from `m_dir` but reported unexpanded.
    for (const Case& c : cases) {
        const int code = run({"--headless", "--frames", "2", "--assets", c.root, "--data", m_dir + "/data"}, m_dir,
                             m_dir + "/err");
        EXPECT_NE(code, 0) << c.root;
        EXPECT_EQ(readAll(m_dir + "/err"), "pairlink: cannot read the asset root " + c.root + ": " + c.why + "\n");
        EXPECT_FALSE(std::filesystem::exists(m_dir + "/data")) << "a refused start touched the save";
    }
}

} // namespace

// One game per save: a second copy on the same data directory is refused in
// one line and touches nothing; a lock left by a killed copy never blocks.
#include "../../host/InstanceLock.h"

#include "data/ConfigValues.h"
#include "data/DBMgr.h"
#include "engine/core/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves this declaration to the program; startGame passes it on so that the child inherits
// the environment.
extern char** environ;

namespace {

using host::InstanceLock;

// Gives each test an empty directory of its own, so locks and saves from one test cannot meet
// those of another.
class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/pairlink-lock-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        m_dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::string m_dir;
};

TEST_F(InstanceLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    std::string error;
    // Neither "new" nor "data" exists yet; acquire has to create both levels.
    const std::string data = m_dir + "/new/data";
    auto first = InstanceLock::acquire(data, error);
    ASSERT_TRUE(first) << error;
    EXPECT_TRUE(std::filesystem::is_directory(data));
    // The refusal holds within one process as well, not just between two.
    EXPECT_FALSE(InstanceLock::acquire(data, error));
    EXPECT_EQ(error, "the game is already running on the save in " + data);
    // The returned object owns the lock, and destroying it lets go.
    first.reset();
    EXPECT_TRUE(InstanceLock::acquire(data, error));
}

TEST_F(InstanceLockTest, ALockLeftByAKilledCopyNeverBlocks) {
    // The pipe orders the two processes: the child writes a byte once it holds the lock, and the
    // parent tries only after reading it.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::string error;
        auto lock = InstanceLock::acquire(m_dir, error);
        // The child leaves through _exit, so it does not run the parent's exit handlers or flush
        // copied output buffers.
        if (!lock || ::write(ready[1], "r", 1) != 1) ::_exit(2);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    std::string error;
    EXPECT_FALSE(InstanceLock::acquire(m_dir, error)); // held by the live child
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    // The file outlives its holder, so its presence alone must not count as a held lock. The
    // waitpid before this matters: kill only sends the signal, and the lock is sure to be gone
    // once the child has ended.
    EXPECT_TRUE(std::filesystem::exists(m_dir + "/" + InstanceLock::kFileName));
    EXPECT_TRUE(InstanceLock::acquire(m_dir, error)) << error;
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST_F(InstanceLockTest, AnUnusableDirectoryIsOneClearLine) {
    // A plain file where a parent directory is needed makes creation fail whatever the user's
    // permissions. The temporary stream closes at the end of the statement.
    std::ofstream(m_dir + "/file") << "x";
    std::string error;
    EXPECT_FALSE(InstanceLock::acquire(m_dir + "/file/data", error));
    EXPECT_NE(error.find("cannot create the data directory " + m_dir + "/file/data"), std::string::npos) << error;
}

pid_t startGame(std::vector<std::string> args, const std::string& stderrFile) {
    // The path goes in before the pointers are collected, because inserting moves the strings and
    // would leave earlier pointers stale.
    args.insert(args.begin(), std::string(PAIRLINK_BINARY_DIR) + "/pairlink");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    // posix_spawn returns the error number itself. A failed start becomes -1, which exitCodeOf
    // accepts and passes on as -1.
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Waits for the process and reaps it. A failed start, a failed wait and death by a signal all give
// -1, so a crash is never taken for exit code 0.
int exitCodeOf(pid_t pid) {
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A file that cannot be opened reads as an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(InstanceLockTest, ASecondGameOnTheSameSaveExitsWithOneLineAndTheFirstKeepsItsData) {
    if (!std::filesystem::exists(std::string(PAIRLINK_BINARY_DIR) + "/pairlink")) GTEST_SKIP() << "not built";
    const std::string data = m_dir + "/data";
    // The first copy runs long enough (its start-up derives the key) for the second to meet it.
    const pid_t first = startGame({"--headless", "--frames", "200", "--data", data}, m_dir + "/first.err");
    ASSERT_GT(first, 0);
    const std::string db = data + "/gamedatabin";
    // The database file shows that the first copy is up. The wait is at most 400 rounds of 10 ms,
    // about 4 seconds, and ends early once the file appears.
    for (int i = 0; i < 400 && !std::filesystem::exists(db); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(std::filesystem::exists(db));
    const int second = exitCodeOf(startGame({"--headless", "--frames", "1", "--data", data}, m_dir + "/second.err"));
    EXPECT_NE(second, 0);
    // Comparing the whole output means one extra line from the second copy fails the test.
    EXPECT_EQ(readAll(m_dir + "/second.err"), "pairlink: the game is already running on the save in " + data + "\n");
    // The first copy must have ended before its database is opened below, since its last writes
    // happen on quitting.
    ASSERT_EQ(exitCodeOf(first), 0) << readAll(m_dir + "/first.err");
    EXPECT_EQ(readAll(m_dir + "/first.err").find("database is locked"), std::string::npos);

    // The first copy's quit stored every setting.
    eng::FileUtils::shared().setSearchPaths({std::string(PAIRLINK_SOURCE_DIR) + "/assets"});
    ASSERT_TRUE(ConfigValues::shared().load());
    DBMgr::shared().setDBPath(db);
    ASSERT_TRUE(DBMgr::shared().isOpen());
    DBMgr::SettingsMap settings;
    DBMgr::shared().loadSettings(settings);
    DBMgr::shared().closeDB();
    // The size is checked before the lookup below, because operator[] adds a missing key. Such a
    // key would read as 0 and fail that check.
    EXPECT_GE(settings.size(), 50u);
    // Five keys at the start, and one more for each battle the run entered.
    EXPECT_GE(std::atoi(settings["configLuckyBoxKeys"].c_str()), 5);
}

} // namespace

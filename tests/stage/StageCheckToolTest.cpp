/*
 * Runs the built stagecheck program as a child process and checks its exit status and printed
 * lines. Each test gets its own copy of the stage documents, which damage edits as plain text
 * before the tool is pointed at that folder. Status 0 goes with a pack without faults and 1 with
 * reported ones.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct ToolRun {
    // Stays -1 when the tool could not be started or did not exit normally, so it matches neither
    // expected status.
    int status = -1;
    std::string output;
};

ToolRun stagecheck(const std::string& args) {
    // Error output is merged into standard output because popen reads only the latter.
    const std::string command = std::string(PAIRLINK_BINARY_DIR) + "/tools/stagecheck/stagecheck " + args + " 2>&1";
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buf[512];
    while (std::fgets(buf, sizeof buf, pipe)) run.output += buf;
    const int status = ::pclose(pipe);
    // pclose returns a wait status, not the exit code, which has to be extracted from it.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Returns the bytes unchanged, or an empty string if the file cannot be opened.
std::string read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

/// A copy of the shipped stage documents to damage.
class StageCheckToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test: CTest runs them side by side.
        m_dir = std::filesystem::path(::testing::TempDir()) /
                (std::string("stagecheck-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an interrupted run must go first, since copy_file fails when the
        // destination exists.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        for (const char* name : {"databin0", "databin1", "databin2"})
            std::filesystem::copy_file(std::filesystem::path(PAIRLINK_SOURCE_DIR) / "assets/stages" / name, m_dir / name);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    /// Replaces the first `from` in a document by `to`.
    void damage(const char* name, const std::string& from, const std::string& to) {
        std::string text = read(m_dir / name);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(m_dir / name, std::ios::binary | std::ios::trunc) << text;
    }
    std::filesystem::path m_dir;
};

TEST_F(StageCheckToolTest, TheShippedPackHasNoFault) {
    const ToolRun run = stagecheck("");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("80 stages, 24 map items, no fault"), std::string::npos) << run.output;
}

TEST_F(StageCheckToolTest, EachDamageIsOneClearLine) {
    const std::string stages = (m_dir / "databin1").string();
    // Stage 0's one round: a 17th block on the border ring, and no picture kinds.
    damage("databin1", "\"000000000000,000000000000,0", "\"000000000000,100000000000,0");
    damage("databin1", "\"blockTypes\": 3", "\"blockTypes\": 0");
    damage("databin1", "\"totalTime\": 23", "\"totalTime\": -5");
    damage("databin2", "\"moveAction\": {\n      \"0\"", "\"moveAction\": {\n      \"x\"");
    // Stage 5's first-pass prop: a free-play booster's number, no stage prop.
    damage("databin1", "\"propType\": 0", "\"propType\": 7");
    const ToolRun run = stagecheck(m_dir.string());
    EXPECT_EQ(run.status, 1);
    for (const std::string& line : {
             stages + " stage 0 round 0: odd number of blocks (17): one can never go",
             stages + " stage 0 round 0: blockTypes 0 is not 1..19",
             stages + " stage 0 round 0 cell line 1 char 0: a block on the border ring can never be picked",
             stages + " stage 0: difficulty 0 has a time of -5",
             stages + " stage 4: pass award prop 7 is not 0..3",
             stages + " stage 4: difficulty 0 has a bad pass award",
             (m_dir / "databin2").string() + " item 0: \"moveAction\" has no member \"0\"",
         })
        EXPECT_NE(run.output.find(line + "\n"), std::string::npos) << "missing: " << line << "\nin:\n" << run.output;
}

TEST_F(StageCheckToolTest, UnreadableDocumentsAreReportedNotCrashedOn) {
    // An object cut off after its first key; together with the deleted databin2 it shows that
    // broken and absent documents get the same message.
    std::ofstream(m_dir / "databin0", std::ios::trunc) << "{ \"0\": ";
    std::filesystem::remove(m_dir / "databin2");
    const ToolRun run = stagecheck(m_dir.string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find((m_dir / "databin0").string() + ": cannot be read as JSON"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find((m_dir / "databin2").string() + ": cannot be read as JSON"), std::string::npos) << run.output;
    // No buttons, so no stage can be read either.
    EXPECT_NE(run.output.find("no stage loaded"), std::string::npos) << run.output;
}

} // namespace

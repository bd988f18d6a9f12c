/*
 * Checks how the shared file lookup resolves names against an ordered list of roots, and how it
 * prepares the directory for writing. Every test works in a temporary folder of its own, filled
 * through write() with exact bytes. The object under test is a process-wide singleton, so the
 * fixture saves its search paths before a test and puts them back afterwards.
 */
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the X characters in place, so the pattern has to be a writable array.
        char pattern[] = "/tmp/pairlink-files-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        dir = pattern;
        saved = eng::FileUtils::shared().searchPaths();
    }
    void TearDown() override {
        eng::FileUtils::shared().setSearchPaths(saved);
        eng::FileUtils::shared().setWritablePath("");
        fs::remove_all(dir);
    }
    void write(const std::string& path, const std::string& bytes) {
        fs::create_directories(fs::path(dir + "/" + path).parent_path());
        std::ofstream(dir + "/" + path, std::ios::binary) << bytes;
    }

    std::string dir;
    std::vector<std::string> saved;
};

TEST_F(FileUtilsTest, RootsAreSearchedInOrderAndAMissingFileIsNothingQuietly) {
    write("patch/lang/lang-zh.json", "patched");
    write("base/lang/lang-zh.json", "base");
    // The explicit length of 5 keeps the bytes after the embedded zero, where a plain C string
    // would stop at "10".
    write("base/cid/channelid", std::string("10\0 1", 5));
    write("base/stages/databin0/x", "a folder, not a file");
    auto& files = eng::FileUtils::shared();
    // One root comes without a trailing slash and one with it; the joined path expected below has
    // a single slash there.
    files.setSearchPaths({dir + "/patch", dir + "/base/"});
    eng::LogCapture log;
    EXPECT_EQ(files.readAll("lang/lang-zh.json"), "patched");
    EXPECT_EQ(files.fullPathFor("cid/channelid"), dir + "/base/cid/channelid");
    EXPECT_EQ(files.readAll("cid/channelid"), std::string("10\0 1", 5));  // bytes as they are, no newline added
    EXPECT_EQ(files.readAll(dir + "/base/lang/lang-zh.json"), "base");  // an absolute path answers itself
    EXPECT_FALSE(files.readAll("stages/databin0"));
    EXPECT_FALSE(files.readAll("stages/databin9"));
    EXPECT_FALSE(files.exists(""));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileUtilsTest, WritableDirectoryIsMadeOnFirstUseAndEndsInASlash) {
    auto& files = eng::FileUtils::shared();
    files.setWritablePath(dir + "/share/pairlink");
    EXPECT_EQ(files.writablePath(), dir + "/share/pairlink/");
    EXPECT_TRUE(fs::is_directory(dir + "/share/pairlink"));
    EXPECT_EQ(files.writablePath(), dir + "/share/pairlink/");  // a second use finds it there

    // A regular file in the middle of the path makes the directory impossible to create, which
    // must be logged exactly once.
    write("blocker", "a file where a folder should be");
    files.setWritablePath(dir + "/blocker/pairlink");
    eng::LogCapture log;
    files.writablePath();
    EXPECT_EQ(log.lines().size(), 1u);
}

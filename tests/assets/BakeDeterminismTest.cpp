// Baking twice gives the same bytes: the build's asset root is compared,
// file by file, with a fresh bake into a scratch folder.

#include "AssetRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace assetcheck;

namespace {

// Paths are kept relative to root, so trees in different places compare as equal sets. Folders
// themselves are left out, and a root that does not exist makes the iterator throw.
std::set<std::string> filesUnder(const fs::path& root) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file()) out.insert(fs::relative(e.path(), root).string());
    }
    return out;
}

TEST(BakeDeterminism, SecondBakeGivesIdenticalBytes) {
    // The process id keeps runs at the same time apart; a leftover folder under a reused id is
    // removed first, so stale files cannot join the comparison.
    fs::path scratch = fs::path(PAIRLINK_BINARY_DIR) / ("bake-check-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    std::string command = std::string("\"") + PAIRLINK_BINARY_DIR + "/tools/baker/baker\" --manifest \"" +
                          PAIRLINK_SOURCE_DIR + "/tools/baker/manifest.txt\" --source \"" + PAIRLINK_SOURCE_DIR +
                          "/assets\" --out \"" + scratch.string() + "\" > /dev/null";
    // Without a finished bake there is nothing to compare, so a nonzero status ends the test here.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::set<std::string> built = filesUnder(assetRoot());
    std::set<std::string> again = filesUnder(scratch);
    EXPECT_EQ(built, again);
    std::vector<std::string> differing;
    for (const std::string& file : built) {
        std::string a, b;
        // A file absent from the second bake is skipped, as the set comparison above already
        // reports it. An unreadable file counts as differing.
        if (again.count(file) && (!readFile(assetRoot() + "/" + file, a) || !readFile((scratch / file).string(), b) || a != b)) {
            differing.push_back(file);
        }
    }
    fs::remove_all(scratch);
    EXPECT_TRUE(differing.empty()) << differing.size() << " files differ, first: " << (differing.empty() ? "" : differing[0]);
}

} // namespace

// The layers of the source tree: the engine knows nothing of the game or the
// host, and only engine/sdl and host/ see SDL. The build would not notice a
// slip, since SDL's headers sit on the system include path.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// The target of an `#include` line, or an empty string.
std::string includeTarget(const std::string& line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return {};
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return {};
    const size_t open = line.find_first_of("<\"", i + 7);
    if (open == std::string::npos) return {};
    const size_t close = line.find_first_of(">\"", open + 1);
    return close == std::string::npos ? std::string() : line.substr(open + 1, close - open - 1);
}

bool isSdl(const std::string& target) {
    std::string lower;
    for (char c : target) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.rfind("sdl", 0) == 0 || lower.find("/sdl") != std::string::npos;
}

bool isGameOrHost(const std::string& target) {
    for (const char* folder : {"src/", "host/", "app/", "battle/", "stage/", "props/", "data/", "meta/", "device/", "ui/"}) {
        if (target.rfind(folder, 0) == 0) return true;
    }
    return false;
}

/// Every `#include` of the sources under `folder` that `forbidden` picks, as "file: target".
std::vector<std::string> includesMatching(const std::string& folder, bool (*forbidden)(const std::string&)) {
    std::vector<std::string> found;
    const fs::path root = fs::path(PAIRLINK_SOURCE_DIR) / folder;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            const std::string target = includeTarget(line);
            if (!target.empty() && forbidden(target)) {
                found.push_back(fs::relative(entry.path(), PAIRLINK_SOURCE_DIR).string() + ": " + target);
            }
        }
    }
    return found;
}

} // namespace

TEST(LayeringTest, EngineIncludesNoGameOrHostAndOnlyBackendsSeeSdl) {
    struct Case {
        const char* folder;
        bool (*forbidden)(const std::string&);
    } cases[] = {
        {"engine", isGameOrHost},
        {"engine/core", isSdl},
        {"engine/render", isSdl},
        {"src", isSdl},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(includesMatching(c.folder, c.forbidden), std::vector<std::string>{}) << c.folder;
    }
    // The check itself sees includes: the backends do include SDL.
    EXPECT_FALSE(includesMatching("engine/sdl", isSdl).empty());
}

// The layers of the source tree: the engine knows nothing of the game or the
// host, and only engine/sdl and host/ see SDL. The build would not notice a
// slip, since SDL's headers sit on the system include path.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// Every `#include` of the sources under `folder` whose target matches `forbidden`,
/// as "file: target".
std::vector<std::string> includesMatching(const std::string& folder, const std::regex& forbidden) {
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<std::string> found;
    const fs::path root = fs::path(PAIRLINK_SOURCE_DIR) / folder;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::smatch m;
        for (std::string line; std::getline(in, line);) {
            if (std::regex_search(line, m, include) && std::regex_search(m[1].str(), forbidden)) {
                found.push_back(fs::relative(entry.path(), PAIRLINK_SOURCE_DIR).string() + ": " + m[1].str());
            }
        }
    }
    return found;
}

} // namespace

TEST(LayeringTest, EngineIncludesNoGameOrHostAndOnlyBackendsSeeSdl) {
    const std::regex sdl(R"(^SDL|/SDL)", std::regex::icase);
    const std::regex gameOrHost(R"(^(src|host|app|battle|stage|props|data|meta|device|ui)/)");
    struct Case {
        const char* folder;
        const std::regex& forbidden;
    } cases[] = {
        {"engine", gameOrHost},
        {"engine/core", sdl},
        {"engine/render", sdl},
        {"src", sdl},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(includesMatching(c.folder, c.forbidden), std::vector<std::string>{}) << c.folder;
    }
    // The check itself sees includes: the backends do include SDL.
    EXPECT_FALSE(includesMatching("engine/sdl", sdl).empty());
}

#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

/// The command line of `pairlink`.
struct HostOptions {
    bool headless = false;
    int width = 1280;
    int height = 720;
    long frames = -1;  ///< -1: until the game ends its loop (or the window closes)
    long drawEvery = 1; ///< headless: draw one frame in this many (screenshot frames always)
    bool fixedDt = false;
    long long startTime = -1; ///< GMT seconds the fixed clock starts at; -1: now
    std::string screenshot;
    std::string script;
    std::string dataDir;
    std::string assetsDir;
    std::string lang;  ///< "en" or "zh"; empty: the PAIRLINK_LANG setting, else Chinese
    int openPage = -1;   ///< a page id (`--open`); -1: the normal start
    int stage = -1;      ///< the stage to play, counting from 1 on the command line; -1: none given
    int hard = -1;       ///< a stage difficulty 0..3; -1: none given
    bool lost = false;   ///< the stage result page shows a lost stage
    bool guidesSeen = false; ///< the opened page shows no first-time guide
    bool listPages = false;
    bool help = false;
    bool version = false;

    /// The options of `args` (without the program name); nothing, with the
    /// reason in `error`, for an unknown option or a bad value.
    static std::optional<HostOptions> parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();
    /// One line per page that `--open` takes: its name and id.
    static std::string pageList();
};

} // namespace host

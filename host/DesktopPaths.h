#pragma once

#include <string>

namespace host {

/// Where the desktop game finds its assets and keeps the player's data.
struct DesktopPaths {
    /// `override` when given; else $XDG_DATA_HOME/pairlink when that is an
    /// absolute path; else $HOME/.local/share/pairlink.
    static std::string writableDir(const std::string& override);
    /// `override` when given; else the build tree's asset root when it exists;
    /// else the installed data directory beside the executable
    /// (<prefix>/share/pairlink/assets).
    static std::string assetRoot(const std::string& override, const std::string& buildAssets);
    /// Why `path` is no directory the game can read ("no such directory", the
    /// system's reason), or an empty string when it is one.
    static std::string unreadableDirectory(const std::string& path);
};

} // namespace host

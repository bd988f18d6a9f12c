/*
 * Picks the data and asset directories from candidates in a fixed order, and says why a given
 * directory cannot be read. Nothing here creates a directory.
 */
#include "DesktopPaths.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

bool isDir(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An empty HOME counts as unset; the password database comes next, then the current directory, so
// the result is never a null pointer turned into a string.
std::string homeDir() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

} // namespace

std::string DesktopPaths::writableDir(const std::string& override) {
    if (!override.empty()) return override;
    // The XDG rules ignore relative values.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && x[0] == '/') return std::string(x) + "/pairlink";
    return homeDir() + "/.local/share/pairlink";
}

std::string DesktopPaths::assetRoot(const std::string& override, const std::string& buildAssets) {
    if (!override.empty()) return override;
    if (isDir(buildAssets)) return buildAssets;
    char exe[PATH_MAX];
    // readlink writes no terminator, so one byte of the buffer is kept back for it.
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) {
        exe[n] = '\0';
        std::string dir(exe);
        // For /usr/bin/pairlink this gives /usr/bin, then the prefix /usr.
        dir = dir.substr(0, dir.rfind('/'));                  // <prefix>/bin
        const std::string prefix = dir.substr(0, dir.rfind('/'));
        const std::string installed = prefix + "/share/pairlink/assets";
        if (isDir(installed)) return installed;
    }
    // Returned although it is not a directory, so the caller still has a path to report.
    return buildAssets;
}

std::string DesktopPaths::unreadableDirectory(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return errno == ENOENT || path.empty() ? "no such directory" : std::strerror(errno);
    if (!S_ISDIR(st.st_mode)) return "not a directory";
    // A directory needs read permission to be listed and search permission to open what is in it.
    if (::access(path.c_str(), R_OK | X_OK) != 0) return std::strerror(errno);
    return {};
}

} // namespace host

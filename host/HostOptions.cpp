#include "HostOptions.h"

#include "LanguageSetting.h"

#include <cerrno>
#include <cstdlib>

namespace host {

namespace {

bool parseLong(const std::string& s, long min, long max, long& out) {
    if (s.empty() || s[0] == '-' || s[0] == '+') return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < min || v > max) return false;
    out = v;
    return true;
}

} // namespace

const char* HostOptions::usage() {
    return "usage: pairlink [options]\n"
           "  --headless          no window: draw off-screen, no sound (fixed time steps)\n"
           "  --size WxH          window or off-screen size in pixels (default 1280x720)\n"
           "  --frames N          run N frames, then quit as the game's quit does\n"
           "  --fixed-dt          advance the clock by exactly 1/60 s every frame\n"
           "  --start-time SECS   start that clock at SECS seconds since 1970 GMT, so the\n"
           "                      deal and every random draw repeat (implies --fixed-dt)\n"
           "  --screenshot FILE   write the last frame as PNG\n"
           "  --script FILE       timed input, one command a line:\n"
           "                        at SECONDS tap X Y     (design coordinates)\n"
           "                        at SECONDS key back|menu\n"
           "                        at SECONDS screenshot FILE\n"
           "  --data DIR          directory for the player's data\n"
           "                      (default $XDG_DATA_HOME/pairlink, else ~/.local/share/pairlink)\n"
           "  --assets DIR        asset root (default: the build tree's, else the installed one)\n"
           "  --lang en|zh        play in English or simplified Chinese (default: the\n"
           "                      PAIRLINK_LANG setting, else simplified Chinese)\n"
           "  --help              this text\n"
           "  --version           the game's version\n"
           "Without --frames, a headless run lasts until the game ends its loop.\n";
}

std::optional<HostOptions> HostOptions::parse(const std::vector<std::string>& args, std::string& error) {
    HostOptions o;
    bool dtGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fixed-dt") {
            o.fixedDt = true;
            dtGiven = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--size") {
            std::string v;
            if (!value(v)) return std::nullopt;
            const size_t x = v.find('x');
            long w = 0, h = 0;
            if (x == std::string::npos || !parseLong(v.substr(0, x), 16, 8192, w) ||
                !parseLong(v.substr(x + 1), 16, 8192, h)) {
                error = "--size wants WxH with 16..8192 pixels each, not " + v;
                return std::nullopt;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--frames") {
            std::string v;
            if (!value(v)) return std::nullopt;
            if (!parseLong(v, 0, 100000000, o.frames)) {
                error = "--frames wants a count, not " + v;
                return std::nullopt;
            }
        } else if (a == "--start-time") {
            std::string v;
            long t = 0;
            if (!value(v)) return std::nullopt;
            if (!parseLong(v, 0, 253402300799L, t)) {
                error = "--start-time wants seconds since 1970, not " + v;
                return std::nullopt;
            }
            o.startTime = t;
            o.fixedDt = true;
            dtGiven = true;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--data") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return std::nullopt;
        } else if (a == "--lang") {
            if (!value(o.lang)) return std::nullopt;
            if (LanguageSetting::languageOf(o.lang) < 0) {
                error = "--lang wants en or zh, not " + o.lang;
                return std::nullopt;
            }
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    // Headless runs are for tests and screenshots: reproducible by default.
    if (o.headless && !dtGiven) o.fixedDt = true;
    return o;
}

} // namespace host

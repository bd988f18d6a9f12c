/*
 * Reads the argument list from left to right into a set of options, and gives up at the first bad
 * one with the reason in the error text. Option values are taken by a small lambda that also moves
 * the loop forward, and numbers go through one range-checked parser. Settings that depend on other
 * options are settled after the loop, so the order on the command line does not matter for them.
 * Help, version and page list only set flags here; acting on them is left to the caller.
 */
#include "HostOptions.h"

#include "LanguageSetting.h"
#include "app/PageIds.h"

#include <cerrno>
#include <cstdlib>

namespace host {

namespace {

// Accepts a decimal number within min..max, both ends included. On failure the output keeps its
// old value, so a default placed there survives.
bool parseLong(const std::string& s, long min, long max, long& out) {
    if (s.empty() || s[0] == '-' || s[0] == '+') return false;
    // strtol reports overflow only through errno and does not clear it on success, so a leftover
    // error would reject a good number.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    // The end pointer must have reached the terminator: "12x" stops at the x and is refused.
    if (errno != 0 || *end != '\0' || v < min || v > max) return false;
    out = v;
    return true;
}

} // namespace

// The text is one literal, so defaults it quotes, such as 1280x720, must be changed together with
// the field initialisers.
const char* HostOptions::usage() {
    return "usage: pairlink [options]\n"
           "  --headless          no window: draw off-screen, no sound (fixed time steps)\n"
           "  --size WxH          window or off-screen size in pixels (default 1280x720)\n"
           "  --frames N          run N frames, then quit as the game's quit does\n"
           "  --fixed-dt          advance the clock by exactly 1/60 s every frame\n"
           "  --start-time SECS   start that clock at SECS seconds since 1970 GMT, so the\n"
           "                      deal and every random draw repeat (implies --fixed-dt)\n"
           "  --screenshot FILE   write the last frame as PNG\n"
           "  --draw-every N      headless: draw one frame in N, and every frame a\n"
           "                      screenshot takes (long scripted runs go faster)\n"
           "  --script FILE       timed input, one command a line:\n"
           "                        at SECONDS tap X Y     (design coordinates, from the\n"
           "                                                bottom left, y up)\n"
           "                        at SECONDS key NAME    (back, menu, up, down, left, right,\n"
           "                                                tab, shift-tab, enter, space, hint, pause)\n"
           "                        at SECONDS screenshot FILE\n"
           "                        at SECONDS tap-hint    (the two blocks of the battle's hint)\n"
           "  --open PAGE         start on PAGE instead of the title, with the pages a player\n"
           "                      would have under it (--list-pages names them)\n"
           "  --stage K           the stage a stage page plays (1..80)\n"
           "  --hard D            its difficulty: 0 normal, 1 medium, 2 hard, 3 crazy\n"
           "  --lost              gate-game-over shows a lost stage\n"
           "  --guides-seen       the opened page shows no first-time guide\n"
           "  --list-pages        the names --open takes, then exit\n"
           "  --data DIR          directory for the player's data\n"
           "                      (default $XDG_DATA_HOME/pairlink, else ~/.local/share/pairlink)\n"
           "  --assets DIR        asset root (default: the build tree's, else the installed one)\n"
           "  --lang en|zh        play in English or simplified Chinese (default: the\n"
           "                      PAIRLINK_LANG setting, else simplified Chinese)\n"
           "  --help              this text\n"
           "  --version           the game's version\n"
           "Without --frames, a headless run lasts until the game ends its loop.\n";
}

std::string HostOptions::pageList() {
    std::string out;
    // The first id without a name ends the loop, so page ids have to run from 0 without gaps. A
    // page that has a name but no screen is skipped, which matches what --open refuses.
    for (int id = 0; pageName(id); ++id) {
        if (pageHasScreen(id)) out += std::string(pageName(id)) + " " + std::to_string(id) + "\n";
    }
    return out;
}

// An option given twice keeps its last value. The error text is written only on failure and is not
// cleared on success, so the caller should test the returned optional.
std::optional<HostOptions> HostOptions::parse(const std::vector<std::string>& args, std::string& error) {
    HostOptions o;
    bool dtGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and steps over it, so the loop does not read it as
        // an option. It does not look at leading dashes: "--data --headless" names a directory
        // called --headless. A missing or empty value sets the error, which is why callers just
        // return.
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
            // For "1280x720" the x is at index 4, giving "1280" and "720". Anything after the
            // second number, as in "1280x720x2", makes the second half fail. The npos test must
            // come first, because the substr calls rely on a found position.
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
            // Zero is accepted as a real count. The default of -1, meaning no limit, cannot be
            // typed because signs are refused.
            if (!parseLong(v, 0, 100000000, o.frames)) {
                error = "--frames wants a count, not " + v;
                return std::nullopt;
            }
        } else if (a == "--draw-every") {
            std::string v;
            if (!value(v)) return std::nullopt;
            if (!parseLong(v, 1, 100000000, o.drawEvery)) {
                error = "--draw-every wants a count of at least 1, not " + v;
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
            // The start time belongs to the fixed clock, so giving it switches that clock on even
            // in a windowed run.
            o.fixedDt = true;
            dtGiven = true;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--open") {
            std::string v;
            if (!value(v)) return std::nullopt;
            o.openPage = pageIdByName(v.c_str());
            // One test covers both an unknown name and a known page that has no screen, since the
            // looked-up id goes straight into it. The id is already stored by then, but a failure
            // discards the whole set of options.
            if (!pageHasScreen(o.openPage)) {
                error = "--open wants a page name (see --list-pages), not " + v;
                return std::nullopt;
            }
        } else if (a == "--stage") {
            std::string v;
            long k = 0;
            if (!value(v)) return std::nullopt;
            if (!parseLong(v, 1, 10000, k)) {
                error = "--stage wants a stage number from 1, not " + v;
                return std::nullopt;
            }
            o.stage = static_cast<int>(k);
        } else if (a == "--hard") {
            std::string v;
            long d = 0;
            if (!value(v)) return std::nullopt;
            // Here 0 is a valid difficulty, so code that asks whether one was given must compare
            // with -1 and not test for zero.
            if (!parseLong(v, 0, 3, d)) {
                error = "--hard wants 0, 1, 2 or 3, not " + v;
                return std::nullopt;
            }
            o.hard = static_cast<int>(d);
        } else if (a == "--lost") {
            o.lost = true;
        } else if (a == "--guides-seen") {
            o.guidesSeen = true;
        } else if (a == "--list-pages") {
            o.listPages = true;
        } else if (a == "--data") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return std::nullopt;
        } else if (a == "--lang") {
            if (!value(o.lang)) return std::nullopt;
            // A negative result means the language is not known. The text itself is kept, not the
            // number it maps to.
            if (LanguageSetting::languageOf(o.lang) < 0) {
                error = "--lang wants en or zh, not " + o.lang;
                return std::nullopt;
            }
        } else {
            // Bare words end up here too: there are no positional arguments.
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    // A stage asked for without a page is played at once.
    if (o.stage >= 1 && o.openPage < 0) o.openPage = GateClassicBattlePage;
    // Headless runs are for tests and screenshots: reproducible by default.
    if (o.headless && !dtGiven) o.fixedDt = true;
    // The script, screenshot, data and asset paths have only been tested for being non-empty;
    // whether they exist or can be opened is not known yet.
    return o;
}

} // namespace host

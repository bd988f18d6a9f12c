/*
 * Checks the host's small parts one at a time, without opening a window: option parsing, timed
 * input scripts, locale and web address checks, and the choice of directories. The two parsers
 * share one pattern: they return an empty result on bad input and put the reason in the error
 * string passed in. A parsed script is then drained by calls to due with rising times, so the
 * order of those calls matters. The directory test changes the process environment and puts it
 * back before it ends.
 */
#include "../../host/DesktopDevice.h"
#include "../../host/DesktopPaths.h"
#include "../../host/HostOptions.h"
#include "../../host/InputScript.h"

#include <gtest/gtest.h>

#include <cstdlib>

using host::HostOptions;
using host::InputScript;

TEST(HostOptionsTest, ReadsEveryOptionAndDefaults) {
    std::string error;
    auto o = HostOptions::parse({}, error);
    ASSERT_TRUE(o);
    // An empty argument list shows the defaults; a frame count of -1 stands for no count given.
    EXPECT_EQ(o->width, 1280);
    EXPECT_EQ(o->height, 720);
    EXPECT_FALSE(o->headless);
    EXPECT_FALSE(o->fixedDt);
    EXPECT_EQ(o->frames, -1);
    EXPECT_EQ(o->drawEvery, 1);

    o = HostOptions::parse({"--headless", "--size", "960x640", "--frames", "30", "--screenshot", "out.png", "--script",
                            "s.txt", "--data", "/tmp/d", "--assets", "/tmp/a"},
                           error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_TRUE(o->fixedDt);  // implied by headless
    EXPECT_EQ(o->width, 960);
    EXPECT_EQ(o->height, 640);
    EXPECT_EQ(o->frames, 30);
    EXPECT_EQ(o->screenshot, "out.png");
    EXPECT_EQ(o->script, "s.txt");
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->assetsDir, "/tmp/a");

    o = HostOptions::parse({"--headless", "--draw-every", "10"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->drawEvery, 10);

    // No --headless here, so the fixed step can only come from --start-time.
    o = HostOptions::parse({"--start-time", "1767225600"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->startTime, 1767225600);
    EXPECT_TRUE(o->fixedDt);  // a fixed start needs the fixed steps to repeat
}

TEST(HostOptionsTest, RejectsBadValuesWithAReason) {
    // Naming the vector type in the first element lets the rest be plain braces. The list covers
    // missing values, trailing characters ("3x"), values out of range and unknown names. "--frames
    // -1" is refused although -1 is the default, so leaving the option out is the way to get it.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--size", "960"}, {"--size", "0x10"}, {"--size", "96x-64"}, {"--frames", "-1"},
          {"--frames", "3x"}, {"--screenshot"}, {"--bogus"}, {"--size", "99999x10"}, {"--start-time", "-5"},
          {"--start-time", "soon"}, {"--open", "title"}, {"--open", "regist"}, {"--open"}, {"--stage", "0"},
          {"--hard", "4"}, {"--hard", "easy"}, {"--draw-every", "0"}, {"--draw-every"}}) {
        std::string error;
        EXPECT_FALSE(HostOptions::parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(HostOptionsTest, PagesByNameAndAStageWithoutAPageIsPlayed) {
    std::string error;
    auto o = HostOptions::parse({"--open", "gate-hard", "--stage", "12", "--hard", "3", "--lost"}, error);
    ASSERT_TRUE(o) << error;
    // A page given by name wins over the stage battle that --stage alone would choose; the stage
    // and the hard level are still kept.
    EXPECT_EQ(o->openPage, 14);
    EXPECT_EQ(o->stage, 12);
    EXPECT_EQ(o->hard, 3);
    EXPECT_TRUE(o->lost);
    o = HostOptions::parse({"--stage", "3"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->openPage, 12);  // the stage battle
    const std::string pages = HostOptions::pageList();
    // The list has one "name number" pair to a line. Searching with the newline included keeps 3
    // from matching a longer number such as 30.
    EXPECT_NE(pages.find("main-prop 3\n"), std::string::npos);
    EXPECT_EQ(pages.find("regist"), std::string::npos);  // no screen
}

TEST(InputScriptTest, CommandsComeDueInTimeOrder) {
    std::string error;
    // The lines are out of order on purpose: 1.5, 0.5, 1.5, 2. The comment and the blank line
    // yield no command, which leaves four.
    auto s = InputScript::parse("# demo\n\nat 1.5 key back\nat 0.5 tap 640 360\nat 1.5 screenshot a.png\nat 2 key menu\n",
                                error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->commands().size(), 4u);
    EXPECT_TRUE(s->due(0.4).empty());
    // A command is due at its exact time, so 0.5 already returns the tap.
    auto now = s->due(0.5);
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0].kind, InputScript::Command::Kind::Tap);
    EXPECT_EQ(now[0].x, 640);
    // Commands are handed out once: the tap is not returned again. The two at 1.5 come in the
    // order they were written, the key before the screenshot.
    now = s->due(1.6);
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[0].key, eng::KeyDispatcher::Key::Back);
    EXPECT_EQ(now[1].file, "a.png");
    EXPECT_FALSE(s->finished());
    // A late call still returns what was missed, here the key set for 2. The script counts as
    // finished once this last command has been taken.
    EXPECT_EQ(s->due(3)[0].key, eng::KeyDispatcher::Key::Menu);
    EXPECT_TRUE(s->finished());
}

// Script words and key names differ in places: "tab" is Next and "shift-tab" is Previous. A key
// added to the dispatcher needs a row here as well as a word in the parser.
TEST(InputScriptTest, EveryKeyHasAName) {
    using Key = eng::KeyDispatcher::Key;
    const std::pair<const char*, Key> cases[] = {
        {"back", Key::Back},     {"menu", Key::Menu},   {"up", Key::Up},         {"down", Key::Down},
        {"left", Key::Left},     {"right", Key::Right}, {"tab", Key::Next},      {"shift-tab", Key::Previous},
        {"enter", Key::Enter},   {"space", Key::Space}, {"hint", Key::Hint},     {"pause", Key::Pause},
    };
    for (const auto& [name, key] : cases) {
        std::string error;
        auto s = InputScript::parse(std::string("at 1 key ") + name + "\n", error);
        ASSERT_TRUE(s) << name << ": " << error;
        ASSERT_EQ(s->commands().size(), 1u);
        EXPECT_EQ(s->commands()[0].kind, InputScript::Command::Kind::Key);
        EXPECT_EQ(s->commands()[0].key, key) << name;
    }
}

TEST(InputScriptTest, BadLinesNameTheirNumber) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"at 1 tap 5\n", "line 1: expected 'tap X Y'"},
        {"\nat x key back\n", "line 2: expected 'at SECONDS command'"},
        {"at 1 key home\n",
         "line 1: expected 'key back|menu|up|down|left|right|tab|shift-tab|enter|space|hint|pause'"},
        {"at 1 key enter now\n",
         "line 1: expected 'key back|menu|up|down|left|right|tab|shift-tab|enter|space|hint|pause'"},
        {"at 1 jump\n", "line 1: unknown command jump"},
        {"at 1 tap-hint 4\n", "line 1: expected 'tap-hint'"},
        {"at -1 key back\n", "line 1: expected 'at SECONDS command'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(DesktopDeviceTest, LanguageFromLocaleNames) {
    struct Case {
        const char* locale;
        int language;
    } cases[] = {{"zh_CN.UTF-8", 1}, {"zh_TW.UTF-8", 2}, {"zh_HK", 2}, {"fr_FR.UTF-8", 3}, {"de", 5},
                 {"ko_KR.UTF-8", 9}, {"ja_JP.UTF-8", 10}, {"en_US.UTF-8", 0}, {"C", 0}, {"pt_BR", 0}, {"", 0}};
    // Language 0 is both English and the fallback: "C", an unsupported "pt_BR" and an empty name
    // all give it. The territory matters for Chinese, where CN gives 1 but TW and HK give 2, and a
    // bare "de" is enough for German.
    for (const auto& c : cases) EXPECT_EQ(host::DesktopDevice::languageOfLocale(c.locale), c.language) << c.locale;
}

TEST(DesktopDeviceTest, OnlyPlainWebAddressesAreOpened) {
    EXPECT_TRUE(host::DesktopDevice::isOpenableUrl("https://example.org/store?id=1&x=2"));
    EXPECT_TRUE(host::DesktopDevice::isOpenableUrl("http://example.org"));
    // Each entry breaks one condition: empty, shaped like an option, another scheme, or a space or
    // line break inside the address.
    for (const char* bad : {"", "--help", "file:///etc/passwd", "https://a b", "https://a\nb", "javascript:alert(1)"}) {
        EXPECT_FALSE(host::DesktopDevice::isOpenableUrl(bad)) << bad;
    }
}

TEST(DesktopPathsTest, WritableDirectoryFollowsXdgThenHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // setenv may invalidate the pointer getenv returned, so the values are copied first.
    // Afterwards the pointers only tell whether the variable was set.
    const std::string xdg = savedXdg ? savedXdg : "";
    const char* savedHome = std::getenv("HOME");
    const std::string home = savedHome ? savedHome : "";
    setenv("HOME", "/home/someone", 1);
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(host::DesktopPaths::writableDir(""), "/data/xdg/pairlink");
    // A relative XDG_DATA_HOME is ignored as if unset, and the directory under HOME is used.
    setenv("XDG_DATA_HOME", "relative/dir", 1);
    EXPECT_EQ(host::DesktopPaths::writableDir(""), "/home/someone/.local/share/pairlink");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(host::DesktopPaths::writableDir(""), "/home/someone/.local/share/pairlink");
    // A directory given explicitly is returned as it is, without the game's own folder name added.
    EXPECT_EQ(host::DesktopPaths::writableDir("/tmp/x"), "/tmp/x");
    // XDG_DATA_HOME is already unset here, so it needs restoring only if it had a value; HOME was
    // overwritten and needs both branches. The checks above are EXPECT, so a failed one still
    // reaches these lines.
    if (savedXdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    if (savedHome) setenv("HOME", home.c_str(), 1); else unsetenv("HOME");

    EXPECT_EQ(host::DesktopPaths::assetRoot("/opt/a", "/nonexistent"), "/opt/a");
    EXPECT_EQ(host::DesktopPaths::assetRoot("", PAIRLINK_SOURCE_DIR), PAIRLINK_SOURCE_DIR);
}

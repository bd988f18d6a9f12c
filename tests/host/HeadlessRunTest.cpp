// Runs the built game headless, as CI and the screenshot tooling do.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <sstream>
#include <iterator>

extern char** environ;

namespace {

// Starts a program without waiting for it and gives its process id, or -1 if it could not be
// started. args[0] must be a path, since posix_spawn does not search PATH; findProgram supplies
// one for tools outside the build. The caller has to collect the child, normally through
// exitCodeOf.
pid_t spawn(std::vector<std::string> args, char** env = environ) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), env) != 0) return -1;
    return pid;
}

pid_t startGame(std::vector<std::string> args, char** env = environ) {
    args.insert(args.begin(), std::string(PAIRLINK_BINARY_DIR) + "/pairlink");
    return spawn(std::move(args), env);
}

std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // Each round takes the text up to the next colon. For "/usr/bin:/bin" the first colon is at 8,
    // giving "/usr/bin"; the search resumes at 9, finds no colon, tries "/bin" and stops.
    while (start <= dirs.size()) {
        const size_t colon = dirs.find(':', start);
        const std::string d = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        // Empty PATH entries are skipped, although a shell would read them as the current
        // directory. The first match wins, and no match gives an empty string.
        if (!d.empty() && access((d + "/" + name).c_str(), X_OK) == 0) return d + "/" + name;
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return {};
}

int exitCodeOf(pid_t pid) {
    int status = 0;
    // The check on `pid` comes first because waitpid treats -1 as any child and 0 as the process
    // group, so a failed spawn could otherwise collect some other process. An end by signal also
    // answers -1.
    if (pid <= 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

int runGame(std::vector<std::string> args) { return exitCodeOf(startGame(std::move(args))); }

// Width and height from a PNG's header.
std::pair<int, int> pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Width and height are the first fields of the PNG's header chunk, at bytes 16 and 20, so 24
    // bytes are enough.
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    // A missing or shortened file fails the read and gives {0, 0}, which matches no expected size.
    if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    // PNG stores numbers with the highest byte first: 0, 0, 5, 0 is 5 * 256 = 1280.
    auto be = [&](int o) { return (h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]; };
    return {be(16), be(20)};
}

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(PAIRLINK_BINARY_DIR) + "/pairlink")) GTEST_SKIP() << "not built";
        char pattern[] = "/tmp/pairlink-host-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        dir = pattern;
    }
    void TearDown() override {
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    std::string dir;
};

} // namespace

TEST_F(HeadlessRunTest, FramesThenScreenshotAtTheGivenSize) {
    struct Case {
        std::vector<std::string> size;
        int w, h;
    } cases[] = {{{}, 1280, 720}, {{"--size", "960x640"}, 960, 640}};
    for (const auto& c : cases) {
        const std::string shot = dir + "/out.png";
        std::vector<std::string> args = {"--headless", "--frames", "30", "--screenshot", shot, "--data", dir + "/data"};
        args.insert(args.end(), c.size.begin(), c.size.end());
        ASSERT_EQ(runGame(args), 0);
        EXPECT_EQ(pngSize(shot), std::make_pair(c.w, c.h));
        // Both cases write to the same name, so the picture is removed to keep the second case
        // from passing on the first one's file.
        std::filesystem::remove(shot);
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/data"));  // the player's data went there
}

TEST_F(HeadlessRunTest, ScriptTakesScreenshotsAtItsTimes) {
    const std::string script = dir + "/s.txt";
    std::ofstream(script) << "# a tap, a key and two pictures\nat 0.1 tap 640 360\nat 0.2 key menu\n"
                          << "at 0.25 screenshot " << dir << "/a.png\nat 0.4 screenshot " << dir << "/b.png\n";
    // The frame count must carry the run past 0.4, the time of the last scripted picture.
    ASSERT_EQ(runGame({"--headless", "--frames", "30", "--script", script, "--data", dir + "/data"}), 0);
    EXPECT_EQ(pngSize(dir + "/a.png"), std::make_pair(1280, 720));
    EXPECT_EQ(pngSize(dir + "/b.png"), std::make_pair(1280, 720));
}

// Frames left undrawn change nothing the game does: the pictures taken are the
// same, the script's at its odd frame and the last of the run among them.
TEST_F(HeadlessRunTest, DrawingOneFrameInNTakesTheSamePictures) {
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string script = dir + "/s.txt";
    // The run that draws each frame is the reference for the one that draws one in seven. 65 is 9
    // * 7 + 2, so the run does not end on a multiple of seven. Each run has its own data folder,
    // so the second does not start from what the first saved.
    for (const char* every : {"1", "7"}) {
        const std::string run = dir + "/every" + every;
        std::ofstream(script) << "at 0.3 tap 640 360\nat 0.55 screenshot " << run << "-script.png\n";
        ASSERT_EQ(runGame({"--headless", "--start-time", "1767225600", "--frames", "65", "--draw-every", every,
                           "--script", script, "--screenshot", run + "-last.png", "--data", run + "-data"}),
                  0);
    }
    for (const char* shot : {"-script.png", "-last.png"}) {
        const std::string drawn = bytes(dir + "/every1" + shot);
        ASSERT_FALSE(drawn.empty()) << shot;
        // The comparison is wrapped in EXPECT_TRUE so that a mismatch does not print two whole PNG
        // files into the log.
        EXPECT_TRUE(drawn == bytes(dir + "/every7" + shot)) << shot;
    }
}

TEST_F(HeadlessRunTest, BadCommandLinesExitWithUsage) {
    // Exit code 2 is for a command line the game refuses, here a malformed size and a script that
    // does not exist. Requests it answers without playing, such as the help, give 0.
    EXPECT_EQ(runGame({"--size", "12"}), 2);
    EXPECT_EQ(runGame({"--headless", "--script", dir + "/none.txt"}), 2);
    EXPECT_EQ(runGame({"--help"}), 0);
    EXPECT_EQ(runGame({"--version"}), 0);
}

TEST_F(HeadlessRunTest, WindowRunsUntilClosedAndExitsCleanly) {
    // With SDL's dummy video driver the window is real to SDL but shows
    // nowhere; a termination request arrives as the window's close.
    const pid_t pid = startGame({"--size", "640x360", "--data", dir + "/data"});
    // The test must stop here on a failed start, because kill with -1 would signal every process
    // the user may signal.
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    int status = 0;
    // With WNOHANG, waitpid answers 0 while the child is still running and leaves it uncollected,
    // so exitCodeOf can still wait for it below.
    EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the window closed by itself";
    kill(pid, SIGTERM);
    // A game killed outright by SIGTERM would give -1, so 0 shows that it handled the request and
    // left by its normal exit.
    EXPECT_EQ(exitCodeOf(pid), 0);
}

TEST_F(HeadlessRunTest, WindowOnAnXServerDrawsAndClosesCleanly) {
    const std::string xvfb = findProgram("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "no Xvfb";
    // A display number of our own, so parallel runs do not meet.
    const std::string display = ":" + std::to_string(200 + getpid() % 500);
    const pid_t server = spawn({xvfb, display, "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
    ASSERT_GT(server, 0);
    const std::string socket = "/tmp/.X11-unix/X" + display.substr(1);
    // Waits up to 100 * 50 ms, five seconds, for the server's socket, which appears once it is
    // ready for clients. The socket is named without the colon: display ":345" has "X345".
    for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!std::filesystem::exists(socket)) {
        // The server is stopped and collected before skipping, so that it does not outlive the
        // test.
        kill(server, SIGTERM);
        exitCodeOf(server);
        GTEST_SKIP() << "Xvfb did not start";
    }
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        // rfind with position 0 matches only at the start, which makes it a prefix test. The
        // caller's values of these three variables are left out, so the ones added below are the
        // only ones the game sees.
        if (v.rfind("DISPLAY=", 0) != 0 && v.rfind("SDL_VIDEODRIVER=", 0) != 0 && v.rfind("LSAN_OPTIONS=", 0) != 0) {
            vars.push_back(v);
        }
    }
    vars.push_back("DISPLAY=" + display);
    vars.push_back("SDL_VIDEODRIVER=x11");
    // On X11, SDL brings in D-Bus and the GL driver, which keep small
    // allocations to the end; the dummy-driver test checks our own leaks.
    vars.push_back("LSAN_OPTIONS=detect_leaks=0");
    // The pointers are taken only after the last push_back, since a growing vector may move its
    // strings and leave earlier pointers dangling. `vars` must also outlive the spawn.
    std::vector<char*> env;
    for (auto& v : vars) env.push_back(v.data());
    env.push_back(nullptr);

    const std::string script = dir + "/s.txt";
    std::ofstream(script) << "at 0.3 screenshot " << dir << "/window.png\n";
    const pid_t game = startGame({"--script", script, "--data", dir + "/data"}, env.data());
    ASSERT_GT(game, 0);
    // The picture's appearance shows that the window has drawn; if it never comes, the loop gives
    // up after about five seconds and the size check fails.
    for (int i = 0; i < 100 && !std::filesystem::exists(dir + "/window.png"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    int status = 0;
    EXPECT_EQ(waitpid(game, &status, WNOHANG), 0) << "the window closed by itself";
    kill(game, SIGTERM);
    EXPECT_EQ(exitCodeOf(game), 0);
    // The size is read only after the game has exited, when the picture can no longer be half
    // written.
    EXPECT_EQ(pngSize(dir + "/window.png"), std::make_pair(1280, 720));
    // The server goes last because the game needs its display until it has closed.
    kill(server, SIGTERM);
    exitCodeOf(server);
}

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Runs the built game through the shell, its error output into `errFile`.
int runGameLogged(const std::string& args, const std::string& errFile) {
    const std::string command = std::string(PAIRLINK_BINARY_DIR) + "/pairlink " + args + " 2>" + errFile + " >/dev/null";
    // std::system returns a wait status rather than the exit code, so it has to be unpacked the
    // same way as waitpid's.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

// Every page the command line names opens on its own, draws, and asks for no
// asset the pack does not have.
TEST_F(HeadlessRunTest, EveryListedPageOpensWithEveryAssetItAsksFor) {
    ASSERT_EQ(std::system((std::string(PAIRLINK_BINARY_DIR) + "/pairlink --list-pages >" + dir + "/pages").c_str()), 0);
    const std::string listing = readText(dir + "/pages");
    std::istringstream lines(listing);
    int pages = 0;
    // Each listed page is a name followed by an id, and the loop ends when no full pair is left.
    // The id is read only to move on to the next name.
    for (std::string name, id; lines >> name >> id; ++pages) {
        const std::string shot = dir + "/" + name + ".png", err = dir + "/" + name + ".err";
        // Each page gets its own data folder, so nothing saved by one page changes how the next
        // one opens.
        ASSERT_EQ(runGameLogged("--headless --frames 90 --open " + name + " --data " + dir + "/data-" + name +
                                    " --screenshot " + shot, err),
                  0)
            << name;
        EXPECT_EQ(pngSize(shot), std::make_pair(1280, 720)) << name;
        const std::string log = readText(err);
        // A missing asset does not have to change the exit code, so the log is searched for the
        // messages that report one.
        for (const char* mark : {"not found", "cannot read", "no sprite frame", "bad atlas", "bad frame"}) {
            EXPECT_EQ(log.find(mark), std::string::npos) << name << ":\n" << log;
        }
    }
    // An exact count also catches a page that drops out of the listing. Adding or removing a page
    // means changing this number.
    EXPECT_EQ(pages, 14);
}

// A script that does not know the board plays the hint's pair.
TEST_F(HeadlessRunTest, TapHintTapsBothBlocksOfTheHint) {
    const std::string script = dir + "/s.txt";
    // The first tap-hint waits until 3.5, and the run of 320 frames must last beyond the second at
    // 4.5, or that one would never be carried out.
    std::ofstream(script) << "at 3.5 tap-hint\nat 4.5 tap-hint\n";
    ASSERT_EQ(runGameLogged("--headless --frames 320 --open main-classic-battle --script " + script + " --data " +
                                dir + "/data",
                            dir + "/err"),
              0);
    // The log is the only evidence used here: a tap-hint that found no hint would leave this
    // message.
    EXPECT_EQ(readText(dir + "/err").find("no hint to tap"), std::string::npos);
}

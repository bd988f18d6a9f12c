// The built game in English: every page the command line opens asks for no
// asset the English pack lacks, English changes what a page shows while
// choosing Chinese changes nothing, and the language setting comes from the
// environment when the command line gives none.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class EnglishRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(game())) GTEST_SKIP() << "not built";
        char pattern[] = "/tmp/pairlink-english-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        dir = pattern;
    }
    void TearDown() override {
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    static std::string game() { return std::string(PAIRLINK_BINARY_DIR) + "/pairlink"; }

    /// Runs the game through the shell with `env` as its only language setting
    /// (none of the caller's); its error output goes to `errFile`.
    int run(const std::string& env, const std::string& args, const std::string& errFile) const {
        const std::string command =
            "env -u PAIRLINK_LANG " + env + " " + game() + " " + args + " 2>" + errFile + " >/dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string dir;
};

} // namespace

TEST_F(EnglishRunTest, EveryListedPageInEnglishHasEveryAssetItAsksFor) {
    ASSERT_EQ(std::system((game() + " --list-pages >" + dir + "/pages").c_str()), 0);
    std::istringstream lines(readText(dir + "/pages"));
    int pages = 0;
    for (std::string name, id; lines >> name >> id; ++pages) {
        const std::string err = dir + "/" + name + ".err";
        ASSERT_EQ(run("", "--headless --frames 90 --lang en --open " + name + " --data " + dir + "/data-" + name, err), 0)
            << name;
        const std::string log = readText(err);
        for (const char* mark : {"not found", "cannot read", "no sprite frame", "bad atlas", "bad frame", "Failed to parse lang"}) {
            EXPECT_EQ(log.find(mark), std::string::npos) << name << ":\n" << log;
        }
    }
    EXPECT_GT(pages, 0);
}

// The free-play result page shows its titles in the language's bitmap font; the
// same run with the same clock draws the same pixels, so any difference is the language's.
TEST_F(EnglishRunTest, EnglishChangesTheResultPageAndChineseIsTheDefault) {
    auto picture = [&](const std::string& env, const std::string& lang, const std::string& name) {
        const std::string shot = dir + "/" + name + ".png";
        const std::string args = "--headless --frames 60 --open game-over --start-time 1767225600 --data " + dir +
                                 "/data-" + name + " --screenshot " + shot + lang;
        EXPECT_EQ(run(env, args, dir + "/" + name + ".err"), 0) << name;
        return readText(shot);
    };
    const std::string none = picture("", "", "none");
    const std::string zh = picture("", " --lang zh", "zh");
    const std::string en = picture("", " --lang en", "en");
    const std::string enBySetting = picture("PAIRLINK_LANG=en", "", "en-setting");
    ASSERT_FALSE(none.empty());
    EXPECT_EQ(zh, none);
    EXPECT_NE(en, zh);
    EXPECT_EQ(enBySetting, en);
}

TEST_F(EnglishRunTest, LanguageSettingIsReadFromTheEnvironment) {
    const std::string args = "--headless --frames 2 --data " + dir + "/data";
    ASSERT_EQ(run("PAIRLINK_LANG=en", args, dir + "/en.err"), 0);
    EXPECT_EQ(readText(dir + "/en.err").find("PAIRLINK_LANG"), std::string::npos);
    // A language the game does not have is said and then played in Chinese.
    ASSERT_EQ(run("PAIRLINK_LANG=fr", args, dir + "/fr.err"), 0);
    EXPECT_NE(readText(dir + "/fr.err").find("PAIRLINK_LANG=fr is not en or zh"), std::string::npos);
    // The command line wins and is not forgiving.
    ASSERT_EQ(run("PAIRLINK_LANG=fr", args + " --lang en", dir + "/opt.err"), 0);
    EXPECT_EQ(readText(dir + "/opt.err").find("PAIRLINK_LANG"), std::string::npos);
    EXPECT_EQ(run("", args + " --lang fr", dir + "/bad.err"), 2);
    EXPECT_NE(readText(dir + "/bad.err").find("--lang wants en or zh"), std::string::npos);
}

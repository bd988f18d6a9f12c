/*
 * Checks how the game's language is chosen. The command line parser accepts a fixed set of codes
 * and refuses others with a reason, while resolve combines that option with the environment
 * setting. The two differ in strictness: a bad option stops parsing, but a bad setting only
 * produces a warning and no choice.
 */
#include "../../host/HostOptions.h"
#include "../../host/LanguageSetting.h"

#include "engine/render/Device.h"

#include <gtest/gtest.h>

using host::HostOptions;
using host::LanguageSetting;

TEST(LanguageSettingTest, LangOptionTakesEnglishOrChineseOnly) {
    std::string error;
    auto o = HostOptions::parse({}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->lang, "");
    for (const char* code : {"en", "zh"}) {
        o = HostOptions::parse({"--headless", "--lang", code}, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->lang, code);
    }
    // Codes must match exactly, so capitals and full locale names are refused. An empty value is
    // refused when given, although empty is also the default.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--lang"}, {"--lang", "fr"}, {"--lang", "EN"},
                                                 {"--lang", "en_US"}, {"--lang", ""}}) {
        // Clearing first makes each refusal supply its own reason rather than pass on the last
        // one's.
        error.clear();
        EXPECT_FALSE(HostOptions::parse(args, error)) << (args.size() > 1 ? args[1] : args[0]);
        EXPECT_FALSE(error.empty());
    }
    EXPECT_NE(std::string(HostOptions::usage()).find("--lang en|zh"), std::string::npos);
}

TEST(LanguageSettingTest, OptionWinsOverTheSettingAndNothingMeansNoChoice) {
    struct Case {
        const char* option;
        const char* env;  ///< null: not set
        int language;
        bool warns;
    };
    // A language of -1 means no choice was made; an empty setting counts the same as one that is
    // not set.
    const Case cases[] = {
        {"", nullptr, -1, false},
        {"", "", -1, false},
        {"", "en", eng::Device::English, false},
        {"", "zh", eng::Device::Chinese, false},
        {"zh", "en", eng::Device::Chinese, false},
        {"en", "zh", eng::Device::English, false},
        {"en", "klingon", eng::Device::English, false},  // the setting is not read at all
        // A stray setting does not stop the game: it plays in Chinese and says why.
        {"", "fr", -1, true},
        {"", "en_GB.UTF-8", -1, true},
    };
    for (const Case& c : cases) {
        // Starting with text proves that resolve empties the warning when there is nothing to
        // report.
        std::string warning = "left over";
        EXPECT_EQ(LanguageSetting::resolve(c.option, c.env, warning), c.language) << c.option << "/" << (c.env ? c.env : "-");
        EXPECT_EQ(!warning.empty(), c.warns) << warning;
        if (c.warns) {
            EXPECT_NE(warning.find(LanguageSetting::kVariable), std::string::npos);
        }
    }
}

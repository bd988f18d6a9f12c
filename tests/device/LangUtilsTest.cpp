#include "TempAssetRoot.h"

#include "device/LangUtils.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LangUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { LangUtils::shared().resetForTest(); }
    void TearDown() override { LangUtils::shared().resetForTest(); }
    static LangUtils& lang() { return LangUtils::shared(); }
};

// Every fixed text key the screens ask for, and the keys they build at run time.
std::vector<std::string> askedKeys() {
    std::vector<std::string> keys = {
        "aboutTitle", "guideClassicWel", "guideThunderWel", "guideSkill", "guideGateWel1", "guideLuckyBox",
        "guideGateHard", "achieveDoneTitle", "achieveDoneMsg", "totalCoin", "topScores", "btnChampionGrand",
        "btnChampionMonth", "btnChampionWeek", "btnChampionDay", "stage", "gameOverFail", "gateTargetMsg0",
        "gateTargetMsg1", "guideGateWel2", "guideGateIce", "gatePassBossTitle", "gatePassBossMsg", "gateRound",
        "guideGateRounds", "guideGateBoss", "gatePropUnlock1", "gatePropUnlock2", "gatePropChoose", "free",
        "selected", "totalCost", "dailyMission", "dailyMissionDrawed", "stageBoss", "gateDspNormal",
        "gateDspMedium", "gateDspHard", "gateDspCrazy", "dspGateTip", "dspGateRelayout", "dspGateBomb",
        "dspGateTimeFreeze", "itemShopDspDefault", "digTipDsp", "digCoolDownDsp", "dailyMissionTip",
        "dailyMissionComplete", "dailyAwardsMsg1", "dailyAwardsMsg2", "dailyAwardsMsg2s", "achieveAwardDsp",
        "userAchieveAward", "userAchieveGame1", "userAchieveGame2", "userAchieveGateFailed1",
        "userAchieveGateFailed2", "userAchieveProp1", "userAchieveProp2", "userAchieveRevive1",
        "userAchieveRevive2", "userAchieveStar1", "userAchieveStar2", "luckyKeys", "exchangeTitle",
        "giftPackDoneMsg"};
    for (int i = 1; i <= 6; ++i) keys.push_back("aboutCenterMsg" + std::to_string(i));
    for (int i = 0; i <= 11; ++i) keys.push_back("marqueeMsg" + std::to_string(i));
    // Free-play boosters 0-7 and the stage props 9-12.
    for (int i = 0; i <= 12; ++i) {
        if (i != 8) keys.push_back("propChooseItemDsp" + std::to_string(i));
    }
    for (int i = 0; i <= 7; ++i) keys.push_back("itemShopDsp" + std::to_string(i));
    return keys;
}

} // namespace

TEST_F(LangUtilsTest, LanguagesMapToFolderCodesAndSuffixes) {
    struct Case {
        int language;
        const char* folder;
        const char* suffix;
    };
    const Case cases[] = {
        {0, "en", "EN"},  {1, "zh", "CN"}, {2, "zh-tw", "TW"}, {3, "fr", "FR"}, {5, "de", "DE"},
        {9, "ko", "KO"},  {10, "ja", "JA"},
        // Anything else is English.
        {4, "en", "EN"},  {6, "en", "EN"}, {11, "en", "EN"},   {-1, "en", "EN"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(LangUtils::folderCode(c.language), c.folder) << c.language;
        EXPECT_STREQ(LangUtils::suffix(c.language), c.suffix) << c.language;
    }
}

TEST_F(LangUtilsTest, AnyDeviceLanguageEndsInSimplifiedChinese) {
    EXPECT_EQ(lang().getCurrentLangType(), eng::Device::Chinese);
    for (int device : std::vector<int>{eng::Device::English, eng::Device::German, eng::Device::Japanese, eng::Device::French, 42}) {
        lang().setCurrentLangType(device);
        EXPECT_EQ(lang().getCurrentLangType(), eng::Device::Chinese) << device;
        EXPECT_FALSE(lang().isLongText());
        EXPECT_FALSE(lang().isJapanese());
    }
    EXPECT_EQ(lang().getI18nPlist("titleStr"), "titleStrCN");
    EXPECT_EQ(lang().getI18nPlist("buttonStr"), "buttonStrCN");
    EXPECT_EQ(lang().getI18nPlist("buttonsSide"), "buttonsSideCN");
    EXPECT_EQ(lang().getI18nFont("fonts/gameOverTotal"), "fonts/gameOverTotalCN.fnt");
    EXPECT_EQ(lang().getI18nTitle("settingsTitle"), "settingsTitle.png");
}

TEST_F(LangUtilsTest, TextsComeFromTheChineseFileAndMissingKeysAreEmpty) {
    TempAssetRoot assets(true);
    EXPECT_EQ(lang().getText("aboutTitle"), "");  // before the load
    eng::LogCapture log;
    ASSERT_EQ(lang().loadLang(), 1);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(lang().getText("aboutTitle"), "关于");
    EXPECT_EQ(lang().getText(std::string("stage")), lang().getText("stage"));
    EXPECT_EQ(lang().getText("noSuchKey"), "");
    EXPECT_EQ(lang().getText(static_cast<const char*>(nullptr)), "");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(LangUtilsTest, PackHoldsEveryTextTitleAtlasAndFontTheScreensAskFor) {
    TempAssetRoot assets(true);
    ASSERT_EQ(lang().loadLang(), 1);
    for (const std::string& key : askedKeys()) EXPECT_NE(lang().getText(key), "") << key;

    eng::FileUtils& files = eng::FileUtils::shared();
    for (const char* atlas : {"titleStr", "buttonStr", "buttonsSide"}) {
        EXPECT_TRUE(files.exists("res-default/" + lang().getI18nPlist(atlas) + ".plist")) << atlas;
    }
    for (const char* font : {"fonts/battleScoreNum", "fonts/gameOverTotal", "fonts/gameOverTop", "fonts/gateOverTitle"}) {
        EXPECT_TRUE(files.exists(lang().getI18nFont(font))) << font;
    }
    const std::string titles = files.readAll("res-default/" + lang().getI18nPlist("titleStr") + ".plist").value_or("");
    for (const char* title :
         {"gamePauseTitle", "settingsTitle", "sound", "autoReviveMsg", "gateTargetTitle", "targetPanelMsg", "itemShop",
          "itemDsp", "skillUpTitle", "skillsImproveBombOdds", "skillsImproveBigBombOdds",
          "skillsImproveDelayTimeOdds", "skillsImproveCoinPlusOdds", "achieveTitle", "dailyAwardsTitle",
          "giftPackDoneTitle"}) {
        EXPECT_NE(titles.find("<key>" + lang().getI18nTitle(title) + "</key>"), std::string::npos) << title;
    }
}

TEST_F(LangUtilsTest, BrokenOrMissingFileLogsTheReaderAndLeavesTextsEmpty) {
    struct Case {
        const char* name;
        const char* contents;  ///< null: no file at all
        const char* survivingKey;
    };
    const Case cases[] = {
        {"missing", nullptr, nullptr},
        {"empty", "", nullptr},
        {"cut short", "{ \"aboutTitle\": \"kept\", \"stage\": ", "aboutTitle"},
        {"not json", "stage = 1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lang().resetForTest();
        TempAssetRoot assets(false);
        if (c.contents) assets.write("lang/lang-zh.json", c.contents);
        eng::LogCapture log;
        EXPECT_EQ(lang().loadLang(), 0);
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_EQ(log.lines()[0], "Failed to parse lang");
        EXPECT_EQ(log.lines()[1].rfind("* Line ", 0), 0u) << log.lines()[1];
        EXPECT_EQ(lang().getText("stage"), "");
        if (c.survivingKey) {
            EXPECT_EQ(lang().getText(c.survivingKey), "kept");
        }
    }
}

TEST_F(LangUtilsTest, CommentsAreAcceptedAndOddShapesGiveEmptyTexts) {
    TempAssetRoot assets(false);
    assets.write("lang/lang-zh.json", "// texts\n{ /* title */ \"aboutTitle\": \"a\", \"n\": 3, \"o\": {\"x\": \"y\"} }");
    ASSERT_EQ(lang().loadLang(), 1);
    EXPECT_EQ(lang().getText("aboutTitle"), "a");
    EXPECT_EQ(lang().getText("n"), "");
    EXPECT_EQ(lang().getText("o"), "");

    // A valid document that is not a table of texts must not bring the game down.
    assets.write("lang/lang-zh.json", "[\"aboutTitle\", \"a\"]");
    ASSERT_EQ(lang().loadLang(), 1);
    EXPECT_EQ(lang().getText("aboutTitle"), "");
}

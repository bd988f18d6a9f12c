/*
 * Exercises the shared language object: which language becomes current, which atlas, font and
 * title names follow from it, and which texts it serves. A choice made with setChosenLangType
 * becomes current through setCurrentLangType, and loadLang then reads the texts. The choice also
 * changes the file search paths, which are shared as well. Tests that read files set up a
 * TempAssetRoot first, either over the baked pack or empty for files they write themselves.
 */
#include "TempAssetRoot.h"

#include "device/LangUtils.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Device.h"

#include "support/TextKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Resets the shared object on both sides of a test, since a chosen language, its texts and its
// search folder would otherwise reach the next one.
class LangUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { LangUtils::shared().resetForTest(); }
    void TearDown() override { LangUtils::shared().resetForTest(); }
    static LangUtils& lang() { return LangUtils::shared(); }
};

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
        // Folder code and suffix are separate mappings: language 1 has zh, as in
        // lang/lang-zh.json, but CN, as in titleStrCN.
        EXPECT_STREQ(LangUtils::folderCode(c.language), c.folder) << c.language;
        EXPECT_STREQ(LangUtils::suffix(c.language), c.suffix) << c.language;
    }
}

TEST_F(LangUtilsTest, AnyDeviceLanguageEndsInSimplifiedChinese) {
    // Chinese is current straight after a reset, before a device language has been given.
    EXPECT_EQ(lang().getCurrentLangType(), eng::Device::Chinese);
    // None of these changes the outcome while no language is chosen; 42 is a number the mapping
    // above does not list.
    for (int device : std::vector<int>{eng::Device::English, eng::Device::German, eng::Device::Japanese, eng::Device::French, 42}) {
        lang().setCurrentLangType(device);
        EXPECT_EQ(lang().getCurrentLangType(), eng::Device::Chinese) << device;
        EXPECT_FALSE(lang().isLongText());
        EXPECT_FALSE(lang().isJapanese());
    }
    // Atlas names get the suffix, and font names the suffix plus .fnt. Titles get just .png,
    // because the picture has the same name inside each language's atlas.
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
    // A clean load returns 1 and logs nothing; a failed one returns 0, as the broken-file test
    // shows.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(lang().getText("aboutTitle"), "关于");
    EXPECT_EQ(lang().getText(std::string("stage")), lang().getText("stage"));
    EXPECT_EQ(lang().getText("noSuchKey"), "");
    // A null key must give an empty text too. The cast gives the argument a definite pointer type,
    // so the call is not ambiguous.
    EXPECT_EQ(lang().getText(static_cast<const char*>(nullptr)), "");
    // Lookups that miss are silent, so a screen asking for an absent key does not fill the log.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(LangUtilsTest, PackHoldsEveryTextTitleAtlasAndFontTheScreensAskFor) {
    for (int language : std::vector<int>{eng::Device::Chinese, eng::Device::English}) {
        SCOPED_TRACE(LangUtils::folderCode(language));
        // The previous pass left its choice and texts behind, so each language starts from a
        // reset.
        lang().resetForTest();
        TempAssetRoot assets(true);
        ASSERT_TRUE(lang().setChosenLangType(language));
        // German is given as the device language to show that it has no say: the texts loaded next
        // are those of the chosen language.
        lang().setCurrentLangType(eng::Device::German);
        ASSERT_EQ(lang().loadLang(), 1);
        for (const std::string& key : askedTextKeys()) {
            // English puts a number last ("Day 3"), so the half after it may be empty.
            if (language == eng::Device::English && isTextAfterNumber(key)) continue;
            EXPECT_NE(lang().getText(key), "") << key;
        }

        eng::FileUtils& files = eng::FileUtils::shared();
        for (const char* atlas : {"titleStr", "buttonStr", "buttonsSide"}) {
            EXPECT_TRUE(files.exists("res-default/" + lang().getI18nPlist(atlas) + ".plist")) << atlas;
        }
        // getI18nFont returns a whole path with folder and extension, while the base name from
        // getI18nPlist needs both added, as in the loop above.
        for (const char* font :
             {"fonts/battleScoreNum", "fonts/gameOverTotal", "fonts/gameOverTop", "fonts/gateOverTitle"}) {
            EXPECT_TRUE(files.exists(lang().getI18nFont(font))) << font;
        }
        // A missing plist turns into an empty string here, so each title below is reported as
        // absent instead of an empty optional being read.
        const std::string titles =
            files.readAll("res-default/" + lang().getI18nPlist("titleStr") + ".plist").value_or("");
        for (const char* title :
             {"gamePauseTitle", "settingsTitle", "sound", "autoReviveMsg", "gateTargetTitle", "targetPanelMsg",
              "itemShop", "itemDsp", "skillUpTitle", "skillsImproveBombOdds", "skillsImproveBigBombOdds",
              "skillsImproveDelayTimeOdds", "skillsImproveCoinPlusOdds", "achieveTitle", "dailyAwardsTitle",
              "giftPackDoneTitle"}) {
            // Titles are frames inside the atlas, not files, so they are looked for in its text.
            // The surrounding key tags make the whole name match, so sound.png is not found inside
            // a longer name.
            EXPECT_NE(titles.find("<key>" + lang().getI18nTitle(title) + "</key>"), std::string::npos) << title;
        }
    }
}

TEST_F(LangUtilsTest, ChosenEnglishTakesOverWhateverTheDeviceSays) {
    TempAssetRoot assets(true);
    ASSERT_TRUE(lang().setChosenLangType(eng::Device::English));
    // Chosen, not yet current: the game switches when the texts load.
    EXPECT_EQ(lang().getCurrentLangType(), eng::Device::Chinese);
    for (int device : std::vector<int>{eng::Device::Chinese, eng::Device::German, eng::Device::Japanese, 42}) {
        // This call is what makes the choice current; the device language passed in is overruled
        // each time.
        lang().setCurrentLangType(device);
        EXPECT_EQ(lang().getCurrentLangType(), eng::Device::English) << device;
    }
    EXPECT_FALSE(lang().isLongText());
    EXPECT_FALSE(lang().isJapanese());
    EXPECT_EQ(lang().getI18nPlist("titleStr"), "titleStrEN");
    EXPECT_EQ(lang().getI18nFont("fonts/gateOverTitle"), "fonts/gateOverTitleEN.fnt");
    EXPECT_EQ(lang().getI18nTitle("settingsTitle"), "settingsTitle.png");
    eng::LogCapture log;
    ASSERT_EQ(lang().loadLang(), 1);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(lang().getText("aboutTitle"), "About");

    // Choosing Chinese again brings the game's own language back.
    ASSERT_TRUE(lang().setChosenLangType(eng::Device::Chinese));
    // The same rule the other way round: the device says English, the choice says Chinese, and the
    // texts come out Chinese.
    lang().setCurrentLangType(eng::Device::English);
    ASSERT_EQ(lang().loadLang(), 1);
    EXPECT_EQ(lang().getText("aboutTitle"), "关于");
}

TEST_F(LangUtilsTest, OnlyLanguagesThatShipCanBeChosen) {
    ASSERT_TRUE(lang().setChosenLangType(eng::Device::English));
    // French and German have folder codes and suffixes of their own, yet they are refused just
    // like 42 and -1. Having a code does not make a language choosable.
    for (int language : std::vector<int>{eng::Device::French, eng::Device::German, eng::Device::Japanese,
                                         eng::Device::TraditionalChinese, eng::Device::Korean, 42, -1}) {
        eng::LogCapture log;
        EXPECT_FALSE(lang().setChosenLangType(language)) << language;
        // One line per refusal. The ASSERT also guards the index below, which needs that line to
        // exist.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], "LangUtils setChosenLangType error! language = " + std::to_string(language));
        EXPECT_EQ(lang().getChosenLangType(), eng::Device::English);  // the earlier choice stands
    }
}

// Pictures with words keep their names in every language; the chosen
// language's versions sit in i18n/<suffix>/ and are found before the root's.
TEST_F(LangUtilsTest, ChosenLanguageFindsItsOwnPicturesFirst) {
    TempAssetRoot assets(true);
    eng::FileUtils& files = eng::FileUtils::shared();
    const std::string root = std::string(PAIRLINK_TEST_ASSETS) + "/";
    // Taken before a language is chosen; the checks below measure every change of the search paths
    // against this list.
    const std::vector<std::string> before = files.searchPaths();
    const std::string worded = "res-default/gateOverPage.plist";
    const std::string plain = "res-default/battlePage.plist";
    EXPECT_EQ(files.fullPathFor(worded), root + worded);

    ASSERT_TRUE(lang().setChosenLangType(eng::Device::English));
    // The choice alone moves the lookup to the English folder; neither setCurrentLangType nor
    // loadLang has run yet.
    EXPECT_EQ(files.fullPathFor(worded), root + "i18n/EN/" + worded);
    // This atlas has no copy in the English folder, so the search falls through to the root.
    EXPECT_EQ(files.fullPathFor(plain), root + plain);
    // Choosing and loading again puts the folder in once.
    ASSERT_TRUE(lang().setChosenLangType(eng::Device::English));
    lang().setCurrentLangType(eng::Device::English);
    ASSERT_EQ(lang().loadLang(), 1);
    // One more than before, although English was chosen twice and loaded once. A second entry for
    // the folder would make it two more.
    EXPECT_EQ(files.searchPaths().size(), before.size() + 1);

    ASSERT_TRUE(lang().setChosenLangType(eng::Device::Chinese));
    EXPECT_EQ(files.fullPathFor(worded), root + worded);
    // Whole lists are compared, so the order has to come back too, not just the number of folders.
    EXPECT_EQ(files.searchPaths(), before);

    ASSERT_TRUE(lang().setChosenLangType(eng::Device::English));
    // resetForTest must take the folder out by itself, without Chinese being chosen first.
    lang().resetForTest();
    EXPECT_EQ(files.searchPaths(), before);
}

TEST_F(LangUtilsTest, BrokenOrMissingFileLogsTheReaderAndLeavesTextsEmpty) {
    // survivingKey names a text that was complete before the reader stopped. In the cut short case
    // aboutTitle stays as "kept", while stage has no value yet and reads as empty.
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
        // With null contents nothing is written, so the load meets a missing file; the empty
        // string writes a file with nothing in it.
        if (c.contents) assets.write("lang/lang-zh.json", c.contents);
        eng::LogCapture log;
        EXPECT_EQ(lang().loadLang(), 0);
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_EQ(log.lines()[0], "Failed to parse lang");
        // rfind from position 0 can match only at the very start, so this checks the prefix and
        // leaves the reader's line number and wording open.
        EXPECT_EQ(log.lines()[1].rfind("* Line ", 0), 0u) << log.lines()[1];
        EXPECT_EQ(lang().getText("stage"), "");
        if (c.survivingKey) {
            EXPECT_EQ(lang().getText(c.survivingKey), "kept");
        }
    }
}

TEST_F(LangUtilsTest, CommentsAreAcceptedAndOddShapesGiveEmptyTexts) {
    TempAssetRoot assets(false);
    // Besides both comment styles, the table holds a number and a nested object. They do not spoil
    // the load, but they are not texts, so their keys read as empty.
    assets.write("lang/lang-zh.json", "// texts\n{ /* title */ \"aboutTitle\": \"a\", \"n\": 3, \"o\": {\"x\": \"y\"} }");
    ASSERT_EQ(lang().loadLang(), 1);
    EXPECT_EQ(lang().getText("aboutTitle"), "a");
    EXPECT_EQ(lang().getText("n"), "");
    EXPECT_EQ(lang().getText("o"), "");

    // A valid document that is not a table of texts must not bring the game down.
    assets.write("lang/lang-zh.json", "[\"aboutTitle\", \"a\"]");
    // An array parses, so the result is still 1. The earlier table is replaced all the same:
    // aboutTitle read "a" before and is empty now.
    ASSERT_EQ(lang().loadLang(), 1);
    EXPECT_EQ(lang().getText("aboutTitle"), "");
}

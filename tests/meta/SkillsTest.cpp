/*
 * Checks the rules for skill levels: what they cost, which setting stores them, when a purchase is
 * refused and how the offers are presented. Each test starts with an open database and loaded
 * settings, then plants levels and coins directly in the settings or ResMgr. UserSkills reads the
 * level from there, derives the price from it, and a purchase changes both coins and level.
 * Refusals are checked by the coins left untouched, and unsupported input by the logged message as
 * well as the fallback value.
 */
#include "support/PlayerDataFixture.h"

#include "engine/core/Log.h"
#include "meta/MainSkillDataLoader.h"
#include "meta/UserSkills.h"

namespace {

class SkillsTest : public PlayerDataFixture {
protected:
    void SetUp() override {
        PlayerDataFixture::SetUp();
        openDatabase();
        UserSettings::shared().loadSettings();
    }
};

TEST_F(SkillsTest, NewPlayerLevelsAndPrices) {
    for (int type = 1; type <= 4; ++type) {
        EXPECT_EQ(UserSkills::getSkillLevel(type), 1);
        EXPECT_EQ(UserSkills::getSkillCost(type), 1000);
        EXPECT_FALSE(UserSkills::isSkillFull(type));
        EXPECT_EQ(UserSkills::getUnlockStage(type), 0);
    }
    // The price is 1000 plus 400 for each level above the first, by the level held now: level 2
    // costs 1400, level 99 costs 1000 + 98 * 400 = 40200.
    EXPECT_EQ(UserSkills::getSkillCostByLevel(1, 2), 1400);
    EXPECT_EQ(UserSkills::getSkillCostByLevel(1, 99), 40200);
}

// The crossed keys are part of the save format: straightening them would swap the two levels in
// every file already written.
TEST_F(SkillsTest, BigBombAndCoinMultiplierUseEachOthersKeys) {
    EXPECT_EQ(UserSkills::getSkillKeyByType(UserSkills::SkillBigBomb), "configSkillScoreCoinMult");
    EXPECT_EQ(UserSkills::getSkillKeyByType(UserSkills::SkillScoreCoinMult), "configSkillBigBomb");
    EXPECT_EQ(UserSkills::getSkillKeyByType(UserSkills::SkillBomb), "configSkillBomb");
    EXPECT_EQ(UserSkills::getSkillKeyByType(UserSkills::SkillTimeDelay), "configSkillTimeDelay");
    ASSERT_TRUE(UserSkills::skillLevelUp(UserSkills::SkillBigBomb));
    EXPECT_EQ(UserSettings::shared().getInt("configSkillScoreCoinMult", 0), 2);
    EXPECT_EQ(UserSettings::shared().getInt("configSkillBigBomb", 0), 1);
    eng::LogCapture log;
    // Types run from 1 to 4, so 5 is the first unsupported one; it gives an empty key and a log
    // line.
    EXPECT_EQ(UserSkills::getSkillKeyByType(5), "");
    EXPECT_TRUE(log.contains("UserSkills getSkillKeyByType no support skill!!"));
}

TEST_F(SkillsTest, BuyingNeedsEnoughCoinsAndRoom) {
    ResMgr& res = ResMgr::shared();
    UserSettings::shared().setInt("configSkillBomb", 2);
    // One coin short of the 1400 that level 2 costs.
    res.setCoinTotalNum(1399);
    EXPECT_FALSE(UserSkills::buySkillLevel(UserSkills::SkillBomb));
    EXPECT_EQ(UserSkills::getSkillLevel(UserSkills::SkillBomb), 2);
    res.setCoinTotalNum(1400);
    EXPECT_TRUE(UserSkills::buySkillLevel(UserSkills::SkillBomb));
    EXPECT_EQ(UserSkills::getSkillLevel(UserSkills::SkillBomb), 3);
    EXPECT_EQ(res.getCoinTotalNum(), 0);
    // Reads the row itself, which shows that the purchase reached the database without a separate
    // flush.
    EXPECT_EQ(DBMgr::shared().getRecordCount(
                  "SELECT configValue FROM UserSettingsInfo WHERE configKey='configSkillBomb';"),
              3);

    // Level 100 is the top, and the coins are ample, so only the level can cause the refusal.
    UserSettings::shared().setInt("configSkillTimeDelay", 100);
    res.setCoinTotalNum(1000000);
    EXPECT_TRUE(UserSkills::isSkillFull(UserSkills::SkillTimeDelay));
    EXPECT_FALSE(UserSkills::buySkillLevel(UserSkills::SkillTimeDelay));
    EXPECT_EQ(res.getCoinTotalNum(), 1000000);
}

TEST_F(SkillsTest, StoredZeroReadsAsOneAndCannotBeRaised) {
    // Reading lifts a stored 0 to level 1, but raising works on the stored value and refuses it.
    UserSettings::shared().setInt("configSkillBomb", 0);
    eng::LogCapture log;
    EXPECT_EQ(UserSkills::getSkillLevel(UserSkills::SkillBomb), 1);
    EXPECT_TRUE(log.contains("UserSkills::getSkillLevel error! skill=2"));
    EXPECT_FALSE(UserSkills::skillLevelUp(UserSkills::SkillBomb));
    EXPECT_TRUE(log.contains("UserSkills::skillLevelUp error! skill=2"));
    // Enough for the 1000 that level 1 costs, so the refusal comes from the stored zero and must
    // leave the coins alone.
    ResMgr::shared().setCoinTotalNum(5000);
    EXPECT_FALSE(UserSkills::buySkillLevel(UserSkills::SkillBomb));
    EXPECT_EQ(ResMgr::shared().getCoinTotalNum(), 5000);
}

TEST_F(SkillsTest, OffersAndPictures) {
    MainSkillDataLoader loader;
    loader.loadSkillData();
    ASSERT_EQ(loader.getSkillInfos().size(), 4u);
    // The offers keep this display order, which is not the order of the type numbers.
    const int order[] = {4, 2, 3, 1};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(loader.getSkillInfos()[i].getGainType(), order[i]);
        EXPECT_EQ(loader.getSkillInfos()[i].getPayImg(), "icons/coin.png");
    }
    EXPECT_EQ(loader.getSkillInfos()[0].getGainImg(), "skill/gainSkill4.png");
    eng::LogCapture log;
    // A default entry has type 0, which matches no skill, so both pictures fall back to the blank
    // one.
    MainSkillInfo empty;
    EXPECT_EQ(empty.getGainImg(), "blank.png");
    EXPECT_EQ(empty.getPayImg(), "blank.png");
    EXPECT_TRUE(log.contains("MainSkillInfo getGainImg not support error!! type=0"));

    // Echoes the key instead of translating it, so the expected text shows which key was looked
    // up.
    PlayerDataHooks::shared().getI18nTitle = [](const std::string& key) { return "title:" + key; };
    std::string dsp;
    UserSkills::getSkillDescription(UserSkills::SkillTimeDelay, dsp);
    EXPECT_EQ(dsp, "title:skillsImproveDelayTimeOdds");
}

} // namespace

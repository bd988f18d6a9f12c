/*
 * Drives ResMgr as the app does: one start-up load, moves to the background and back, and the
 * purse, lives, flags and inventory between them. Loading calls out through PlayerDataHooks, so
 * the tests put recording functions there and look at the state each step finds. Values mostly
 * live in UserSettings and reach the database on a flush, while prop counts are read from their
 * table. Tests that skip the load therefore call initDefault() or openDatabase() themselves when
 * they need defaults or a file.
 */
#include "support/PlayerDataFixture.h"

#include "data/GameConfig.h"
#include "engine/core/Log.h"

namespace {

class ResMgrTest : public PlayerDataFixture {
protected:
    ResMgr& res() { return ResMgr::shared(); }

    // Reads the table afresh instead of a cached list, so it shows what was really stored. -1
    // means there is no row of this type, which differs from a count of 0.
    int propCount(int type) {
        PropItemsMessage items;
        DBMgr::shared().queryPropItems(items);
        for (const auto& item : items.getItems()) {
            if (item.getItemType() == type) return item.getItemCount();
        }
        return -1;
    }
};

TEST_F(ResMgrTest, LoadRunsEveryStepInOrderOnce) {
    std::vector<std::string> steps;
    PlayerDataHooks& hooks = PlayerDataHooks::shared();
    hooks.loadLang = [&] { steps.push_back("lang"); };
    hooks.loadImages = [&] { steps.push_back("images"); };
    hooks.loadSound = [&] {
        steps.push_back("sound");
        // Texts, images and sounds are loaded before the database is opened, so their hooks cannot
        // rely on player data.
        EXPECT_FALSE(DBMgr::shared().isOpen());
    };
    hooks.loadStageRes = [&] {
        steps.push_back("stages");
        // By the stage step the tables exist and are filled, but the life timer has not been
        // restored. Time spent away is credited after this point.
        EXPECT_EQ(res().getSkillInfos().size(), 4u);
        EXPECT_EQ(res().getAchieveItemInfos().size(), 4u);
        EXPECT_EQ(DBMgr::shared().getRecordCount("SELECT COUNT(1) FROM PropItems;"), 13);
        EXPECT_FALSE(MainHpTimeMgr::shared().getRestored());
    };
    hooks.refreshBarPanel = [&](int type) { steps.push_back("bar" + std::to_string(type)); };
    hooks.refreshEggBtn = [&] { steps.push_back("egg"); };

    res().loadResource();
    EXPECT_TRUE(res().isResourceLoaded());
    EXPECT_TRUE(DBMgr::shared().isOpen());
    EXPECT_TRUE(std::filesystem::exists(dbPath()));
    // A new player finds a dig egg ready, then the lives are caught up.
    EXPECT_EQ(steps, (std::vector<std::string>{"lang", "images", "sound", "stages", "egg", "bar0"}));
    EXPECT_TRUE(MainDigTimeMgr::shared().isRunning());
    EXPECT_TRUE(MainHpTimeMgr::shared().isRunning());

    eng::LogCapture log;
    res().loadResource();
    // The second call logs this one line and goes no further, so a repeated load does not restart
    // anything.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Resource load twice error!!"});
}

TEST_F(ResMgrTest, BackgroundBeforeLoadDoesNothing) {
    bool refreshed = false;
    PlayerDataHooks::shared().refreshBarPanel = [&](int) { refreshed = true; };
    // The system may send these events before loading is done. Saving then would write a state
    // that was never read, so both calls must leave file, timers and screen alone.
    res().applicationDidEnterBackground();
    res().applicationWillEnterForeground();
    EXPECT_FALSE(refreshed);
    EXPECT_FALSE(std::filesystem::exists(dbPath()));
    EXPECT_FALSE(MainHpTimeMgr::shared().getRestored());
}

TEST_F(ResMgrTest, BackgroundSavesTimersAndFlushesForegroundCatchesUp) {
    res().loadResource();
    res().setCoinTotalNum(55);
    res().getHpInfo().setHpNum(2);
    res().applicationDidEnterBackground();
    EXPECT_FALSE(MainHpTimeMgr::shared().isRunning());
    EXPECT_FALSE(MainDigTimeMgr::shared().isRunning());
    // The coin value was set in memory alone; finding it in the table proves that going to the
    // background flushed the settings.
    EXPECT_EQ(DBMgr::shared().getRecordCount(
                  "SELECT configValue FROM UserSettingsInfo WHERE configKey='configCoinTotalNum';"),
              55);

    // 650 seconds are two lives at 300 seconds each with 50 left over: lives go from 2 to 4, and
    // the 50 seconds count towards the next one.
    m_clock.advanceSeconds(650);
    int refreshType = -1;
    PlayerDataHooks::shared().refreshBarPanel = [&](int type) { refreshType = type; };
    res().applicationWillEnterForeground();
    EXPECT_EQ(res().getHpInfo().getHpNum(), 4);
    EXPECT_FLOAT_EQ(res().getHpInfo().getHpPassedTime(), 50);
    EXPECT_EQ(refreshType, 0);
    EXPECT_TRUE(MainHpTimeMgr::shared().isRunning());
}

TEST_F(ResMgrTest, WalletLivesAndRevives) {
    // The defaults supply the starting amounts: 5 lucky box keys, which become 3, and 1 revive,
    // which becomes 0.
    UserSettings::shared().initDefault();
    res().incCoin(100);
    res().costCoin(30);
    res().incGem(4);
    res().costGem(5); // unchecked: callers test first
    res().costLuckyBoxKeys(2);
    res().incRevive(-1);
    EXPECT_EQ(res().getCoinTotalNum(), 70);
    EXPECT_EQ(res().getGemTotalNum(), -1);
    EXPECT_EQ(res().getLuckyBoxKeys(), 3);
    EXPECT_EQ(UserSettings::shared().getInt("configReviveCount", -1), 0);

    res().getHpInfo().setHpNum(1);
    // Unlike the gem cost, spending lives is checked: asking for 2 with 1 left returns false and
    // takes nothing.
    EXPECT_FALSE(res().costHp(2));
    EXPECT_EQ(res().getHpInfo().getHpNum(), 1);
    EXPECT_TRUE(res().costHp(1));
    EXPECT_EQ(res().getHpInfo().getHpNum(), 0);
    // Adding lives has no cap at the usual 5, so 0 + 7 stays 7.
    res().incHp(7);
    EXPECT_EQ(res().getHpInfo().getHpNum(), 7);
    EXPECT_TRUE(res().hasHpNum(7));
}

// No initDefault() here, so the getters fall back on their own values. These differ from a new
// player's settings, which have 5 keys, sound on and charts type 1.
TEST_F(ResMgrTest, DefaultsWhenKeysAreAbsent) {
    EXPECT_EQ(res().getLuckyBoxKeys(), 0);
    EXPECT_EQ(res().getCurrentChartsNetType(), 0);
    EXPECT_FALSE(res().getSoundEnable());
    EXPECT_FALSE(res().needGetScoreCharts());
    EXPECT_FALSE(res().getGuideGateBoss());
}

TEST_F(ResMgrTest, FlagsModesAndUnlocks) {
    UserSettings::shared().initDefault();
    res().setGuideLuckBox(true);
    // The stored key is spelled differently from the setter, and saved games depend on the key.
    EXPECT_TRUE(UserSettings::shared().getBool("configGuideLuckyBox", false));
    res().setGameMode(2);
    EXPECT_TRUE(res().isGateMode());
    res().setGameMode(1);
    EXPECT_FALSE(res().isGateMode());
    EXPECT_TRUE(res().isClassicUnlocked()); // unlock stage 0
    EXPECT_TRUE(res().isThunderUnlocked());
    res().setPlayingStageHard(3);
    EXPECT_EQ(UserSettings::shared().getInt("configStageHard", 0), 3);

    res().setEnhanceProps({{7, 1}, {8, 1}});
    EXPECT_TRUE(res().hasEnhanceProps(8));
    res().resetEnhanceProps();
    EXPECT_TRUE(res().getEnhanceProps().empty());
}

TEST_F(ResMgrTest, SoundSwitchAndChartsDoneFlush) {
    openDatabase();
    UserSettings::shared().initDefault();
    res().setSoundEnable(false);
    // No flush is called here: the setter has to write to the file by itself.
    EXPECT_EQ(DBMgr::shared().getRecordCount(
                  "SELECT configValue FROM UserSettingsInfo WHERE configKey='configSoundEnable';"),
              0);
    // The 0 above counts as a stored value only if the row exists, so that is checked separately.
    EXPECT_TRUE(DBMgr::shared().hasRecord("SELECT COUNT(1) FROM UserSettingsInfo WHERE configKey='configSoundEnable';"));
    res().getScoreChartsDone(12345);
    EXPECT_EQ(DBMgr::shared().getRecordCount(
                  "SELECT configValue FROM UserSettingsInfo WHERE configKey='configNetChartsUpdateSec';"),
              12345);
}

TEST_F(ResMgrTest, PropInventoryNeverBelowZero) {
    openDatabase();
    res().loadPropItemsData();
    ASSERT_TRUE(res().incPropItem(9, 1));
    EXPECT_EQ(propCount(9), 1);
    // 1 - 3 would be -2; the count stops at 0 and the call still succeeds.
    ASSERT_TRUE(res().incPropItem(9, -3));
    EXPECT_EQ(propCount(9), 0);
    ASSERT_TRUE(res().incPropItem(4, 2147483647));
    // The addition must stop at the largest int instead of overflowing to a negative count.
    ASSERT_TRUE(res().incPropItem(4, 5));
    EXPECT_EQ(propCount(4), 2147483647);
    // Success here means that the statement ran, not that a row was changed.
    ASSERT_TRUE(res().incPropItem(42, 5)); // no row: nothing changes
    EXPECT_EQ(propCount(42), -1);
    // Type 4 is left out because it holds the maximum; the other rows add up to 0, so no call
    // touched a wrong type.
    EXPECT_EQ(DBMgr::shared().getRecordCount("SELECT SUM(itemCount) FROM PropItems WHERE itemType<>4;"), 0);
}

TEST_F(ResMgrTest, InventoryWithoutDatabaseDoesNothing) {
    // Without an open database the call reports failure, and it must not create the file as a side
    // effect.
    EXPECT_FALSE(res().incPropItem(1, 1));
    EXPECT_FALSE(std::filesystem::exists(dbPath()));
}

// The reads build on each other: a missing file keeps the default, a filled one replaces it, and
// an empty one keeps what was read before.
TEST_F(ResMgrTest, ChannelIdentifierIsReadByteForByte) {
    GameConfig& config = GameConfig::shared();
    const std::string root = m_dir + "/assets";
    std::filesystem::create_directories(root + "/cid");
    eng::FileUtils::shared().setSearchPaths({root});
    EXPECT_EQ(config.initChannelId(), "olbase-ncid"); // missing: the default stays
    writeFile(root + "/cid/channelid", "store-7\n");
    // The line break is part of the result, because the content is not trimmed.
    EXPECT_EQ(config.initChannelId(), "store-7\n");
    writeFile(root + "/cid/channelid", "");
    EXPECT_EQ(config.initChannelId(), "store-7\n"); // empty: the first read stays
    EXPECT_EQ(config.getVersionCode(), "100");
    EXPECT_EQ(config.getVersionName(), "1.0.0");
    EXPECT_FLOAT_EQ(config.getBarTotalTime(), 60.0f);
    EXPECT_FLOAT_EQ(config.getAchieveViewSize().width, 692);
    EXPECT_FLOAT_EQ(config.getAchieveItemSize().height, 150);
    EXPECT_TRUE(config.getTipBomb());
    EXPECT_FALSE(config.getLoadingMoreBtn());
}

} // namespace

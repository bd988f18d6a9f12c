/*
 * Checks the settings store: a map of texts by key, read and written through typed calls and saved
 * to the database as a whole. Some values, such as lives, eggs and achievement stars, also live in
 * separate records, which loadSettings() fills from the map and flushSettings() writes back over
 * it. So a load has to come before values are changed, and a flush before they can be found in the
 * file. Other tests cover failing writes, a locked file and keys this program does not know.
 */
#include "support/PlayerDataFixture.h"

#include "engine/core/Log.h"

#include <chrono>
#include <thread>

namespace {

class UserSettingsTest : public PlayerDataFixture {
protected:
    UserSettings& store() { return UserSettings::shared(); }
};

TEST_F(UserSettingsTest, FreshInstallDefaults) {
    openDatabase();
    eng::LogCapture log;
    // The table is empty at this point, so the load logs that and fills in the defaults instead of
    // failing.
    store().loadSettings();
    EXPECT_TRUE(log.contains("DBMgr::loadSettings tabel empty!!"));
    ResMgr& res = ResMgr::shared();
    EXPECT_EQ(res.getHpInfo().getHpNum(), 5);
    EXPECT_EQ(res.getLuckyBoxKeys(), 5);
    EXPECT_EQ(res.getCoinTotalNum(), 0);
    EXPECT_EQ(res.getGemTotalNum(), 0);
    EXPECT_EQ(store().getInt("configReviveCount", -1), 1);
    for (const char* key : {"configSkillBigBomb", "configSkillBomb", "configSkillTimeDelay", "configSkillScoreCoinMult"}) {
        EXPECT_EQ(store().getInt(key, -1), 1) << key;
    }
    EXPECT_TRUE(res.getSoundEnable());
    EXPECT_EQ(store().getInt("dailyDrawDays", -1), 1);
    EXPECT_EQ(store().getString("dailyDrawTime", "x"), "");
    EXPECT_TRUE(store().getBool("missionTip", false));
    EXPECT_EQ(res.getCurrentChartsNetType(), 1);
    EXPECT_EQ(res.getHpInfo().getHpEndTime(), "2026-01-01 00:00:00");
    // The number of default entries. Adding or removing a default changes it here, and also the 56
    // expected in the unknown-key test.
    EXPECT_EQ(store().getSettingsMap().size(), 55u);
}

TEST_F(UserSettingsTest, TypedReadsOfStoredTexts) {
    struct Case {
        const char* text;
        bool asBool;
        int asInt;
        float asFloat;
    };
    // In these rows a bool is true exactly when the int reading is 1, so "1.9" is true and "2" is
    // false. The int reading stops at the first character that does not fit, giving 12 for "12abc"
    // and 1 for "1e3", and it stops at the int limits. A float that is not finite reads as 0.
    const Case cases[] = {
        {"1", true, 1, 1.0f},
        {"2", false, 2, 2.0f},
        {"0", false, 0, 0.0f},
        {"", false, 0, 0.0f},
        {"abc", false, 0, 0.0f},
        {"12abc", false, 12, 12.0f},
        {"-7", false, -7, -7.0f},
        {"  3", false, 3, 3.0f},
        {"1.9", true, 1, 1.9f},
        {"1e3", true, 1, 1000.0f},
        {"99999999999999999999", false, 2147483647, 1e20f},
        {"-99999999999999999999", false, -2147483647 - 1, -1e20f},
        {"nan", false, 0, 0.0f},
        {"inf", false, 0, 0.0f},
        {"1e999", true, 1, 0.0f},
        {"'; DROP TABLE x; --", false, 0, 0.0f},
    };
    for (const Case& c : cases) {
        store().setString("k", c.text);
        // The defaults passed here differ from what unreadable text gives, so the checks also show
        // that a default is for missing keys, not for bad values.
        EXPECT_EQ(store().getBool("k", true), c.asBool) << '"' << c.text << '"';
        EXPECT_EQ(store().getInt("k", 99), c.asInt) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(store().getFloat("k", 99), c.asFloat) << '"' << c.text << '"';
    }
    EXPECT_TRUE(store().getBool("absent", true));
    EXPECT_EQ(store().getInt("absent", 42), 42);
    EXPECT_EQ(store().getString("absent", "d"), "d");
    // Reading with a default must not add the key, or the next flush would save it.
    EXPECT_EQ(store().getSettingsMap().count("absent"), 0u);
}

TEST_F(UserSettingsTest, EncodingsOfWrittenValues) {
    // Floats are written with six significant digits, switching to an exponent for very large or
    // small values. 1234567 becomes 1.23457e+06, so a stored float can come back slightly changed.
    const std::pair<float, const char*> floats[] = {
        {300.25f, "300.25"}, {1e7f, "1e+07"}, {2.0f, "2"}, {0.0f, "0"}, {12.5f, "12.5"},
        {1.0f / 3.0f, "0.333333"}, {0.0001f, "0.0001"}, {0.00001f, "1e-05"}, {-4.5f, "-4.5"}, {123456.0f, "123456"},
        {1234567.0f, "1.23457e+06"},
    };
    for (const auto& [value, text] : floats) {
        store().setFloat("f", value);
        EXPECT_EQ(store().getString("f", ""), text) << value;
    }
    store().setInt("i", -12);
    EXPECT_EQ(store().getString("i", ""), "-12");
    store().setBool("b", true);
    EXPECT_EQ(store().getString("b", ""), "1");
    store().setBool("b", false);
    EXPECT_EQ(store().getString("b", ""), "0");
}

TEST_F(UserSettingsTest, QuickCacheWinsAtFlushAndFillsAtLoad) {
    openDatabase();
    store().loadSettings();
    // Changes the record, not the map; the two disagree until the flush.
    store().getUserBarHpInfo().setHpNum(3);
    store().setInt("configHpNum", 9); // stale: the record overwrites it
    store().getUserEggInfo().setCount(4);
    store().getUserAchieveInfo().setAchieveStar(17);
    ASSERT_TRUE(store().flushSettings());
    EXPECT_EQ(DBMgr::shared().getRecordCount("SELECT configValue FROM UserSettingsInfo WHERE configKey='configHpNum';"), 3);

    // Drops the state in memory, so the values below can come from the file alone.
    store().resetForTest();
    store().loadSettings();
    EXPECT_EQ(store().getUserBarHpInfo().getHpNum(), 3);
    EXPECT_EQ(store().getUserEggInfo().getCount(), 4);
    EXPECT_EQ(store().getUserAchieveInfo().getAchieveStar(), 17);
}

TEST_F(UserSettingsTest, UnknownKeysSurviveLoadAndFlush) {
    openDatabase();
    // Written straight to the table before the load, as if another build had saved them.
    ASSERT_TRUE(DBMgr::shared().updateSettings("configFromANewerBuild", "yes"));
    ASSERT_TRUE(DBMgr::shared().updateSettings("configCoinTotalNum", "77"));
    store().loadSettings();
    EXPECT_EQ(store().getString("configFromANewerBuild", ""), "yes");
    EXPECT_EQ(ResMgr::shared().getCoinTotalNum(), 77);
    EXPECT_EQ(ResMgr::shared().getLuckyBoxKeys(), 5); // not in the file: default
    ASSERT_TRUE(store().flushSettings());
    // The 55 defaults plus the one unknown key; the coin key is already among the 55.
    EXPECT_EQ(DBMgr::shared().getRecordCount("SELECT COUNT(1) FROM UserSettingsInfo;"), 56);
}

TEST_F(UserSettingsTest, FailedFlushKeepsMemoryAndThePreviousFile) {
    openDatabase();
    store().loadSettings();
    ResMgr::shared().setCoinTotalNum(100);
    ASSERT_TRUE(store().flushSettings());
    // A write that fails on one key (a full disk) makes this flush fail part-way.
    failSettingWrites(true, "configCoinTotalNum");
    ResMgr::shared().setCoinTotalNum(200);
    ResMgr::shared().setGemTotalNum(9);
    {
        eng::LogCapture log;
        EXPECT_FALSE(store().flushSettings());
        EXPECT_FALSE(log.lines().empty());
    }
    // The failed flush must not undo the change in memory, so that a later flush can still save
    // it.
    EXPECT_EQ(ResMgr::shared().getCoinTotalNum(), 200);
    // The block has to be lifted before the retry below can succeed.
    failSettingWrites(false);
    EXPECT_EQ(storedInt("configGemTotalNum"), 0); // written before the failing key, rolled back
    // The file still holds the 100 of the last good flush, so a player never gets a mix of old and
    // new values.
    EXPECT_EQ(DBMgr::shared().getRecordCount(
                  "SELECT configValue FROM UserSettingsInfo WHERE configKey='configCoinTotalNum';"),
              100);
    ASSERT_TRUE(store().flushSettings());
    EXPECT_EQ(DBMgr::shared().getRecordCount(
                  "SELECT configValue FROM UserSettingsInfo WHERE configKey='configCoinTotalNum';"),
              200);
}

TEST_F(UserSettingsTest, AShortLockByAnotherConnectionWaitsInsteadOfFailing) {
    openDatabase();
    store().loadSettings();
    ASSERT_TRUE(store().flushSettings());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &other), SQLITE_OK);
    sqlite3_key(other, ConfigValues::shared().getDbKeyPhrase().data(), 32);
    // An exclusive transaction keeps other connections from writing until it is committed.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    // The lock is released after 300 ms while the main thread is inside the flush, which passes
    // only if the database waits at least that long for a lock.
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    });
    ResMgr::shared().setCoinTotalNum(300);
    EXPECT_TRUE(store().flushSettings());
    // Join before closing, because the thread still uses this connection for its commit.
    release.join();
    sqlite3_close(other);
    EXPECT_EQ(storedInt("configCoinTotalNum"), 300);
}

TEST_F(UserSettingsTest, DumpWritesEveryEntryInKeyOrder) {
    // Stored as b, then a, so the sorted output cannot be mere insertion order. No load ran, so
    // there are no defaults in the dump.
    store().setString("b", "2");
    store().setString("a", "1");
    eng::LogCapture log;
    store().dumpInfo();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"++++++Start dump UserSettingsInfo++++++", " key:a value:1",
                                                     " key:b value:2", "++++++End dump UserSettingsInfo++++++"}));
}

} // namespace

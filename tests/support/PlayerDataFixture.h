#pragma once

#include "data/ClientUtils.h"
#include "data/ConfigValues.h"
#include "data/DBMgr.h"
#include "data/PlayerDataHooks.h"
#include "data/ResMgr.h"
#include "data/UserSettings.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "meta/MainDigTimeMgr.h"
#include "meta/MainHpTimeMgr.h"
#include "stage/StageMgr.h"

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

/// A fresh player in a private temporary directory, under a manual clock that
/// starts on Thursday 2026-01-01 00:00:00 GMT. Never touches a real data folder.
class PlayerDataFixture : public ::testing::Test {
protected:
    static constexpr int64_t kStart = 1767225600;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "pairlink-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        eng::FileUtils::shared().setSearchPaths({std::string(PAIRLINK_SOURCE_DIR) + "/assets"});
        eng::FileUtils::shared().setWritablePath(m_dir);
        ASSERT_TRUE(ConfigValues::shared().load());
        resetSingletons();
    }

    void TearDown() override {
        resetSingletons();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    static void resetSingletons() {
        eng::Director::shared().reset();
        DBMgr::shared().closeDB();
        DBMgr::shared().getGameHistoryClassic().clear();
        DBMgr::shared().getGameHistoryThunder().clear();
        UserSettings::shared().resetForTest();
        ResMgr::shared().resetForTest();
        PlayerDataHooks::shared().reset();
        MainHpTimeMgr::shared().stopTimer();
        MainHpTimeMgr::shared().setRestored(false);
        MainDigTimeMgr::shared().stopTimer();
        MainDigTimeMgr::shared().setRestored(false);
        MainDigTimeMgr::shared().setDigTimeView(nullptr);
        StageMgr::destroy();
    }

    /// One frame of the game loop: the lives and dig-egg ticks run in it.
    static void frame(float dt) { eng::Director::shared().mainLoop(dt); }

    std::string dbPath() const { return m_dir + "/gamedatabin"; }

    /// Opens the player's database the way the start-up load does.
    void openDatabase() { ResMgr::shared().loadDBPath(); }

    /// Makes every write of a setting fail from now on, as a full disk would (or
    /// lets them through again), through a second connection to the file.
    /// With `key`, only the writes of that key fail: a flush then fails part-way.
    void failSettingWrites(bool fail, const std::string& key = "") {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath().c_str(), &other), SQLITE_OK);
        const std::string& phrase = ConfigValues::shared().getDbKeyPhrase();
        sqlite3_key(other, phrase.data(), 32);
        const std::string when = key.empty() ? "" : " WHEN NEW.configKey = '" + key + "'";
        const std::string sql = fail ? "CREATE TRIGGER diskFull BEFORE INSERT ON UserSettingsInfo" + when +
                                           " BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;"
                                     : "DROP TRIGGER IF EXISTS diskFull;";
        EXPECT_EQ(sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
        sqlite3_close(other);
    }

    /// A start of the game on the file as it is: memory forgets what was not stored.
    void restartFromFile() {
        UserSettings::shared().resetForTest();
        UserSettings::shared().loadSettings();
    }

    static int storedInt(const std::string& key) {
        return DBMgr::shared().getRecordCount("SELECT configValue FROM UserSettingsInfo WHERE configKey='" + key +
                                              "';");
    }
    static int propCount(int type) {
        PropItemsMessage items;
        DBMgr::shared().queryPropItems(items);
        for (const PropItemMessage& item : items.getItems()) {
            if (item.getItemType() == type) return item.getItemCount();
        }
        return -1;
    }

    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void writeFile(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    eng::ManualClock m_clock{kStart * 1000000};
    eng::ScopedClock m_scopedClock{m_clock};
    std::string m_dir;
};

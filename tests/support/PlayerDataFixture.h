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

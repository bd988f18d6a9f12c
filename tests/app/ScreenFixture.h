#pragma once

// A page of the game in a software window over the baked pack, with a fresh
// player in a private database: the texts, the common atlases and the sound
// table loaded as the start-up load does, the window classed by its size, and
// every engine log line captured so a test can ask whether an asset was missing.

#include "data/ConfigValues.h"
#include "data/DBMgr.h"
#include "data/PlayerDataHooks.h"
#include "data/ResMgr.h"
#include "data/UserSettings.h"
#include "device/LangUtils.h"
#include "device/ResourceCache.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "ui/UiFixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace screentest {

class ScreenFixture : public uitest::UiFixture {
protected:
    void SetUp() override {
        uitest::UiFixture::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "pairlink-screen-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        eng::FileUtils::shared().setWritablePath(m_dir);
        ASSERT_TRUE(ConfigValues::shared().load());
        resetPlayer();
        LangUtils::shared().resetForTest();
        ASSERT_EQ(LangUtils::shared().loadLang(), 1);
        ResourceCache::loadImages();
        ResMgr::shared().loadDBPath();
        ResMgr::shared().loadUserSettings();
        UserSettings::shared().setBool("configSoundEnable", true);
        m_log = std::make_unique<eng::LogCapture>();
    }

    void TearDown() override {
        m_log.reset();
        // The page and everything on it die before the player's singletons are reset.
        uitest::UiFixture::TearDown();
        resetPlayer();
        LangUtils::shared().resetForTest();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    static void resetPlayer() {
        DBMgr::shared().closeDB();
        DBMgr::shared().getGameHistoryClassic().clear();
        DBMgr::shared().getGameHistoryThunder().clear();
        UserSettings::shared().resetForTest();
        ResMgr::shared().resetForTest();
        PlayerDataHooks::shared().reset();
    }

    /// Log lines that tell of a picture, atlas or font asked for and not found.
    std::vector<std::string> missingAssets() const {
        std::vector<std::string> out;
        for (const std::string& line : m_log->lines()) {
            if (line.find("no sprite frame") != std::string::npos || line.find("not found") != std::string::npos ||
                line.find("cannot read") != std::string::npos || line.find("error!") != std::string::npos ||
                line.find("missing") != std::string::npos)
                out.push_back(line);
        }
        return out;
    }

    /// The settings row as stored in the database file (not the copy in memory).
    static std::string storedSetting(const std::string& key) {
        DBMgr::SettingsMap stored;
        DBMgr::shared().querySettings(stored);
        auto it = stored.find(key);
        return it == stored.end() ? std::string() : it->second;
    }

    struct Rgb {
        int r = 0, g = 0, b = 0;
    };
    /// The average colour of a rectangle of a 1280 x 720 picture, in design points (y up).
    static Rgb average(const eng::Image& image, const eng::Rect& rect) {
        long sum[3] = {0, 0, 0};
        long count = 0;
        const int x0 = static_cast<int>(rect.origin.x);
        const int x1 = static_cast<int>(rect.origin.x + rect.size.width);
        const int y0 = static_cast<int>(rect.origin.y);
        const int y1 = static_cast<int>(rect.origin.y + rect.size.height);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = image.pixel(x, image.height - 1 - y);
                for (int i = 0; i < 3; ++i) sum[i] += p[i];
                ++count;
            }
        }
        if (count == 0) return {};
        return {static_cast<int>(sum[0] / count), static_cast<int>(sum[1] / count), static_cast<int>(sum[2] / count)};
    }
    static int brightness(const Rgb& c) { return (c.r + c.g + c.b) / 3; }
    /// How many pixels of the rectangle differ between two pictures.
    static int changedPixels(const eng::Image& a, const eng::Image& b, const eng::Rect& rect) {
        int changed = 0;
        for (int y = static_cast<int>(rect.origin.y); y < static_cast<int>(rect.origin.y + rect.size.height); ++y) {
            for (int x = static_cast<int>(rect.origin.x); x < static_cast<int>(rect.origin.x + rect.size.width); ++x) {
                const uint8_t* p = a.pixel(x, a.height - 1 - y);
                const uint8_t* q = b.pixel(x, b.height - 1 - y);
                if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24) ++changed;
            }
        }
        return changed;
    }

    std::string m_dir;
    std::unique_ptr<eng::LogCapture> m_log;
};

}  // namespace screentest

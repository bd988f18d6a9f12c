#pragma once

// The whole game in a test: a software surface of a chosen size over the baked
// asset pack, a fresh player in a temporary data folder, a manual clock, the
// recording audio engine and the application started as the host starts it
// (optionally on one page, as `--open` does). Frames, taps, keys and
// screenshots go through the same paths as the host's.

#include "app/AppDelegate.h"
#include "app/SceneMgr.h"
#include "app/UsageReporter.h"
#include "battle/BattleModeFactory.h"
#include "data/ConfigValues.h"
#include "data/DBMgr.h"
#include "data/PlayerDataHooks.h"
#include "data/ResMgr.h"
#include "data/UserSettings.h"
#include "device/LangUtils.h"
#include "device/ResolutionUtils.h"
#include "device/SoundMgr.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/KeyDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/render/AudioEngine.h"
#include "engine/render/Image.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"
#include "meta/MainDigTimeMgr.h"
#include "meta/MainHpTimeMgr.h"
#include "stage/StageMgr.h"
#include "support/GameReset.h"
#include "ui/UiServices.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class GameFixture : public ::testing::Test {
protected:
    using Phase = eng::TouchDispatcher::Phase;
    /// Thursday 2026-01-01 00:00:00 GMT.
    static constexpr int64_t kStart = 1767225600;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "pairlink-game-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        eng::AudioEngine::install(&audio);
        resetGame();
    }

    void TearDown() override {
        stopGame();
        eng::AudioEngine::install(nullptr);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    /// Starts the game on a `width` x `height` surface; `page` as `--open` takes it (-1: the title).
    void startGame(int width = 1280, int height = 720, PageOpener::Request request = {}) {
        renderer = eng::sdl::SdlRenderer::createSoftware(width, height);
        ASSERT_TRUE(renderer);
        platform = std::make_unique<eng::sdl::SdlPlatform>(*renderer, false);
        eng::FileUtils::shared().setSearchPaths({PAIRLINK_TEST_ASSETS});
        eng::FileUtils::shared().setWritablePath(dataDir);
        ASSERT_TRUE(ConfigValues::shared().load());
        eng::Director& director = eng::Director::shared();
        director.setFrameSizeInPixels(renderer->getPixelSize());
        director.setRenderer(renderer.get());
        eng::SceneDrawer::install();
        request.guidesSeen = request.guidesSeen || guidesSeen;
        AppDelegate::setStartRequest(request);
        app = std::make_unique<AppDelegate>();
        ASSERT_TRUE(app->didFinishLaunching());
        AppDelegate::setStartRequest({});
    }
    void openPage(int pageId, int width = 1280, int height = 720) {
        PageOpener::Request request;
        request.pageId = pageId;
        startGame(width, height, request);
    }

    /// The prop shop with the first-time guides seen, its fade over: a page that
    /// shows nothing over itself, for a panel or dialog tested on its own.
    BaseLayer* openQuietPage() {
        guidesSeen = true;
        openPage(MainPropPage);
        undrawnSeconds(0.6f);
        return SceneMgr::shared().getCurrentPage();
    }

    /// Ends the game as closing the window does (its data stored), and forgets every singleton's state.
    void stopGame() {
        if (app) app->didEnterBackground();
        app.reset();
        resetGame();
        platform.reset();
        renderer.reset();
    }

    /// Frames of 1/60 s, with the clock moving with them, not shown. Only the
    /// last is drawn: the scene a test goes on from is painted (so drawing it
    /// is checked), the ones it passed through on the way need not be.
    void frames(int count, float dt = 1.0f / 60) {
        eng::Director& director = eng::Director::shared();
        eng::Renderer* drawTo = director.getRenderer();
        director.setRenderer(nullptr);
        for (int i = 0; i < count; ++i) {
            clock.advanceSeconds(dt);
            if (i + 1 == count) director.setRenderer(drawTo);
            director.mainLoop(dt);
        }
        director.setRenderer(drawTo);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
    /// Seconds of frames with nothing drawn: a long wait stays fast on the software surface.
    void undrawnSeconds(float s) {
        eng::Director& director = eng::Director::shared();
        director.setRenderer(nullptr);
        seconds(s);
        director.setRenderer(renderer.get());
    }

    /// One drawn frame of 1/60 s: what the window would show.
    eng::Image shot() {
        eng::Director& director = eng::Director::shared();
        renderer->setDesignSize(director.getWinSize());
        eng::Image image;
        clock.advanceSeconds(1.0 / 60);
        renderer->beginFrame();
        director.mainLoop(1.0f / 60);
        renderer->endFrame(&image);
        return image;
    }
    /// Saves the picture under the folder named by PAIRLINK_SHOT_DIR, when set.
    void save(const eng::Image& image, const std::string& name) {
        if (const char* dir = std::getenv("PAIRLINK_SHOT_DIR"))
            platform->decoder().savePng(image, std::string(dir) + "/" + name);
    }

    /// A tap at design coordinates, landing and lifting one frame apart as the host's do.
    void tap(const eng::Vec2& at) {
        touches().queueTouch(Phase::Began, at);
        frames(1);
        touches().queueTouch(Phase::Ended, at);
        frames(1);
    }
    void key(eng::KeyDispatcher::Key k) {
        eng::Director::shared().getKeyDispatcher().queueKey(k);
        frames(1);
    }
    static eng::TouchDispatcher& touches() { return eng::Director::shared().getTouchDispatcher(); }

    /// Lines of the engine log that name an asset asked for and missing or unreadable.
    std::vector<std::string> missingAssets() const { return missingAssetLines(log.lines()); }
    static std::vector<std::string> missingAssetLines(const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        for (const std::string& line : lines) {
            for (const char* mark : {"not found", "cannot read", "no sprite frame", "bad atlas", "bad frame"}) {
                if (line.find(mark) != std::string::npos) {
                    out.push_back(line);
                    break;
                }
            }
        }
        return out;
    }

    /// The missing-asset lines and every other line of the engine log that reports an error.
    std::vector<std::string> loggedFaults() const {
        std::vector<std::string> out;
        for (const std::string& line : log.lines()) {
            if (!missingAssetLines({line}).empty() || line.find("error!") != std::string::npos ||
                line.find("missing") != std::string::npos)
                out.push_back(line);
        }
        return out;
    }

    /// The settings row as stored in the database file (not the copy in memory); empty when there is none.
    static std::string storedSetting(const std::string& key) {
        DBMgr::SettingsMap stored;
        DBMgr::shared().querySettings(stored);
        auto it = stored.find(key);
        return it == stored.end() ? std::string() : it->second;
    }

    struct Rgb {
        int r = 0, g = 0, b = 0;
    };
    /// The average colour of a rectangle of a picture, in design points of a 1:1 window (y up).
    static Rgb averageColour(const eng::Image& image, const eng::Rect& rect) {
        long sum[3] = {0, 0, 0};
        long count = 0;
        for (int y = static_cast<int>(rect.origin.y); y < static_cast<int>(rect.origin.y + rect.size.height); ++y) {
            for (int x = static_cast<int>(rect.origin.x); x < static_cast<int>(rect.origin.x + rect.size.width); ++x) {
                const uint8_t* p = image.pixel(x, image.height - 1 - y);
                for (int i = 0; i < 3; ++i) sum[i] += p[i];
                ++count;
            }
        }
        if (count == 0) return {};
        return {static_cast<int>(sum[0] / count), static_cast<int>(sum[1] / count), static_cast<int>(sum[2] / count)};
    }
    static int brightnessOf(const Rgb& c) { return (c.r + c.g + c.b) / 3; }
    /// How many pixels of the rectangle (design points, y up) differ clearly between two pictures.
    static int differingPixels(const eng::Image& a, const eng::Image& b, const eng::Rect& rect) {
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

    /// The effect keys the audio engine was asked to play since the last call.
    std::vector<std::string> effects() {
        std::vector<std::string> out;
        for (const std::string& call : audio.calls()) {
            if (call.rfind("playEffect", 0) == 0) out.push_back(call.substr(0, call.find(" ->")));
        }
        audio.clear();
        return out;
    }

    static void resetGame() { forgetWholeGame(); }

    std::string dataDir;
    /// Set before starting the game on a page: its first-time guides count as seen.
    bool guidesSeen = false;
    eng::ManualClock clock{kStart * 1000000};
    eng::ScopedClock scopedClock{clock};
    eng::RecordingAudioEngine audio;
    eng::LogCapture log;
    std::unique_ptr<eng::sdl::SdlRenderer> renderer;
    std::unique_ptr<eng::sdl::SdlPlatform> platform;
    std::unique_ptr<AppDelegate> app;
};

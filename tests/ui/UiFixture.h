/*
 * Drives real UI widgets inside a running director so tests can send them touches and check the
 * pixels they draw. SetUp builds the renderer, settings, scene and page in that order; a test then
 * moves time with frames or seconds, touches points in design coordinates and takes pictures with
 * shot. The director, caches, sound table and settings are shared by the whole process, so
 * TearDown resets or restores them for the next test. Outside shot the director has no renderer,
 * which lets ordinary frames run logic without drawing.
 */
#pragma once

// A 1280 x 720 software window over the baked asset pack, a running scene with
// a page layer that the buttons see as the current page, and helpers for taps,
// frames and screenshots.

#include "data/UserSettings.h"
#include "device/ResolutionUtils.h"
#include "device/SoundMgr.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Scene.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/render/AudioEngine.h"
#include "engine/render/Image.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"
#include "ui/BaseLayer.h"
#include "ui/UiServices.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace uitest {

/// A page that notes the clicks it is told about.
class Page : public BaseLayer {
public:
    static Page* create() { return eng::createAutoreleased<Page>(); }
    void onClick(eng::Node* sender) { clicks.push_back(sender); }
    void onData(eng::Node* sender, void* data) {
        clicks.push_back(sender);
        datas.push_back(data);
    }
    // Removing the sender can drop its last reference, so afterwards the pointer kept in clicks is
    // good for comparing identity, not for calling into.
    void onClose(eng::Node* sender) {
        clicks.push_back(sender);
        sender->removeFromParent();
    }
    std::vector<eng::Node*> clicks;
    std::vector<void*> datas;
};

class UiFixture : public ::testing::Test {
protected:
    using Phase = eng::TouchDispatcher::Phase;

    void SetUp() override {
        // A failed ASSERT here leaves SetUp early; gtest then skips the test body but still runs
        // TearDown.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        renderer = eng::sdl::SdlRenderer::createSoftware(1280, 720);
        ASSERT_TRUE(renderer);
        renderer->setDesignSize(eng::Size(1280, 720));
        platform = std::make_unique<eng::sdl::SdlPlatform>(*renderer, false);
        // Read before the next line replaces them, so that TearDown can put the old paths back.
        savedRoots = eng::FileUtils::shared().searchPaths();
        eng::FileUtils::shared().setSearchPaths({PAIRLINK_TEST_ASSETS});
        ResolutionUtils::updateDevice(ResolutionUtils::Screen16x9);
        eng::AudioEngine::install(&audio);
        // The sound table of the pack and the player's sound switch on, in memory only.
        SoundMgr::shared().resetForTest();
        SoundMgr::shared().loadSound();
        UserSettings::shared().resetForTest();
        UserSettings::shared().setBool("configSoundEnable", true);
        eng::Director& director = eng::Director::shared();
        director.reset();
        director.setDesignResolution(1280, 720);
        director.setRenderer(nullptr);
        eng::SceneDrawer::install();
        // Widgets look their frames up by name, so these atlases must be loaded before a test
        // creates any. A test that needs another atlas loads it itself.
        for (const char* atlas : {"buttons", "buttonStrCN", "mainPage", "gateBattlePage", "gateOverPage"}) {
            eng::SpriteFrameCache::shared().addSpriteFramesWithFile(std::string("res-default/") + atlas + ".plist");
        }
        scene = eng::Scene::create();
        director.runWithScene(scene);
        director.mainLoop(0);
        page = Page::create();
        scene->addChild(page);
        // The lambda reads currentPage at each call, so a test can change the current page by
        // assigning the field. It captures this fixture, so the old hook has to be back before the
        // fixture is destroyed.
        savedHook = UiServices::setCurrentPageHook([this] { return currentPage; });
        currentPage = page;
    }

    void TearDown() override {
        UiServices::setCurrentPageHook(savedHook);
        eng::Director& director = eng::Director::shared();
        director.reset();
        director.setRenderer(nullptr);
        eng::SpriteFrameCache::shared().removeAll();
        eng::AutoreleasePool::shared().clear();
        // The installed engine is a member of this fixture, so it must be uninstalled before the
        // fixture goes away.
        eng::AudioEngine::install(nullptr);
        SoundMgr::shared().resetForTest();
        UserSettings::shared().resetForTest();
        // The platform was built on the renderer, so it goes first.
        platform.reset();
        renderer.reset();
        ResolutionUtils::reset();
        eng::FileUtils::shared().setSearchPaths(savedRoots);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    /// Frames of 1/60 s, not drawn.
    void frames(int count, float dt = 1.0f / 60) {
        // The clock and the loop get the same step, so code that reads the clock and code that
        // sums dt agree on the time.
        for (int i = 0; i < count; ++i) {
            clock.advanceSeconds(dt);
            eng::Director::shared().mainLoop(dt);
        }
    }
    // Rounds to whole frames: 0.6 s runs 36 frames, and anything under 1/120 s runs none.
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    /// One drawn frame of no time.
    eng::Image shot() {
        // The clock is not moved and the loop gets 0, so the picture shows the state the last
        // frame or touch left, and several shots in a row show the same instant. The renderer is
        // lent for this one pass and taken back.
        eng::Director& director = eng::Director::shared();
        director.setRenderer(renderer.get());
        eng::Image image;
        renderer->beginFrame();
        director.mainLoop(0);
        renderer->endFrame(&image);
        director.setRenderer(nullptr);
        return image;
    }
    /// Saves the picture under the folder named by PAIRLINK_SHOT_DIR, when set.
    void save(const eng::Image& image, const std::string& name) {
        if (const char* dir = std::getenv("PAIRLINK_SHOT_DIR"))
            platform->decoder().savePng(image, std::string(dir) + "/" + name);
    }

    void press(const eng::Vec2& at) { touches().handleTouch(Phase::Began, at); }
    void move(const eng::Vec2& to) { touches().handleTouch(Phase::Moved, to); }
    void release(const eng::Vec2& at) { touches().handleTouch(Phase::Ended, at); }
    // Both phases arrive with no frame between them, so an animation started by the press gets no
    // time before the release.
    void tap(const eng::Vec2& at) {
        press(at);
        release(at);
    }
    static eng::TouchDispatcher& touches() { return eng::Director::shared().getTouchDispatcher(); }

    /// The effect lines the audio engine was asked for.
    std::vector<std::string> effects() {
        // Each call returns the effects since the previous call, because the record is cleared at
        // the end, other kinds of call included. Text from " ->" on is cut off; a line without it
        // is kept whole.
        std::vector<std::string> out;
        for (const std::string& call : audio.calls()) {
            if (call.rfind("playEffect", 0) == 0) out.push_back(call.substr(0, call.find(" ->")));
        }
        audio.clear();
        return out;
    }

    eng::ManualClock clock;
    // Must stay below clock: members are built in this order and destroyed in reverse, so the
    // clock outlives the scope that refers to it.
    eng::ScopedClock scopedClock{clock};
    eng::RecordingAudioEngine audio;
    std::unique_ptr<eng::sdl::SdlRenderer> renderer;
    std::unique_ptr<eng::sdl::SdlPlatform> platform;
    std::vector<std::string> savedRoots;
    eng::Scene* scene = nullptr;
    Page* page = nullptr;
    BaseLayer* currentPage = nullptr;
    UiServices::PageHook savedHook;
};

}  // namespace uitest

#pragma once

// A 1280 x 720 software window over the baked asset pack with the battle
// page's sheets and fonts loaded, a running scene, the manual clock stepped by
// the frames, the battle's sounds recorded and the engine log captured.

#include "HeadlessScreen.h"

#include "device/ResolutionUtils.h"
#include "device/ScreenResources.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace screentest {

class DrawnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        renderer = eng::sdl::SdlRenderer::createSoftware(1280, 720);
        ASSERT_TRUE(renderer);
        renderer->setDesignSize(eng::Size(1280, 720));
        platform = std::make_unique<eng::sdl::SdlPlatform>(*renderer, false);
        savedRoots = eng::FileUtils::shared().searchPaths();
        eng::FileUtils::shared().setSearchPaths({PAIRLINK_TEST_ASSETS});
        ResolutionUtils::updateDevice(ResolutionUtils::Screen16x9);
        eng::Director& director = eng::Director::shared();
        director.reset();
        director.setDesignResolution(1280, 720);
        director.setRenderer(renderer.get());
        eng::SceneDrawer::install();
        for (const char* atlas : {"mainPage", "battlePage-DyRes"})
            eng::SpriteFrameCache::shared().addSpriteFramesWithFile(std::string("res-default/") + atlas + ".plist");
        ScreenResources::load(ScreenResources::BattleLayer);
        scene = eng::Scene::create();
        director.runWithScene(scene);
        director.mainLoop(0);
    }
    void TearDown() override
    {
        eng::Director& director = eng::Director::shared();
        director.reset();
        director.setRenderer(nullptr);
        eng::SpriteFrameCache::shared().removeAll();
        eng::AutoreleasePool::shared().clear();
        platform.reset();
        renderer.reset();
        ResolutionUtils::reset();
        eng::FileUtils::shared().setSearchPaths(savedRoots);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    /// Frames of `dt`, not drawn, the manual clock moving with them.
    void frames(int count, float dt = 1.0f / 60)
    {
        eng::Director& director = eng::Director::shared();
        director.setRenderer(nullptr);
        for (int i = 0; i < count; ++i) {
            clock.advanceSeconds(dt);
            director.mainLoop(dt);
        }
        director.setRenderer(renderer.get());
    }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    /// One drawn frame of no time.
    eng::Image shot()
    {
        eng::Image image;
        renderer->beginFrame();
        eng::Director::shared().mainLoop(0);
        renderer->endFrame(&image);
        return image;
    }
    /// Saves the picture under the folder named by PAIRLINK_SHOT_DIR, when set.
    void save(const eng::Image& image, const std::string& name)
    {
        if (const char* dir = std::getenv("PAIRLINK_SHOT_DIR"))
            platform->decoder().savePng(image, std::string(dir) + "/" + name);
    }
    /// Lines of the log that name an asset asked for and missing or unreadable.
    std::vector<std::string> missingAssets() const
    {
        std::vector<std::string> out;
        for (const std::string& line : log.lines()) {
            for (const char* mark : {"not found", "cannot read", "no sprite frame", "bad atlas", "bad frame"}) {
                if (line.find(mark) != std::string::npos) {
                    out.push_back(line);
                    break;
                }
            }
        }
        return out;
    }

    eng::LogCapture log;
    eng::ManualClock clock;
    eng::ScopedClock scopedClock{clock};
    ScopedBattleEnvironment environment;
    RecordingEffectPlayer effects;
    std::unique_ptr<eng::sdl::SdlRenderer> renderer;
    std::unique_ptr<eng::sdl::SdlPlatform> platform;
    std::vector<std::string> savedRoots;
    eng::Scene* scene = nullptr;
};

} // namespace screentest

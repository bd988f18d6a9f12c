#include "BattleTestSupport.h"

#include "battle/BattleMode.h"
#include "battle/BattleTip.h"
#include "battle/screen/FirstBoardScene.h"
#include "device/ResolutionUtils.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/render/Image.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

/// The first board in a 1280 x 720 software window with the baked assets.
class FirstBoard : public ::testing::Test {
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
        auto& director = eng::Director::shared();
        director.reset();
        director.setDesignResolution(1280, 720);
        director.setRenderer(renderer.get());
        eng::SceneDrawer::install();
        srand48(3);
        scene = FirstBoardScene::create();
        ASSERT_NE(scene, nullptr);
        director.runWithScene(scene);
    }
    void TearDown() override
    {
        auto& director = eng::Director::shared();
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

    /// One frame of 1/60 s; drawn (slow in software) only when a picture is wanted.
    eng::Image frame(bool draw = false)
    {
        manualClock.advanceSeconds(1.0 / 60);
        auto& director = eng::Director::shared();
        director.setRenderer(draw ? renderer.get() : nullptr);
        eng::Image shot;
        if (draw)
            renderer->beginFrame();
        director.mainLoop(1.0f / 60);
        if (draw)
            renderer->endFrame(&shot);
        return shot;
    }

    void tap(int index)
    {
        BattleBlock* block = scene->getBattleMode()->getBlockByIndex(index);
        const eng::Vec2 at = scene->getBlockCenterPos(block);
        auto& touches = eng::Director::shared().getTouchDispatcher();
        touches.queueTouch(eng::TouchDispatcher::Phase::Began, at);
        touches.queueTouch(eng::TouchDispatcher::Phase::Ended, at);
    }

    eng::ManualClock manualClock;
    eng::ScopedClock scopedClock{manualClock};
    ScopedBattleEnvironment environment;
    std::unique_ptr<eng::sdl::SdlRenderer> renderer;
    std::unique_ptr<eng::sdl::SdlPlatform> platform;
    std::vector<std::string> savedRoots;
    FirstBoardScene* scene = nullptr;
};

} // namespace

TEST_F(FirstBoard, ShowsADealtBoardAndTapsEliminateThePair)
{
    // The hint shows 2.5 s after the start.
    for (int i = 0; i < 155; ++i)
        frame();
    eng::Image shot = frame(true);
    BattleMode* mode = scene->getBattleMode();
    ASSERT_EQ(mode->getGameStatus(), BattleMode::StatusRunning);
    EXPECT_EQ(mode->getAliveBlocksCount(), 50);
    const char* out = std::getenv("PAIRLINK_SHOT_DIR");
    if (out)
        platform->decoder().savePng(shot, std::string(out) + "/first-board.png");

    // The hint has shown by now; tap its pair.
    const int a = mode->getBattleTip()->getTipIndex1();
    const int b = mode->getBattleTip()->getTipIndex2();
    EXPECT_TRUE(mode->getBattleTip()->shownTipOn(a));
    tap(a);
    frame();
    tap(b);
    frame();
    shot = frame(true);
    if (out)
        platform->decoder().savePng(shot, std::string(out) + "/first-board-link.png");
    EXPECT_EQ(mode->getAliveBlocksCount(), 48);
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_TRUE(mode->getBlockByIndex(a)->getElim());
    EXPECT_TRUE(mode->getBlockByIndex(b)->getElim());
}

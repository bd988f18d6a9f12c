/*
 * Plays two campaign stages through the first board scene without drawing: a classic one cleared
 * by touch, and a thunder one left alone until its time runs out. SetUp() loads the stages and
 * selects the game mode, play() picks a stage and runs its scene, and frame() and tap() move it
 * along. Mode, stage and difficulty live in shared managers, so they are set before the scene is
 * created and must not leak into later tests. The outcome is read from the stage board and from
 * captured log lines.
 */
#include "BattleTestSupport.h"

#include "battle/BattleMode.h"
#include "battle/BattleTip.h"
#include "battle/GateBattleModeClassic.h"
#include "battle/GateBattleModeThunder.h"
#include "battle/HeadlessStageBoard.h"
#include "battle/screen/FirstBoardScene.h"
#include "data/ResMgr.h"
#include "device/ResolutionUtils.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"
#include "stage/StageMgr.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

/// The stand-in board with game mode `Gate`: a stage of the shipped campaign.
class FirstBoardStage : public ::testing::Test {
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
        // No frame is drawn in these tests. The renderer exists because the platform is
        // constructed from one.
        director.setRenderer(nullptr);
        eng::SceneDrawer::install();
        // Drops any stage list an earlier test left behind before the campaign is loaded.
        StageMgr::destroy();
        StageMgr::shared().loadStageRes();
        ASSERT_EQ(StageMgr::shared().getStagesCount(), 80);
        ResMgr::shared().setGameMode(Gate);
    }
    void TearDown() override
    {
        // ResMgr outlives the test, so the mode returns to 0 for whatever runs next.
        ResMgr::shared().setGameMode(0);
        auto& director = eng::Director::shared();
        director.reset();
        eng::SpriteFrameCache::shared().removeAll();
        eng::AutoreleasePool::shared().clear();
        platform.reset();
        renderer.reset();
        ResolutionUtils::reset();
        eng::FileUtils::shared().setSearchPaths(savedRoots);
        StageMgr::destroy();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void play(int stage)
    {
        // The stage number counts from 0 while the log counts from 1: play(7) ends with a line
        // about stage 8.
        StageMgr::shared().setPlayingStageNum(stage);
        srand48(3);
        scene = FirstBoardScene::create();
        ASSERT_NE(scene, nullptr);
        eng::Director::shared().runWithScene(scene);
    }
    void frame()
    {
        manualClock.advanceSeconds(1.0 / 60);
        eng::Director::shared().mainLoop(1.0f / 60);
    }
    void tap(int index)
    {
        const eng::Vec2 at = scene->getBlockCenterPos(scene->getBattleMode()->getBlockByIndex(index));
        auto& touches = eng::Director::shared().getTouchDispatcher();
        touches.queueTouch(eng::TouchDispatcher::Phase::Began, at);
        touches.queueTouch(eng::TouchDispatcher::Phase::Ended, at);
        // Running a frame here lets the main loop take the touch before the caller reads the hint
        // again.
        frame();
    }

    eng::ManualClock manualClock;
    eng::ScopedClock scopedClock{manualClock};
    ScopedBattleEnvironment environment;
    std::unique_ptr<eng::sdl::SdlRenderer> renderer;
    std::unique_ptr<eng::sdl::SdlPlatform> platform;
    std::vector<std::string> savedRoots;
    FirstBoardScene* scene = nullptr;
};

TEST_F(FirstBoardStage, PlaysTheStageRulesAndWinsWhenEveryRoundIsCleared)
{
    play(0);
    frame();
    BattleMode* mode = scene->getBattleMode();
    ASSERT_NE(dynamic_cast<GateBattleModeClassic*>(mode), nullptr);
    ASSERT_EQ(mode->getGameStatus(), BattleMode::StatusRunning);
    eng::LogCapture log;
    // Tap the pair the mode keeps as its answer, as a player would, by touch.
    for (int guard = 0; guard < 60 && !scene->getStageBoard()->isSettled(); ++guard) {
        // Each pass links one pair. The limit of 60 passes makes a board that stops progressing
        // fail the check below instead of looping forever.
        tap(mode->getBattleTip()->getTipIndex1());
        // The second index is read after the first tap has run its frame, so this relies on a
        // selection leaving the hint pair unchanged.
        tap(mode->getBattleTip()->getTipIndex2());
        // Twelve frames are 0.2 s, time for the link to play out before the next pair is tapped.
        for (int i = 0; i < 12; ++i)
            frame();
    }
    EXPECT_TRUE(scene->getStageBoard()->isPassed());
    EXPECT_TRUE(log.contains("FirstBoardScene stage 1 ended: passed=1 stars=3")) << log.lines().size();
}

TEST_F(FirstBoardStage, AThunderStageRunsItsClockOut)
{
    // Set before play() so that the scene is created with this difficulty.
    ResMgr::shared().setPlayingStageHard(StageHardInfo::Crazy);
    play(7);
    ASSERT_NE(dynamic_cast<GateBattleModeThunder*>(scene->getBattleMode()), nullptr);
    ASSERT_NE(scene->getStageBoard()->getTargets(), nullptr);
    eng::LogCapture log;
    const int seconds = StageMgr::shared().getStageInfo(7).getHardInfo(StageHardInfo::Crazy).getTotalTime();
    // One second more than the stage allows, so the clock surely passes its end: a total of 60 s
    // would give 61 * 60 = 3660 frames.
    for (int i = 0; i < (seconds + 1) * 60; ++i)
        frame();
    EXPECT_TRUE(log.contains("FirstBoardScene stage 8 ended: passed=0 stars=0"));
    EXPECT_EQ(scene->getBattleMode()->getGameStatus(), BattleMode::StatusFrozen);
    // TearDown() resets the game mode but not the difficulty, so it is put back here.
    ResMgr::shared().setPlayingStageHard(StageHardInfo::Normal);
}

} // namespace

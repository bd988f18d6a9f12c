/*
 * Runs the first board scene at 1280 x 720 and eliminates one hinted pair in two ways: by touches
 * queued in this process, and by a script given to the built program. The fixture's manual clock,
 * random seed and asset path make the deal repeatable. The second test depends on that, because it
 * reads the pair and its positions from its own scene and hands them to the other process. After
 * SetUp() has started the scene, frame() moves the clock and the director forward together.
 */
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
#include <filesystem>
#include <fstream>
#include <iterator>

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
        // The search paths belong to a shared object that outlives the test, so they are kept here
        // for TearDown() to put back.
        savedRoots = eng::FileUtils::shared().searchPaths();
        eng::FileUtils::shared().setSearchPaths({PAIRLINK_TEST_ASSETS});
        ResolutionUtils::updateDevice(ResolutionUtils::Screen16x9);
        auto& director = eng::Director::shared();
        director.reset();
        director.setDesignResolution(1280, 720);
        director.setRenderer(renderer.get());
        eng::SceneDrawer::install();
        // Seeded right before the scene is created, so random numbers drawn earlier in the setup
        // cannot change the deal.
        srand48(3);
        scene = FirstBoardScene::create();
        ASSERT_NE(scene, nullptr);
        director.runWithScene(scene);
    }
    void TearDown() override
    {
        auto& director = eng::Director::shared();
        director.reset();
        // The director was given a plain pointer, so it is cleared before the renderer is
        // destroyed below.
        director.setRenderer(nullptr);
        // Cached frames and autoreleased objects go while the renderer still exists, and the
        // platform, built on a reference to the renderer, goes before it.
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
        // Code that reads the clock and code that takes the frame's delta must see the same step,
        // so both advance by 1/60 s. Without drawing, the returned image stays empty.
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
        // This only queues the touch. The caller must run frame() afterwards for the main loop to
        // act on it.
        BattleBlock* block = scene->getBattleMode()->getBlockByIndex(index);
        const eng::Vec2 at = scene->getBlockCenterPos(block);
        auto& touches = eng::Director::shared().getTouchDispatcher();
        touches.queueTouch(eng::TouchDispatcher::Phase::Began, at);
        touches.queueTouch(eng::TouchDispatcher::Phase::Ended, at);
    }

    // The clock is declared before the ScopedClock that refers to it, so it is built first and
    // destroyed last.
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
    // The 155 undrawn steps come to about 2.58 s, so this drawn frame ends at 2.6 s, just past the
    // hint's start.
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
    // The alive count must have dropped within three frames of the first tap. The blocks' own elim
    // flag is checked only after another half second.
    EXPECT_EQ(mode->getAliveBlocksCount(), 48);
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_TRUE(mode->getBlockByIndex(a)->getElim());
    EXPECT_TRUE(mode->getBlockByIndex(b)->getElim());
}

namespace {

std::string readAll(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, not as an error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// The sky shows through where a block was: blue clearly above red.
bool showsSky(const eng::Image& shot, const eng::Vec2& design)
{
    // Design y counts up from the bottom while image rows count down from the top: in a 720-high
    // picture, y = 0 reads row 719. Nothing is scaled, so the picture must have the design size.
    const uint8_t* p = shot.pixel(static_cast<int>(design.x), shot.height - 1 - static_cast<int>(design.y));
    // The margin is strict: with red at 100, blue must be at least 131.
    return p[2] > p[0] + 30;
}

} // namespace

// The built game, started on the clock this fixture started on, deals the same
// board; the hinted pair tapped from a script vanishes.
TEST_F(FirstBoard, ScriptedTapsInTheBuiltGameEliminateThePair)
{
    for (int i = 0; i < 155; ++i)
        frame();
    BattleMode* mode = scene->getBattleMode();
    const int a = mode->getBattleTip()->getTipIndex1();
    const int b = mode->getBattleTip()->getTipIndex2();
    ASSERT_GE(a, 0);
    const eng::Vec2 pa = scene->getBlockCenterPos(mode->getBlockByIndex(a));
    const eng::Vec2 pb = scene->getBlockCenterPos(mode->getBlockByIndex(b));

    char pattern[] = "/tmp/pairlink-script-XXXXXX";
    // mkdtemp() writes the real name over the Xs, so it needs a writable array and the name is
    // read only after the call.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the program starts. The first screenshot precedes both taps; the last comes 1.2 s
    // after the second one.
    std::ofstream(dir + "/taps.txt") << "at 2.9 screenshot " << dir << "/before.png\n"
                                     << "at 3.0 tap " << pa.x << " " << pa.y << "\n"
                                     << "at 3.3 tap " << pb.x << " " << pb.y << "\n"
                                     << "at 4.5 screenshot " << dir << "/after.png\n";
    // A fresh ManualClock gives the time the fixture's clock started at. The fixture's own clock
    // has already moved on by 155 frames, which would start the program at another time.
    const std::string command = std::string(PAIRLINK_BINARY_DIR) + "/pairlink --headless --frames 300 --open main-classic-battle" +
                                " --start-time " + std::to_string(eng::ManualClock().nowSeconds()) +
                                " --data " + dir + "/data --script " + dir + "/taps.txt 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);

    eng::Image before, after;
    ASSERT_TRUE(platform->decoder().decode(readAll(dir + "/before.png"), "before", before));
    ASSERT_TRUE(platform->decoder().decode(readAll(dir + "/after.png"), "after", after));
    EXPECT_FALSE(showsSky(before, pa));
    EXPECT_FALSE(showsSky(before, pb));
    EXPECT_TRUE(showsSky(after, pa));
    EXPECT_TRUE(showsSky(after, pb));
    std::filesystem::remove_all(dir);
}

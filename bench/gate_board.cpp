// One frame of a thunder stage battle on the stage board, update and draw,
// off-screen at 1280 x 720: hatching, the hint's pair tapped twice a second,
// every picture of the target flying into the catcher, the stage clock with
// its star bands and the star catcher. The stage's clock is topped up so the
// battle lasts; its target is large enough not to be met.

#include "app/ScriptProbe.h"
#include "battle/BattleEnvironment.h"
#include "battle/BattleMode.h"
#include "battle/GameModes.h"
#include "battle/screen/BattleBarClockBase.h"
#include "battle/screen/BattleBoardBase.h"
#include "battle/screen/BattleLayer.h"
#include "battle/screen/BattleScene.h"
#include "data/UserSettings.h"
#include "stage/StageInfo.h"
#include "stage/StageMgr.h"
#include "device/ResolutionUtils.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderer.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <filesystem>
#include <memory>

using namespace eng;

namespace {

void BM_ThunderStageFrame(benchmark::State& state)
{
    const std::filesystem::path assets =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets";
    if (!std::filesystem::exists(assets)) {
        state.SkipWithError("no baked assets beside the benchmark");
        return;
    }
    ManualClock clock;
    ScopedClock scopedClock{clock};
    BattleEnvironment& env = BattleEnvironment::shared();
    env.getEnhanceProps = [] { return std::vector<int>{}; };
    env.resetEnhanceProps = [] {};
    env.getBarTotalTime = [] { return 60.0f; };
    env.getSkillLevel = [](int) { return 1; };
    SDL_Init(0);
    auto renderer = sdl::SdlRenderer::createSoftware(1280, 720);
    renderer->setDesignSize(Size(1280, 720));
    auto platform = std::make_unique<sdl::SdlPlatform>(*renderer, false);
    const std::vector<std::string> savedRoots = FileUtils::shared().searchPaths();
    FileUtils::shared().setSearchPaths({assets.string()});
    ResolutionUtils::updateDevice(ResolutionUtils::Screen16x9);
    Director& director = Director::shared();
    director.reset();
    director.setDesignResolution(1280, 720);
    director.setRenderer(renderer.get());
    SceneDrawer::install();
    for (const char* atlas : {"mainPage", "battlePage-DyRes"})
        SpriteFrameCache::shared().addSpriteFramesWithFile(std::string("res-default/") + atlas + ".plist");
    for (const char* atlas : {"gateBattlePage", "battlePage", "buttons", "titleStrCN"})
        SpriteFrameCache::shared().addSpriteFramesWithFile(std::string("res-default/") + atlas + ".plist");
    StageMgr::destroy();
    StageMgr::shared().loadStageRes();
    // Stage 8 (from 0: 7) is a thunder stage; its target made too large to be met.
    std::vector<StageInfo> stages = StageMgr::shared().getStagesInfo();
    if (stages.size() < 8 || !stages[7].isThunderGate()) {
        state.SkipWithError("the pack's thunder stage is missing");
        return;
    }
    std::vector<StageThunderInfo> targets = stages[7].getThunderInfos();
    for (StageThunderInfo& target : targets)
        target.setElimBlockCount(100000);
    stages[7].setThunderInfos(targets);
    StageMgr::shared().setStagesInfo(stages);
    StageMgr::shared().setPlayingStageNum(7);
    for (const char* guide : {"configGuideGateWel", "configGuideGateIce"})
        UserSettings::shared().setBool(guide, true);
    srand48(3);
    BattleScene* scene = BattleScene::create();
    BattleLayer* layer = BattleLayer::create();
    layer->switchGameMode(Gate, Thunder);
    scene->addChild(layer);
    director.runWithScene(scene);
    BattleBoardBase* board = layer->getBoard();

    int frame = 0;
    auto step = [&] {
        clock.advanceSeconds(1.0 / 60);
        if (++frame % 30 == 0) {
            Vec2 a, b;
            if (ScriptProbe::hintPair(a, b)) {
                auto& touches = director.getTouchDispatcher();
                touches.queueTouch(TouchDispatcher::Phase::Began, a);
                touches.queueTouch(TouchDispatcher::Phase::Ended, a);
                touches.queueTouch(TouchDispatcher::Phase::Began, b);
                touches.queueTouch(TouchDispatcher::Phase::Ended, b);
            }
        }
        // Bonus seconds keep the battle going for as long as the benchmark runs.
        if (board->getBattleBarClock()->getRemainTime() < 10)
            board->getBattleBarClock()->addDelayTime(30);
        director.mainLoop(1.0f / 60);
    };
    // Past the targets, the count-down and into a busy board.
    director.setRenderer(nullptr);
    for (int i = 0; i < 600; ++i)
        step();
    director.setRenderer(renderer.get());
    for (auto _ : state) {
        renderer->beginFrame();
        step();
        renderer->endFrame();
    }
    state.counters["draw_calls"] = renderer->getDrawCallsLastFrame();
    state.counters["alive_blocks"] = board->getBattleMode()->getAliveBlocksCount();
    director.reset();
    director.setRenderer(nullptr);
    SpriteFrameCache::shared().removeAll();
    TextureCache::shared().removeAllTextures();
    AutoreleasePool::shared().clear();
    platform.reset();
    renderer.reset();
    SDL_Quit();
    ResolutionUtils::reset();
    FileUtils::shared().setSearchPaths(savedRoots);
    env.reset();
    StageMgr::destroy();
    UserSettings::shared().resetForTest();
}
BENCHMARK(BM_ThunderStageFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

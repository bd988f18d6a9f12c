// The campaign: loading the three stage documents of the pack (buttons,
// stages with the layout checks that run at load, map decorations), and one
// whole simulated stage battle per rule set at the average rhythm, every
// board invariant checked after each frame.

#include "battle/BattleSimulator.h"
#include "battle/StageSimulator.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "stage/StageMgr.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void usePack()
{
    eng::FileUtils::shared().setSearchPaths({std::string(PAIRLINK_SOURCE_DIR_BENCH) + "/assets/"});
    eng::Log::setSink([](std::string_view) {});
}

void BM_LoadStageDocuments(benchmark::State& state)
{
    usePack();
    for (auto _ : state) {
        StageMgr::destroy();
        StageMgr::shared().loadStageRes();
        benchmark::DoNotOptimize(StageMgr::shared().getStagesCount());
    }
    if (StageMgr::shared().getStagesCount() != 80)
        state.SkipWithError("the pack's stages did not load");
    state.SetItemsProcessed(state.iterations());
}

void runStage(benchmark::State& state, int stage)
{
    usePack();
    eng::Director::shared().reset();
    useHeadlessBattleEnvironment();
    StageMgr::destroy();
    StageMgr::shared().loadStageRes();
    StageSimulationSettings settings;
    settings.stage = stage;
    settings.tapSeconds = 0.7f;
    long seed = 1;
    for (auto _ : state) {
        const StageOutcome outcome = simulateStage(settings, seed);
        if (!outcome.violation.empty()) {
            state.SkipWithError(outcome.violation.c_str());
            break;
        }
        benchmark::DoNotOptimize(outcome.stars);
        seed = seed % 20 + 1;
    }
    state.SetItemsProcessed(state.iterations());
    eng::Director::shared().reset();
}

// Stage 40 (classic, 4 rounds with walls and ice) and stage 43 (thunder).
void BM_ClassicStageBattle(benchmark::State& state) { runStage(state, 39); }
void BM_ThunderStageBattle(benchmark::State& state) { runStage(state, 42); }

BENCHMARK(BM_LoadStageDocuments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassicStageBattle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThunderStageBattle)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

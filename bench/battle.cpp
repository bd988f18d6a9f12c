// One whole headless battle of 60 seconds of play per iteration, with the
// simulator's bot at its default rhythm and every board invariant checked
// after each frame. items_per_second is battles per second on one core.

#include "battle/BattleSimulator.h"
#include "battle/GameModes.h"
#include "engine/core/Director.h"

#include <benchmark/benchmark.h>

namespace {

void runBattles(benchmark::State& state, int subMode)
{
    eng::Director::shared().reset();
    useHeadlessBattleEnvironment();
    SimulationSettings settings;
    settings.subMode = subMode;
    settings.maxSeconds = 60; // a bot that earns time would play on
    long seed = 1;
    long long score = 0;
    for (auto _ : state) {
        const BattleOutcome outcome = simulateBattle(settings, seed);
        if (!outcome.violation.empty()) {
            state.SkipWithError(outcome.violation.c_str());
            break;
        }
        score += outcome.score;
        seed = seed % 100 + 1; // the same hundred battles, so runs compare
    }
    benchmark::DoNotOptimize(score);
    state.SetItemsProcessed(state.iterations());
    eng::Director::shared().reset();
}

void BM_ClassicBattle60s(benchmark::State& state) { runBattles(state, Classic); }
void BM_ThunderBattle60s(benchmark::State& state) { runBattles(state, Thunder); }

BENCHMARK(BM_ClassicBattle60s)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThunderBattle60s)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

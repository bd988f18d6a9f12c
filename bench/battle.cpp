// One whole headless battle of 60 seconds of play per iteration, with the
// simulator's bot at its default rhythm and every board invariant checked
// after each frame. items_per_second is battles per second on one core.
// The simulators make none of the nodes that only draw; the "Drawn" case
// makes them all, as a watched battle does, for what they cost.

#include "battle/BattleSimulator.h"
#include "battle/GameModes.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <string_view>
#include <utility>

namespace {

void runBattles(benchmark::State& state, int subMode, bool effectsShown = false)
{
    eng::Director::shared().reset();
    useHeadlessBattleEnvironment();
    // As in the simulator: the misses of the art a headless battle never
    // loads are not what is measured.
    eng::Log::Sink previous = eng::Log::setSink([](std::string_view) {});
    SimulationSettings settings;
    settings.subMode = subMode;
    settings.maxSeconds = 60; // a bot that earns time would play on
    settings.effectsShown = effectsShown;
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
    eng::Log::setSink(std::move(previous));
}

void BM_ClassicBattle60s(benchmark::State& state) { runBattles(state, Classic); }
void BM_ThunderBattle60s(benchmark::State& state) { runBattles(state, Thunder); }
void BM_ThunderBattle60sDrawn(benchmark::State& state) { runBattles(state, Thunder, true); }

BENCHMARK(BM_ClassicBattle60s)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThunderBattle60s)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThunderBattle60sDrawn)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

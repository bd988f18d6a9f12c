// One frame of a full free-play Thunder battle on the battle page, update and
// draw, off-screen at 1280 x 720: hatching, the hint's pair tapped twice a
// second (links, flowers, notices, flying coins), the clock, score and coin bar.

#include "BattleFrameBench.h"

#include "battle/screen/BattleBarClockBase.h"

namespace {

void BM_ThunderBattleFrame(benchmark::State& state)
{
    BattleFrameBench bench(state, {"mainPage", "battlePage-DyRes"});
    if (!bench.ready())
        return;
    bench.runBattle(Main, Thunder);
    bench.measure(state, [](BattleBoardBase& board) {
        // Bonus seconds keep the battle going for as long as the benchmark runs.
        if (board.getBattleBarClock()->getRemainTime() < 10)
            board.getBattleMode()->notifyAddDelayTime(1, 30);
    });
}
BENCHMARK(BM_ThunderBattleFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

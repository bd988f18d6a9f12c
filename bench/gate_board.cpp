// One frame of a thunder stage battle on the stage board, update and draw,
// off-screen at 1280 x 720: hatching, the hint's pair tapped twice a second,
// every picture of the target flying into the catcher, the stage clock with
// its star bands and the star catcher. The stage's clock is topped up so the
// battle lasts; its target is large enough not to be met.

#include "BattleFrameBench.h"

#include "battle/screen/BattleBarClockBase.h"
#include "data/UserSettings.h"
#include "stage/StageInfo.h"
#include "stage/StageMgr.h"

namespace {

/// Stage 8 (from 0: 7) is a thunder stage: it becomes the playing stage, its
/// target made too large to be met and its first-time guides seen.
bool prepareThunderStage(benchmark::State& state)
{
    StageMgr::destroy();
    StageMgr::shared().loadStageRes();
    std::vector<StageInfo> stages = StageMgr::shared().getStagesInfo();
    if (stages.size() < 8 || !stages[7].isThunderGate()) {
        state.SkipWithError("the pack's thunder stage is missing");
        return false;
    }
    std::vector<StageThunderInfo> targets = stages[7].getThunderInfos();
    for (StageThunderInfo& target : targets)
        target.setElimBlockCount(100000);
    stages[7].setThunderInfos(targets);
    StageMgr::shared().setStagesInfo(stages);
    StageMgr::shared().setPlayingStageNum(7);
    for (const char* guide : {"configGuideGateWel", "configGuideGateIce"})
        UserSettings::shared().setBool(guide, true);
    return true;
}

void BM_ThunderStageFrame(benchmark::State& state)
{
    {
        BattleFrameBench bench(state, {"mainPage", "battlePage-DyRes", "gateBattlePage", "battlePage", "buttons",
                                       "titleStrCN"});
        if (bench.ready() && prepareThunderStage(state)) {
            bench.runBattle(Gate, Thunder);
            bench.measure(state, [](BattleBoardBase& board) {
                // Bonus seconds keep the battle going for as long as the benchmark runs.
                if (board.getBattleBarClock()->getRemainTime() < 10)
                    board.getBattleBarClock()->addDelayTime(30);
            });
        }
    }
    StageMgr::destroy();
    UserSettings::shared().resetForTest();
}
BENCHMARK(BM_ThunderStageFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

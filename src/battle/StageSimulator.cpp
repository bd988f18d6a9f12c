/*
 * Plays a stage without a screen, with a bot tapping pairs, and reports how it ended. playStage
 * does the work: it builds a scene, area, board and mode under a hand-driven clock, then steps
 * frames until the stage settles, a board rule breaks or the time limit passes. simulateStage uses
 * the difficulty's own time. traceStage uses an endless clock and records how far it ran down,
 * from which outcomeAt works out the result for any difficulty without playing again.
 */
#include "battle/StageSimulator.h"

#include "battle/BattleBlocksArea.h"
#include "battle/BattleModeFactory.h"
#include "battle/BattleTip.h"
#include "battle/BoardMetrics.h"
#include "battle/GateBattleMode.h"
#include "battle/HeadlessStageBoard.h"
#include "board/BoardInvariants.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "stage/StageMgr.h"

#include "stage/StageHardInfo.h"

#include <algorithm>
#include <cstdlib>

namespace {

/// Plays one stage; with `endless` the clock is given far more time than
/// any stage needs, and every frame's deficit goes into `trace`.
StageOutcome playStage(const StageSimulationSettings& settings, long seed, bool endless, StageTrace* trace)
{
    // The start time depends on the seed alone, so whatever reads the clock during the battle sees
    // the same times on each run with that seed.
    eng::ManualClock clock(1767225600LL * 1000000 + seed * 1000);
    eng::ScopedClock scopedClock(clock);
    eng::Director& director = eng::Director::shared();
    StageOutcome outcome;

    StageMgr& stages = StageMgr::shared();
    stages.setPlayingStageNum(settings.stage);
    const StageInfo& stage = stages.getStageInfo(settings.stage);
    // A copy, so the endless time set below does not reach the loaded stage.
    StageHardInfo hard = stage.getHardInfo(settings.hard);
    constexpr int kEndless = 1000000;
    if (endless)
        hard.setTotalTime(kEndless);

    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    BattleBlocksArea* area = BattleBlocksArea::create();
    area->setContentSize(board_metrics::areaSize());
    scene->addChild(area);
    HeadlessStageBoard board(area, stage, hard);
    eng::RefPtr<BattleMode> mode =
        BattleModeFactory::shared().createBattleMode(Gate, stage.isThunderGate() ? Thunder : Classic);
    if (!mode) {
        outcome.violation = "no stage battle mode";
        return outcome;
    }
    // After the mode's own seeding from the clock.
    srand48(seed);
    mode->setEffectsShown(false); // nobody watches
    // Board and mode point at each other, and both links are made before initMode.
    mode->setBattleBoard(&board);
    board.setBattleMode(mode.get());
    mode->initMode();
    scene->addChild(mode.get());
    if (director.getRunningScene())
        director.replaceScene(scene.get());
    else
        director.runWithScene(scene.get());
    const float dt = settings.frameSeconds;
    // One frame: the time moves first, then the board's clock, then the scene. An empty bar
    // therefore settles the stage before that frame's actions run.
    auto step = [&] {
        clock.advanceSeconds(dt);
        board.advance(dt);
        director.mainLoop(dt);
    };
    // This frame passes before the game starts and is not counted in outcome.seconds.
    step();
    mode->startGame();

    BoardInvariants invariants;
    float untilTap = settings.tapSeconds;
    while (!board.isSettled() && outcome.seconds < settings.maxSeconds) {
        step();
        outcome.seconds += dt;
        if (trace) {
            const float deficit = static_cast<float>(kEndless) - board.getClock().getRemainTime();
            trace->maxDeficit = std::max(trace->maxDeficit, deficit);
            trace->minDeficit = std::min(trace->minDeficit, deficit);
        }
        outcome.violation = invariants.check(mode->getGrid());
        if (!outcome.violation.empty())
            break;
        untilTap -= dt;
        if (untilTap > 0 || board.isSettled())
            continue;
        // Adding the interval instead of resetting it keeps the rhythm exact: with taps every 0.6
        // s and frames of 0.25 s, the third frame leaves -0.15, so the next wait is 0.45.
        untilTap += settings.tapSeconds;
        BattleTip* tip = mode->getBattleTip();
        int a = tip->getTipIndex1();
        int b = tip->getTipIndex2();
        auto pickable = [&](int i) { return i >= 0 && mode->getBlockByIndex(i)->hasElimCap(); };
        // The mode's tip is used only if it names two different blocks that can be eliminated and
        // linked now. Otherwise the grid is searched, and if that finds no pair the bot waits for
        // the next beat.
        if (a == b || !pickable(a) || !pickable(b) || !mode->canElim(mode->getBlockByIndex(a), mode->getBlockByIndex(b))) {
            if (!mode->getGrid().findLinkablePair(false, a, b))
                continue;
        }
        BattleBlock* picked = mode->getSelectedBlock();
        // A link takes two taps on separate beats: with nothing picked the bot taps a, and with a
        // picked it taps b. If b is the one picked, it taps a.
        BattleBlock* target = mode->getBlockByIndex(picked == mode->getBlockByIndex(a) ? b : a);
        if (picked && picked != mode->getBlockByIndex(a) && picked != mode->getBlockByIndex(b))
            target = picked; // drop a stale pick first
        const eng::Touch touch(0, board.getBlockCenterPos(target));
        mode->onBlockClicked(target, &touch);
        ++outcome.taps;
    }
    if (trace) {
        trace->won = board.isPassed();
        // Taken before the extra frames below, so they do not add to the deficit.
        trace->deficitAtWin = static_cast<float>(kEndless) - board.getClock().getRemainTime();
        trace->maxDeficit = std::max(trace->maxDeficit, trace->deficitAtWin);
        trace->seconds = outcome.seconds;
        trace->taps = outcome.taps;
    }
    // Let the last link's effects run out.
    for (int i = 0; i < 10; ++i)
        step();
    // Read after the extra frames, so a second settling set off by the last effects still shows in
    // the count.
    outcome.won = board.isPassed();
    outcome.stars = board.getStars();
    outcome.timeLeft = board.getClock().getRemainTime();
    outcome.settles = board.getSettles();
    if (outcome.violation.empty() && outcome.settles > 1)
        outcome.violation = "the stage ended " + std::to_string(outcome.settles) + " times";
    // The board is a local object, so the mode lets go of it before this function returns. The
    // last step then runs a frame with the scene emptied.
    mode->setBattleBoard(nullptr);
    scene->removeAllChildren();
    step();
    // Copied last, so that it includes the check on repeated endings.
    if (trace)
        trace->violation = outcome.violation;
    return outcome;
}

} // namespace

StageOutcome simulateStage(const StageSimulationSettings& settings, long seed)
{
    return playStage(settings, seed, false, nullptr);
}

StageTrace traceStage(const StageSimulationSettings& settings, long seed)
{
    StageTrace trace;
    playStage(settings, seed, true, &trace);
    return trace;
}

StageOutcome outcomeAt(const StageTrace& trace, const StageHardInfo& hard)
{
    StageOutcome outcome;
    outcome.violation = trace.violation;
    outcome.seconds = trace.seconds;
    outcome.taps = trace.taps;
    const float total = static_cast<float>(hard.getTotalTime());
    // Strictly greater: if the deficit reached 60 on a clock of 60 seconds, the bar was empty
    // before the win and the stage is lost.
    outcome.won = trace.won && total > trace.maxDeficit;
    outcome.settles = 1;
    if (!outcome.won)
        return outcome;
    // Example: of 60 seconds, 5 run off and 10 are added, so the lowest deficit is -5 and the bar
    // grows to 65. A win at deficit 20 leaves 40 seconds, about 61.5 percent.
    outcome.timeLeft = total - trace.deficitAtWin;
    // The bar is as long as the most time it ever held.
    const float bar = total - std::min(0.0f, trace.minDeficit);
    const float percent = bar > 0 ? outcome.timeLeft / bar * 100 : 0;
    int band = 0;
    // These comparisons must match StageClock::getBarStars, or a traced battle would get other
    // stars than a played one.
    if (percent >= hard.getStar3())
        band = 3;
    else if (percent >= hard.getStar2())
        band = 2;
    else if (percent > hard.getStar1())
        band = 1;
    outcome.stars = std::max(1, band);
    return outcome;
}

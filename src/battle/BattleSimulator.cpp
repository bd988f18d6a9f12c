/*
 * Plays a whole battle without a screen by driving the clock, the board and the director by hand,
 * one fixed frame at a time. Set-up seeds the random numbers and the clock, then a loop steps a
 * frame, checks the grid and taps when the tap interval has run out. The battle ends when the
 * board's time is up, the time cap is reached or an invariant breaks. Scores and counters are read
 * before the scene is emptied.
 */
#include "battle/BattleSimulator.h"

#include "battle/BattleBlocksArea.h"
#include "battle/BattleEnvironment.h"
#include "battle/BattleMode.h"
#include "battle/BattleModeFactory.h"
#include "battle/BattleTip.h"
#include "battle/BoardMetrics.h"
#include "battle/screen/HeadlessBoard.h"
#include "board/BoardInvariants.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"

#include <cstdlib>
#include <vector>

// The hooks are set on the shared environment, so they stay in force for later battles until
// replaced.
void useHeadlessBattleEnvironment()
{
    BattleEnvironment& environment = BattleEnvironment::shared();
    environment.getEnhanceProps = [] { return std::vector<int>{}; };
    environment.resetEnhanceProps = [] {};
    environment.getBarTotalTime = [] { return 60.0f; };
    environment.getSkillLevel = [](int) { return 1; };
}

BattleOutcome simulateBattle(const SimulationSettings& settings, long seed)
{
    // The start time is shifted by one millisecond per seed, so time-dependent code also repeats
    // for the same seed.
    eng::ManualClock clock(1767225600LL * 1000000 + seed * 1000);
    eng::ScopedClock scopedClock(clock);
    eng::Director& director = eng::Director::shared();
    BattleOutcome outcome;

    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    BattleBlocksArea* area = BattleBlocksArea::create();
    area->setContentSize(board_metrics::areaSize());
    scene->addChild(area);
    HeadlessBoard board(area);
    eng::RefPtr<BattleMode> mode = BattleModeFactory::shared().createBattleMode(Main, settings.subMode);
    if (!mode) {
        outcome.violation = "no battle mode for sub-mode " + std::to_string(settings.subMode);
        return outcome;
    }
    // Seeded before initMode, so that set-up draws from the seeded sequence too.
    srand48(seed);
    mode->setEffectsShown(settings.effectsShown);
    mode->setBattleBoard(&board);
    mode->initMode();
    scene->addChild(mode.get());
    if (director.getRunningScene())
        director.replaceScene(scene.get());
    else
        director.runWithScene(scene.get());
    const float dt = settings.frameSeconds;
    auto step = [&] {
        // Time moves first, so the board and the nodes see the new time within this frame.
        clock.advanceSeconds(dt);
        board.advance(dt);
        director.mainLoop(dt);
    };
    step();
    // Taken before play starts; subtracting it later leaves the shuffles of the set-up out of the
    // result.
    const int shufflesAtStart = mode->getGrid().getShuffleCount();
    mode->startGame();

    BoardInvariants invariants;
    float untilTap = settings.tapSeconds;
    while (!board.timeUp()) {
        if (outcome.seconds >= settings.maxSeconds) {
            outcome.capped = true;
            break;
        }
        step();
        outcome.seconds += dt;
        if (outcome.violation.empty())
            outcome.violation = invariants.check(mode->getGrid());
        if (!outcome.violation.empty())
            break;
        untilTap -= dt;
        if (untilTap > 0)
            continue;
        // Adding the interval, not assigning it, carries the overshoot over: with taps every 0.3
        // seconds and frames of 0.2, a tap at 0.4 leaves 0.2 until the next.
        untilTap += settings.tapSeconds;
        // Tap the hint pair, one block per tap; a stale hint is searched anew.
        BattleTip* tip = mode->getBattleTip();
        int a = tip->getTipIndex1();
        int b = tip->getTipIndex2();
        auto pickable = [&](int i) { return i >= 0 && mode->getBlockByIndex(i)->hasElimCap(); };
        // Equal indices mean there is no pair. When the fresh search finds none either, this tap
        // is skipped and play goes on.
        if (a == b || !pickable(a) || !pickable(b)) {
            if (!mode->getGrid().findLinkablePair(false, a, b))
                continue;
        }
        // The first tap picks a, the next one finds a selected and takes b.
        BattleBlock* target = mode->getBlockByIndex(mode->getSelectedBlock() == mode->getBlockByIndex(a) ? b : a);
        if (mode->getSelectedBlock() && mode->getSelectedBlock() != mode->getBlockByIndex(a)
            && mode->getSelectedBlock() != mode->getBlockByIndex(b))
            target = mode->getSelectedBlock(); // drop a stale pick first
        // A link found now is the one the tap makes (the search is
        // deterministic); its path is checked on the board it was found on.
        BattleBlock* picked = mode->getSelectedBlock();
        // Checked before the click, because the click may remove the pair and change the board.
        if (picked && picked != target && mode->canElim(picked, target)) {
            outcome.violation = BoardInvariants::checkLinkPath(mode->getGrid(), mode->getGrid().getCornerList());
            if (!outcome.violation.empty())
                break;
        }
        const eng::Touch touch(0, board.getBlockCenterPos(target));
        mode->onBlockClicked(target, &touch);
        ++outcome.taps;
    }
    if (outcome.violation.empty()) {
        // Settling is skipped after a violation. The extra frames let delayed settling work
        // finish, with more time when something exploded.
        const bool exploded = mode->gameSettling();
        for (float t = 0; t < (exploded ? 1.2f : 0.5f); t += dt)
            step();
    }
    outcome.score = board.getScore();
    outcome.coins = board.getCoins();
    outcome.longestCombo = mode->getMaxHitHistory();
    outcome.eliminations = mode->getTotalElim();
    outcome.reshuffles = mode->getGrid().getShuffleCount() - shufflesAtStart;
    // The scene lets go of its children while the local board and mode still exist, then one more
    // frame runs.
    scene->removeAllChildren();
    step();
    return outcome;
}

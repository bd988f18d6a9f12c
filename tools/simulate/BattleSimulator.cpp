/*
 * Plays one whole battle without a window or a player and reports its result, or the first board
 * rule it broke. simulateBattle sets up a manual clock, a headless board and a seeded random
 * source, then moves clock, board and director on by one fixed frame at a time. After each frame
 * of play checkBoard examines the grid; when a tap is due, the bot taps one block of a linkable
 * pair, and checkPath examines the link just before the tap that makes it. Both checks answer an
 * empty string when all is well, and any other answer ends the play.
 */
#include "BattleSimulator.h"

#include "battle/BattleBlocksArea.h"
#include "battle/BattleMode.h"
#include "battle/BattleModeFactory.h"
#include "battle/BattleTip.h"
#include "battle/BoardMetrics.h"
#include "battle/screen/HeadlessBoard.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"

#include <cstdlib>

namespace {

/// Every rule the board must keep, checked after each step.
std::string checkBoard(BattleMode& mode)
{
    const BattleGrid& grid = mode.getGrid();
    bool alive[board::kCells] = {};
    for (const BlockCell* cell : grid.getAliveBlocks()) {
        const int index = cell->getIndex();
        if (alive[index])
            return "block " + std::to_string(index) + " is twice in the alive list";
        alive[index] = true;
    }
    // The extra last slot gathers kinds outside the valid range, so they are counted instead of
    // written past the array.
    int kinds[board::kPictureKinds + 1] = {};
    for (int index = 0; index < board::kCells; ++index) {
        const BlockCell* cell = grid.getAllBlocks()[static_cast<size_t>(index)];
        const bool elim = cell->getElim();
        const bool eliming = cell->getEliming();
        if (alive[index] && elim)
            return "cell " + std::to_string(index) + " is both empty and alive";
        // A cell must be in the alive list exactly when it is not empty, not being eliminated and
        // not a wall.
        if (alive[index] != (!elim && !eliming && !cell->getWall()))
            return "cell " + std::to_string(index) + " disagrees with the alive list";
        if (cell->getBorder() && !elim && !eliming)
            return "border cell " + std::to_string(index) + " holds a block";
        // Hatch cells count even when they aren't alive: one alive block and one hatch with the
        // same picture make 2, which passes.
        if (alive[index] || cell->getHatch()) {
            const int kind = cell->getBlockIconType();
            ++kinds[kind >= 0 && kind < board::kPictureKinds ? kind : board::kPictureKinds];
        }
    }
    // Links join two equal pictures, so an odd count would leave a block that can never be
    // matched.
    for (int kind = 0; kind <= board::kPictureKinds; ++kind)
        if (kinds[kind] % 2 != 0)
            return "picture " + std::to_string(kind) + " is on the board " + std::to_string(kinds[kind]) + " times";
    return {};
}

/// The path of a link about to be made: 2 to 4 cells, each leg straight,
/// nothing occupied strictly between, same picture at both ends.
std::string checkPath(BattleMode& mode, const BattleMode::BlockList& path)
{
    if (path.size() < 2 || path.size() > 4)
        return "link path of " + std::to_string(path.size()) + " cells";
    if (path.front()->getBlockIconType() != path.back()->getBlockIconType())
        return "link path joins different pictures";
    for (size_t k = 0; k + 1 < path.size(); ++k) {
        const BattleBlock* from = path[k];
        const BattleBlock* to = path[k + 1];
        // This has to come before the walk below, which would step past the end of a slanted leg
        // of, say, 1 row and 2 columns and never stop.
        if (from->getRow() != to->getRow() && from->getColumn() != to->getColumn())
            return "link path leg is not straight";
        // The signs give a step of -1, 0 or 1. From row 2, column 1 to row 2, column 4 the step is
        // (0, 1), so columns 2 and 3 are checked and both ends are left out.
        const int dr = (to->getRow() > from->getRow()) - (to->getRow() < from->getRow());
        const int dc = (to->getColumn() > from->getColumn()) - (to->getColumn() < from->getColumn());
        int r = from->getRow() + dr;
        int c = from->getColumn() + dc;
        while (r != to->getRow() || c != to->getColumn()) {
            if (mode.getBlockByRC(r, c)->isBarrier())
                return "link path runs through occupied cell " + std::to_string(board::indexOf(r, c));
            r += dr;
            c += dc;
        }
        // At k = 0 the cell is the first block of the pair, which is rightly occupied; later ones
        // are corners and must be free.
        if (k > 0 && from->isBarrier())
            return "link path turns on an occupied cell";
    }
    return {};
}

} // namespace

BattleOutcome simulateBattle(const SimulationSettings& settings, long seed)
{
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
    // Seeded before initMode, so that draws from this generator repeat for the same seed from the
    // set-up on.
    srand48(seed);
    mode->setBattleBoard(&board);
    mode->initMode();
    scene->addChild(mode.get());
    // The director is shared and outlives this call, so the scene of an earlier battle may still
    // be running.
    if (director.getRunningScene())
        director.replaceScene(scene.get());
    else
        director.runWithScene(scene.get());
    const float dt = settings.frameSeconds;
    auto step = [&] {
        clock.advanceSeconds(dt);
        board.advance(dt);
        director.mainLoop(dt);
    };
    // One frame passes before the game starts, and the shuffle count is read after it, so shuffles
    // made during set-up are not reported as reshuffles.
    step();
    const int shufflesAtStart = mode->getGrid().getShuffleCount();
    mode->startGame();

    float untilTap = settings.tapSeconds;
    while (!board.timeUp()) {
        if (outcome.seconds >= settings.maxSeconds) {
            outcome.capped = true;
            break;
        }
        step();
        outcome.seconds += dt;
        if (outcome.violation.empty())
            outcome.violation = checkBoard(*mode);
        if (!outcome.violation.empty())
            break;
        untilTap -= dt;
        if (untilTap > 0)
            continue;
        // Adding the interval keeps the overshoot, so the average rhythm holds. With taps every
        // 0.75 s and frames of 0.5 s, the wait goes 0.75, 0.25, -0.25 (tap), 0.5, 0 (tap): two
        // taps in 1.5 s. A frame makes at most one tap.
        untilTap += settings.tapSeconds;
        // Tap the hint pair, one block per tap; a stale hint is searched anew.
        BattleTip* tip = mode->getBattleTip();
        int a = tip->getTipIndex1();
        int b = tip->getTipIndex2();
        auto pickable = [&](int i) { return i >= 0 && mode->getBlockByIndex(i)->hasElimCap(); };
        if (a == b || !pickable(a) || !pickable(b)) {
            // With no pair to link, this tap is skipped and the battle runs on.
            if (!mode->getGrid().findLinkablePair(false, a, b))
                continue;
        }
        // Goes for b if a is already picked, otherwise for a, so a picked b is completed by a.
        BattleBlock* target = mode->getBlockByIndex(mode->getSelectedBlock() == mode->getBlockByIndex(a) ? b : a);
        if (mode->getSelectedBlock() && mode->getSelectedBlock() != mode->getBlockByIndex(a)
            && mode->getSelectedBlock() != mode->getBlockByIndex(b))
            target = mode->getSelectedBlock(); // drop a stale pick first
        // A link found now is the one the tap makes (the search is
        // deterministic); its path is checked on the board it was found on.
        BattleBlock* picked = mode->getSelectedBlock();
        // canElim leaves the path it found in the corner list, so the list is read right after it.
        if (picked && picked != target && mode->canElim(picked, target)) {
            outcome.violation = checkPath(*mode, mode->getCornerList());
            if (!outcome.violation.empty())
                break;
        }
        const eng::Touch touch(0, board.getBlockCenterPos(target));
        mode->onBlockClicked(target, &touch);
        ++outcome.taps;
    }
    if (outcome.violation.empty()) {
        const bool exploded = mode->gameSettling();
        // These frames let the ending play out and don't count as played seconds. With frames of
        // 0.25 s that is 5 steps after an explosion and 2 without.
        for (float t = 0; t < (exploded ? 1.2f : 0.5f); t += dt)
            step();
    }
    outcome.score = board.getScore();
    outcome.coins = board.getCoins();
    outcome.longestCombo = mode->getMaxHitHistory();
    outcome.eliminations = mode->getTotalElim();
    outcome.reshuffles = mode->getGrid().getShuffleCount() - shufflesAtStart;
    // The mode holds a pointer to the local board, so it leaves the scene, and the director runs
    // once more, while board and clock still exist.
    scene->removeAllChildren();
    step();
    return outcome;
}

/*
 * Checks how a thunder battle refills its board: pairs are prepared, shown as shadows on free
 * cells and hatched into alive blocks, while the step follows the alive count and T1 the player's
 * speed. Some tests play a started game with step() and run(); others write the board with
 * fillAlive() and call single rules of the mode. The step is a stored value, so updateCurrStep()
 * has to follow such a fill.
 */
#include "BattleFixture.h"

#include "battle/BattleModeThunder.h"
#include "battle/BattleTip.h"
#include "battle/BoardMetrics.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

class ThunderBattle : public BattleFixture<BattleModeThunder> {
protected:
    // Searches the whole board because hatching cells are not yet alive blocks; invisible ones and
    // shadows both carry the flag.
    int hatching() const
    {
        int n = 0;
        for (BattleBlock* b : mode->getAllBlocks())
            n += b->getHatch() ? 1 : 0;
        return n;
    }
    /// Fills the alive list to n blocks (pairs of kind 0) in field order.
    void fillAlive(int n)
    {
        // Emptying the list along with the cells keeps a reset cell from staying listed as alive.
        mode->getGrid().clearAliveBlocks();
        for (BattleBlock* b : mode->getAllBlocks())
            b->resetBlock();
        int placed = 0;
        for (BattleBlock* b : mode->getAllBlocks()) {
            // An odd n leaves the last picture without a partner, and an n above the 50 field
            // cells places just 50.
            if (placed == n)
                break;
            if (b->getBorder())
                continue;
            // Places 0 and 1 get kind 0, places 2 and 3 kind 1, and place 38 starts again at 38 /
            // 2 % 19 = 0.
            b->setBlockIconType(placed / 2 % 19);
            b->setElim(false);
            mode->addAliveBlock(b);
            ++placed;
        }
    }

};

} // namespace

TEST_F(ThunderBattle, StartsWithFourPairs)
{
    EXPECT_EQ(mode->getAliveBlocksCount(), 8);
    EXPECT_EQ(mode->getStep(), 0); // taken before the first group hatched
    mode->updateCurrStep();
    EXPECT_EQ(mode->getStep(), 1);
    std::map<int, int> kinds;
    for (BattleBlock* b : mode->getAliveBlocks()) {
        EXPECT_FALSE(b->getBorder());
        ++kinds[b->getBlockIconType()];
    }
    // Even rather than exactly 2, because two pairs may share a picture.
    for (const auto& [kind, count] : kinds)
        EXPECT_EQ(count % 2, 0) << kind;
}

TEST_F(ThunderBattle, StepsByAliveCount)
{
    // Alive count and step. The neighbours 18/19, 30/31 and 49/50 pin down where each step begins.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {18, 1}, {19, 2}, {30, 2}, {31, 3}, {49, 3}, {50, 4}};
    for (const auto& [alive, step] : cases) {
        fillAlive(alive);
        mode->updateCurrStep();
        EXPECT_EQ(mode->getStep(), step) << alive;
    }
}

TEST_F(ThunderBattle, PairsPerPassByFreeRoom)
{
    // Alive blocks and hatchlings expected. Hatchlings come in pairs on a field of 50 cells: 45
    // leaves 5 free, room for two pairs, and 49 leaves 1, room for none. 40 leaves 10 but still
    // gives only 8.
    const std::pair<int, size_t> cases[] = {{45, 4}, {49, 0}, {40, 8}, {44, 6}};
    for (const auto& [alive, hatchlings] : cases) {
        fillAlive(alive);
        mode->genBlockIcons();
        EXPECT_EQ(mode->getHatchBlocksCount(), hatchlings) << alive;
        mode->randMapHatchBlocks();
    }
}

TEST_F(ThunderBattle, FirstShadowsShowOnStartAndHatchTwoSecondsLater)
{
    mode->startGame();
    step(1.0f / 60);
    step(1.0f / 60);
    EXPECT_EQ(hatching(), 8);
    int shadows = 0;
    for (BattleBlock* b : mode->getAllBlocks())
        shadows += b->isHatchFadeIn() ? 1 : 0;
    EXPECT_EQ(shadows, 8);
    // 1.9 s is too early; by 2.1 s the 8 shadows have joined the first 8 blocks.
    run(1.9f);
    EXPECT_EQ(mode->getAliveBlocksCount(), 8);
    run(0.2f);
    EXPECT_EQ(mode->getAliveBlocksCount(), 16);
}

TEST_F(ThunderBattle, UnwatchedShadowsAreShadowsWithoutAFade)
{
    // Has to be set before the start, since the first shadows come out within the next two frames.
    mode->setEffectsShown(false);
    mode->startGame();
    step(1.0f / 60);
    step(1.0f / 60);
    int shadows = 0;
    for (BattleBlock* b : mode->getAllBlocks()) {
        shadows += b->isHatchFadeIn() ? 1 : 0;
        EXPECT_EQ(b->getHatchAction(), nullptr);
    }
    EXPECT_EQ(shadows, 8);
    // Settling shows the shadows, so they are told apart from invisible cells.
    EXPECT_TRUE(mode->gameSettling());
    EXPECT_EQ(mode->getAliveBlocksCount(), 16);
    for (BattleBlock* b : mode->getAllBlocks())
        EXPECT_FALSE(b->isHatchFadeIn());
}

TEST_F(ThunderBattle, SettlingExplodesShadowsButNotInvisibleCells)
{
    mode->startGame();
    step(1.0f / 60);
    step(1.0f / 60);
    ASSERT_EQ(hatching(), 8);
    // Make half of them invisible hatchlings again.
    int k = 0;
    for (BattleBlock* b : mode->getAllBlocks()) {
        // The && skips k++ for cells that are not hatching, so exactly the first four hatchlings
        // change. Completing the hatch ends the shadow, and the two flags set afterwards make the
        // cell wait again, unseen.
        if (b->getHatch() && k++ < 4)
            b->hatchCompleted(0), b->setHatch(true), b->setElim(true);
    }
    EXPECT_TRUE(mode->gameSettling());
    EXPECT_EQ(mode->getAliveBlocksCount(), 8 + 4);
}

TEST_F(ThunderBattle, EmptyBoardFindsNoPair)
{
    fillAlive(0);
    int a = -1, b = -1;
    EXPECT_FALSE(mode->remainBlocksCanElim(a, b));
}

TEST_F(ThunderBattle, QuickEliminationsLowerT1)
{
    fillAlive(10);
    mode->updateCurrStep();
    for (int i = 0; i < 12; ++i) {
        manualClock.advanceSeconds(0.5);
        // The elimination time is recorded before the difficulty is updated, so that each pass
        // judges the new gap of 0.5 s.
        mode->updateElimTime();
        mode->updateGameDifficulty();
    }
    EXPECT_FLOAT_EQ(mode->getGameDiffDegreeT1(), 0.2f);
}

TEST_F(ThunderBattle, ClearingTheBoardGivesTimeAndHatchesTheWaitingPairs)
{
    mode->startGame();
    step(1.0f / 60);
    step(1.0f / 60);
    ASSERT_EQ(hatching(), 8);
    // Eliminate the eight shown blocks as four quick links.
    for (int pair = 0; pair < 4; ++pair) {
        // Both indices are read before the first click changes the board, and anew for each pair,
        // because the previous one is gone.
        const int a = mode->getBattleTip()->getTipIndex1();
        const int b = mode->getBattleTip()->getTipIndex2();
        ASSERT_NE(a, b);
        manualClock.advanceSeconds(0.1);
        const eng::Touch ta(0, board.getBlockCenterPos(mode->getBlockByIndex(a)));
        mode->onBlockClicked(mode->getBlockByIndex(a), &ta);
        const eng::Touch tb(0, board.getBlockCenterPos(mode->getBlockByIndex(b)));
        mode->onBlockClicked(mode->getBlockByIndex(b), &tb);
    }
    EXPECT_EQ(clock.delays, std::vector<int>{5});
    EXPECT_EQ(hatching() > 0, true); // a new group is waiting again
    EXPECT_EQ(mode->getAliveBlocksCount(), 8); // the waiting pairs hatched at once
    EXPECT_LT(mode->getGameDiffDegreeT1(), 1.0f);
}

TEST_F(ThunderBattle, APauseOfFourSecondsRestoresT1)
{
    fillAlive(10);
    // Starts from a lowered value, so that the 1.0 below can only come from the pause.
    mode->setGameDiffDegreeT1(0.4f);
    mode->updateCurrStep();
    manualClock.advanceSeconds(4.0);
    mode->enterHatchTsp();
    EXPECT_FLOAT_EQ(mode->getGameDiffDegreeT1(), 1.0f);
}

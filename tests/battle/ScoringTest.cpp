/*
 * Plays small classic battles and checks points, coins, sounds and block counts. A test lays out a
 * board with load(), clicks cells or calls the mode directly, then reads the mode and the
 * fixture's score, coins, sound, clock and board recorders. manualClock sets the gap between
 * eliminations, which decides the combo, while run() lets timed effects play out. Recorders keep
 * adding up, so a test clears them before the step it measures.
 */
#include "BattleFixture.h"

#include "battle/BattleHotMode.h"
#include "battle/BattleModeClassic.h"
#include "props/PropEffectMgr.h"
#include "props/PropEffectTypes.h"
#include "props/PropItemTypes.h"

#include <map>
#include <set>

#include <gtest/gtest.h>

namespace {

using Scoring = BattleFixture<BattleModeClassic>;

// The top string is row 6 and the bottom one row 0, so the pairs lie in row 1, columns 1 to 8, and
// click(1, 1) hits the first A.
constexpr std::string_view kFourPairs =
    "............"
    "............"
    "............"
    "............"
    "............"
    ".AABBCCDD..."
    "............";


} // namespace

TEST_F(Scoring, LinkTwoSecondsLaterIsNoComboThenAComboOf800Ms)
{
    load(kFourPairs);
    mode->startGame();
    manualClock.advanceSeconds(2);
    click(1, 1);
    click(1, 2);
    EXPECT_EQ(mode->getDoubleHitCount(), 0);
    // Each block brings its base 100 plus the bonus, which fits 100000 divided by the gap in
    // milliseconds: 100000 / 2000 = 50.
    EXPECT_EQ(score.added, (std::vector<int>{150, 150})); // bonus 50: 300 points
    EXPECT_TRUE(coins.coins.empty());

    manualClock.advanceSeconds(0.8);
    score.added.clear();
    sound.keys.clear();
    click(1, 3);
    click(1, 4);
    EXPECT_EQ(mode->getDoubleHitCount(), 1);
    EXPECT_FLOAT_EQ(mode->getComboRate(), 1.2f);
    // p is 100000 / 800 = 125 and x is what the rate of 1.2 adds, floor(0.2 x 125) = 25, so a
    // block gets 100 + 150 = 250.
    EXPECT_EQ(score.added, (std::vector<int>{250, 250})); // p 125, x 25, bonus 150
    ASSERT_EQ(coins.coins.size(), 2u);
    // The right block of the pair flies first, from side 1.
    EXPECT_EQ(coins.coins[0].amount, 2);
    EXPECT_EQ(coins.coins[0].side, 1);
    EXPECT_FLOAT_EQ(coins.coins[0].spin, -360);
    EXPECT_EQ(coins.coins[1].side, 0);
    EXPECT_FLOAT_EQ(coins.coins[1].spin, 360);
    // Only the first click makes a pick sound; the second one completes the link and brings the
    // other three in this order.
    EXPECT_EQ(sound.keys, (std::vector<std::string>{"pickBlock", "linkLine", "erase", "combo1"}));
}

TEST_F(Scoring, FiftyMillisecondsCountAsOneHundred)
{
    load(kFourPairs);
    mode->startGame();
    manualClock.advanceSeconds(2);
    click(1, 1);
    click(1, 2);
    // A gap of 50 ms would give p = 2000, but it is raised to 100 ms, which holds p at 1000.
    manualClock.advanceSeconds(0.05);
    score.added.clear();
    click(1, 3);
    click(1, 4);
    // p = 1000, x = floor(0.2 x 1000) = 200.
    EXPECT_EQ(score.added, (std::vector<int>{1300, 1300}));
}

TEST_F(Scoring, RateCapsAtTenAndComboSoundsCycle)
{
    mode->startGame();
    sound.keys.clear();
    for (int hit = 0; hit < 13; ++hit) {
        manualClock.advanceSeconds(0.1);
        mode->updateDoubleHit();
    }
    EXPECT_EQ(mode->getDoubleHitCount(), 13);
    EXPECT_FLOAT_EQ(mode->getComboRate(), 10.0f);
    EXPECT_EQ(mode->getMaxHitHistory(), 13);
    ASSERT_EQ(sound.keys.size(), 13u);
    // Seven combo sounds take turns, so hit 8 starts over at combo1.
    EXPECT_EQ(sound.keys[6], "combo7");
    EXPECT_EQ(sound.keys[7], "combo1");
    // 1.3 s is too long a gap: count and rate fall back, while the history keeps the longest run.
    manualClock.advanceSeconds(1.3);
    mode->updateDoubleHit();
    EXPECT_EQ(mode->getDoubleHitCount(), 0);
    EXPECT_FLOAT_EQ(mode->getComboRate(), 1.0f);
    EXPECT_EQ(mode->getMaxHitHistory(), 13);
}

TEST_F(Scoring, Multi4BlockInANonComboLink)
{
    load(kFourPairs);
    mode->getBlockByRC(1, 1)->setAdditionProp(Multi4);
    mode->startGame();
    manualClock.advanceSeconds(2);
    click(1, 1);
    click(1, 2);
    // Multi4 multiplies base and bonus of its own block by 7: (100 + 50) x 7 = 1050. The partner
    // keeps its 150.
    EXPECT_EQ(score.added, (std::vector<int>{1050, 150}));
    // A plain link without a combo pays no coins; here one badge makes both blocks pay.
    ASSERT_EQ(coins.coins.size(), 2u);
    EXPECT_EQ(coins.coins[0].amount, 1); // the partner (right block) first
    EXPECT_EQ(coins.coins[1].amount, 4);
}

TEST_F(Scoring, BlockTypesGrowWithEliminations)
{
    // Blocks eliminated so far and the kinds expected then. 49/50 and 349/350 lie on both sides of
    // a threshold, and 5000 shows that the number stays at 15.
    const std::pair<int, int> cases[] = {
        {0, 9}, {49, 9}, {50, 10}, {150, 12}, {349, 12}, {350, 13}, {550, 14}, {750, 15}, {5000, 15}};
    int total = 0;
    for (const auto& [eliminated, kinds] : cases) {
        // Takes an increment, so going from 50 to 150 passes 100.
        mode->updateTotalElim(eliminated - total);
        total = eliminated;
        mode->updateBlockTypes();
        EXPECT_EQ(mode->getBlockTypes(), kinds) << eliminated;
    }
}

TEST_F(Scoring, SettlingAnEmptyBoardExplodesNothing)
{
    load(std::string(84, '.'));
    // False says that nothing was left to explode; the status changes to settling all the same.
    EXPECT_FALSE(mode->gameSettling());
    EXPECT_EQ(mode->getGameStatus(), BattleMode::StatusSettling);
}

TEST_F(Scoring, SettlingExplodesTheRestForScoreWithoutCoins)
{
    load(kFourPairs);
    mode->startGame();
    score.added.clear();
    EXPECT_TRUE(mode->gameSettling());
    run(0.6f);
    EXPECT_EQ(mode->getAliveBlocksCount(), 0);
    EXPECT_EQ(score.added.size(), 8u);
    EXPECT_TRUE(coins.coins.empty());
    EXPECT_EQ(sound.keys.back(), "bomb");
}

TEST_F(Scoring, BonusBombRemovesPairsForFlatPoints)
{
    // 30 blocks in 15 pairs, no coins for a bomb.
    load("............"
         ".ABCDEFGHIJ."
         ".KLMNOABCDE."
         ".FGHIJKLMNO."
         "............"
         "............"
         "............");
    mode->startGame();
    score.added.clear();
    mode->performProp(Bomb);
    EXPECT_EQ(mode->getAliveBlocksCount(), 24);
    // One entry covers all six bombed blocks, 6 x 100 = 600, without a time bonus.
    EXPECT_EQ(score.added, std::vector<int>{600});
    EXPECT_EQ(mode->getTotalElim(), 6);
    EXPECT_TRUE(coins.coins.empty());
    EXPECT_EQ(sound.keys.back(), "bomb");
    // Bombed cells have left the alive count but are still marked as eliming, so they are looked
    // up among all cells. Each letter is on the board twice, so a count of 1 would mean a partner
    // left behind.
    const std::vector<BattleBlock*>& all = mode->getAllBlocks();
    std::map<int, int> bombed;
    for (BattleBlock* b : all)
        if (b->getEliming())
            ++bombed[b->getBlockIconType()];
    for (const auto& [kind, count] : bombed)
        EXPECT_EQ(count, 2) << kind;
}

TEST_F(Scoring, PropsThatDoNothing)
{
    load(kFourPairs);
    mode->performProp(HotMode);
    mode->performProp(Multi2);
    EXPECT_EQ(mode->getAliveBlocksCount(), 8);
    mode->performProp(TimeDelay);
    EXPECT_EQ(clock.delays, std::vector<int>{5});
    mode->performProp(BigBomb);
    EXPECT_EQ(board.bigBombs, 1);
}

TEST_F(Scoring, SkillFrequency)
{
    EXPECT_EQ(mode->getSkillFreq(4), 100);
    mode->updateTotalElim(20);
    EXPECT_EQ(mode->getSkillFreq(4), 3);
}

TEST_F(Scoring, BadgeLastsThreeSecondsOfRunningTime)
{
    load(kFourPairs);
    mode->startGame();
    // The timer is stopped so that the only badge is the one placed below, and the fixed seed
    // makes the picks repeatable.
    mode->stopAdditionPropTimer();
    srand48(1);
    mode->genAdditionProp(Multi2, 999); // certain to try; lands if the cell holds a block
    // A pick can miss, since only 8 cells hold blocks. The limit of 500 turns endless bad luck
    // into a failed assertion instead of a hang.
    for (int tries = 0; mode->getAdditionPropBlocks().empty() && tries < 500; ++tries)
        mode->genAdditionProp(Multi2, 999);
    ASSERT_EQ(mode->getAdditionPropBlocks().size(), 1u);
    BattleBlock* carrier = mode->getAdditionPropBlocks().front();
    run(1.0f);
    mode->pauseGame();
    // If paused time counted, 1 + 5 s would outlast the badge. After resuming, 1.0 + 2.1 = 3.1 s
    // of play ends it.
    run(5.0f);
    EXPECT_EQ(carrier->getAdditionProp(), Multi2);
    mode->resumeGame();
    run(2.1f);
    EXPECT_EQ(carrier->getAdditionProp(), 0);
    EXPECT_TRUE(mode->getAdditionPropBlocks().empty());
}

TEST_F(Scoring, HotModeTakesAPartnerAnywhereWithoutAPath)
{
    load("............"
         "............"
         "............"
         ".....a......"
         "............"
         ".A.........."
         "............");
    mode->startGame();
    BattleHotMode* hot = mode->getHotMode();
    // Feeds the trigger its own full amount, so that only the combo count can still hold hot mode
    // back.
    hot->updateHotModeTrigger(hot->getHotModeTrigger());
    mode->setDoubleHitCount(3);
    hot->enterHotMode();
    EXPECT_FALSE(hot->isInHotMode()); // a combo of 3 is not enough
    mode->setDoubleHitCount(4);
    sound.keys.clear();
    hot->enterHotMode();
    ASSERT_TRUE(hot->isInHotMode());
    EXPECT_EQ(sound.keys, std::vector<std::string>{"hotmode"});
    // One click is enough: hot mode finds the other block of the same picture itself and clears
    // both.
    click(1, 1);
    EXPECT_TRUE(mode->getBlockByRC(1, 1)->getElim());
    EXPECT_TRUE(mode->getBlockByRC(3, 5)->getElim()); // the locked partner too
    run(3.1f);
    EXPECT_FALSE(hot->isInHotMode());
}

namespace {

class EnhancedBattle : public BattleFixture<BattleModeClassic> {
protected:
    std::vector<int> enhancements() const override { return {EasyLink, FourInOne, TotalTimeMore, MainPropsEnd}; }
};

} // namespace

TEST_F(EnhancedBattle, EnhancementsApplyAtSetUp)
{
    // The plain values in the tests above are 9 kinds, a delay of 5 and 6 bombed blocks; here they
    // become 7, 10 and 12.
    EXPECT_EQ(mode->getBlockTypes(), 7);
    EXPECT_FLOAT_EQ(mode->getBattleTip()->getTipIntervalTime(), 1.5f);
    EXPECT_EQ(mode->getPropEffectMgr()->getTimeDelay(), 10);
    EXPECT_EQ(mode->getPropEffectMgr()->getBombCount(), 12);
    EXPECT_FLOAT_EQ(mode->getScoreCoinRate(), 2.0f);
    EXPECT_EQ(clock.total, 70);
    EXPECT_FLOAT_EQ(clock.bar, 70.0f);
    EXPECT_FLOAT_EQ(mode->getComboWindow(), 1920.0f);
    // Counting the pictures really dealt shows that the lower number of kinds was in place before
    // the board was filled.
    std::set<int> kinds;
    for (BattleBlock* b : mode->getAliveBlocks())
        kinds.insert(b->getBlockIconType());
    EXPECT_EQ(kinds.size(), 7u);
}

TEST_F(EnhancedBattle, QuickTipShowsTheHintAfterOneAndAHalfSeconds)
{
    mode->startGame();
    sound.keys.clear();
    run(1.4f);
    EXPECT_TRUE(sound.keys.empty());
    run(0.2f);
    EXPECT_EQ(sound.keys, std::vector<std::string>{"tipBlock"});
}

TEST_F(Scoring, BombOfAtLeastTheAliveCountTakesThemAllAndBreaksIce)
{
    load("............"
         "............"
         "............"
         "............"
         "............"
         ".AAb........"
         "............");
    mode->getPropEffectMgr()->setBombCount(4);
    mode->performProp(StageBomb);
    EXPECT_EQ(mode->getAliveBlocksCount(), 0); // 4 >= 3: all three, the locked one too
    EXPECT_EQ(mode->getTotalElim(), 3);
    EXPECT_FALSE(mode->getBlockByRC(1, 3)->getLocked());
    // The alive count drops at once, but the elim flag is checked only after the effect has had
    // time to run.
    run(0.3f);
    EXPECT_TRUE(mode->getBlockByRC(1, 1)->getElim());
}

/*
 * Plays the Classic rules through the shared fixture and checks picks, links, ice, hints, redeals
 * and touch handling. A typical test lays out a small board with load, calls startGame so that
 * clicks count, clicks cells, then compares the mode's state, the recorded sounds and the nodes on
 * the board area. Time comes from the manual clock: step moves it and runs a frame, while
 * advanceSeconds moves it without one, so a test can look at the state before the next frame.
 */
#include "BattleFixture.h"

#include "battle/BattleModeClassic.h"
#include "battle/BattleModeFactory.h"
#include "battle/BattleTip.h"
#include "battle/BoardMetrics.h"
#include "battle/screen/BattleHitShow.h"
#include "battle/screen/BattleLinkLine.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace {

using ClassicBattle = BattleFixture<BattleModeClassic>;

// Rows are numbered from the bottom, so the sixth string is row 1: A at (1,1) and (1,2), B at
// (1,3) and (1,5), C at (1,8) and a locked C at (1,9). Cell (1,9) is read from character (6 - 1) *
// 12 + 9 = 69. Later counts start from these six alive blocks.
constexpr std::string_view kTwoPairs =
    "............"
    "............"
    "............"
    "............"
    "............"
    ".AAB.B..Cc.."
    "............";

} // namespace

TEST_F(ClassicBattle, DealsTwentyFivePairsAndAHint)
{
    EXPECT_EQ(mode->getGameMode(), Main);
    EXPECT_EQ(mode->getGameSubMode(), Classic);
    EXPECT_EQ(mode->getAliveBlocksCount(), 50);
    EXPECT_EQ(mode->getBlockTypes(), 9);
    const int a = mode->getBattleTip()->getTipIndex1();
    const int b = mode->getBattleTip()->getTipIndex2();
    // An unset hint is -1 twice, so unequal indices also rule that out before both are used to
    // look up cells.
    ASSERT_NE(a, b);
    EXPECT_TRUE(mode->canElim(mode->getBlockByIndex(a), mode->getBlockByIndex(b)));
}

TEST_F(ClassicBattle, ClicksBeforeStartAreIgnored)
{
    load(kTwoPairs);
    // The cell holds an unlocked A, so it is the missing startGame that makes this click do
    // nothing.
    click(1, 1);
    EXPECT_EQ(mode->getSelectedBlock(), nullptr);
    EXPECT_TRUE(sound.keys.empty());
}

TEST_F(ClassicBattle, PickLogicAndItsSounds)
{
    load(kTwoPairs);
    mode->startGame();
    manualClock.advanceSeconds(2); // slower than a combo
    click(1, 1); // pick
    EXPECT_EQ(mode->getSelectedBlock(), mode->getBlockByRC(1, 1));
    EXPECT_TRUE(mode->getBlockByRC(1, 1)->getSelected());
    click(1, 1); // unpick
    EXPECT_EQ(mode->getSelectedBlock(), nullptr);
    EXPECT_FALSE(mode->getBlockByRC(1, 1)->getSelected());
    click(1, 1);
    click(1, 3); // a different picture becomes the pick
    EXPECT_EQ(mode->getSelectedBlock(), mode->getBlockByRC(1, 3));
    EXPECT_FALSE(mode->getBlockByRC(1, 1)->getSelected());
    click(1, 9); // locked: ignored
    click(1, 7); // empty: ignored
    click(1, 5); // links with (1,3)
    EXPECT_EQ(mode->getSelectedBlock(), nullptr);
    // Picking, unpicking, picking again and changing to B each sound pickBlock. The locked and
    // empty cells add nothing, and the linking click gives linkLine and erase instead.
    const std::vector<std::string> expected = {"pickBlock", "pickBlock", "pickBlock", "pickBlock", "linkLine", "erase"};
    EXPECT_EQ(sound.keys, expected);
    EXPECT_EQ(mode->getTotalElim(), 2);
    EXPECT_EQ(mode->getAliveBlocksCount(), 4);
}

TEST_F(ClassicBattle, LinkedCellsArePassableAtOnceAndEmptyLater)
{
    load(kTwoPairs);
    mode->startGame();
    click(1, 1);
    click(1, 2);
    BattleBlock* a = mode->getBlockByRC(1, 1);
    // Removal has two stages: a linked cell stops being a barrier at once, but its picture is
    // cleared to -1 some frames later, here within 11 frames or about 0.18 seconds.
    EXPECT_TRUE(a->getEliming());
    EXPECT_FALSE(a->isBarrier());
    EXPECT_FALSE(a->hasElimCap());
    step(1.0f / 60);
    EXPECT_FALSE(a->getElim());
    for (int i = 0; i < 10; ++i)
        step(1.0f / 60);
    EXPECT_TRUE(a->getElim());
    EXPECT_EQ(a->getBlockIconType(), -1);
}

TEST_F(ClassicBattle, TwoLinksInOneFrameDrawTwoLinesInOrder)
{
    load(kTwoPairs);
    mode->startGame();
    // No frame runs between these four clicks, so the second path must queue behind the first and
    // not replace it.
    click(1, 1);
    click(1, 2);
    click(1, 3);
    click(1, 5);
    EXPECT_EQ(mode->getLinkPaths().size(), 2u);
    EXPECT_TRUE(linkLines().empty()); // drawn on a later frame
    step(1.0f / 60);
    const auto lines = linkLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->getCorners().front(), mode->getBlockByRC(1, 1));
    EXPECT_EQ(lines[0]->getCorners().back(), mode->getBlockByRC(1, 2));
    EXPECT_EQ(lines[1]->getCorners().front(), mode->getBlockByRC(1, 3));
    EXPECT_EQ(lines[1]->getCorners().back(), mode->getBlockByRC(1, 5));
    EXPECT_TRUE(mode->getLinkPaths().empty());
}

TEST_F(ClassicBattle, AnUnwatchedBattleMakesNoDrawingNodesButPlaysTheSame)
{
    // SetUp built the fixture's cells before effects were switched off, so a bare cell is made and
    // examined separately.
    eng::RefPtr<BattleBlock> bare = BattleBlock::create(false);
    EXPECT_NE(bare->getBlockBg(), nullptr); // it hosts the timed effects
    EXPECT_EQ(bare->getBlockIcon(), nullptr);
    EXPECT_TRUE(bare->getBlockBg()->getChildren().empty());
    mode->setEffectsShown(false);
    load(kTwoPairs);
    mode->startGame();
    click(1, 1);
    const size_t wiggles = mode->getBlockByRC(1, 1)->getBlockBg()->getNumberOfRunningActions();
    click(1, 2);
    click(1, 3); // a combo: no pop-up
    click(1, 5);
    EXPECT_EQ(wiggles, 0u);
    EXPECT_GE(mode->getDoubleHitCount(), 1);
    // A watched battle would have two paths waiting here, since no frame has run after the clicks.
    EXPECT_TRUE(mode->getLinkPaths().empty());
    for (int i = 0; i < 12; ++i)
        step(1.0f / 60);
    EXPECT_TRUE(linkLines().empty());
    for (eng::Node* child : board.area->getChildren())
        EXPECT_EQ(dynamic_cast<BattleHitShow*>(child), nullptr);
    // The rules went on as in a watched battle.
    EXPECT_EQ(mode->getTotalElim(), 4);
    for (BattleBlock* b : {mode->getBlockByRC(1, 1), mode->getBlockByRC(1, 2), mode->getBlockByRC(1, 3),
             mode->getBlockByRC(1, 5)})
        EXPECT_EQ(b->getBlockIconType(), -1);
}

TEST_F(ClassicBattle, BreakingIceSoundsUnlock)
{
    load("............"
         "............"
         "............"
         "............"
         ".....b......"
         "....bAAb.b.."
         "............");
    mode->startGame();
    manualClock.advanceSeconds(2);
    click(1, 5);
    click(1, 6);
    EXPECT_FALSE(mode->getBlockByRC(1, 4)->getLocked());
    EXPECT_FALSE(mode->getBlockByRC(1, 7)->getLocked());
    EXPECT_FALSE(mode->getBlockByRC(2, 5)->getLocked());
    // With ice broken, unlockIce is heard in place of erase.
    const std::vector<std::string> expected = {"pickBlock", "linkLine", "unlockIce"};
    EXPECT_EQ(sound.keys, expected);
}

TEST_F(ClassicBattle, ClearedFieldAddsTimeAndRedealsLater)
{
    load("............"
         "............"
         "............"
         "............"
         "............"
         ".AA........."
         "............");
    mode->startGame();
    click(1, 1);
    click(1, 2);
    EXPECT_EQ(clock.delays, std::vector<int>{5});
    EXPECT_EQ(clock.freezes, std::vector<float>{0.0f});
    // The bonus was reported within the second click, but the redeal waits: the field is still
    // empty at 0.5 seconds and full by 0.5 + 0.3 = 0.8.
    step(0.5f);
    EXPECT_EQ(mode->getAliveBlocksCount(), 0);
    step(0.3f);
    EXPECT_EQ(mode->getAliveBlocksCount(), 50);
}

TEST_F(ClassicBattle, KeepsAStillValidHint)
{
    load(kTwoPairs);
    // The A pair at (1,1) and (1,2) can be linked too, so a fresh search could choose it; the B
    // pair must stay because it is still valid.
    mode->getBattleTip()->updateTipIndex(board::indexOf(1, 3), board::indexOf(1, 5));
    mode->checkAnswer();
    EXPECT_EQ(mode->getBattleTip()->getTipIndex1(), board::indexOf(1, 3));
    EXPECT_EQ(mode->getBattleTip()->getTipIndex2(), board::indexOf(1, 5));
}

TEST_F(ClassicBattle, AllLockedBoardEndsTheReshuffle)
{
    load("............"
         "............"
         "............"
         "............"
         "............"
         ".aa.bb......"
         "............");
    // All four blocks are locked and load left the hint unset, so nothing can be linked at first.
    // checkAnswer must still return, with (1,1) unlocked and a hint set.
    mode->checkAnswer();
    EXPECT_FALSE(mode->getBlockByRC(1, 1)->getLocked());
    EXPECT_NE(mode->getBattleTip()->getTipIndex1(), -1);
}

TEST_F(ClassicBattle, HintShowsAfterTheInterval)
{
    mode->startGame();
    // 140 frames are about 2.33 seconds and 160 about 2.67; the hint must appear between the two.
    for (int i = 0; i < 140; ++i)
        step(1.0f / 60);
    EXPECT_TRUE(sound.keys.empty());
    for (int i = 0; i < 20; ++i)
        step(1.0f / 60);
    EXPECT_EQ(sound.keys, std::vector<std::string>{"tipBlock"});
    EXPECT_TRUE(mode->getBattleTip()->shownTipOn(mode->getBattleTip()->getTipIndex1()));
}

TEST(BattleModeFactory, UnknownPairLogsAndReturnsThePrevious)
{
    eng::RefPtr<BattleMode> classic = BattleModeFactory::shared().createBattleMode(Main, Classic);
    ASSERT_NE(classic.get(), nullptr);
    EXPECT_EQ(BattleModeFactory::shared().getBattleMode(), classic.get());
    eng::LogCapture log;
    // Sub-mode 3 has no rule set here, so the call logs one line and hands back the mode already
    // made.
    EXPECT_EQ(BattleModeFactory::shared().createBattleMode(Main, 3), classic.get());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "createBattleMode error! unknow mode=1 subMode=3");
}

TEST_F(ClassicBattle, TapsThroughTheTouchDispatcherEliminateTheHint)
{
    mode->startGame();
    manualClock.advanceSeconds(2);
    BattleTip* tip = mode->getBattleTip();
    const int a = tip->getTipIndex1();
    const int b = tip->getTipIndex2();
    auto& touches = eng::Director::shared().getTouchDispatcher();
    for (int index : {a, b}) {
        const eng::Vec2 at = board.getBlockCenterPos(mode->getBlockByIndex(index));
        // Both phases are queued and then delivered by the step below, which makes one whole tap
        // per frame.
        touches.queueTouch(eng::TouchDispatcher::Phase::Began, at);
        touches.queueTouch(eng::TouchDispatcher::Phase::Ended, at);
        step(1.0f / 60);
    }
    EXPECT_TRUE(mode->getBlockByIndex(a)->getEliming() || mode->getBlockByIndex(a)->getElim());
    EXPECT_EQ(mode->getAliveBlocksCount(), 48);
    EXPECT_EQ(mode->getTotalElim(), 2);
}

TEST_F(ClassicBattle, TouchHalfwayGoesToTheFirstBlockInScanOrder)
{
    load(kTwoPairs);
    mode->startGame();
    const eng::Vec2 left = board.getBlockCenterPos(mode->getBlockByRC(1, 1));
    const eng::Vec2 right = board.getBlockCenterPos(mode->getBlockByRC(1, 2));
    auto& touches = eng::Director::shared().getTouchDispatcher();
    touches.queueTouch(eng::TouchDispatcher::Phase::Began, (left + right) * 0.5f);
    touches.queueTouch(eng::TouchDispatcher::Phase::Ended, (left + right) * 0.5f);
    step(1.0f / 60);
    // Had both A blocks received the touch, they would have linked and left no pick.
    EXPECT_EQ(mode->getSelectedBlock(), mode->getBlockByRC(1, 1));
    EXPECT_EQ(sound.keys, std::vector<std::string>{"pickBlock"});
}

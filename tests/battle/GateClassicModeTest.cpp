/*
 * Exercises classic stage battles on small hand-written layouts, checking both the board and the
 * reports the mode sends to a recording stage board. layoutWith() writes a layout, start() deals
 * it, and after startGame() the tests move play along with run(), click() and linkHintPair().
 * Where a deal could not be relied on to give the wanted arrangement, a tiny stage is dealt first
 * and load() overwrites it. The two text forms differ: a layout's char c is column 11 - c, while
 * load() takes char c as column c.
 */
#include "GateModeFixture.h"

#include "engine/core/Log.h"
#include "props/PropEffectMgr.h"
#include "props/PropEffectTypes.h"
#include "props/PropItemTypes.h"

#include <set>

namespace {

const std::string kEmptyLine = "000000000000";

/// An empty layout with the given characters at (line, char) places.
std::string layoutWith(const std::vector<std::tuple<int, int, char>>& cells, const std::string& separator = ",") {
    // Seven lines of twelve zeros make the 84 cells. A place listed twice keeps the later
    // character.
    std::vector<std::string> lines(7, kEmptyLine);
    for (const auto& [line, ch, c] : cells) lines[static_cast<size_t>(line)][static_cast<size_t>(ch)] = c;
    std::string out;
    // The separator goes between lines only, so an empty one gives exactly 84 characters in a
    // single run.
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? separator : "") + lines[i];
    return out;
}

/// Line l, char c of a layout is board row 6 - l, column 11 - c.
int cellAt(int line, int ch) { return board::indexOf(6 - line, 11 - ch); }

using GateClassicTest = GateModeFixture;

TEST_F(GateClassicTest, LayoutsPlaceBlocksWallsAndIceWhateverSeparatesTheirLines) {
    // '1' is a plain block, '2' a wall and '3' a block under ice. Four plain and two iced blocks
    // make the alive count of 6 below; the wall is not counted.
    const std::vector<std::tuple<int, int, char>> cells = {
        {5, 9, '1'}, {5, 10, '1'}, {3, 3, '2'}, {3, 4, '3'}, {3, 5, '1'}, {2, 4, '1'}, {4, 4, '3'}};
    for (const std::string& separator : {std::string(","), std::string("\n"), std::string(""), std::string(" | ")}) {
        SCOPED_TRACE("separator '" + separator + "'");
        start(stageOf({layoutWith(cells, separator)}));
        // Reading position 69 is cell 83 - 69 = 14 (row 1, column 2), 70 is 13.
        EXPECT_FALSE(mode->getBlockByIndex(14)->getElim());
        EXPECT_FALSE(mode->getBlockByIndex(13)->getElim());
        EXPECT_TRUE(mode->getBlockByIndex(cellAt(3, 3))->getWall());
        EXPECT_TRUE(mode->getBlockByIndex(cellAt(3, 4))->getLocked());
        EXPECT_TRUE(mode->getBlockByIndex(cellAt(4, 4))->getLocked());
        EXPECT_FALSE(mode->getBlockByIndex(cellAt(3, 5))->getLocked());
        EXPECT_EQ(mode->getAliveBlocksCount(), 6);
        EXPECT_EQ(BoardInvariants::checkBoard(mode->getGrid()), "");
        // Each pass starts a new scene, so the current one is emptied first. The test framework
        // calls TearDown() once more after the last pass.
        TearDown();
    }
}

TEST_F(GateClassicTest, BlocksThatCouldNeverGoAreLeftOut) {
    // Capturing begins before start(), because the messages checked below are logged while the
    // board is dealt.
    eng::LogCapture log;
    // Position 71 is cell 12, on the border column; without it, 70 has no partner.
    start(stageOf({layoutWith({{5, 10, '1'}, {5, 11, '1'}})}));
    EXPECT_EQ(mode->getAliveBlocksCount(), 0);
    EXPECT_TRUE(log.contains("GateBattleMode genBlockIcons border block left out! cell=12"));
    EXPECT_TRUE(log.contains("GateBattleMode genBlockIcons odd blocks! the last one left out, cell=13"));
}

TEST_F(GateClassicTest, RoundsAdvanceAndTheLastOneWins) {
    const std::string round = layoutWith({{3, 5, '1'}, {3, 6, '1'}});
    start(stageOf({round, round, round}));
    mode->startGame();
    EXPECT_EQ(board.roundsLabels, std::vector<std::string>{"gateRound1/3"});
    linkHintPair();
    run(0.5f);
    EXPECT_EQ(mode->getAliveBlocksCount(), 0); // nothing to click before the next deal
    EXPECT_EQ(board.roundsLabels.size(), 1u);
    // Together with the run above this makes 0.9 s, so the next deal must fall between 0.5 and 0.9
    // s after the link.
    run(0.4f);
    EXPECT_EQ(board.roundsLabels.back(), "gateRound2/3");
    EXPECT_EQ(mode->getAliveBlocksCount(), 2);
    linkHintPair();
    run(1);
    EXPECT_TRUE(board.settles.empty());
    linkHintPair();
    EXPECT_EQ(board.roundsLabels.back(), "gateRound3/3");
    // No frame runs after the last link, so the win has to be reported by the link itself, not by
    // the delay that separates rounds.
    EXPECT_EQ(board.settles, std::vector<bool>{true});
}

TEST_F(GateClassicTest, ALinkThatLeavesNoPairBringsTheTrimAndAReshuffle) {
    start(stageOf({layoutWith({{3, 5, '1'}, {3, 6, '1'}})}));
    mode->startGame();
    // A and B cross inside a wall box: no pair links as they lie, one would after a shuffle.
    load({"............",
          "............",
          "...####.....",
          "...#AB#.....",
          "...#BA#..CC.",
          "...####.....",
          "............"});
    const int shuffles = mode->getGrid().getShuffleCount();
    click(mode->getBlockByRC(2, 9));
    click(mode->getBlockByRC(2, 10));
    ASSERT_EQ(board.notices.size(), 1u);
    EXPECT_EQ(board.notices[0].title, "notifyStrCN/trimManual.png");
    EXPECT_EQ(board.battleBtns, std::vector<bool>{false});
    EXPECT_EQ(board.clock.freezes.back(), 1.0f);
    run(1.2f);
    EXPECT_TRUE(mode->getBlockByRC(3, 4)->hasElimCap()); // still clickable during the notice
    EXPECT_EQ(mode->getGrid().getShuffleCount(), shuffles);
    // The reshuffle must come between 1.2 and 1.5 s after the link.
    run(0.3f);
    // More than one shuffle may be needed before a pair links, so only an increase is required.
    EXPECT_GT(mode->getGrid().getShuffleCount(), shuffles);
    EXPECT_EQ(board.battleBtns, (std::vector<bool>{false, true}));
    int a = -1, b = -1;
    EXPECT_TRUE(mode->getGrid().findLinkablePair(false, a, b));
}

TEST_F(GateClassicTest, TheRelayoutPropAlwaysReshuffles) {
    start(stageOf({layoutWith({{3, 5, '1'}, {3, 6, '1'}, {2, 5, '1'}, {2, 6, '1'}})}));
    mode->startGame();
    const int shuffles = mode->getGrid().getShuffleCount();
    // No link comes before this, so the one reshuffle and the one notice counted below are due to
    // the prop alone.
    mode->performProp(StageRelayout);
    run(1.5f);
    EXPECT_EQ(mode->getGrid().getShuffleCount(), shuffles + 1);
    EXPECT_EQ(board.notices.size(), 1u);
}

TEST_F(GateClassicTest, PropButtonsFollowTheGame) {
    start(stageOf({layoutWith({{3, 5, '1'}, {3, 6, '1'}})}));
    // The buttons already exist here, before startGame(): they are created while start() sets up
    // the mode.
    ASSERT_EQ(board.buttons.size(), 4u);
    EXPECT_EQ(board.pictures, (std::vector<std::string>{"9:propchoose/qucikTip.png", "10:propchoose/relayout.png",
                                                        "11:propchoose/bombMore.png", "12:propchoose/timeFreeze.png"}));
    const float middle = eng::Director::shared().getWinSize().width / 2;
    EXPECT_FLOAT_EQ(board.buttons[0]->getPositionX(), middle - 150);
    EXPECT_FLOAT_EQ(board.buttons[3]->getPositionX(), middle + 150);
    EXPECT_FLOAT_EQ(board.buttons[1]->getPositionY(), 12);
    EXPECT_FLOAT_EQ(board.buttons[2]->getScale(), 0.75f);
    EXPECT_EQ(mode->getPropEffectMgr()->getBombCount(), 4);
    EXPECT_EQ(mode->getPropEffectMgr()->getTimeFreeze(), 20);
    mode->startGame();
    EXPECT_EQ(board.propGuides, 1);
    // Counts the buttons that would accept a touch, so each check shows that a state change
    // reached all four or none.
    auto touchable = [&] {
        int n = 0;
        for (RecordingPropButton* b : board.buttons) n += b->touchable ? 1 : 0;
        return n;
    };
    mode->gameFreeze(true);
    EXPECT_EQ(touchable(), 0);
    EXPECT_EQ(mode->getGameStatus(), BattleMode::StatusFrozen);
    mode->gameFreeze(false);
    EXPECT_EQ(touchable(), 4);
    mode->pauseGame();
    EXPECT_EQ(touchable(), 0);
    mode->resumeGame();
    EXPECT_EQ(touchable(), 4);
    gate()->refreshPropBtns();
    // Exactly one refresh: none of the freezes and pauses above caused another.
    EXPECT_EQ(board.buttons[2]->refreshes, 1);
}

TEST_F(GateClassicTest, AStageEndsOnceAndItsButtonsStayLocked) {
    start(stageOf({layoutWith({{3, 5, '1'}, {3, 6, '1'}, {2, 5, '1'}, {2, 6, '1'}})}));
    mode->startGame();
    mode->manualRelayout();
    // Half a second is well short of the trim's reshuffle, so the stage is won while the notice is
    // still pending.
    run(0.5f);
    gate()->settleStage(true); // won while the trim notice runs
    // Capturing starts after the first settle, so the line expected below can come only from the
    // repeated call.
    eng::LogCapture log;
    gate()->settleStage(true);
    // This carries the time to 2 s after the trim began, past the point where it would normally
    // give the buttons back.
    run(1.5f);
    EXPECT_EQ(board.settles, std::vector<bool>{true});
    EXPECT_TRUE(log.contains("GateBattleMode settleStage again ignored! won=1"));
    // The trim's end gave no button back, and an unfreeze does not either.
    EXPECT_EQ(board.battleBtns, std::vector<bool>{false});
    // A settled stage ignores the unfreeze, so the status stays frozen and the prop buttons stay
    // locked.
    mode->gameFreeze(false);
    EXPECT_EQ(mode->getGameStatus(), BattleMode::StatusFrozen);
    for (RecordingPropButton* b : board.buttons) EXPECT_FALSE(b->touchable);
}

// A board on which shuffling alone cannot make a pair link. iceBreaks selects the expected way
// out: the ice is broken until a pair links, or the mode logs that the blocks are walled in and
// stops.
struct StuckBoard {
    const char* name;
    std::vector<std::string> lines;
    bool iceBreaks;
};

TEST_F(GateClassicTest, ReshufflesEndOnBoardsWhereNothingCanLink) {
    // Small letters are blocks under ice, capitals are free blocks and '#' is a wall.
    const StuckBoard boards[] = {
        {"ice with no neighbour", {"............", "............", "..a.....a...", "............", "....a..a....", "............", "............"}, true},
        {"walled apart", {"............", "..###.###...", "..#A#.#A#...", "..###.###...", "............", "............", "............"}, false},
        {"a lone block", {"............", "............", "............", "......A.....", "............", "............", "............"}, false},
    };
    for (const StuckBoard& stuck : boards) {
        SCOPED_TRACE(stuck.name);
        start(stageOf({layoutWith({{3, 5, '1'}, {3, 6, '1'}})}));
        mode->startGame();
        load(stuck.lines);
        eng::LogCapture log;
        mode->manualRelayout();
        run(1.5f); // the reshuffle runs and ends within the frame
        // The recorder keeps the entries of earlier passes, so only the newest one is looked at.
        EXPECT_EQ(board.battleBtns.back(), true);
        bool locked = false;
        for (BattleBlock* b : mode->getAliveBlocks()) locked = locked || b->getLocked();
        if (stuck.iceBreaks) {
            EXPECT_FALSE(locked);
            int a = -1, b = -1;
            EXPECT_TRUE(mode->getGrid().findLinkablePair(false, a, b));
        } else {
            EXPECT_TRUE(log.contains("BattleMode checkAnswer no linkable arrangement (walled in)! alive="));
        }
        TearDown();
    }
}

TEST_F(GateClassicTest, DamagedStagesStillPlay) {
    eng::LogCapture log;
    // No picture kinds, 90 cells: the deal uses one kind and the first 84 cells.
    std::string long_layout = layoutWith({{3, 5, '1'}, {3, 6, '1'}, {2, 5, '1'}, {2, 6, '1'}}) + "111111";
    start(stageOf({long_layout}, 0));
    EXPECT_EQ(mode->getAliveBlocksCount(), 4);
    EXPECT_EQ(BoardInvariants::checkBoard(mode->getGrid()), "");
    EXPECT_TRUE(log.contains("GateBattleMode genBlockIcons block types error! blockTypes=0"));
    EXPECT_TRUE(log.contains("GateBattleMode genBlockIcons layout error! cells=90, the first 84 are read"));
    TearDown();

    // A stage whose rounds failed to load deals nothing and waits for its clock.
    log.clear();
    StageInfo empty;
    start(empty);
    mode->startGame();
    run(1);
    EXPECT_EQ(mode->getAliveBlocksCount(), 0);
    EXPECT_TRUE(log.contains("GateBattleMode genBlockIcons error! round=0 rounds=0"));
    // A board that was empty from the start must not be taken for a cleared one and reported as a
    // win.
    EXPECT_TRUE(board.settles.empty());
}

} // namespace

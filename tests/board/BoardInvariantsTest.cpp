/*
 * Tests the board checker: a board that keeps the rules must give an empty text, a broken one the
 * exact message for its fault. checkBoard() reads a grid anew, while a BoardInvariants object
 * remembers its last result and reads again only after a relevant write or for another grid. That
 * shortcut holds only if each write the rules depend on moves the shared cell revision, so both
 * skipped reads and noticed writes are covered. Link paths are checked separately, as lists of
 * corner cells.
 */
#include "TestBoard.h"

#include "board/BoardInvariants.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Two pairs and a wall on the field (rows 1..5, columns 1..10).
constexpr const char* kBoard = "............"
                               "............"
                               "............"
                               "...B..#....."
                               "............"
                               ".AA.B......."
                               "............";

// One way to spoil a good board. found is the whole message, so a change in its wording, or in
// which of several faults is reported first, shows up here.
struct FaultCase {
    const char* name;
    std::function<void(TestBoard&)> breakIt;
    const char* found;
};

// Cell numbers are row x 12 + column, so (1, 2) is 14 and (4, 8) is 56; A and B are pictures 0 and
// 1. Turning (1, 2) into picture 7 leaves both 0 and 7 single, and only 0 is reported.
const FaultCase kFaults[] = {
    {"block twice in the alive list", [](TestBoard& b) { b.grid.addAliveBlock(&b.rc(1, 1)); },
        "block 13 is twice in the alive list"},
    {"alive block emptied", [](TestBoard& b) { b.rc(1, 2).setElim(true); }, "cell 14 is both empty and alive"},
    {"alive block being eliminated", [](TestBoard& b) { b.rc(1, 4).setEliming(true); },
        "cell 16 disagrees with the alive list"},
    {"alive block turned to a wall", [](TestBoard& b) { b.rc(1, 1).setWall(true); },
        "cell 13 disagrees with the alive list"},
    {"block missing from the alive list", [](TestBoard& b) { b.grid.removeAliveBlocks(&b.rc(3, 3)); },
        "cell 39 disagrees with the alive list"},
    {"occupied cell outside the alive list", [](TestBoard& b) { b.rc(4, 8).setElim(false); },
        "cell 56 disagrees with the alive list"},
    {"block on the border ring",
        [](TestBoard& b) {
            // The second block at (5, 5) completes the pair and both enter the alive list, so the
            // place on the border is the only rule broken.
            b.rc(0, 5).setElim(false);
            b.rc(0, 5).setBlockIconType(2);
            b.rc(5, 5).setElim(false);
            b.rc(5, 5).setBlockIconType(2);
            b.grid.addAliveBlock(&b.rc(0, 5));
            b.grid.addAliveBlock(&b.rc(5, 5));
        },
        "border cell 5 holds a block"},
    {"picture changed", [](TestBoard& b) { b.rc(1, 2).setBlockIconType(7); }, "picture 0 is on the board 1 times"},
    {"picture lost", [](TestBoard& b) { b.rc(3, 3).setBlockIconType(-1); }, "picture 1 is on the board 1 times"},
    {"lone block waiting to hatch", [](TestBoard& b) {
         // The cell is empty, but a picture waiting to hatch counts towards the pairs, so a single
         // one is a fault.
         b.rc(2, 9).initForHatch();
         b.rc(2, 9).setBlockIconType(4);
     },
        "picture 4 is on the board 1 times"},
    {"hatchling swapped onto the board alone",
        [](TestBoard& b) {
            // This cell is not part of the grid. It is empty, so (4, 4) stays empty after the swap
            // and only the lone picture gives the change away.
            BlockCell hatchling;
            hatchling.initForHatch();
            hatchling.setBlockIconType(9);
            hatchling.swapBlock(b.rc(4, 4));
        },
        "picture 9 is on the board 1 times"},
};

TEST(BoardInvariants, CleanBoardsPass)
{
    TestBoard board(kBoard);
    EXPECT_EQ(BoardInvariants::checkBoard(board.grid), "");
    // A pair waiting to hatch counts like alive blocks; an eliminated pair is gone.
    board.rc(2, 9).initForHatch();
    board.rc(2, 9).setBlockIconType(4);
    board.rc(4, 2).initForHatch();
    board.rc(4, 2).setBlockIconType(4);
    // The eliming flag and the removal from the alive list belong together; a check between the
    // two steps would report a disagreement.
    board.rc(1, 1).setEliming(true);
    board.rc(1, 2).setEliming(true);
    board.grid.removeAliveBlocks(&board.rc(1, 1), &board.rc(1, 2));
    EXPECT_EQ(BoardInvariants::checkBoard(board.grid), "");
    board.rc(1, 1).resetBlock();
    board.rc(1, 2).resetBlock();
    EXPECT_EQ(BoardInvariants::checkBoard(board.grid), "");
}

TEST(BoardInvariants, EveryFaultIsFoundAlsoRightAfterACleanCheck)
{
    for (const FaultCase& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        // breakIt changes its board for good, so the static check and the remembering object each
        // get one of their own.
        TestBoard fresh(kBoard);
        fault.breakIt(fresh);
        EXPECT_EQ(BoardInvariants::checkBoard(fresh.grid), fault.found);

        // The checker that already passed the board must see the change.
        TestBoard board(kBoard);
        BoardInvariants invariants;
        ASSERT_EQ(invariants.check(board.grid), "");
        // The second pass makes sure that a remembered result is in use before the fault is made.
        ASSERT_EQ(invariants.check(board.grid), "");
        fault.breakIt(board);
        EXPECT_EQ(invariants.check(board.grid), fault.found);
        // A failure must be remembered as well; an unchanged board does not turn into a passing
        // one.
        EXPECT_EQ(invariants.check(board.grid), fault.found);
    }
}

TEST(BoardInvariants, UnchangedBoardIsNotReadAgain)
{
    TestBoard board(kBoard);
    BoardInvariants invariants;
    invariants.check(board.grid);
    invariants.check(board.grid);
    // The second call saw the same grid and no new write, so it gave the stored answer.
    EXPECT_EQ(invariants.getFullChecks(), 1);
    // Nothing the rules read: a pick, a score, an opacity, a lock.
    board.rc(1, 1).setSelected(true);
    board.rc(1, 1).setScore(300);
    board.rc(1, 1).setOpacity(60);
    board.rc(1, 2).setLocked(true);
    invariants.check(board.grid);
    EXPECT_EQ(invariants.getFullChecks(), 1);
    board.rc(5, 5).setElim(true); // a write of an equal value counts as a change
    invariants.check(board.grid);
    EXPECT_EQ(invariants.getFullChecks(), 2);
    // Another grid must be read itself, even though its layout is the same as the first one's.
    TestBoard other(kBoard);
    invariants.check(other.grid);
    EXPECT_EQ(invariants.getFullChecks(), 3);
}

// Several of these changes write the value already there, such as setElim(false) on an occupied
// cell, so the revision has to move on the write itself and not on a difference. When the rules
// start to read another field, its setter belongs in this list.
TEST(BoardInvariants, EveryWriteTheRulesReadMovesTheRevision)
{
    // Every write to a field the board rules read (see checkBoard), and every
    // change of a grid's cells or alive list.
    const std::function<void(TestBoard&)> changes[] = {
        [](TestBoard& b) { b.rc(1, 1).setElim(false); },
        [](TestBoard& b) { b.rc(1, 1).setWall(false); },
        [](TestBoard& b) { b.rc(1, 1).setBorder(false); },
        [](TestBoard& b) { b.rc(1, 1).setEliming(false); },
        [](TestBoard& b) { b.rc(1, 1).setHatch(false); },
        [](TestBoard& b) { b.rc(1, 1).setIndex(13); },
        [](TestBoard& b) { b.rc(1, 1).setBlockIconType(0); },
        [](TestBoard& b) { b.rc(2, 2).resetBlock(); },
        [](TestBoard& b) { b.rc(2, 2).swapBlock(b.rc(2, 3)); },
        [](TestBoard& b) { b.rc(2, 2).initForHatch(); },
        [](TestBoard& b) { b.grid.setCell(13, &b.rc(1, 1)); },
        [](TestBoard& b) { b.grid.addAliveBlock(&b.rc(2, 2)); },
        [](TestBoard& b) { b.grid.removeAliveBlocks(&b.rc(2, 2)); },
        [](TestBoard& b) { b.grid.removeAliveBlocks(&b.rc(2, 2), &b.rc(2, 3)); },
        [](TestBoard& b) { b.grid.clearAliveBlocks(); },
        [](TestBoard& b) { b.grid.shuffleAlivePictures(); },
    };
    int k = 0;
    for (const auto& change : changes) {
        SCOPED_TRACE(k++);
        TestBoard board(kBoard);
        // Taken after the board is built, so that writes made while building it cannot satisfy the
        // check below.
        const std::uint64_t before = BlockCell::stateRevision();
        change(board);
        EXPECT_GT(BlockCell::stateRevision(), before);
    }
}

// A path holds its two ends and the turns between them, not the cells passed over. With at most
// two turns it has 2 to 4 cells.
struct PathCase {
    const char* name;
    std::vector<std::pair<int, int>> cells; ///< row, column
    const char* found;
};

TEST(BoardInvariants, LinkPaths)
{
    // Pairs: A at (1,1)-(1,2), B at (3,3)-(1,4); the wall at (3,6).
    const PathCase cases[] = {
        {"neighbours", {{1, 1}, {1, 2}}, ""},
        {"two turns round the border", {{1, 1}, {0, 1}, {0, 2}, {1, 2}}, ""},
        {"one turn", {{3, 3}, {3, 4}, {1, 4}}, ""},
        {"single cell", {{1, 1}}, "link path of 1 cells"},
        {"five cells", {{1, 1}, {0, 1}, {0, 0}, {0, 2}, {1, 2}}, "link path of 5 cells"},
        {"different pictures", {{1, 2}, {1, 4}}, "link path joins different pictures"},
        {"diagonal leg", {{3, 3}, {1, 4}}, "link path leg is not straight"},
        {"turn on a block", {{1, 4}, {1, 2}, {3, 2}, {3, 3}}, "link path turns on an occupied cell"},
        {"over a block", {{1, 4}, {1, 0}, {3, 0}, {3, 3}}, "link path runs through occupied cell 14"},
        {"over the wall", {{3, 3}, {3, 7}, {1, 7}, {1, 4}}, "link path runs through occupied cell 42"},
    };
    // The cells between corners must be free too. From (1, 4) to (1, 0) the first block met is (1,
    // 2), cell 14; from (3, 3) to (3, 7) it is the wall, cell 3 x 12 + 6 = 42.
    TestBoard board(kBoard);
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BlockCell*> path;
        for (const auto& [row, column] : c.cells)
            path.push_back(&board.rc(row, column));
        EXPECT_EQ(BoardInvariants::checkLinkPath(board.grid, path), c.found);
    }
}

} // namespace

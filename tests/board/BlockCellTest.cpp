/*
 * Pins down the numbering of the board and the state rules of a single cell: its start values, its
 * predicates, and what reset, swap and hatch preparation change or leave alone. Cells are made
 * alone or taken from a TestBoard whose text gives their state, with row 6 on top. Occupied means
 * that elim is false, so a fresh or reset cell counts as empty.
 */
#include "TestBoard.h"
#include "board/BlockCell.h"
#include "board/BoardGeometry.h"
#include "props/PropEffectTypes.h"

#include <gtest/gtest.h>

TEST(BoardGeometry, IndicesAndBorder)
{
    EXPECT_EQ(board::indexOf(0, 0), 0);
    // Cells are numbered row by row, 12 to a row: 6 x 12 + 11 = 83 is the last one.
    EXPECT_EQ(board::indexOf(6, 11), 83);
    EXPECT_EQ(board::indexOf(1, 1), 13);
    int border = 0;
    for (int i = 0; i < board::kCells; ++i)
        border += board::isBorder(board::rowOf(i), board::columnOf(i)) ? 1 : 0;
    EXPECT_EQ(border, 34); // 2 x 12 + 2 x 5
    EXPECT_EQ(board::kCells - border, board::kFieldCells);
}

TEST(BlockCell, StartValues)
{
    BlockCell cell;
    EXPECT_EQ(cell.getFormType(), BlockCell::FormNone);
    EXPECT_TRUE(cell.getElim());
    EXPECT_FALSE(cell.getLocked() || cell.getWall() || cell.getBorder() || cell.getEliming()
        || cell.getSelected() || cell.getHatch());
    EXPECT_FLOAT_EQ(cell.getPropDurTime(), 3.0f);
    EXPECT_EQ(cell.getScore(), 100);
    EXPECT_EQ(cell.getBlockIconType(), -1);
    EXPECT_EQ(cell.getAdditionProp(), 0);
    EXPECT_EQ(cell.getOpacity(), 255);
}

TEST(BlockCell, PredicatesPerState)
{
    // One field cell in each state, written as a board: empty, occupied,
    // eliminating, wall, locked; plus a border cell.
    TestBoard b(
        "............"
        "............"
        "............"
        "............"
        "............"
        ".A~#a......."
        "............");
    // One row of the truth table. The cell is held by reference, so the board must outlive the
    // rows.
    struct Row {
        const char* name;
        BlockCell& cell;
        bool barrier, elimCap, facade, src, dest, hatch;
    };
    const Row rows[] = {
        {"empty", b.rc(1, 5), false, false, false, false, false, true},
        {"occupied", b.rc(1, 1), true, true, true, true, true, false},
        {"eliminating", b.rc(1, 2), false, false, true, false, false, false},
        {"wall", b.rc(1, 3), true, false, true, false, false, false},
        {"locked", b.rc(1, 4), true, false, true, true, true, false},
        {"border", b.rc(0, 4), false, false, false, false, false, false},
    };
    // An eliminating cell no longer blocks but still shows its block, and a locked one can be
    // swapped though not eliminated. The empty border cell differs from an empty field cell only
    // in that nothing may hatch there.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.cell.isBarrier(), r.barrier);
        EXPECT_EQ(r.cell.hasElimCap(), r.elimCap);
        EXPECT_EQ(r.cell.hasBlockFacade(), r.facade);
        EXPECT_EQ(r.cell.canSwapAsSrc(), r.src);
        EXPECT_EQ(r.cell.canSwapAsDest(), r.dest);
        EXPECT_EQ(r.cell.canHatch(), r.hatch);
    }
}

TEST(BlockCell, ResetClearsStateButKeepsPlace)
{
    TestBoard b;
    BlockCell& wall = b.rc(2, 3);
    wall.setElim(false);
    wall.setWall(true);
    wall.setScore(700);
    wall.setAdditionProp(Multi2);
    wall.setFormType(BlockCell::FormWall);
    wall.setOpacity(60);
    // Clears what the block brought along, but position, form type and opacity stay, so a caller
    // who wants the cell fully visible again has to set the opacity itself.
    wall.resetBlock();
    EXPECT_FALSE(wall.getWall());
    EXPECT_TRUE(wall.getElim());
    EXPECT_EQ(wall.getScore(), 100);
    EXPECT_EQ(wall.getAdditionProp(), 0);
    EXPECT_EQ(wall.getIndex(), board::indexOf(2, 3));
    EXPECT_EQ(wall.getRow(), 2);
    EXPECT_EQ(wall.getColumn(), 3);
    EXPECT_EQ(wall.getFormType(), BlockCell::FormWall);
    EXPECT_EQ(wall.getOpacity(), 60);

    // Column 0 belongs to the border ring. That mark is part of the place and survives, while lock
    // and picture go.
    BlockCell& locked = b.rc(1, 0);
    locked.setElim(false);
    locked.setLocked(true);
    locked.setBlockIconType(4);
    locked.resetBlock();
    EXPECT_FALSE(locked.getLocked());
    EXPECT_EQ(locked.getBlockIconType(), -1);
    EXPECT_TRUE(locked.getBorder());
}

TEST(BlockCell, SwapMovesPictureAndEmptinessNotLock)
{
    TestBoard b(
        "............"
        "............"
        "............"
        "............"
        "............"
        ".c.........."
        "............");
    BlockCell& locked = b.rc(1, 1);
    BlockCell& empty = b.rc(1, 2);
    locked.setAdditionProp(Bomb);
    // Picture 2 (c, counting from a = 0) and the occupied state change places; the lock and the
    // badge stay with their cell.
    locked.swapBlock(empty);
    EXPECT_TRUE(locked.getElim());
    EXPECT_EQ(locked.getBlockIconType(), -1);
    EXPECT_TRUE(locked.getLocked());
    EXPECT_EQ(locked.getAdditionProp(), Bomb);
    EXPECT_FALSE(empty.getElim());
    EXPECT_EQ(empty.getBlockIconType(), 2);
    EXPECT_FALSE(empty.getLocked());
}

TEST(BlockCell, Multipliers)
{
    struct Case {
        int prop, coins, score;
    };
    // Prop, coin factor and score factor. Points grow faster than coins, and a prop that is no
    // multiplier counts once, like no prop.
    const Case cases[] = {{NoProp, 1, 1}, {Bomb, 1, 1}, {Multi2, 2, 3}, {Multi4, 4, 7}, {TimeDelay, 1, 1}};
    for (const Case& c : cases) {
        BlockCell cell;
        cell.setAdditionProp(c.prop);
        EXPECT_EQ(cell.collectCoinMulti(), c.coins) << c.prop;
        EXPECT_EQ(cell.collectScoreMulti(), c.score) << c.prop;
    }
}

TEST(BlockCell, InitForHatchIsInvisibleAndEmpty)
{
    BlockCell cell;
    cell.initForHatch();
    EXPECT_TRUE(cell.getElim());
    EXPECT_TRUE(cell.getHatch());
    EXPECT_EQ(cell.getOpacity(), 0);
    // A waiting cell must refuse a second hatchling, although its elim flag still says empty.
    EXPECT_FALSE(cell.canHatch());
}

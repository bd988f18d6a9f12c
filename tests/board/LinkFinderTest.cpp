/*
 * Checks the link search of BattleGrid on small drawn boards, where two blocks link if a free path
 * with at most two turns joins them. Each test draws a TestBoard, asks its grid about cells given
 * by row and column, and compares the answer, often with the corner list as well. A table covers
 * canElim as a whole; the later tests call single steps, lift a lock, or look up neighbours and
 * partner blocks. The next query overwrites the corner list, so it has to be read straight after
 * the call it belongs to.
 */
#include "TestBoard.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

struct LinkCase {
    const char* name;
    // The seven 12-character pieces are joined without a separator, so a character too few in one
    // piece shifts the rows after it. Row r starts at character (6 - r) * 12, which puts row 1 at
    // 60.
    const char* rows;
    // Row and column of the first pick, then of the second. Their order matters: on an otherwise
    // empty board (1,2) to (3,5) turns at (3,2), but (3,5) to (1,2) turns at (1,5), because the
    // corner in the first pick's column is tried first.
    int ar, ac, br, bc;
    bool links;
    // Runs from the first pick to the second with the turning cells between: two entries for a
    // straight line, three for one turn, four for two.
    const char* corners; ///< the path drawn, "" when the pair does not link
};

// Boards are drawn top row (row 6) first; row 0 and row 6 are the border.
const LinkCase kLinkCases[] = {
    {"neighbours", "............"
                   "............"
                   "............"
                   "............"
                   "............"
                   ".AA........."
                   "............",
        1, 1, 1, 2, true, "1,1 1,2"},
    {"gap in a row", "............"
                     "............"
                     "............"
                     ".A..A......."
                     "............"
                     "............"
                     "............",
        3, 1, 3, 4, true, "3,1 3,4"},
    {"gap in a column", "............"
                        "...A........"
                        "............"
                        "............"
                        "...A........"
                        "............"
                        "............",
        2, 3, 5, 3, true, "2,3 5,3"},
    {"one turn takes the corner in the first pick's column", "............"
                                                             "............"
                                                             "............"
                                                             ".....A......"
                                                             "............"
                                                             "..A........."
                                                             "............",
        1, 2, 3, 5, true, "1,2 3,2 3,5"},
    {"one turn falls back to the corner in the first pick's row", "............"
                                                                  "............"
                                                                  "............"
                                                                  "..B..A......"
                                                                  "............"
                                                                  "..A........."
                                                                  "............",
        1, 2, 3, 5, true, "1,2 1,5 3,5"},
    {"row 1 blocked between: two turns through the border row", "............"
                                                                "............"
                                                                "............"
                                                                "............"
                                                                "............"
                                                                ".ABBA......."
                                                                "............",
        1, 1, 1, 4, true, "1,1 0,1 0,4 1,4"},
    {"two turns: nearest cell going down first", "............"
                                                  "....B..C...."
                                                  "....BA.BAC.."
                                                  "....B..C...."
                                                  "............"
                                                  "............"
                                                  "............",
        4, 5, 4, 8, true, "4,5 2,5 2,8 4,8"},
    {"two turns: the same pair from its other end", "............"
                                                   "....B..C...."
                                                   "....BA.BAC.."
                                                   "....B..C...."
                                                   "............"
                                                   "............"
                                                   "............",
        4, 8, 4, 5, true, "4,8 2,8 2,5 4,5"},
    {"two turns: down blocked, so up", "............"
                                       "....B..C...."
                                       "....BA.BAC.."
                                       "....BB.C...."
                                       "............"
                                       "............"
                                       "............",
        4, 5, 4, 8, true, "4,5 6,5 6,8 4,8"},
    {"two turns: down, up and right blocked, so left", "............"
                                                       "......A....."
                                                       "...B........"
                                                       "...AB......."
                                                       "...B........"
                                                       "............"
                                                       "............",
        3, 3, 5, 6, true, "3,3 3,2 5,2 5,6"},
    {"wall blocks the straight path; the pair is walled in", "............"
                                        "............"
                                        "............"
                                        "..#########."
                                        "..A#A######."
                                        "..#########."
                                        "............",
        2, 2, 2, 4, false, ""},
    {"locked block never links", "............"
                                 "............"
                                 "............"
                                 "............"
                                 "............"
                                 ".Aa........."
                                 "............",
        1, 1, 1, 2, false, ""},
    {"eliminating cell is passable", "............"
                                     "............"
                                     "............"
                                     "............"
                                     "............"
                                     ".A~A........"
                                     "............",
        1, 1, 1, 3, true, "1,1 1,3"},
    {"different pictures", "............"
                           "............"
                           "............"
                           "............"
                           "............"
                           ".AB........."
                           "............",
        1, 1, 1, 2, false, ""},
    {"joining them takes three turns around the ring", "............"
                                                       ".#########A."
                                                       ".#########B."
                                                       ".#########B."
                                                       ".#########B."
                                                       ".ABBBBBBBBB."
                                                     "............",
        1, 1, 5, 10, false, ""},
    {"walled-in pair", "............"
                       ".##########."
                       ".##########."
                       ".###A#A####."
                       ".##########."
                       ".##########."
                       "............",
        3, 4, 3, 6, false, ""},
};

} // namespace

TEST(LinkFinder, PathsOnFixedBoards)
{
    // In the "nearest cell going down first" case the walk from (4,5) tries (3,5), but the C at
    // (3,7) cuts row 3. One step further, (2,5) reaches (2,8) and from there (4,8), hence 4,5 2,5
    // 2,8 4,8.
    for (const LinkCase& c : kLinkCases) {
        SCOPED_TRACE(c.name);
        TestBoard b(c.rows);
        EXPECT_EQ(b.grid.canElim(b.rc(c.ar, c.ac), b.rc(c.br, c.bc)), c.links);
        // Compared for refused pairs too: they have to leave the list empty, not holding part of a
        // path tried on the way.
        EXPECT_EQ(b.corners(), c.corners);
    }
}

TEST(LinkFinder, DirectTestsOnlyCellsBetween)
{
    TestBoard b(
        "............"
        "............"
        "............"
        "............"
        "............"
        ".AB........."
        "............");
    // A and B differ and are barriers themselves, yet this holds: the direct test looks at neither
    // the pictures nor the two end cells. Comparing pictures is left to canElim.
    EXPECT_TRUE(b.grid.elimDirect(b.rc(1, 1), b.rc(1, 2)));
    // With one cell as both ends nothing lies between, so the test succeeds and lists the cell
    // twice. A two-turn path whose corner falls on its own first cell needs this.
    EXPECT_TRUE(b.grid.elimDirect(b.rc(1, 1), b.rc(1, 1)));
    EXPECT_EQ(b.corners(), "1,1 1,1");
    // These cells share neither row nor column. The failure must also wipe the corners left by the
    // call before.
    EXPECT_FALSE(b.grid.elimDirect(b.rc(1, 1), b.rc(2, 2)));
    EXPECT_EQ(b.corners(), "");
    // Sharing a row, both corners are the picks themselves: no one-turn path.
    EXPECT_FALSE(b.grid.elimOneCorner(b.rc(1, 1), b.rc(1, 2)));
}

TEST(LinkFinder, TwoTurnCornerMayRepeatItsFirstCell)
{
    // Called on its own, the two-turn test from a reaches b's row at once and
    // that cell is its own corner.
    TestBoard b(
        "............"
        "............"
        "............"
        "............"
        "..A........."
        ".....A......"
        "............");
    // Down from (2,2) the first free cell is (1,2), and the corner in its column and b's row is
    // (1,2) again. The path therefore has four entries although it bends once; the one-turn test
    // would give 2,2 1,2 1,5.
    ASSERT_TRUE(b.grid.elimTwoCorner(b.rc(2, 2), b.rc(1, 5)));
    EXPECT_EQ(b.corners(), "2,2 1,2 1,2 1,5");
}

TEST(LinkFinder, LockLiftedLinks)
{
    TestBoard b(
        "............"
        "............"
        "............"
        "............"
        "............"
        ".Aa........."
        "............");
    EXPECT_FALSE(b.grid.canElim(b.rc(1, 2), b.rc(1, 1)));
    // Only the cell is changed here. The same call must now answer differently, so the lock has to
    // be read afresh each time.
    b.rc(1, 2).setLocked(false);
    EXPECT_TRUE(b.grid.canElim(b.rc(1, 2), b.rc(1, 1)));
}

TEST(LinkFinder, HasSameNeighbor)
{
    // Letters count from A as 0, so the cell at (2,2) has B (1) on its left, D (3) on its right, C
    // (2) above and E (4) at its lower left.
    TestBoard b(
        "............"
        "............"
        "............"
        "..C........."
        ".BAD........"
        ".E.........."
        "............");
    BlockCell& a = b.rc(2, 2);
    EXPECT_TRUE(b.grid.hasSameNeighbor(0, a));  // itself
    EXPECT_TRUE(b.grid.hasSameNeighbor(1, a));  // left
    EXPECT_TRUE(b.grid.hasSameNeighbor(3, a));  // right
    EXPECT_TRUE(b.grid.hasSameNeighbor(2, a));  // above
    EXPECT_FALSE(b.grid.hasSameNeighbor(4, a)); // diagonal only
    EXPECT_FALSE(b.grid.hasSameNeighbor(-1, a));
    // Picture 0 sits right above this cell, at (2,2), but an empty cell must answer false even so.
    EXPECT_FALSE(b.grid.hasSameNeighbor(0, b.rc(1, 2))); // empty cell: no picture
    // Column 1 looks left into the border, which never has a picture.
    EXPECT_TRUE(b.grid.hasSameNeighbor(4, b.rc(1, 1)));
    EXPECT_FALSE(b.grid.hasSameNeighbor(7, b.rc(1, 1)));
    EXPECT_TRUE(b.grid.hasSameNeighbor(b.rc(2, 1), b.rc(2, 2))); // B left of A
}

TEST(LinkFinder, FindPairBlockScansAliveList)
{
    // In cell order the alive list is E (1,1), B (2,1), A (2,2), D (2,3), A (2,8), A (3,2), and
    // that order decides which partner is returned.
    TestBoard b(
        "............"
        "............"
        "............"
        "..A........."
        ".BAD....A..."
        ".E.........."
        "............");
    // List order counts, not distance: (2,8) comes before (3,2), although (3,2) touches the block
    // asked about.
    EXPECT_EQ(b.grid.findPairBlock(b.rc(2, 2)), &b.rc(2, 8));
    EXPECT_EQ(b.grid.findPairBlock(b.rc(3, 2)), &b.rc(2, 2));
    eng::LogCapture log;
    EXPECT_EQ(b.grid.findPairBlock(b.rc(1, 1)), nullptr);
    // Stops the test if nothing was logged, since the next line reads the first entry.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "BattleMode::findPairBlock not found block pair error! block1 icon=4 alive size=6");
}

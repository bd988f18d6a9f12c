/*
 * Checks how pictures are dealt onto the field and then shuffled. dealPairs() fills the cells in
 * order, so its result follows from the first random number; the shuffle moves pictures about
 * without adding or losing one and leaves border and walls alone. The tests seed the global
 * generator behind lrand48() first, so that a run can be repeated.
 */
#include "TestBoard.h"

#include "board/BoardDeal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

namespace {

// Searches for a seed whose first draw gives the kind. The kind must be from 0 to kPictureKinds -
// 1, or the loop never ends. The search uses up that draw, so the caller has to seed again with
// the result.
long seedWithFirstKind(int kind)
{
    for (long seed = 1;; ++seed) {
        srand48(seed);
        if (lrand48() % board::kPictureKinds == kind)
            return seed;
    }
}

} // namespace

TEST(BoardDeal, DealsTwentyFivePairsOnTheField)
{
    TestBoard b;
    srand48(seedWithFirstKind(15));
    // The 50 field cells take 25 pairs, and 25 = 9 x 2 + 7, so seven kinds get a third pair.
    board_deal::dealPairs(b.grid, 9);
    EXPECT_EQ(b.grid.getAliveBlocksCount(), 50);
    std::map<int, int> count;
    for (int i = 0; i < board::kCells; ++i) {
        const BlockCell& cell = b.at(i);
        if (cell.getBorder()) {
            EXPECT_TRUE(cell.getElim());
            EXPECT_EQ(cell.getBlockIconType(), -1);
        } else {
            EXPECT_FALSE(cell.getElim());
            ++count[cell.getBlockIconType()];
        }
    }
    // Kinds 15, 16, 17, 18, 0, 1, 2, 3, 4: the first seven three pairs each,
    // the last two two pairs each.
    const std::map<int, int> expected = {{15, 6}, {16, 6}, {17, 6}, {18, 6}, {0, 6}, {1, 6}, {2, 6}, {3, 4}, {4, 4}};
    EXPECT_EQ(count, expected);
    // Pairs lie in cell order: cells 13 and 14 share the first kind.
    EXPECT_EQ(b.at(13).getBlockIconType(), 15);
    EXPECT_EQ(b.at(14).getBlockIconType(), 15);
    EXPECT_EQ(b.at(15).getBlockIconType(), 16);
}

TEST(BoardDeal, ShuffleKeepsPicturesOnTheField)
{
    TestBoard b;
    srand48(77);
    board_deal::dealPairs(b.grid, 12);
    // A multiset keeps duplicates but no places, so only the number of each picture is compared.
    std::multiset<int> before;
    for (const BlockCell* cell : b.grid.getAliveBlocks())
        before.insert(cell->getBlockIconType());
    board_deal::shuffleAvoidingEqualNeighbours(b.grid);
    std::multiset<int> after;
    for (int i = 0; i < board::kCells; ++i) {
        const BlockCell& cell = b.at(i);
        // Covers both cases at once: border cells must be empty and field cells occupied.
        EXPECT_EQ(cell.getElim(), cell.getBorder()) << i;
        if (!cell.getBorder())
            after.insert(cell.getBlockIconType());
    }
    EXPECT_EQ(before, after);
}

TEST(BoardDeal, ShuffleAvoidsEqualNeighboursMostly)
{
    // Dealt in cell order every pair sits side by side; after the shuffle far
    // fewer equal neighbours remain.
    auto equalNeighbours = [](TestBoard& b) {
        int n = 0;
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 9; ++c)
                n += b.rc(r, c).getBlockIconType() == b.rc(r, c + 1).getBlockIconType() ? 1 : 0;
        return n;
    };
    TestBoard b;
    srand48(123);
    board_deal::dealPairs(b.grid, 9);
    const int dealt = equalNeighbours(b);
    board_deal::shuffleAvoidingEqualNeighbours(b.grid);
    // Field rows are ten cells wide, so no dealt pair is split between two rows and all 25 count.
    // The limit of 6 is tested for this seed only.
    EXPECT_GE(dealt, 25);
    EXPECT_LT(equalNeighbours(b), 6);
}

TEST(BoardDeal, WallsNeitherGiveNorTake)
{
    TestBoard b(
        "............"
        ".#AB#......."
        ".BA#........"
        "............"
        "............"
        "............"
        "............");
    srand48(9);
    board_deal::shuffleAvoidingEqualNeighbours(b.grid);
    EXPECT_TRUE(b.rc(5, 1).getWall());
    EXPECT_TRUE(b.rc(5, 4).getWall());
    EXPECT_TRUE(b.rc(4, 3).getWall());
    EXPECT_EQ(b.rc(5, 1).getBlockIconType(), -1);
    EXPECT_EQ(b.grid.getAliveBlocksCount(), 4);
}

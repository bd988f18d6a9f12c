#include "ReferenceLinkRule.h"
#include "TestBoard.h"

#include "board/BattleRandom.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

/// The random first cell the scan draws after srand48(seed).
int startCellFor(long seed)
{
    srand48(seed);
    return battle_random::position(board::kCells - 1);
}

/// Fills the board with random blocks for the fast-versus-literal comparison.
void randomBoard(TestBoard& b, double fill, int kinds)
{
    b.load(std::string(board::kCells, '.'));
    for (int i = 0; i < board::kCells; ++i) {
        BlockCell& cell = b.at(i);
        if (cell.getBorder() || battle_random::unit() >= fill)
            continue;
        const double roll = battle_random::unit();
        cell.setElim(false);
        if (roll < 0.05) {
            cell.setWall(true);
            continue;
        }
        if (roll < 0.10) {
            cell.setEliming(true);
            continue;
        }
        cell.setBlockIconType(static_cast<int>(lrand48() % kinds));
        cell.setLocked(roll < 0.15);
        b.grid.addAliveBlock(&cell);
    }
}

std::string cornersOf(const std::vector<const BlockCell*>& list)
{
    std::string out;
    for (const BlockCell* c : list)
        out += std::to_string(c->getIndex()) + ' ';
    return out;
}

std::string cornersOf(const std::vector<BlockCell*>& list)
{
    return cornersOf(std::vector<const BlockCell*>(list.begin(), list.end()));
}

} // namespace

TEST(Solvability, ScanWrapsAroundToTheCellBeforeTheStart)
{
    // Find a seed whose start cell x is a field cell with a field cell before
    // it, and place the only linkable pair at (x - 1, x): the scan from x
    // finds nothing after x and must wrap around to x - 1.
    long seed = 1;
    int x = 0;
    for (;; ++seed) {
        x = startCellFor(seed);
        const int r = board::rowOf(x), c = board::columnOf(x);
        if (!board::isBorder(r, c) && !board::isBorder(r, c - 1))
            break;
    }
    TestBoard b;
    b.at(x - 1).setElim(false);
    b.at(x - 1).setBlockIconType(3);
    b.at(x).setElim(false);
    b.at(x).setBlockIconType(3);
    b.grid.addAliveBlock(&b.at(x - 1));
    b.grid.addAliveBlock(&b.at(x));
    srand48(seed);
    int i1 = -1, i2 = -1;
    ASSERT_TRUE(b.grid.findLinkablePair(false, i1, i2));
    EXPECT_EQ(i1, x - 1);
    EXPECT_EQ(i2, x);
}

TEST(Solvability, PinnedPairAndPathOnAFixedBoard)
{
    TestBoard b(
        "............"
        ".ABCDEFGHIA."
        ".BCDEFGHIAB."
        ".CDEFGHIABC."
        ".DEFGHIABCD."
        ".EFGHIABCDE."
        "............");
    srand48(20240607);
    int i1 = -1, i2 = -1;
    ASSERT_TRUE(b.grid.findLinkablePair(true, i1, i2));
    // This seed starts the scan at cell 39 (3,3). Rows 3 and 4 hold no
    // linkable pair, so the first found is row 5's A's, through the top border
    // row, although row 1's E's (cells 13 and 22) would link as well.
    EXPECT_EQ(startCellFor(20240607), 39);
    EXPECT_EQ(i1, board::indexOf(5, 1));
    EXPECT_EQ(i2, board::indexOf(5, 10));
    EXPECT_EQ(b.corners(), "5,1 6,1 6,10 5,10");
}

TEST(Solvability, EmptyBoardAnswersPerRuleSet)
{
    TestBoard b;
    int i1 = 7, i2 = 9;
    EXPECT_TRUE(b.grid.findLinkablePair(true, i1, i2)); // Classic rule sets
    EXPECT_EQ(i1, 7);
    EXPECT_EQ(i2, 9);
    EXPECT_FALSE(b.grid.findLinkablePair(false, i1, i2)); // Thunder rule sets
}

TEST(Solvability, FastScanMatchesTheLiteralRule)
{
    // Every pair on many random boards, then the whole scan from the same
    // seed: the same answer, the same pair and the same path.
    TestBoard b;
    ReferenceLinkRule reference(b.grid);
    srand48(4242);
    int pairsLinked = 0;
    for (int round = 0; round < 400; ++round) {
        randomBoard(b, 0.3 + 0.7 * battle_random::unit(), 3 + round % 10);
        for (int p = 0; p < board::kCells; ++p) {
            for (int q = 0; q < board::kCells; ++q) {
                if (!b.at(p).isBarrier() || !b.at(q).isBarrier() || p == q)
                    continue;
                const bool fast = b.grid.canElim(b.at(p), b.at(q));
                const bool slow = reference.canElim(b.at(p), b.at(q));
                ASSERT_EQ(fast, slow) << "round " << round << " pair " << p << "," << q;
                ASSERT_EQ(cornersOf(b.grid.getCornerList()), cornersOf(reference.corners));
                pairsLinked += fast ? 1 : 0;
            }
        }
        const long seed = lrand48();
        int f1 = -1, f2 = -1, s1 = -1, s2 = -1;
        srand48(seed);
        const bool fast = b.grid.findLinkablePair(round % 2 == 0, f1, f2);
        srand48(seed);
        const bool slow = reference.remainBlocksCanElim(round % 2 == 0, s1, s2);
        ASSERT_EQ(fast, slow) << "round " << round;
        ASSERT_EQ(f1, s1);
        ASSERT_EQ(f2, s2);
        srand48(seed + 1);
    }
    EXPECT_GT(pairsLinked, 1000);
}

TEST(Solvability, ShuffleMovesPicturesNotLocks)
{
    TestBoard b(
        "............"
        "............"
        "............"
        "............"
        "............"
        ".abCDEFGHIJ."
        "............");
    srand48(3);
    b.grid.shuffleAlivePictures();
    EXPECT_TRUE(b.rc(1, 1).getLocked());
    EXPECT_TRUE(b.rc(1, 2).getLocked());
    EXPECT_FALSE(b.rc(1, 3).getLocked());
    int kinds[board::kPictureKinds] = {};
    for (const BlockCell* cell : b.grid.getAliveBlocks())
        ++kinds[cell->getBlockIconType()];
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(kinds[k], 1) << k;
    EXPECT_EQ(b.grid.getAliveBlocksCount(), 10);
}

TEST(Solvability, ReshuffleFindsAPairWhenOneCanLink)
{
    // Two A's far apart inside a full field: no pair links now, but shuffling
    // puts them where they link (anything in row 1 links through row 0).
    TestBoard b(
        "............"
        ".BCDEFGHIJK."
        ".LMNOPQRSBC."
        ".DEFGHIJKLM."
        ".NOPQRSABCD."
        ".EFGHIJKLMA."
        "............");
    int calls = 0;
    int i1 = -1, i2 = -1;
    srand48(11);
    EXPECT_TRUE(b.grid.reshuffleUntilLinkable(true, i1, i2, [&] { ++calls; }));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(b.grid.canElim(*b.grid.getBlock(i1), *b.grid.getBlock(i2)));
}

TEST(Solvability, ReshuffleOnAllLockedBoardBreaksTheIceOnce)
{
    TestBoard b(
        "............"
        "............"
        "............"
        "............"
        "............"
        ".aa.bb......"
        "............");
    int calls = 0;
    int i1 = -1, i2 = -1;
    srand48(5);
    const bool found = b.grid.reshuffleUntilLinkable(true, i1, i2, [&] {
        ++calls;
        for (BlockCell* cell : b.grid.getAliveBlocks())
            cell->setLocked(false);
    });
    EXPECT_TRUE(found);
    EXPECT_EQ(calls, 1);
}

TEST(Solvability, ReshuffleEndsOnAWalledInBoard)
{
    // Every alive block is boxed in by walls: no arrangement can ever link.
    TestBoard b(
        "............"
        ".##########."
        ".#A#A#B#B##."
        ".##########."
        ".#C#C#a#a##."
        ".##########."
        "............");
    eng::LogCapture log;
    int calls = 0;
    int i1 = -1, i2 = -1;
    srand48(5);
    EXPECT_FALSE(b.grid.reshuffleUntilLinkable(true, i1, i2, [&] {
        ++calls;
        for (BlockCell* cell : b.grid.getAliveBlocks())
            cell->setLocked(false);
    }));
    EXPECT_EQ(calls, 1); // the ice went first; the walls remained
    EXPECT_EQ(i1, -1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "BattleMode checkAnswer no linkable arrangement (walled in after unlocking)! alive=8");
}

TEST(Solvability, SomeArrangementLinksNeedsARepeatedKind)
{
    TestBoard b(
        "............"
        "............"
        "............"
        "............"
        "............"
        ".AB........."
        "............");
    EXPECT_FALSE(b.grid.someArrangementLinks());
    b.rc(1, 2).setBlockIconType(0);
    EXPECT_TRUE(b.grid.someArrangementLinks());
}

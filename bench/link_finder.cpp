// Link rule and solvability scan timings on fixed boards.
#include "board/BattleGrid.h"
#include "board/BoardDeal.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <string_view>

namespace {

/// Board from 7 lines (top row first): '.' empty, 'A'.. kinds.
class BenchBoard {
public:
    // Every cell gets its index, position and border flag and is handed to the grid first, so an
    // empty `rows` still leaves a usable board without blocks. Otherwise `rows` must hold kRows *
    // kColumns characters, as the length is not checked.
    explicit BenchBoard(std::string_view rows = "")
    {
        for (int i = 0; i < board::kCells; ++i) {
            BlockCell& cell = m_cells[static_cast<size_t>(i)];
            cell.setIndex(i);
            cell.setRow(board::rowOf(i));
            cell.setColumn(board::columnOf(i));
            cell.setBorder(board::isBorder(cell.getRow(), cell.getColumn()));
            grid.setCell(i, &cell);
        }
        if (rows.empty())
            return;
        for (int i = 0; i < board::kCells; ++i) {
            const int row = board::rowOf(i);
            // The text starts with the top row while row 0 is the bottom one, so rows are flipped:
            // on a 7 by 12 board, row 5, column 10 reads character (7 - 1 - 5) * 12 + 10 = 22.
            const char ch = rows[static_cast<size_t>((board::kRows - 1 - row) * board::kColumns + board::columnOf(i))];
            if (ch == '.')
                continue;
            BlockCell& cell = m_cells[static_cast<size_t>(i)];
            cell.setElim(false);
            cell.setBlockIconType(ch - 'A');
            // Registers the block as alive, which the worst-board benchmark relies on when it
            // checks for 50 blocks.
            grid.addAliveBlock(&cell);
        }
    }
    BlockCell& rc(int r, int c) { return m_cells[static_cast<size_t>(board::indexOf(r, c))]; }

    // Is given the addresses of m_cells, so a copied or moved BenchBoard would have a grid that
    // refers to the other object's cells.
    BattleGrid grid;

private:
    std::array<BlockCell, board::kCells> m_cells;
};

// 50 blocks, 25 pairs, and no pair links: the field is full, no two equal
// pictures touch, and no side of the field shows a picture twice (two cells
// on one side would link through the border ring).
constexpr std::string_view kWorstBoard =
    "............"
    ".BCDEFGHIJA."
    ".LMKLNOKQMO."
    ".KSPMRNLMOR."
    ".SPNOPQPNLK."
    ".ABCDEFGHIJ."
    "............";

void BM_CanElimStraight(benchmark::State& state)
{
    BenchBoard b;
    // Only the two cells' own state is set; they are not added to the alive blocks, as only
    // canElim is timed here. Columns 3 to 7 between them stay empty.
    b.rc(3, 2).setElim(false);
    b.rc(3, 2).setBlockIconType(1);
    b.rc(3, 8).setElim(false);
    b.rc(3, 8).setBlockIconType(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(b.grid.canElim(b.rc(3, 2), b.rc(3, 8)));
}
BENCHMARK(BM_CanElimStraight);

void BM_CanElimOneTurn(benchmark::State& state)
{
    BenchBoard b;
    // The cells differ in row and column, so the link needs a corner; both candidates, (2, 8) and
    // (4, 2), are empty.
    b.rc(2, 2).setElim(false);
    b.rc(2, 2).setBlockIconType(1);
    b.rc(4, 8).setElim(false);
    b.rc(4, 8).setBlockIconType(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(b.grid.canElim(b.rc(2, 2), b.rc(4, 8)));
}
BENCHMARK(BM_CanElimOneTurn);

void BM_CanElimTwoTurns(benchmark::State& state)
{
    // The two A's sit at (4, 5) and (4, 8). The B at (4, 7) blocks the straight way and the C at
    // (5, 7) the row above, so the link climbs column 5 to border row 6, runs along it and comes
    // down column 8.
    BenchBoard b(
        "............"
        "....B..C...."
        "....BA.BAC.."
        "....BB.C...."
        "............"
        "............"
        "............");
    for (auto _ : state)
        benchmark::DoNotOptimize(b.grid.canElim(b.rc(4, 5), b.rc(4, 8)));
}
BENCHMARK(BM_CanElimTwoTurns);

void BM_CanElimFailing(benchmark::State& state)
{
    // Going round the border ring from (1, 1) to (5, 10) takes three turns, for example at (1, 0),
    // (6, 0) and (6, 10).
    BenchBoard b(kWorstBoard);
    for (auto _ : state)
        benchmark::DoNotOptimize(b.grid.canElim(b.rc(1, 1), b.rc(5, 10))); // same kind, opposite corners
}
BENCHMARK(BM_CanElimFailing);

void BM_RemainBlocksCanElimFreshDeal(benchmark::State& state)
{
    BenchBoard b;
    // Seeded before the deal so that each run scans the same board.
    srand48(1);
    board_deal::dealPairs(b.grid, 9);
    board_deal::shuffleAvoidingEqualNeighbours(b.grid);
    int i1 = 0, i2 = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(b.grid.findLinkablePair(true, i1, i2));
}
BENCHMARK(BM_RemainBlocksCanElimFreshDeal);

void BM_RemainBlocksCanElimWorstBoard(benchmark::State& state)
{
    BenchBoard b(kWorstBoard);
    int i1 = 0, i2 = 0;
    // Checked before timing: with a pair to be found, the loop would no longer measure a scan that
    // comes up empty. An edit to the board or the link rule shows up here as an error.
    if (b.grid.getAliveBlocksCount() != 50 || b.grid.findLinkablePair(true, i1, i2)) {
        state.SkipWithError("the worst board must hold 50 blocks and no linkable pair");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(b.grid.findLinkablePair(true, i1, i2));
}
BENCHMARK(BM_RemainBlocksCanElimWorstBoard);

} // namespace

BENCHMARK_MAIN();

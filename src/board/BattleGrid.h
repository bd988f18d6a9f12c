#pragma once

#include "board/BlockCell.h"
#include "board/BoardGeometry.h"

#include <array>
#include <vector>

class BarrierMap;

/// The rule core of one board: the 84 cells by index, the list of alive
/// blocks, and the link queries with the corner list of the last search. It
/// owns no cell: the battle mode (or a test) owns them and hands them in once.
///
/// Every query here follows a fixed order of tries, so the same board always
/// finds the same pair and the same path.
class BattleGrid final {
public:
    BattleGrid();
    BattleGrid(const BattleGrid&) = delete;
    BattleGrid& operator=(const BattleGrid&) = delete;

    /// Places `cell` (not owned; must outlive the grid's use) at `index`.
    void setCell(int index, BlockCell* cell);
    const std::array<BlockCell*, board::kCells>& getAllBlocks() const { return m_cells; }
    /// The cell at column + row x 12; null (and one log line) outside the grid.
    BlockCell* getBlockByRC(int row, int column) const;
    BlockCell* getBlock(int index) const;

    // Alive list: dealt or hatched blocks, locked ones included, in insertion order.
    const std::vector<BlockCell*>& getAliveBlocks() const { return m_alive; }
    int getAliveBlocksCount() const { return static_cast<int>(m_alive.size()); }
    void addAliveBlock(BlockCell* block)
    {
        m_alive.push_back(block);
        BlockCell::noteStateChange();
    }
    /// Removes a and b, scanning once from the front, stopping after two removals.
    void removeAliveBlocks(const BlockCell* a, const BlockCell* b);
    /// Removes every occurrence of a.
    void removeAliveBlocks(const BlockCell* a);
    void clearAliveBlocks()
    {
        m_alive.clear();
        BlockCell::noteStateChange();
    }

    /// The path of the last successful search, from its first cell to its
    /// second; empty after a failed one.
    const std::vector<BlockCell*>& getCornerList() const { return m_cornerList; }

    /// The link rule: same picture, neither locked nor a wall, both occupied,
    /// and a path with at most two turns through passable cells.
    bool canElim(const BlockCell& a, const BlockCell& b);
    bool elimDirect(const BlockCell& a, const BlockCell& b);
    bool elimOneCorner(const BlockCell& a, const BlockCell& b);
    bool elimTwoCorner(const BlockCell& a, const BlockCell& b);

    /// Whether `kind` equals the block's own kind or that of one of its four
    /// neighbours (left, right, below, above); false when either is -1.
    bool hasSameNeighbor(int kind, const BlockCell& block) const;
    bool hasSameNeighbor(const BlockCell& a, const BlockCell& b) const
    {
        return hasSameNeighbor(a.getBlockIconType(), b);
    }
    /// The first other alive block of the same kind; null and a log line if none.
    BlockCell* findPairBlock(const BlockCell& block) const;

    /// The pair scan of the solvability check: from a random first cell,
    /// wrapping around, every occupied cell against every later occupied cell.
    /// `emptyBoardLinks`: an empty board answers true without writing i1, i2
    /// (the Classic rule sets) instead of false (the Thunder ones).
    bool findLinkablePair(bool emptyBoardLinks, int& i1, int& i2);
    /// Shuffles the pictures of the alive blocks: n random swaps for n blocks.
    void shuffleAlivePictures();
    /// Whether some arrangement of the alive pictures links: two pickable alive
    /// cells joined by a path and a kind shown twice. Shuffles never change
    /// which cells are occupied, so when this is false no reshuffle helps.
    bool someArrangementLinks() const;

    /// Most reshuffles one check makes on a board where some arrangement links.
    /// Each reshuffle then has a fair chance to find one (at least about one in
    /// the number of alive blocks), so the cap is never reached in play; it
    /// only keeps a frame from hanging should that reasoning ever fail.
    static constexpr int kMaxReshuffles = 1000;
    /// The reshuffle loop of the answer checks: search; while nothing links,
    /// shuffle and search again. A board on which no arrangement can link
    /// (everything locked in ice or walled in) is not shuffled for ever: when
    /// the first search fails and no arrangement links, `breakAllIce` (may be
    /// empty) runs if some alive block is locked and the search is retried;
    /// if still no arrangement links the loop gives up with one log line and
    /// returns false, leaving i1, i2 unwritten. Draws nothing extra from the
    /// random generator, so a solvable board reshuffles exactly as the plain
    /// loop would.
    template <typename BreakIce>
    bool reshuffleUntilLinkable(bool emptyBoardLinks, int& i1, int& i2, BreakIce&& breakAllIce);
    bool hasLockedAliveBlock() const;

    void fillBarrierMap(BarrierMap& map) const;
    /// How many times the alive pictures were shuffled (for statistics).
    int getShuffleCount() const { return m_shuffleCount; }

private:
    bool giveUpReshuffle(const char* why) const;
    void setCornerList(const int* cells, int count);

    std::array<BlockCell*, board::kCells> m_cells{};
    std::vector<BlockCell*> m_alive;
    std::vector<BlockCell*> m_cornerList;
    int m_shuffleCount = 0;
};

template <typename BreakIce>
bool BattleGrid::reshuffleUntilLinkable(bool emptyBoardLinks, int& i1, int& i2, BreakIce&& breakAllIce)
{
    if (findLinkablePair(emptyBoardLinks, i1, i2))
        return true;
    if (!someArrangementLinks()) {
        if (!hasLockedAliveBlock())
            return giveUpReshuffle("walled in");
        breakAllIce();
        if (findLinkablePair(emptyBoardLinks, i1, i2))
            return true;
        if (!someArrangementLinks())
            return giveUpReshuffle("walled in after unlocking");
    }
    for (int tries = 1; tries <= kMaxReshuffles; ++tries) {
        shuffleAlivePictures();
        if (findLinkablePair(emptyBoardLinks, i1, i2))
            return true;
    }
    return giveUpReshuffle("too many reshuffles");
}

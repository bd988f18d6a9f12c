/*
 * Answers which blocks on the board can be linked and keeps the path of the last search. Queries
 * first copy the occupied cells into a barrier map, then let the link search test paths on it, and
 * a success stores the path's cells in the corner list. The alive list is kept separately from the
 * cell array and feeds the shuffle, the partner lookup and the check whether shuffling can help.
 * The reshuffle loop ties these together: search, test whether any arrangement links, then shuffle
 * and search again.
 */
#include "board/BattleGrid.h"

#include "board/BarrierMap.h"
#include "board/BattleRandom.h"
#include "board/LinkSearch.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace {

link_search::Cell cellOf(const BlockCell& block)
{
    return link_search::Cell{block.getRow(), block.getColumn()};
}

/// The end-cell tests of the link rule, in their order.
bool endsCanLink(const BlockCell& a, const BlockCell& b)
{
    return a.getBlockIconType() == b.getBlockIconType() && !a.getLocked() && !a.getWall()
        && a.isBarrier() && !b.getLocked() && !b.getWall() && b.isBarrier();
}

} // namespace

BattleGrid::BattleGrid()
{
    m_alive.reserve(board::kCells);
    // A path with two turns has four cells: both ends and two corners.
    m_cornerList.reserve(4);
}

void BattleGrid::setCell(int index, BlockCell* cell)
{
    if (index < 0 || index >= board::kCells) {
        eng::Log::printf("BattleGrid setCell error! index=%d", index);
        return;
    }
    m_cells[static_cast<size_t>(index)] = cell;
    BlockCell::noteStateChange();
}

BlockCell* BattleGrid::getBlockByRC(int row, int column) const
{
    return getBlock(board::indexOf(row, column));
}

BlockCell* BattleGrid::getBlock(int index) const
{
    if (index < 0 || index >= board::kCells) {
        eng::Log::printf("BattleMode getBlockByRC error! index=%d", index);
        return nullptr;
    }
    return m_cells[static_cast<size_t>(index)];
}

void BattleGrid::removeAliveBlocks(const BlockCell* a, const BlockCell* b)
{
    // The change is noted even when neither block turns out to be in the list.
    BlockCell::noteStateChange();
    int removed = 0;
    for (auto it = m_alive.begin(); it != m_alive.end() && removed < 2;) {
        if (*it == a || *it == b) {
            it = m_alive.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
}

void BattleGrid::removeAliveBlocks(const BlockCell* a)
{
    BlockCell::noteStateChange();
    m_alive.erase(std::remove(m_alive.begin(), m_alive.end(), a), m_alive.end());
}

void BattleGrid::fillBarrierMap(BarrierMap& map) const
{
    map.clear();
    for (int i = 0; i < board::kCells; ++i) {
        const BlockCell* cell = m_cells[static_cast<size_t>(i)];
        // An unset cell counts as free here, whereas the pair scan and the neighbour test read
        // cells without a null check and need the whole board set.
        if (cell && cell->isBarrier())
            map.set(board::rowOf(i), board::columnOf(i));
    }
}

// Keeps the order given, first end to second. The indices are not range-checked, so callers must
// pass cells of the board.
void BattleGrid::setCornerList(const int* cells, int count)
{
    m_cornerList.clear();
    for (int k = 0; k < count; ++k)
        m_cornerList.push_back(m_cells[static_cast<size_t>(cells[k])]);
}

bool BattleGrid::canElim(const BlockCell& a, const BlockCell& b)
{
    // The cheap end tests come first and spare building the map. Failing them still clears the
    // list, so no earlier path is taken for this pair's.
    if (!endsCanLink(a, b)) {
        m_cornerList.clear();
        return false;
    }
    BarrierMap map;
    fillBarrierMap(map);
    link_search::Path path;
    if (!link_search::anyPath(map, cellOf(a), cellOf(b), path)) {
        m_cornerList.clear();
        return false;
    }
    setCornerList(path.cells, path.count);
    return true;
}

// Tests the straight path alone. Kind, lock and wall of the ends are not looked at, unlike in
// canElim, so a caller that needs the full rule must check them itself.
bool BattleGrid::elimDirect(const BlockCell& a, const BlockCell& b)
{
    BarrierMap map;
    fillBarrierMap(map);
    m_cornerList.clear();
    if (!link_search::direct(map, cellOf(a), cellOf(b)))
        return false;
    const int cells[] = {a.getIndex(), b.getIndex()};
    setCornerList(cells, 2);
    return true;
}

bool BattleGrid::elimOneCorner(const BlockCell& a, const BlockCell& b)
{
    BarrierMap map;
    fillBarrierMap(map);
    m_cornerList.clear();
    int corner = 0;
    if (!link_search::oneCorner(map, cellOf(a), cellOf(b), corner))
        return false;
    const int cells[] = {a.getIndex(), corner, b.getIndex()};
    setCornerList(cells, 3);
    return true;
}

bool BattleGrid::elimTwoCorner(const BlockCell& a, const BlockCell& b)
{
    BarrierMap map;
    fillBarrierMap(map);
    m_cornerList.clear();
    int first = 0;
    int corner = 0;
    if (!link_search::twoCorner(map, cellOf(a), cellOf(b), first, corner))
        return false;
    // The corners go in walking order from a to b, so consecutive entries lie on one line.
    const int cells[] = {a.getIndex(), first, corner, b.getIndex()};
    setCornerList(cells, 4);
    return true;
}

bool BattleGrid::hasSameNeighbor(int kind, const BlockCell& block) const
{
    // Without this test two cells of kind -1 would count as a match.
    if (kind == -1 || block.getBlockIconType() == -1)
        return false;
    if (block.getBlockIconType() == kind)
        return true;
    const int row = block.getRow();
    const int column = block.getColumn();
    auto kindAt = [this](int r, int c) { return m_cells[static_cast<size_t>(board::indexOf(r, c))]->getBlockIconType(); };
    if (column > 0 && kindAt(row, column - 1) == kind)
        return true;
    // The limits keep the neighbour on the board: column 10 may look at 11, and row 5 at 6.
    if (column <= 10 && kindAt(row, column + 1) == kind)
        return true;
    if (row > 0 && kindAt(row - 1, column) == kind)
        return true;
    if (row <= 5 && kindAt(row + 1, column) == kind)
        return true;
    return false;
}

BlockCell* BattleGrid::findPairBlock(const BlockCell& block) const
{
    // Compares kinds only: the partner may be locked or unreachable.
    for (BlockCell* other : m_alive) {
        if (other->getIndex() != block.getIndex() && other->getBlockIconType() == block.getBlockIconType())
            return other;
    }
    eng::Log::printf("BattleMode::findPairBlock not found block pair error! block1 icon=%d alive size=%d",
        block.getBlockIconType(), getAliveBlocksCount());
    return nullptr;
}

bool BattleGrid::findLinkablePair(bool emptyBoardLinks, int& i1, int& i2)
{
    if (emptyBoardLinks && m_alive.empty())
        return true;
    const int start = battle_random::position(board::kCells - 1);

    // One pass over the cells gives everything the pair tests read; the scan
    // below then tries the pairs in exactly the order of the rule, skipping
    // only pairs whose first test (same kind, pickable ends) already fails.
    BarrierMap map;
    map.clear();
    int occupied[board::kCells];
    int occupiedCount = 0;
    int kind[board::kCells];
    bool pickable[board::kCells];
    // Counts the occupied cells before i, which for an occupied cell is its own place in the list.
    // With cells 3, 7 and 20 occupied, rank[7] is 1, so the partners of 7 start at entry 2, cell
    // 20.
    int rank[board::kCells]; // position of a cell in `occupied`
    for (int i = 0; i < board::kCells; ++i) {
        const BlockCell* cell = m_cells[static_cast<size_t>(i)];
        rank[i] = occupiedCount;
        // Kind and pickable stay unset for a free cell, so they may be read only after the map or
        // the occupied list has shown the cell to be occupied.
        if (!cell->isBarrier())
            continue;
        map.set(board::rowOf(i), board::columnOf(i));
        kind[i] = cell->getBlockIconType();
        pickable[i] = !cell->getLocked() && !cell->getWall();
        occupied[occupiedCount++] = i;
    }

    auto tryFirst = [&](int p) {
        if (!map.at(p) || !pickable[p])
            return false;
        const link_search::Cell a{board::rowOf(p), board::columnOf(p)};
        // Partners are later cells only, so each pair is tried once and i1 is less than i2. The
        // partner scan does not wrap: with a start of 40, the pair 3 and 50 is reached in the
        // second loop, from 3.
        for (int k = rank[p] + 1; k < occupiedCount; ++k) {
            const int q = occupied[k];
            if (kind[q] != kind[p] || !pickable[q])
                continue;
            link_search::Path path;
            if (link_search::anyPath(map, a, link_search::Cell{board::rowOf(q), board::columnOf(q)}, path)) {
                setCornerList(path.cells, path.count);
                i1 = p;
                i2 = q;
                return true;
            }
        }
        return false;
    };
    // The last cell, 83, has no later partner, so first cells end at 82. A start of 83 skips this
    // loop and leaves 0 to 82 to the next.
    for (int p = start; p <= board::kCells - 2; ++p)
        if (tryFirst(p))
            return true;
    for (int p = 0; p < start; ++p)
        if (tryFirst(p))
            return true;
    // Every failed pair test leaves the corner list empty; with fewer than two
    // occupied cells no pair was tested and the list stays as it was.
    if (occupiedCount >= 2)
        m_cornerList.clear();
    return false;
}

void BattleGrid::shuffleAlivePictures()
{
    ++m_shuffleCount;
    const int n = getAliveBlocksCount();
    // An empty list makes no draws. Otherwise each round draws two positions, so 10 blocks use 20
    // draws, and changing that count would shift every later random result.
    for (int k = 0; k < n; ++k) {
        const int p = battle_random::position(n - 1);
        const int q = battle_random::position(n - 1);
        m_alive[static_cast<size_t>(p)]->swapBlock(*m_alive[static_cast<size_t>(q)]);
    }
}

bool BattleGrid::someArrangementLinks() const
{
    bool repeatedKind = false;
    int seen[board::kPictureKinds + 1] = {};
    for (const BlockCell* block : m_alive) {
        const int kind = block->getBlockIconType();
        // Kinds outside the picture range share one extra slot, which keeps the index inside the
        // array.
        const int slot = kind >= 0 && kind < board::kPictureKinds ? kind : board::kPictureKinds;
        if (++seen[slot] >= 2)
            repeatedKind = true;
    }
    if (!repeatedKind)
        return false;

    BarrierMap map;
    fillBarrierMap(map);
    std::vector<const BlockCell*> pickable;
    for (const BlockCell* block : m_alive)
        if (block->isBarrier() && !block->getLocked() && !block->getWall())
            pickable.push_back(block);
    // Kinds are not compared, because a shuffle may bring equal pictures to either cell. With 84
    // pickable cells this can take 3486 path searches, so the reshuffle loop asks only after a
    // search has failed.
    for (size_t i = 0; i < pickable.size(); ++i) {
        for (size_t j = i + 1; j < pickable.size(); ++j) {
            link_search::Path path;
            if (link_search::anyPath(map, cellOf(*pickable[i]), cellOf(*pickable[j]), path))
                return true;
        }
    }
    return false;
}

bool BattleGrid::hasLockedAliveBlock() const
{
    return std::any_of(m_alive.begin(), m_alive.end(), [](const BlockCell* b) { return b->getLocked(); });
}

// Returns false in every case, so the reshuffle loop can log and fail in one return statement.
bool BattleGrid::giveUpReshuffle(const char* why) const
{
    eng::Log::printf("BattleMode checkAnswer no linkable arrangement (%s)! alive=%d", why, getAliveBlocksCount());
    return false;
}

/*
 * Reports the first broken rule as text, with an empty string meaning that none was found. check
 * puts a memory of one answer, keyed on grid and state revision, in front of checkBoard.
 * checkBoard marks the alive list, compares every cell with those marks while counting pictures,
 * and judges the counts last. checkLinkPath stands apart and remembers nothing.
 */
#include "board/BoardInvariants.h"

// The reference is to m_result, so a later call that reads the board again replaces the text.
// m_grid starts null, which makes the first call a full read.
const std::string& BoardInvariants::check(const BattleGrid& grid)
{
    const std::uint64_t revision = BlockCell::stateRevision();
    if (m_grid == &grid && m_revision == revision)
        return m_result;
    m_result = checkBoard(grid);
    m_grid = &grid;
    m_revision = revision;
    ++m_fullChecks;
    return m_result;
}

std::string BoardInvariants::checkBoard(const BattleGrid& grid)
{
    bool alive[board::kCells] = {};
    for (const BlockCell* cell : grid.getAliveBlocks()) {
        const int index = cell->getIndex();
        if (alive[index])
            return "block " + std::to_string(index) + " is twice in the alive list";
        alive[index] = true;
    }
    // The extra slot, 19, gathers kinds outside 0..18, so a single block of kind -1 is reported as
    // picture 19.
    int kinds[board::kPictureKinds + 1] = {};
    for (int index = 0; index < board::kCells; ++index) {
        const BlockCell* cell = grid.getAllBlocks()[static_cast<size_t>(index)];
        const bool elim = cell->getElim();
        const bool eliming = cell->getEliming();
        // The next test would catch this too; asking first gives the more exact message.
        if (alive[index] && elim)
            return "cell " + std::to_string(index) + " is both empty and alive";
        if (alive[index] != (!elim && !eliming && !cell->getWall()))
            return "cell " + std::to_string(index) + " disagrees with the alive list";
        if (cell->getBorder() && !elim && !eliming)
            return "border cell " + std::to_string(index) + " holds a block";
        // A wall of a stage form waits to appear like a block but shows no picture.
        if (alive[index] || (cell->getHatch() && !cell->getWall())) {
            const int kind = cell->getBlockIconType();
            ++kinds[kind >= 0 && kind < board::kPictureKinds ? kind : board::kPictureKinds];
        }
    }
    for (int kind = 0; kind <= board::kPictureKinds; ++kind)
        if (kinds[kind] % 2 != 0)
            return "picture " + std::to_string(kind) + " is on the board " + std::to_string(kinds[kind]) + " times";
    return {};
}

std::string BoardInvariants::checkLinkPath(const BattleGrid& grid, const std::vector<BlockCell*>& path)
{
    if (path.size() < 2 || path.size() > 4)
        return "link path of " + std::to_string(path.size()) + " cells";
    if (path.front()->getBlockIconType() != path.back()->getBlockIconType())
        return "link path joins different pictures";
    for (size_t k = 0; k + 1 < path.size(); ++k) {
        const BlockCell* from = path[k];
        const BlockCell* to = path[k + 1];
        // Must come before the walk below: a leg of 1 row and 3 columns would step past its target
        // and never end the loop.
        if (from->getRow() != to->getRow() && from->getColumn() != to->getColumn())
            return "link path leg is not straight";
        // The sign of the leg: from row 2 to row 5 dr is 1 - 0 = 1, and the walk tests rows 3 and
        // 4.
        const int dr = (to->getRow() > from->getRow()) - (to->getRow() < from->getRow());
        const int dc = (to->getColumn() > from->getColumn()) - (to->getColumn() < from->getColumn());
        int r = from->getRow() + dr;
        int c = from->getColumn() + dc;
        while (r != to->getRow() || c != to->getColumn()) {
            if (grid.getBlockByRC(r, c)->isBarrier())
                return "link path runs through occupied cell " + std::to_string(board::indexOf(r, c));
            r += dr;
            c += dc;
        }
        // The path's first cell is exempt because it is an end of the link, not a turn; its last
        // cell is never taken as from.
        if (k > 0 && from->isBarrier())
            return "link path turns on an occupied cell";
    }
    return {};
}

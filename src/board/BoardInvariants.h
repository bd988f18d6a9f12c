#pragma once

#include "board/BattleGrid.h"

#include <cstdint>
#include <string>
#include <vector>

/// The rules a board keeps between any two frames, for headless battles that
/// check them after every step: no block twice in the alive list, the alive
/// list is exactly the occupied cells that are neither walls nor being
/// eliminated, no block on the border ring, and every picture on the board
/// (alive or waiting to hatch) an even number of times.
class BoardInvariants final {
public:
    /// Empty when `grid` keeps every rule, else the first one it breaks. When
    /// nothing these rules read changed since the last call on the same grid
    /// (see `BlockCell::stateRevision`), the board would read exactly as
    /// before, so the last answer is given without reading it again.
    const std::string& check(const BattleGrid& grid);
    /// How many calls read the whole board.
    int getFullChecks() const { return m_fullChecks; }

    /// The whole board, read now. It reads only what `BlockCell::stateRevision`
    /// counts; a rule that reads more must have that counted too.
    static std::string checkBoard(const BattleGrid& grid);
    /// The path of a link about to be made: 2 to 4 cells, each leg straight,
    /// nothing occupied strictly between, no turn on an occupied cell, the
    /// same picture at both ends.
    static std::string checkLinkPath(const BattleGrid& grid, const std::vector<BlockCell*>& path);

private:
    const BattleGrid* m_grid = nullptr;
    std::uint64_t m_revision = 0;
    std::string m_result;
    int m_fullChecks = 0;
};

/*
 * Turns a drawn board into a BattleGrid with real cells behind it. The constructor gives the cells
 * their fixed index, row, column and border flag and hands their addresses to the grid; load then
 * fills in the contents and can be repeated on the same board. Tests query the public grid and
 * read the resulting path through corners().
 */
#pragma once

#include "board/BattleGrid.h"
#include "board/BlockCell.h"

#include <array>
#include <cassert>
#include <string>
#include <string_view>

/// A board written as 7 lines of 12 characters, top row (row 6) first:
///   '.' empty, 'A'..'S' a block of kind 0..18, 'a'..'s' the same locked in ice,
///   '#' a wall, '~' a block being eliminated.
/// Blocks enter the alive list in cell order.
class TestBoard {
public:
    explicit TestBoard(std::string_view rows = "")
    {
        for (int i = 0; i < board::kCells; ++i) {
            BlockCell& cell = m_cells[static_cast<size_t>(i)];
            cell.setIndex(i);
            cell.setRow(board::rowOf(i));
            cell.setColumn(board::columnOf(i));
            cell.setBorder(board::isBorder(cell.getRow(), cell.getColumn()));
            grid.setCell(i, &cell);
        }
        if (!rows.empty())
            load(rows);
    }

    void load(std::string_view rows)
    {
        std::string flat;
        for (char ch : rows)
            if (ch != '\n' && ch != ' ')
                flat.push_back(ch);
        assert(flat.size() == board::kCells);
        grid.clearAliveBlocks();
        for (int i = 0; i < board::kCells; ++i) {
            BlockCell& cell = at(i);
            cell.resetBlock();
            const int row = board::rowOf(i);
            const int column = board::columnOf(i);
            // The drawing starts with the top row while cell indices start at the bottom. Cell 13
            // is (1,1) and reads character (7 - 1 - 1) * 12 + 1 = 61.
            const char ch = flat[static_cast<size_t>((board::kRows - 1 - row) * board::kColumns + column)];
            if (ch == '.')
                continue;
            cell.setElim(false);
            if (ch == '#') {
                cell.setWall(true);
                continue;
            }
            // Like walls, these cells are not empty but stay out of the alive list, which holds
            // only the lettered blocks.
            if (ch == '~') {
                cell.setEliming(true);
                continue;
            }
            const bool locked = ch >= 'a' && ch <= 's';
            cell.setBlockIconType(locked ? ch - 'a' : ch - 'A');
            cell.setLocked(locked);
            grid.addAliveBlock(&cell);
        }
    }

    BlockCell& at(int index) { return m_cells[static_cast<size_t>(index)]; }
    BlockCell& rc(int row, int column) { return at(board::indexOf(row, column)); }

    /// The corner list as "r,c r,c ...".
    std::string corners() const
    {
        std::string out;
        for (const BlockCell* cell : grid.getCornerList()) {
            if (!out.empty())
                out += ' ';
            out += std::to_string(cell->getRow()) + ',' + std::to_string(cell->getColumn());
        }
        return out;
    }

    BattleGrid grid;

private:
    // The grid works on these cells by address, so they have to stay in place while it is in use.
    std::array<BlockCell, board::kCells> m_cells;
};

#pragma once

#include "board/BarrierMap.h"

/// The three path tests of the link rule over a barrier snapshot, in the
/// fixed order of tries, with cells given as (row, column). They read only the
/// snapshot: whether the two end cells are occupied, locked or equal in kind is
/// the caller's test.
namespace link_search {

struct Cell {
    int row;
    int column;
};

/// A found path: 2, 3 or 4 cell indices from the first cell to the second.
struct Path {
    int cells[4];
    int count = 0;
};

/// One straight segment; only the cells strictly between are tested, so two
/// neighbours, or one cell with itself, always pass.
inline bool direct(const BarrierMap& map, Cell a, Cell b)
{
    if (a.row != b.row && a.column != b.column)
        return false;
    if (a.row == b.row)
        return map.rowClear(a.row, a.column, b.column);
    return map.columnClear(a.column, a.row, b.row);
}

/// One turn: the corner at (b.row, a.column) first, then (a.row, b.column).
/// Writes the corner's index on success.
inline bool oneCorner(const BarrierMap& map, Cell a, Cell b, int& corner)
{
    const Cell c1{b.row, a.column};
    if (!map.at(c1.row, c1.column) && direct(map, a, c1) && direct(map, b, c1)) {
        corner = board::indexOf(c1.row, c1.column);
        return true;
    }
    const Cell c2{a.row, b.column};
    if (map.at(c2.row, c2.column) || !direct(map, a, c2) || !direct(map, b, c2))
        return false;
    corner = board::indexOf(c2.row, c2.column);
    return true;
}

/// Two turns: walk from a down the rows, up the rows, left, right, nearest
/// cell first and stopping at the first barrier; the first passable cell P
/// from which a one-turn path reaches b decides. Writes P and the corner.
inline bool twoCorner(const BarrierMap& map, Cell a, Cell b, int& first, int& corner)
{
    auto tryCell = [&](int row, int column) {
        if (!oneCorner(map, Cell{row, column}, b, corner))
            return false;
        first = board::indexOf(row, column);
        return true;
    };
    for (int r = a.row - 1; r >= 0 && !map.at(r, a.column); --r)
        if (tryCell(r, a.column))
            return true;
    for (int r = a.row + 1; r < board::kRows && !map.at(r, a.column); ++r)
        if (tryCell(r, a.column))
            return true;
    for (int c = a.column - 1; c >= 0 && !map.at(a.row, c); --c)
        if (tryCell(a.row, c))
            return true;
    for (int c = a.column + 1; c < board::kColumns && !map.at(a.row, c); ++c)
        if (tryCell(a.row, c))
            return true;
    return false;
}

/// Direct, else one turn, else two turns; the first that succeeds gives the path.
inline bool anyPath(const BarrierMap& map, Cell a, Cell b, Path& path)
{
    const int ia = board::indexOf(a.row, a.column);
    const int ib = board::indexOf(b.row, b.column);
    if (direct(map, a, b)) {
        path = Path{{ia, ib, 0, 0}, 2};
        return true;
    }
    int corner = 0;
    if (oneCorner(map, a, b, corner)) {
        path = Path{{ia, corner, ib, 0}, 3};
        return true;
    }
    int first = 0;
    if (twoCorner(map, a, b, first, corner)) {
        path = Path{{ia, first, corner, ib}, 4};
        return true;
    }
    return false;
}

} // namespace link_search

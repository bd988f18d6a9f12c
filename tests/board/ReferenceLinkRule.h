/*
 * Answers whether two blocks link and searches a board for a linkable pair, as a yardstick for
 * BattleGrid. canElim tries a straight line, then one turn, then two, and the longer forms are
 * built from the shorter ones. They share the corner list, which holds the path after a success
 * and is empty after a refusal. The grid is only read, so changes made to it between calls are
 * seen.
 */
#pragma once

#include "board/BattleGrid.h"
#include "board/BattleRandom.h"

#include <algorithm>
#include <vector>

/// The link rule and the pair scan written the slow, literal way: cell by
/// cell through the grid, rewriting a corner list at every step. The tests
/// hold the fast search to it on many boards.
class ReferenceLinkRule {
public:
    explicit ReferenceLinkRule(const BattleGrid& grid) : m_grid(grid) {}

    std::vector<const BlockCell*> corners;

    bool canElim(const BlockCell& a, const BlockCell& b)
    {
        if (a.getBlockIconType() != b.getBlockIconType() || a.getLocked() || a.getWall() || !a.isBarrier()
            || b.getLocked() || b.getWall() || !b.isBarrier()) {
            corners.clear();
            return false;
        }
        return elimDirect(a, b) || elimOneCorner(a, b) || elimTwoCorner(a, b);
    }

    bool elimDirect(const BlockCell& a, const BlockCell& b)
    {
        if (a.getRow() != b.getRow() && a.getColumn() != b.getColumn())
            return fail();
        if (a.getRow() == b.getRow()) {
            const int hi = std::max(a.getColumn(), b.getColumn());
            const int lo = std::min(a.getColumn(), b.getColumn());
            // Only cells strictly between are tested: columns 1 and 4 check 3 and 2, neighbours
            // check none. The ends may be barriers, so callers test a corner cell themselves.
            for (int c = hi - 1; c >= lo + 1; --c)
                if (at(a.getRow(), c).isBarrier())
                    return fail();
        } else {
            const int hi = std::max(a.getRow(), b.getRow());
            const int lo = std::min(a.getRow(), b.getRow());
            for (int r = hi - 1; r >= lo + 1; --r)
                if (at(r, a.getColumn()).isBarrier())
                    return fail();
        }
        corners = {&a, &b};
        return true;
    }

    bool elimOneCorner(const BlockCell& a, const BlockCell& b)
    {
        // The corner in a's column is tried before the one in a's row, which decides the path
        // drawn. If a and b share a row or column, both corners are the picks themselves, and as
        // barriers they leave no path.
        const BlockCell* corner = &at(b.getRow(), a.getColumn());
        if (!(!corner->isBarrier() && elimDirect(a, *corner) && elimDirect(b, *corner))) {
            corner = &at(a.getRow(), b.getColumn());
            if (corner->isBarrier() || !elimDirect(a, *corner) || !elimDirect(b, *corner))
                return fail();
        }
        corners = {&a, corner, &b};
        return true;
    }

    bool elimTwoCorner(const BlockCell& a, const BlockCell& b)
    {
        auto attempt = [&](int r, int c) {
            corners.clear();
            if (!elimOneCorner(at(r, c), b))
                return false;
            // The one-turn test has left the cell, its corner and b in the list, so a goes in
            // front. The stretch from a is clear because the walks below stop at the first
            // barrier.
            corners.insert(corners.begin(), &a);
            return true;
        };
        for (int r = a.getRow() - 1; r >= 0 && !at(r, a.getColumn()).isBarrier(); --r)
            if (attempt(r, a.getColumn()))
                return true;
        for (int r = a.getRow() + 1; r <= 6 && !at(r, a.getColumn()).isBarrier(); ++r)
            if (attempt(r, a.getColumn()))
                return true;
        for (int c = a.getColumn() - 1; c >= 0 && !at(a.getRow(), c).isBarrier(); --c)
            if (attempt(a.getRow(), c))
                return true;
        for (int c = a.getColumn() + 1; c <= 11 && !at(a.getRow(), c).isBarrier(); ++c)
            if (attempt(a.getRow(), c))
                return true;
        return fail();
    }

    bool remainBlocksCanElim(bool emptyBoardLinks, int& i1, int& i2)
    {
        if (emptyBoardLinks && m_grid.getAliveBlocksCount() == 0)
            return true;
        const int n = board::kCells;
        // Drawn once, after the empty-board return; the comparison needs both scans to get the
        // same start from the same seed.
        const int x = battle_random::nearest(battle_random::unit() * (n - 1));
        auto tryFirst = [&](int p) {
            if (!m_grid.getBlock(p)->isBarrier())
                return false;
            for (int q = p + 1; q <= n - 1; ++q) {
                if (m_grid.getBlock(q)->isBarrier() && canElim(*m_grid.getBlock(p), *m_grid.getBlock(q))) {
                    i1 = p;
                    i2 = q;
                    return true;
                }
            }
            return false;
        };
        // Pairs are tried with p below q. From start 39, the pair 61 and 70 comes before 13 and
        // 22, and 38 with 39 is reached only after the wrap.
        for (int p = x; p <= n - 2; ++p)
            if (tryFirst(p))
                return true;
        for (int p = 0; p <= x - 1; ++p)
            if (tryFirst(p))
                return true;
        return false;
    }

private:
    const BlockCell& at(int r, int c) const { return *m_grid.getBlockByRC(r, c); }
    bool fail()
    {
        corners.clear();
        return false;
    }

    const BattleGrid& m_grid;
};

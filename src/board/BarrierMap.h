#pragma once

#include "board/BoardGeometry.h"

#include <array>
#include <cstdint>

/// A snapshot of which cells block a link path, one bit per cell by row and by
/// column, so that testing every cell strictly between two cells of a line is
/// one mask test. The link search builds one per query (84 reads) instead of
/// being told about every state change, so it can never be stale.
class BarrierMap final {
public:
    void clear()
    {
        m_rows.fill(0);
        m_columns.fill(0);
    }
    void set(int row, int column)
    {
        m_rows[row] = static_cast<uint16_t>(m_rows[row] | (1u << column));
        m_columns[column] = static_cast<uint8_t>(m_columns[column] | (1u << row));
    }
    bool at(int row, int column) const { return (m_rows[row] >> column) & 1u; }
    bool at(int index) const { return at(board::rowOf(index), board::columnOf(index)); }

    /// No barrier strictly between columns c1 and c2 of `row`.
    bool rowClear(int row, int c1, int c2) const { return (m_rows[row] & between(c1, c2)) == 0; }
    /// No barrier strictly between rows r1 and r2 of `column`.
    bool columnClear(int column, int r1, int r2) const
    {
        return (m_columns[column] & between(r1, r2)) == 0;
    }

private:
    static unsigned between(int a, int b)
    {
        const int lo = a < b ? a : b;
        const int hi = a < b ? b : a;
        // Bits lo+1 .. hi-1; none when the two are neighbours or equal.
        return hi - lo <= 1 ? 0u : ((1u << hi) - 1u) & ~((2u << lo) - 1u);
    }

    std::array<uint16_t, board::kRows> m_rows{};
    std::array<uint8_t, board::kColumns> m_columns{};
};

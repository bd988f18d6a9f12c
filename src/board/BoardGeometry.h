#pragma once

/// The fixed board grid: 7 rows from the bottom up, 12 columns from the left,
/// the outer ring always empty so link paths may run around the playing field.
namespace board {

inline constexpr int kRows = 7;
inline constexpr int kColumns = 12;
inline constexpr int kCells = kRows * kColumns;   ///< 84
inline constexpr int kFieldCells = 50;            ///< rows 1..5 x columns 1..10
inline constexpr int kPictureKinds = 19;          ///< picture kinds 0..18

constexpr int indexOf(int row, int column) { return row * kColumns + column; }
constexpr int rowOf(int index) { return index / kColumns; }
constexpr int columnOf(int index) { return index % kColumns; }
constexpr bool isBorder(int row, int column)
{
    return column == 0 || row == 0 || column == kColumns - 1 || row == kRows - 1;
}

} // namespace board

#pragma once

#include "engine/core/Geometry.h"

/// Size of one board cell on screen (80 x 100 design points on every screen
/// class) and the centre of a cell in the blocks area's coordinates.
namespace board_metrics {

inline constexpr float kBlockWidth = 80.0f;
inline constexpr float kBlockHeight = 100.0f;

inline eng::Vec2 cellCenter(int row, int column)
{
    return eng::Vec2(kBlockWidth / 2 + kBlockWidth * static_cast<float>(column),
        kBlockHeight / 2 + kBlockHeight * static_cast<float>(row));
}

inline eng::Size areaSize() { return eng::Size(12 * kBlockWidth, 7 * kBlockHeight); }

} // namespace board_metrics

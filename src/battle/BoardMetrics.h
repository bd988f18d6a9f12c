#pragma once

#include "device/ResolutionUtils.h"
#include "engine/core/Geometry.h"

/// Where cells sit in the blocks area: w x h is one cell on screen, and the
/// centre of cell (row, column) is (w / 2 + w x column, h / 2 + h x row).
namespace board_metrics {

inline float blockWidth() { return ResolutionUtils::blockWidth(); }
inline float blockHeight() { return ResolutionUtils::blockHeight(); }

inline eng::Vec2 cellCenter(int row, int column)
{
    const float w = blockWidth();
    const float h = blockHeight();
    return eng::Vec2(w / 2 + w * static_cast<float>(column), h / 2 + h * static_cast<float>(row));
}

inline eng::Size areaSize() { return eng::Size(12 * blockWidth(), 7 * blockHeight()); }

} // namespace board_metrics

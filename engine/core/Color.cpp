/*
 * Converts float colours to bytes and defines the black and white constants.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Clamping first keeps the cast in range, so 1.2 gives 255; 0.5 becomes 127.5 and rounds up to
// 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
} // namespace

Color4B::Color4B(const Color4F& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color4B Color4B::WHITE{255, 255, 255, 255};
const Color4B Color4B::BLACK{0, 0, 0, 255};
const Color4F Color4F::WHITE{1, 1, 1, 1};
const Color4F Color4F::BLACK{0, 0, 0, 1};

} // namespace eng

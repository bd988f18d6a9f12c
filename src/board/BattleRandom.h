#pragma once

#include <cmath>
#include <cstdlib>

/// The draws every battle rule makes, all from the process-wide lrand48 so a
/// seeded battle replays exactly.
namespace battle_random {

/// Uniform in [0, 1): lrand48() x 2^-31.
inline double unit() { return static_cast<double>(lrand48()) * (1.0 / 2147483648.0); }

/// floor(x + 0.5).
inline int nearest(double x) { return static_cast<int>(std::floor(x + 0.5)); }

/// nearest(unit() x span): a random position 0..span.
inline int position(int span) { return nearest(unit() * span); }

} // namespace battle_random

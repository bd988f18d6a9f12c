#pragma once

#include "engine/core/Geometry.h"

/// What a scripted run asks of the running game, beyond taps and keys.
class ScriptProbe final {
public:
    ScriptProbe() = delete;

    /// The centres (design coordinates) of the two blocks of the running
    /// battle's current hint; false when no battle runs or it has no hint
    /// whose blocks are both still on the board.
    static bool hintPair(eng::Vec2& first, eng::Vec2& second);
};

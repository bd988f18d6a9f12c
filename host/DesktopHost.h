#pragma once

#include "HostOptions.h"

namespace host {

/// The desktop host: opens the window (or the off-screen surface), wires the
/// SDL backends and the desktop device into the engine, starts the game's
/// application object and runs the frame loop until the game ends, the window
/// closes or the frame count is reached. Returns the process exit code.
class DesktopHost final {
public:
    static int run(const HostOptions& options);
};

} // namespace host

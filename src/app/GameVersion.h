#pragma once

namespace game {

/// The version shown by `--version` and in the about box.
const char* gameVersion();

} // namespace game

/*
 * Returns the PAIRLINK_VERSION text, fixed when the program is compiled.
 */
#include "app/GameVersion.h"

namespace game {

const char* gameVersion() { return PAIRLINK_VERSION; }

} // namespace game

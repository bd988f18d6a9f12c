/*
 * Translates between page ids and their names through one table, in which a name's position is its
 * id, so the order must match PageIds.
 */
#include "app/PageIds.h"

#include <cstring>
#include <iterator>

namespace {

// Indexed by the page id.
const char* const kPageNames[] = {
    "loading", "daily",    "main",     "main-prop",           "exchange",
    "regist",  "main-thunder-battle",  "main-classic-battle", "game-over",
    "gate",    "gate-prop",            "gate-thunder-battle", "gate-classic-battle",
    "gate-game-over",      "gate-hard",
};

} // namespace

const char* pageName(int pageId) {
    // The size is unsigned; the cast keeps the comparison signed.
    if (pageId < 0 || pageId >= static_cast<int>(std::size(kPageNames))) return nullptr;
    return kPageNames[pageId];
}

int pageIdByName(const char* name) {
    if (!name) return -1;
    for (int i = 0; i < static_cast<int>(std::size(kPageNames)); ++i) {
        if (std::strcmp(kPageNames[i], name) == 0) return i;
    }
    return -1;
}

// Registration has a name, so it must be ruled out separately.
bool pageHasScreen(int pageId) { return pageName(pageId) != nullptr && pageId != RegistPage; }

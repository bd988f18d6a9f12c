/*
 * Forwards effect keys to one shared player; install returns the previous one so a caller can
 * restore it.
 */
#include "battle/BattleSound.h"

namespace {
BattleEffectPlayer* g_player = nullptr;
}

BattleEffectPlayer* BattleSound::install(BattleEffectPlayer* player)
{
    BattleEffectPlayer* previous = g_player;
    g_player = player;
    return previous;
}

void BattleSound::playEffect(const std::string& key)
{
    if (g_player)
        g_player->playEffect(key);
}

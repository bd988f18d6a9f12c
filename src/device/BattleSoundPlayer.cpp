/*
 * Forwards each effect key the battle asks for to the sound manager, unchanged.
 */
#include "device/BattleSoundPlayer.h"

#include "device/SoundMgr.h"

BattleSoundPlayer& BattleSoundPlayer::shared() {
    static BattleSoundPlayer* instance = new BattleSoundPlayer();
    return *instance;
}

void BattleSoundPlayer::playEffect(const std::string& key) { SoundMgr::shared().playEffect(key); }

#pragma once

#include "battle/BattleSound.h"

/// Plays the battle's effects through the sound manager, so they obey the
/// player's sound switch and the sound table. Created on first use, never destroyed.
class BattleSoundPlayer final : public BattleEffectPlayer {
public:
    static BattleSoundPlayer& shared();
    BattleSoundPlayer(const BattleSoundPlayer&) = delete;
    BattleSoundPlayer& operator=(const BattleSoundPlayer&) = delete;

    void playEffect(const std::string& key) override;

private:
    BattleSoundPlayer() = default;
};

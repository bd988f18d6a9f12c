#pragma once

#include <string>

/// Plays a sound effect by key. The battle plays every effect through the one
/// installed player; with none installed it is silent. The sound manager
/// installs itself at start-up, tests install a recording one.
class BattleEffectPlayer {
public:
    virtual ~BattleEffectPlayer() = default;
    virtual void playEffect(const std::string& key) = 0;
};

class BattleSound final {
public:
    BattleSound() = delete;
    /// Installs `player` (not owned; it must outlive its installation, null =
    /// silent). Returns the player that was installed.
    static BattleEffectPlayer* install(BattleEffectPlayer* player);
    static void playEffect(const std::string& key);
};

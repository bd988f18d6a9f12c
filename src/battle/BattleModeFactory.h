#pragma once

#include "battle/GameModes.h"

#include <functional>
#include <map>
#include <utility>

class BattleMode;

/// Creates the battle mode of a game mode and sub-mode and remembers the last
/// one, through which prop effects and stage prop buttons reach the running
/// battle.
class BattleModeFactory final {
public:
    using Creator = std::function<BattleMode*()>;

    static BattleModeFactory& shared();
    BattleModeFactory(const BattleModeFactory&) = delete;
    BattleModeFactory& operator=(const BattleModeFactory&) = delete;

    /// The new mode (autoreleased), also remembered. An unknown pair logs one
    /// line and answers the previously remembered mode (none at first).
    BattleMode* createBattleMode(int mode, int subMode);
    /// The last created mode still alive, or null.
    BattleMode* getBattleMode() const { return m_battleMode; }
    /// Lets a rule set register itself for its pair (replacing any earlier one).
    void registerCreator(GameModes mode, GameSubModes subMode, Creator creator);
    /// Called by a dying mode, so the factory never answers a dead one.
    void forget(const BattleMode* mode);

private:
    BattleModeFactory();

    std::map<std::pair<int, int>, Creator> m_creators;
    BattleMode* m_battleMode = nullptr; ///< not owned
};

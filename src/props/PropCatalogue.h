#pragma once

#include <string>

/// The fixed facts of every prop: its picture, its price in coins and the
/// stage that unlocks it (a configuration value, 0 for every prop today).
class PropCatalogue final {
public:
    PropCatalogue() = delete;

    /// Free-play boosters 0-7 and stage props 9-12.
    static bool isProp(int type);
    static bool isMainProp(int type);
    /// The tile's picture; "propchoose/lock.png" for the two end markers and
    /// "blank.png" for any other value.
    static std::string image(int type);
    /// The price in coins; 0 for a value that is no prop.
    static int cost(int type);
    /// The unlock stage; 0 (logged) for a value that is no prop.
    static int unlockStage(int type);
};

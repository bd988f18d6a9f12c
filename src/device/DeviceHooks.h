#pragma once

/// Wires the texts, the common atlases, the sound table and the stage files into the player
/// data's start-up load (which keeps the order of the steps), and the texts
/// into its lookups, and the battle's effects into the sound manager. Called
/// once by the application before the load.
class DeviceHooks final {
public:
    DeviceHooks() = delete;
    static void install();
};

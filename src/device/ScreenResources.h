#pragma once

#include <string>
#include <vector>

/// What each screen and panel loads when it is built and frees when it is
/// destroyed, so that only the common atlases stay for the whole run. An owner
/// calls `load` from its init and `release` from its destructor. When one
/// screen replaces another, the new one loads before the old one frees, so an
/// atlas both use is freed by the old one's destruction (releases are not counted).
class ScreenResources final {
public:
    enum Owners {
        LoadingLayer = 0,
        MainLayer,
        GateLayer,
        GateHardLayer,
        GameOverLayer,
        GateGameOverLayer,
        BattleLayer,
        BattleBoard,
        BattleBoardBase,
        GateBattleBoard,
        GateTargetPanel,
        MainPropLayer,
        GatePropLayer,
        MainPropPanel,
        GatePropPanel,
        PropDspPanel,
        MainDigEggView,
        MainDigTimeView,
        DailyLayer,
        DailyMission,
        ExchangeLayer,
        LuckyBox,
        BaseLandDialog,
        OwnersEnd
    };

    struct ResourcesInfo {
        std::vector<std::string> loadAtlases;  ///< loaded when built, in this order
        std::vector<std::string> loadFonts;    ///< bitmap fonts preloaded when built
        std::vector<std::string> freeAtlases;  ///< freed when destroyed, in this order
        std::vector<std::string> freeImages;   ///< freed after the atlases
        bool dropIdle = false;                 ///< idle textures dropped at the end
    };

    ScreenResources() = delete;

    /// The owner's row; an empty row for a value outside the table.
    static const ResourcesInfo& info(int owner);
    /// Loads the owner's atlases and fonts. A value outside the table is logged
    /// and loads nothing.
    static void load(int owner);
    /// Frees the owner's atlases and images, then drops idle textures if its row
    /// says so. A value outside the table is logged and frees nothing.
    static void release(int owner);
};

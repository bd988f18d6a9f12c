#pragma once

/// The page on show. The values are stored (as a previous page) and passed
/// around, so they never change.
enum PageIds {
    LoadingPage = 0,
    DailyPage = 1,
    MainPage = 2,
    MainPropPage = 3,
    ExchangePage = 4,
    RegistPage = 5, ///< has no screen
    MainThunderBattlePage = 6,
    MainClassicBattlePage = 7,
    GameOverPage = 8,
    GatePage = 9,
    GatePropPage = 10,
    GateThunderBattlePage = 11,
    GateClassicBattlePage = 12,
    GateGameOverPage = 13,
    GateHardPage = 14,
};

/// The command-line name of a page ("main-prop", "gate-thunder-battle"); null
/// for a value that is not a page.
const char* pageName(int pageId);
/// The page of a command-line name; -1 when there is none.
int pageIdByName(const char* name);
/// Whether the page has a screen of its own (every page but registration).
bool pageHasScreen(int pageId);

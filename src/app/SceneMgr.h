#pragma once

#include "app/PageIds.h"
#include "battle/GameModes.h"

#include <string>

namespace eng {
class Node;
class Scene;
}
class BaseLayer;
class BattleLayer;
class DailyLayer;
class ExchangeLayer;
class GameHistoryInfoMessage;
class GameOverLayer;
class GateGameOverLayer;
class GateHardLayer;
class GateLayer;
class GatePropLayer;
class LoadingLayer;
class MainLayer;
class MainPropLayer;
using ClickHandler = void (eng::Node::*)(eng::Node* sender);
using ClickDataHandler = void (eng::Node::*)(eng::Node* sender, void* data);

/// The one place that decides which page is shown: it builds the page, makes
/// the transition, starts the music and reports campaign levels. Screens ask
/// it; they never switch each other.
///
/// The page references do not own their pages (the director's scene stack
/// does); they only let the manager reuse the main screen and the stage map,
/// reach the page on show and return to a kept page from the exchange.
class SceneMgr final {
public:
    static SceneMgr& shared();
    SceneMgr(const SceneMgr&) = delete;
    SceneMgr& operator=(const SceneMgr&) = delete;

    static constexpr float kFadeTime = 0.4f;

    // Pages.
    void runFirstPage();
    void runLoadingPage(bool firstRun);
    void runDailyPage();
    void runMainPage(bool fade);
    void resetMainPage();
    void runMainPropPage(bool replace);
    void resetMainPropPage();
    /// The rule (a coin, gem or life bar) does not change the page: it lists every offer.
    void runExchangePage(int exchangeRuleType);
    void resetExchangePage();
    void backBattleFromExchange(PageIds pageId);
    void backGameOverFromExchange(PageIds pageId);
    void backGateGameOverFromExchange(PageIds pageId);
    void runBattlePage(int mode, int subMode, bool fade);
    void runGameOverPage(PageIds prevPage, GameHistoryInfoMessage& record);
    void runGatePage();
    void resetGatePage();
    void runGatePropPage(bool replace);
    void resetGatePropPage();
    /// `stars` is a star band of the stage clock (0 none to 3).
    void runGateGameOverPage(bool passed, int stars);
    void runGateHardPage();
    void resetGateHardPage();

    // Queries and forwarding.
    PageIds getCurrentPageId() const { return m_currentPageId; }
    /// The page layer on show; null (with a log line) for a page without one.
    BaseLayer* getCurrentPage();
    MainLayer* getMainPage() const;
    ExchangeLayer* getExchangePage() const;
    BattleLayer* getBattlePage() const;
    GateLayer* getGatePage() const;
    LoadingLayer* getLoadingPage() const;
    DailyLayer* getDailyPage() const;
    MainPropLayer* getMainPropPage() const;
    GameOverLayer* getGameOverPage() const;
    GatePropLayer* getGatePropPage() const;
    GateGameOverLayer* getGateGameOverPage() const;
    GateHardLayer* getGateHardPage() const;

    /// `type` is a bar refresh type: 0 everything, 1 the heart icons, 2 the heart label.
    void refreshBarPanel(int type);
    void refreshBarPanelHpIcon() { refreshBarPanel(1); }
    void refreshBarPanelHpLabel() { refreshBarPanel(2); }
    void refreshLuckyBoxBtn();
    void refreshEventBtn();
    void refreshEggBtn();
    void refreshAchieveBtn();
    void resetPropPanel();

    // Dialogs on the current page.
    void runConfirmDialog(const std::string& title, const std::string& message, eng::Node* target, ClickHandler ok,
                          ClickHandler back);
    void runConfirmDialogWithData(const std::string& title, const std::string& message, eng::Node* target,
                                  ClickDataHandler ok, void* okData, ClickDataHandler back, void* backData);
    void runLoadingDialog();
    void hiddenLoadingDialog();

    /// The analytics name of the stage being played: difficulty, "-level-", stage number.
    static std::string levelName();

    /// Forgets every page and sets the page id to 0 (tests, and a director reset).
    void resetForTest();

    /// A page kind's pair of references.
    enum Slot {
        SlotLoading, SlotDaily, SlotMain, SlotMainProp, SlotExchange, SlotBattle, SlotGameOver, SlotGate, SlotGateProp,
        SlotGateGameOver, SlotGateHard, SlotCount
    };
    /// Called when a page's screen is destroyed: its pair is cleared so no reference outlives it.
    void forgetScreen(eng::Scene* screen);

private:
    SceneMgr() = default;

    void setPage(PageIds id) { m_currentPageId = id; }
    /// A new screen holding `layer`, kept as the pair of `slot`.
    eng::Scene* keepPage(Slot slot, eng::Scene* screen, BaseLayer* layer);
    void forget(Slot slot);
    template <class T>
    T* layerOf(Slot slot) const;

    struct PagePair {
        eng::Scene* screen = nullptr; ///< not owned: the director's stack holds it
        BaseLayer* layer = nullptr;   ///< not owned: a child of `screen`
    };
    PageIds m_currentPageId = LoadingPage;
    PagePair m_pages[SlotCount];
};

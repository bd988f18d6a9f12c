/*
 * Switches the game between its pages and remembers one pair of scene and layer per page slot. A
 * run method sets the current page id, builds the pair through keepPage or takes a kept one, and
 * hands the scene to the Director, either in place of the present scene or on top of it. The pairs
 * do not keep pages alive: a watcher node inside each scene empties the pair when the scene is
 * destroyed. Refresh calls are passed to whichever pages exist, and dialogs go onto the page that
 * the current id names, so the id has to change along with the scene.
 */
#include "app/SceneMgr.h"

#include "app/GameOverLayer.h"
#include "app/GateGameOverLayer.h"
#include "app/GateHardLayer.h"
#include "app/GateLayer.h"
#include "app/LoadingLayer.h"
#include "app/MainLayer.h"
#include "app/PageScene.h"
#include "app/UsageReporter.h"
#include "battle/screen/BattleLayer.h"
#include "battle/screen/BattleScene.h"
#include "data/ResMgr.h"
#include "device/ResolutionUtils.h"
#include "device/SoundMgr.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/TransitionFade.h"
#include "engine/render/Sprite.h"
#include "meta/DailyLayer.h"
#include "meta/ExchangeLayer.h"
#include "props/GatePropLayer.h"
#include "props/MainPropLayer.h"
#include "stage/StageMgr.h"
#include "ui/BaseLandDialog.h"

namespace {

constexpr int kConfirmDialogTag = 2100;
// hiddenLoadingDialog finds the dialog by this tag, so no pointer to it has to be kept.
constexpr int kLoadingDialogTag = 1999;

eng::Director& director() { return eng::Director::shared(); }


// The Director is given the transition that wraps the screen, while the slot keeps the screen
// itself.
eng::Scene* faded(eng::Scene* scene) { return eng::TransitionFade::create(SceneMgr::kFadeTime, scene); }

/// A child of a kept screen that tells the manager when the screen is destroyed,
/// so the manager's references never outlive their pages.
class PageWatch final : public eng::Node {
public:
    static PageWatch* create(eng::Scene* screen) {
        PageWatch* watch = eng::createAutoreleased<PageWatch>();
        // The screen is not retained: the watcher is its child, and a reference back would keep
        // both alive for ever.
        if (watch) watch->m_screen = screen;
        return watch;
    }
    // Runs while the screen is being torn down. The pointer is only compared in forgetScreen, not
    // followed.
    ~PageWatch() override { SceneMgr::shared().forgetScreen(m_screen); }

private:
    eng::Scene* m_screen = nullptr;
};

} // namespace

SceneMgr& SceneMgr::shared() {
    // Never destroyed: pages reach it from their destructors.
    static SceneMgr* manager = new SceneMgr();
    return *manager;
}

// --- page references ----------------------------------------------------------------------

eng::Scene* SceneMgr::keepPage(Slot slot, eng::Scene* screen, BaseLayer* layer) {
    // When either half is missing nothing is stored, and the slot keeps whatever it held before.
    // Callers have to stop on null.
    if (!screen || !layer) {
        eng::Log::printf("SceneMgr keepPage error! page %d not built", static_cast<int>(slot));
        return nullptr;
    }
    screen->addChild(layer);
    screen->addChild(PageWatch::create(screen));
    // May overwrite the pair of an earlier page that still waits on the Director's stack. That
    // page lives on but can no longer be reached through the slot.
    m_pages[slot] = PagePair{screen, layer};
    return screen;
}

// Empties the slot only; the scene itself lives for as long as something else holds it.
void SceneMgr::forget(Slot slot) { m_pages[slot] = PagePair{}; }

// Matches by screen and not by slot, so an old page destroyed late does not wipe the pair of a
// newer page in the same slot.
void SceneMgr::forgetScreen(eng::Scene* screen) {
    for (PagePair& pair : m_pages) {
        if (pair.screen == screen) pair = PagePair{};
    }
}

template <class T>
T* SceneMgr::layerOf(Slot slot) const {
    // The cast is unchecked: T has to be the layer class that the run method stores in this slot.
    // An empty slot gives null.
    return static_cast<T*>(m_pages[slot].layer);
}

MainLayer* SceneMgr::getMainPage() const { return layerOf<MainLayer>(SlotMain); }
ExchangeLayer* SceneMgr::getExchangePage() const { return layerOf<ExchangeLayer>(SlotExchange); }
BattleLayer* SceneMgr::getBattlePage() const { return layerOf<BattleLayer>(SlotBattle); }
GateLayer* SceneMgr::getGatePage() const { return layerOf<GateLayer>(SlotGate); }
LoadingLayer* SceneMgr::getLoadingPage() const { return layerOf<LoadingLayer>(SlotLoading); }
DailyLayer* SceneMgr::getDailyPage() const { return layerOf<DailyLayer>(SlotDaily); }
MainPropLayer* SceneMgr::getMainPropPage() const { return layerOf<MainPropLayer>(SlotMainProp); }
GameOverLayer* SceneMgr::getGameOverPage() const { return layerOf<GameOverLayer>(SlotGameOver); }
GatePropLayer* SceneMgr::getGatePropPage() const { return layerOf<GatePropLayer>(SlotGateProp); }
GateGameOverLayer* SceneMgr::getGateGameOverPage() const { return layerOf<GateGameOverLayer>(SlotGateGameOver); }
GateHardLayer* SceneMgr::getGateHardPage() const { return layerOf<GateHardLayer>(SlotGateHard); }

void SceneMgr::resetForTest() {
    for (PagePair& pair : m_pages) pair = PagePair{};
    m_currentPageId = LoadingPage;
}

// --- pages --------------------------------------------------------------------------------

void SceneMgr::runFirstPage() { runLoadingPage(true); }

void SceneMgr::runLoadingPage(bool firstRun) {
    setPage(LoadingPage);
    eng::Scene* screen = keepPage(SlotLoading, LoadingScene::create(), LoadingLayer::create(firstRun));
    if (!screen) return;
    // Only a Director with nothing running and nothing on its stack is started with runWithScene;
    // in any other case the loading page replaces the present scene.
    if (firstRun && !director().getRunningScene() && !director().getSceneAt(0)) {
        director().runWithScene(screen);
    } else {
        director().replaceScene(screen);
    }
}

void SceneMgr::runDailyPage() {
    setPage(DailyPage);
    eng::Scene* screen = keepPage(SlotDaily, DailyScene::create(), DailyLayer::create());
    // Pushed, so the page it was opened from stays on the stack beneath it.
    if (screen) director().pushScene(faded(screen));
}

void SceneMgr::runMainPage(bool fade) {
    setPage(MainPage);
    SoundMgr::shared().playMusic("mainMusic", true);
    // A kept main page is brought up to date and shown again; a new one is built only when the
    // slot is empty.
    eng::Scene* screen = m_pages[SlotMain].screen;
    if (screen) {
        getMainPage()->refreshBarPanel(0);
        getMainPage()->reloadChartData();
    } else {
        screen = keepPage(SlotMain, MainScene::create(), MainLayer::create());
        if (!screen) return;
    }
    // replaceScene swaps just the top scene, so the pages pushed above the root have to go first
    // or they would stay beneath the main page.
    director().popToRootScene();
    director().replaceScene(fade ? faded(screen) : screen);
}

// Makes the next runMainPage build a new page instead of refreshing the kept one.
void SceneMgr::resetMainPage() { forget(SlotMain); }

// Builds a new page each time. With replace the present page gives way to it; without, that page
// stays beneath it on the stack.
void SceneMgr::runMainPropPage(bool replace) {
    setPage(MainPropPage);
    eng::Scene* screen = keepPage(SlotMainProp, MainPropScene::create(), MainPropLayer::create());
    if (!screen) return;
    if (replace) {
        director().replaceScene(faded(screen));
    } else {
        director().pushScene(faded(screen));
    }
}

void SceneMgr::resetMainPropPage() { forget(SlotMainProp); }

void SceneMgr::runExchangePage(int /*exchangeRuleType*/) {
    // Has to be read before setPage overwrites it; the exchange page is told where the player came
    // from.
    const PageIds previous = m_currentPageId;
    setPage(ExchangePage);
    ExchangeLayer* layer = ExchangeLayer::create();
    eng::Scene* screen = keepPage(SlotExchange, ExchangeScene::create(), layer);
    if (!screen) return;
    // keepPage has already turned away a null layer, so it can be used here.
    layer->setPrevPageId(previous);
    director().pushScene(faded(screen));
}

void SceneMgr::resetExchangePage() { forget(SlotExchange); }

// Returns to the battle already in progress rather than starting one. The game is resumed only
// after its scene has been handed to the Director.
void SceneMgr::backBattleFromExchange(PageIds pageId) {
    setPage(pageId);
    if (!m_pages[SlotBattle].screen) {
        eng::Log::printf("SceneMgr backBattleFromExchange error! no battle page");
        return;
    }
    director().replaceScene(m_pages[SlotBattle].screen);
    getBattlePage()->resumeGame();
}

// The kept result page comes back as it was left, with no rebuild and no new record.
void SceneMgr::backGameOverFromExchange(PageIds pageId) {
    setPage(pageId);
    if (!m_pages[SlotGameOver].screen) {
        eng::Log::printf("SceneMgr backGameOverFromExchange error! no game over page");
        return;
    }
    director().replaceScene(m_pages[SlotGameOver].screen);
}

void SceneMgr::backGateGameOverFromExchange(PageIds pageId) {
    setPage(pageId);
    if (!m_pages[SlotGateGameOver].screen) {
        eng::Log::printf("SceneMgr backGateGameOverFromExchange error! no stage game over page");
        return;
    }
    director().replaceScene(m_pages[SlotGateGameOver].screen);
}

void SceneMgr::runBattlePage(int mode, int subMode, bool fade) {
    SoundMgr::shared().playMusic("battleMusic", true);
    ResMgr& res = ResMgr::shared();
    // The key is added before the button is refreshed, so the refresh works with the new number.
    // It does nothing while no stage page is kept.
    res.incLuckyBoxKeys(1);
    refreshLuckyBoxBtn();
    UserAchieveInfo& achieve = res.getUserAchieveInfo();
    // Raises the count of games before the achievement data is reloaded, so the reload runs with
    // the new total.
    achieve.setAchieveGame(achieve.getAchieveGame() + 1);
    res.reloadAchieveData(6);
    // Only stage battles are reported. runGateGameOverPage closes the entry under the same level
    // name.
    if (mode == Gate) UsageReporter::shared().startLevel(levelName());

    // Decided from the page being left, so it has to come before setPage below. A prop or result
    // page gives way to the battle, while the main and stage pages stay beneath it. Another page
    // is logged, and the battle is then pushed as well.
    bool replace = false;
    switch (m_currentPageId) {
    case MainPropPage:
    case GameOverPage:
    case GatePropPage:
    case GateGameOverPage: replace = true; break;
    case MainPage:
    case GatePage: break;
    default: eng::Log::printf("runBattlePage current page not destory!!%d", static_cast<int>(m_currentPageId)); break;
    }

    // Unknown modes are turned away before the page id changes, so the id still names the page on
    // screen.
    if (mode != Main && mode != Gate) {
        eng::Log::printf("runBattlePage error! unknow mode=%d", mode);
        return;
    }
    if (subMode != Classic && subMode != Thunder) {
        eng::Log::printf("runBattlePage error! unknow mode=%d subMode=%d", mode, subMode);
        return;
    }
    // Mode and sub-mode together choose one of four ids: Gate with Thunder gives
    // GateThunderBattlePage. getCurrentPage leads all four to the one battle slot.
    if (mode == Main) {
        setPage(subMode == Classic ? MainClassicBattlePage : MainThunderBattlePage);
    } else {
        setPage(subMode == Classic ? GateClassicBattlePage : GateThunderBattlePage);
    }
    BattleLayer* layer = BattleLayer::create();
    eng::Scene* screen = BattleScene::create();
    // Tested here as well as in keepPage because switchGameMode uses the layer before keepPage
    // sees it.
    if (!layer || !screen) {
        eng::Log::printf("runBattlePage error! battle page not built");
        return;
    }
    // The mode is set before the layer joins its scene, so the page is not shown without one.
    layer->switchGameMode(mode, subMode);
    if (!keepPage(SlotBattle, screen, layer)) return;
    // The fade applies only when the battle replaces a page; a pushed battle appears at once.
    if (replace) {
        director().replaceScene(fade ? faded(screen) : screen);
    } else {
        director().pushScene(screen);
    }
}

void SceneMgr::runGameOverPage(PageIds prevPage, GameHistoryInfoMessage& record) {
    SoundMgr::shared().stopMusic();
    setPage(GameOverPage);
    GameOverLayer* layer = GameOverLayer::create();
    eng::Scene* screen = keepPage(SlotGameOver, GameOverScene::create(), layer);
    if (!screen) return;
    // Where the player came from and the record are both handed over before the scene is shown.
    layer->setPrevPage(prevPage);
    layer->setGameHistoryInfoMessage(record);
    director().replaceScene(faded(screen));
    SoundMgr::shared().playEffect("scoreRoll");
}

// Works like runMainPage for the stage page: a kept page is refreshed and the stack is cut back to
// its root. The change is always faded.
void SceneMgr::runGatePage() {
    setPage(GatePage);
    SoundMgr::shared().playMusic("mainMusic", true);
    eng::Scene* screen = m_pages[SlotGate].screen;
    if (screen) {
        getGatePage()->refreshBarPanel(0);
    } else {
        screen = keepPage(SlotGate, GateScene::create(), GateLayer::create());
        if (!screen) return;
    }
    director().popToRootScene();
    director().replaceScene(faded(screen));
}

void SceneMgr::resetGatePage() { forget(SlotGate); }

// Follows the same rule as runMainPropPage, for the props chosen before a stage.
void SceneMgr::runGatePropPage(bool replace) {
    setPage(GatePropPage);
    eng::Scene* screen = keepPage(SlotGateProp, GatePropScene::create(), GatePropLayer::create());
    if (!screen) return;
    if (replace) {
        director().replaceScene(faded(screen));
    } else {
        director().pushScene(faded(screen));
    }
}

void SceneMgr::resetGatePropPage() { forget(SlotGateProp); }

void SceneMgr::runGateGameOverPage(bool passed, int stars) {
    SoundMgr::shared().stopMusic();
    setPage(GateGameOverPage);
    GateGameOverLayer* layer = GateGameOverLayer::create();
    eng::Scene* screen = keepPage(SlotGateGameOver, GateGameOverScene::create(), layer);
    if (!screen) return;
    layer->setPassed(passed);
    layer->setBarStars(stars);
    // Has to follow the two setters, so that the layout is made from this result and not from the
    // layer's starting values.
    layer->updateUILayout();
    // Closes the level reported by runBattlePage. The name is built from the stage now being
    // played, so that choice must not change between the two calls.
    if (passed) {
        UsageReporter::shared().finishLevel(levelName());
    } else {
        UsageReporter::shared().failLevel(levelName());
    }
    director().replaceScene(faded(screen));
}

void SceneMgr::runGateHardPage() {
    setPage(GateHardPage);
    eng::Scene* screen = keepPage(SlotGateHard, GateHardScene::create(), GateHardLayer::create());
    if (screen) director().pushScene(faded(screen));
}

void SceneMgr::resetGateHardPage() { forget(SlotGateHard); }

// --- queries and forwarding ---------------------------------------------------------------

BaseLayer* SceneMgr::getCurrentPage() {
    // SlotCount stands for "no slot". RegistPage keeps it, so asking for that page logs a line and
    // returns null.
    Slot slot = SlotCount;
    switch (m_currentPageId) {
    case LoadingPage: slot = SlotLoading; break;
    case DailyPage: slot = SlotDaily; break;
    case MainPage: slot = SlotMain; break;
    case MainPropPage: slot = SlotMainProp; break;
    case ExchangePage: slot = SlotExchange; break;
    case GameOverPage: slot = SlotGameOver; break;
    case GatePage: slot = SlotGate; break;
    case GatePropPage: slot = SlotGateProp; break;
    case GateGameOverPage: slot = SlotGateGameOver; break;
    case GateHardPage: slot = SlotGateHard; break;
    case MainThunderBattlePage:
    case MainClassicBattlePage:
    case GateThunderBattlePage:
    case GateClassicBattlePage: slot = SlotBattle; break;
    case RegistPage: break;
    }
    // SlotCount is no real slot, so it is tested before the value is used as an index.
    if (slot == SlotCount || !m_pages[slot].layer) {
        eng::Log::printf("SceneMgr get null page!!");
        return nullptr;
    }
    return m_pages[slot].layer;
}

// Reaches every kept page that has the panel, not just the one on screen, so a page lying beneath
// on the stack is up to date when the player returns to it.
void SceneMgr::refreshBarPanel(int type) {
    if (MainLayer* page = getMainPage()) page->refreshBarPanel(type);
    if (MainPropLayer* page = getMainPropPage()) page->refreshBarPanel(type);
    if (GateLayer* page = getGatePage()) page->refreshBarPanel(type);
    if (GatePropLayer* page = getGatePropPage()) page->refreshBarPanel(type);
    if (ExchangeLayer* page = getExchangePage()) page->refreshBarPanel(type);
}

// Like the three methods below, it reaches only the stage page and does nothing when none is kept.
void SceneMgr::refreshLuckyBoxBtn() {
    if (GateLayer* page = getGatePage()) page->refreshLuckyBoxBtn();
}

void SceneMgr::refreshEventBtn() {
    if (GateLayer* page = getGatePage()) page->refreshEventBtn();
}

void SceneMgr::refreshEggBtn() {
    if (GateLayer* page = getGatePage()) page->refreshEggBtn();
}

void SceneMgr::refreshAchieveBtn() {
    if (GateLayer* page = getGatePage()) page->refreshAchieveBtn();
}

void SceneMgr::resetPropPanel() {
    if (MainPropLayer* page = getMainPropPage()) page->resetPropPanel();
    if (GatePropLayer* page = getGatePropPage()) page->resetPropPanel();
}

// --- dialogs ------------------------------------------------------------------------------

namespace {

// Shared last step of both confirm dialogs. The dialog goes onto the current page at order 100;
// with no current page it is added nowhere and never appears.
void showDialog(BaseLandDialog* dialog, const std::string& title, const std::string& message, int tag) {
    dialog->setClickPriority(101);
    dialog->setTitleMsg(title);
    dialog->setCenterMsg(message);
    dialog->setPosition(0, 0);
    dialog->setAnchorPoint(eng::Vec2::ZERO);
    dialog->setTag(tag);
    if (BaseLayer* page = SceneMgr::shared().getCurrentPage()) page->addChild(dialog, 100);
}

} // namespace

void SceneMgr::runConfirmDialog(const std::string& title, const std::string& message, eng::Node* target,
                                ClickHandler ok, ClickHandler back) {
    // Two buttons need a target and both handlers. With a target and only ok there is a single OK
    // button that calls it; without a target or without ok the dialog is a plain notice, and a
    // back handler passed alone is dropped.
    const bool both = target && ok && back;
    BaseLandDialog* dialog = BaseLandDialog::createWithBtn(
        both ? BaseLandDialog::kDefaultStyle : BaseLandDialog::StyleDialogBg | BaseLandDialog::StyleOkBtn);
    if (!dialog) return;
    if (target && ok) dialog->setOnSubmit(target, ok, both ? back : nullptr);
    showDialog(dialog, title, message, kConfirmDialogTag);
}

void SceneMgr::runConfirmDialogWithData(const std::string& title, const std::string& message, eng::Node* target,
                                        ClickDataHandler ok, void* okData, ClickDataHandler back, void* backData) {
    // Stricter than runConfirmDialog: a target and an ok handler are required, so a plain notice
    // cannot be shown this way.
    if (!target || !ok) {
        eng::Log::printf("Not support no button confirm dialog yet!");
        return;
    }
    const bool both = back != nullptr;
    BaseLandDialog* dialog = BaseLandDialog::createWithBtn(
        both ? BaseLandDialog::kDefaultStyle : BaseLandDialog::StyleDialogBg | BaseLandDialog::StyleOkBtn);
    if (!dialog) return;
    // Both data pointers are passed on untouched. This method does not own them, so the caller has
    // to keep what they point to valid until a button has been pressed.
    dialog->setOnSubmit(target, ok, okData, back, backData);
    showDialog(dialog, title, message, kConfirmDialogTag);
}

// Has no button for the player to close it with; hiddenLoadingDialog takes it away.
void SceneMgr::runLoadingDialog() {
    BaseLandDialog* dialog = BaseLandDialog::createWithBtn(BaseLandDialog::StyleNoBtn | BaseLandDialog::StyleDialogBg);
    if (!dialog) return;
    dialog->setClickPriority(401);
    dialog->setPosition(0, 0);
    dialog->setAnchorPoint(eng::Vec2::ZERO);
    const eng::Size size = dialog->getContentSize();
    eng::Sprite* picture = eng::Sprite::create(ResolutionUtils::getResolvePath("loadingBg/loading.png"));
    picture->setPosition(size.width / 2, size.height / 2);
    dialog->addChild(picture);
    dialog->setTag(kLoadingDialogTag);
    if (BaseLayer* page = getCurrentPage()) page->addChild(dialog);
}

// Searches the current page only, so it has to be called while the page that received the dialog
// is still the current one. When nothing is found it does nothing.
void SceneMgr::hiddenLoadingDialog() {
    BaseLayer* page = getCurrentPage();
    if (!page) return;
    if (eng::Node* dialog = page->getChildByTag(kLoadingDialogTag)) page->removeChild(dialog);
}

// Hardness 2 and stage 15 give "2-level-15". Start, finish and fail all take the name from here,
// so their reports match.
std::string SceneMgr::levelName() {
    return std::to_string(ResMgr::shared().getPlayingStageHard()) + "-level-" + std::to_string(StageMgr::shared().getPlayingStageNum());
}

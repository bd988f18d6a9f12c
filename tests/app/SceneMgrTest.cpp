/*
 * Drives the scene manager through page changes and checks what they leave behind: the director's
 * scene stack, the current page id, the remembered page pointers, the stored player data and the
 * usage reports. A test opens a start page, lets its fade finish with settle(), triggers a
 * transition and settles again before it looks at the result. The later tests cover the back and
 * menu keys with their quit panel, the dialogs placed on the current page, and start requests that
 * name a stage and difficulty.
 */
#include "app/AndroidKeypad.h"
#include "app/GamePausePanel.h"
#include "app/MainLayer.h"
#include "battle/screen/BattleLayer.h"
#include "meta/ExchangeLayer.h"
#include "engine/core/Scene.h"
#include "support/GameFixture.h"

#include <algorithm>

namespace {

using Key = eng::KeyDispatcher::Key;

eng::Director& director() { return eng::Director::shared(); }

/// The scenes of the director's stack, bottom first.
std::vector<eng::Scene*> stack() {
    std::vector<eng::Scene*> out;
    // getSceneAt yields null beyond the top of the stack, which ends the loop without a separate
    // size query.
    for (std::size_t i = 0; director().getSceneAt(i); ++i) out.push_back(director().getSceneAt(i));
    return out;
}

// Counts the direct children that are a T or derived from it; deeper descendants are not searched.
// Each successful cast adds 1 through the bool.
template <class T>
int countChildren(eng::Node* node) {
    int n = 0;
    for (eng::Node* child : node->getChildren()) n += dynamic_cast<T*>(child) != nullptr;
    return n;
}

} // namespace

class SceneMgrTest : public GameFixture {
protected:
    SceneMgr& scenes() { return SceneMgr::shared(); }
    /// The page is on show once its fade has run.
    void settle() { seconds(0.6f); }
};

TEST_F(SceneMgrTest, EnteringTheMainScreenAgainReusesItAndLeavesItAloneOnTheStack) {
    openPage(MainPage);
    settle();
    MainLayer* main = scenes().getMainPage();
    ASSERT_NE(main, nullptr);
    // The prop screen goes on top of the main screen, giving two scenes. Returning must remove it
    // and show the very same MainLayer object, not a new one.
    scenes().runMainPropPage(false);
    settle();
    ASSERT_EQ(stack().size(), 2u);
    scenes().runMainPage(false);
    settle();
    EXPECT_EQ(scenes().getMainPage(), main);
    EXPECT_EQ(stack().size(), 1u);
    EXPECT_EQ(scenes().getCurrentPageId(), MainPage);
    EXPECT_EQ(scenes().getCurrentPage(), main);
}

TEST_F(SceneMgrTest, ABattleIsPushedOverTheMainScreenAndReplacesThePropScreen) {
    openPage(MainPage);
    settle();
    scenes().runBattlePage(Main, Classic, false);
    settle();
    EXPECT_EQ(stack().size(), 2u);
    EXPECT_EQ(scenes().getCurrentPageId(), MainClassicBattlePage);

    scenes().runMainPage(false);
    settle();
    scenes().runMainPropPage(false);
    settle();
    ASSERT_EQ(stack().size(), 2u);
    // Started from the prop screen this time. The depth stays at 2, with the battle in the prop
    // screen's place above the main screen, where a plain push would give 3.
    scenes().runBattlePage(Main, Thunder, true);
    settle();
    EXPECT_EQ(stack().size(), 2u);
    EXPECT_EQ(scenes().getCurrentPageId(), MainThunderBattlePage);
    EXPECT_NE(scenes().getBattlePage(), nullptr);
}

TEST_F(SceneMgrTest, ABattleCostsItsKeyAndGameCountAndAnUnknownModeBuildsNothing) {
    openPage(GatePage);
    settle();
    // Both counts are read first, so the final checks compare differences and do not depend on the
    // player's starting values.
    const int keys = ResMgr::shared().getLuckyBoxKeys();
    const int games = ResMgr::shared().getUserAchieveInfo().getAchieveGame();
    scenes().runBattlePage(7, Classic, false);
    EXPECT_TRUE(log.contains("runBattlePage error! unknow mode=7"));
    // Here the mode is valid and the second argument is not; the message shows that Gate has the
    // value 2. No settle() follows either call, as no new page is built.
    scenes().runBattlePage(Gate, 9, false);
    EXPECT_TRUE(log.contains("runBattlePage error! unknow mode=2 subMode=9"));
    EXPECT_EQ(scenes().getCurrentPageId(), GatePage);
    // The steps before the check have run, once per call.
    EXPECT_EQ(ResMgr::shared().getLuckyBoxKeys(), keys + 2);
    EXPECT_EQ(ResMgr::shared().getUserAchieveInfo().getAchieveGame(), games + 2);
}

TEST_F(SceneMgrTest, AStageReportsTheSameLevelNameAtItsStartAndItsEnd) {
    openPage(GatePage);
    settle();
    ResMgr::shared().setPlayingStageHard(2);
    // Drops whatever opening the page reported, so the list at the end holds exactly the reports
    // of the two battles.
    UsageReporter::shared().clearCalls();
    scenes().runBattlePage(Gate, Classic, false);
    settle();
    // A won stage, reported as finishLevel. The later call with false is reported as failLevel.
    scenes().runGateGameOverPage(true, 3);
    settle();
    scenes().runGatePage();
    settle();
    scenes().runBattlePage(Gate, Thunder, false);
    settle();
    scenes().runGateGameOverPage(false, 0);
    // Read once at the end and expected in all four reports, so winning must not move the name on
    // to another stage. Its first eight characters come from the difficulty set above, 2 giving
    // "2-level-".
    const std::string name = SceneMgr::levelName();
    EXPECT_EQ(name.substr(0, 8), "2-level-");
    const std::vector<std::string> expected = {"startLevel " + name, "finishLevel " + name, "startLevel " + name,
                                               "failLevel " + name};
    EXPECT_EQ(UsageReporter::shared().calls(), expected);
}

TEST_F(SceneMgrTest, BackFromTheExchangeOverABattleReturnsToThatBattle) {
    openPage(GateClassicBattlePage);
    settle();
    BattleLayer* battle = scenes().getBattlePage();
    ASSERT_NE(battle, nullptr);
    // The battle is paused and then covered by the exchange. It has to survive there, because the
    // way back must show this same object and not a fresh battle.
    battle->pauseGame();
    scenes().runExchangePage(0);
    settle();
    ASSERT_EQ(scenes().getCurrentPageId(), ExchangePage);
    EXPECT_EQ(scenes().getExchangePage()->getPrevPageId(), GateClassicBattlePage);
    // The previous page's id is passed back by hand, the same one the exchange page reported
    // above. The exchange page is reset only after the return has been requested.
    scenes().backBattleFromExchange(GateClassicBattlePage);
    scenes().resetExchangePage();
    settle();
    EXPECT_EQ(scenes().getCurrentPageId(), GateClassicBattlePage);
    EXPECT_EQ(scenes().getBattlePage(), battle);
    // A page is a child of its scene, so the battle's parent has to be the scene now running.
    EXPECT_EQ(director().getRunningScene(), battle->getParent());
}

TEST_F(SceneMgrTest, PagesThatLeaveTheStackAreForgottenWhenTheyDie) {
    openPage(MainPage);
    settle();
    scenes().runBattlePage(Main, Classic, false);
    settle();
    ASSERT_NE(scenes().getBattlePage(), nullptr);
    scenes().runMainPage(false);
    settle();
    // Releases objects still waiting in the pool. Only when the battle page is really destroyed
    // does the manager have to forget it, so the check comes after this line.
    eng::AutoreleasePool::shared().clear();
    EXPECT_EQ(scenes().getBattlePage(), nullptr);
    EXPECT_NE(scenes().getMainPage(), nullptr);
}

TEST_F(SceneMgrTest, BackTwiceShowsOneQuitPanelAndAfterContinueTheNextBackShowsItAgain) {
    openPage(MainPage);
    settle();
    key(Key::Back);
    // A second key press, and a different key, must not stack another panel on the first.
    key(Key::Menu);
    eng::Scene* running = director().getRunningScene();
    ASSERT_EQ(countChildren<GamePausePanel>(running), 1);
    GamePausePanel* panel = nullptr;
    for (eng::Node* child : running->getChildren()) {
        if (auto* p = dynamic_cast<GamePausePanel*>(child)) panel = p;
    }
    // The handler is called directly with the panel as sender, and the following frame lets the
    // removal take effect before the children are counted.
    panel->onContinueClicked(panel);
    frames(1);
    EXPECT_EQ(countChildren<GamePausePanel>(running), 0);
    key(Key::Back);
    EXPECT_EQ(countChildren<GamePausePanel>(running), 1);
}

TEST_F(SceneMgrTest, APanelLeftBehindWithItsPageNeverBlocksTheKeys) {
    openPage(MainPage);
    settle();
    key(Key::Back);
    // The page under the panel is replaced without the panel's buttons.
    scenes().runMainPropPage(true);
    settle();
    key(Key::Back);
    // The new scene must show its own panel, which it could not if the earlier one still counted
    // as open.
    EXPECT_EQ(countChildren<GamePausePanel>(director().getRunningScene()), 1);
}

TEST_F(SceneMgrTest, QuitFromThePanelStoresThePlayerAndEndsTheLoop) {
    openPage(MainPage);
    settle();
    ResMgr::shared().setCoinTotalNum(4321);
    key(Key::Back);
    GamePausePanel* panel = nullptr;
    for (eng::Node* child : director().getRunningScene()->getChildren()) {
        if (auto* p = dynamic_cast<GamePausePanel*>(child)) panel = p;
    }
    ASSERT_NE(panel, nullptr);
    panel->onQuitClicked(panel);
    EXPECT_TRUE(director().isEnded());
    // Stopping and opening again forces the coins to come from storage, so a value that was merely
    // still in memory would not pass.
    stopGame();
    openPage(MainPage);
    EXPECT_EQ(ResMgr::shared().getCoinTotalNum(), 4321);
}

TEST_F(SceneMgrTest, DialogsGoOnTheCurrentPageAndNowhereWithoutOne) {
    openPage(MainPage);
    settle();
    scenes().runLoadingDialog();
    // The loading dialog is found by its tag, 1999, and the confirm dialog below by 2100. Code
    // that changes these tags has to change the test as well.
    EXPECT_NE(scenes().getMainPage()->getChildByTag(1999), nullptr);
    scenes().hiddenLoadingDialog();
    EXPECT_EQ(scenes().getMainPage()->getChildByTag(1999), nullptr);
    // Without any button data the manager logs a message and refuses, in contrast to the plain
    // confirm dialog called next, which appears even with null handlers.
    scenes().runConfirmDialogWithData("t", "m", nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(log.contains("Not support no button confirm dialog yet!"));
    scenes().runConfirmDialog("title", "message", nullptr, nullptr, nullptr);
    EXPECT_NE(scenes().getMainPage()->getChildByTag(2100), nullptr);
}

TEST_F(SceneMgrTest, TheCommandLinesStageAndDifficultyNameTheLevel) {
    PageOpener::Request request;
    request.pageId = GatePage;
    // Stage 14 at difficulty 2 gives the level name "2-level-14".
    request.stage = 14;
    request.hard = 2;
    startGame(1280, 720, request);
    EXPECT_EQ(SceneMgr::levelName(), "2-level-14");
    // A stage far out of range is logged instead of opened. The message counts one higher than the
    // request, so 100000 appears as 100001.
    request.stage = 100000;
    stopGame();
    startGame(1280, 720, request);
    EXPECT_TRUE(log.contains("PageOpener open error! no stage 100001"));
}

/*
 * Answers the back and menu keys by laying a GamePausePanel over the running scene and pausing the
 * battle beneath it. showDialog() records whether the panel is up and whether it did the pausing,
 * and closePanel() undoes just that much. Continue goes through closePanel(), while quit ends the
 * director.
 */
#include "app/AndroidKeypad.h"

#include "app/GamePausePanel.h"
#include "app/SceneMgr.h"
#include "battle/screen/BattleLayer.h"
#include "data/ResMgr.h"
#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "ui/ClickHandler.h"

namespace {

bool isBattlePage(PageIds id) {
    return id == MainThunderBattlePage || id == MainClassicBattlePage || id == GateThunderBattlePage ||
           id == GateClassicBattlePage;
}

} // namespace

AndroidKeypad* AndroidKeypad::create() { return eng::createAutoreleased<AndroidKeypad>(); }

void AndroidKeypad::keyBackClicked() { showDialog(); }

void AndroidKeypad::keyMenuClicked() { showDialog(); }

void AndroidKeypad::showDialog() {
    // A panel that is no longer running went away with its scene; closing it first clears the
    // flags, so this same key press can show a new one.
    if (m_dialogShown && m_panel && !m_panel->isRunning()) closePanel();
    if (m_dialogShown) return;
    eng::Scene* running = eng::Director::shared().getRunningScene();
    if (!running) return;
    GamePausePanel* panel = GamePausePanel::create();
    if (!panel) return;
    m_dialogShown = true;
    panel->setPosition(0, 0);
    panel->setAnchorPoint(eng::Vec2::ZERO);
    panel->setOnSubmit(this, clickHandler(&AndroidKeypad::onOkClicked),
                       clickHandler(&AndroidKeypad::onContinueClicked), clickHandler(&AndroidKeypad::onQuitClicked));
    running->addChild(panel);
    m_panel = panel;
    SceneMgr& scenes = SceneMgr::shared();
    // A battle the player already paused stays paused after this panel closes.
    if (isBattlePage(scenes.getCurrentPageId()) && scenes.getBattlePage() && !scenes.getBattlePage()->isPaused()) {
        scenes.getBattlePage()->pauseGame();
        m_pausedBattle = true;
    }
}

void AndroidKeypad::closePanel() {
    m_dialogShown = false;
    // The panel may have lost its parent already.
    if (m_panel && m_panel->getParent()) m_panel->removeFromParent();
    m_panel.reset();
    if (m_pausedBattle) {
        m_pausedBattle = false;
        SceneMgr& scenes = SceneMgr::shared();
        // The page may have changed since the pause, so it is checked again before resuming.
        if (isBattlePage(scenes.getCurrentPageId()) && scenes.getBattlePage()) scenes.getBattlePage()->resumeGame();
    }
}

void AndroidKeypad::onOkClicked(eng::Node*) {}

void AndroidKeypad::onContinueClicked(eng::Node*) { closePanel(); }

void AndroidKeypad::onQuitClicked(eng::Node*) {
    m_dialogShown = false;
    // Nothing is resumed on the way out: the resource manager gets its background notice and the
    // director ends.
    m_pausedBattle = false;
    ResMgr::shared().applicationDidEnterBackground();
    eng::Director::shared().end();
}

/*
 * Runs the battle page: it swaps in the board for a game mode, pauses and resumes the battle, and
 * answers the pause panel's buttons. A pause has three parts that move together: the BattleControl
 * state, the board and this node. The BattleControl state also decides whether onEnter pauses
 * again and whether pauseShowDialog may open a panel.
 */
#include "battle/screen/BattleLayer.h"

#include "app/GamePausePanel.h"
#include "app/SceneMgr.h"
#include "app/UsageReporter.h"
#include "battle/GameModes.h"
#include "battle/screen/BattleBoard.h"
#include "battle/screen/GateBattleBoard.h"
#include "data/ResMgr.h"
#include "device/ScreenResources.h"
#include "device/SoundMgr.h"
#include "engine/core/Log.h"

namespace {
constexpr int kPausePanelZ = 2000;

// The holder is a function-local static, built on first use and shared by every BattleLayer, so a
// creator can be set before a layer exists.
BattleLayer::BoardCreator& gateBoardCreator()
{
    static BattleLayer::BoardCreator creator;
    return creator;
}
} // namespace

BattleLayer* BattleLayer::create()
{
    return eng::createAutoreleased<BattleLayer>();
}

BattleLayer::BoardCreator BattleLayer::setGateBoardCreator(BoardCreator creator)
{
    BoardCreator old = std::move(gateBoardCreator());
    gateBoardCreator() = std::move(creator);
    return old;
}

BattleLayer::~BattleLayer()
{
    ScreenResources::release(ScreenResources::BattleLayer);
}

bool BattleLayer::init()
{
    if (!BaseLayer::init())
        return false;
    ScreenResources::load(ScreenResources::BattleLayer);
    return true;
}

void BattleLayer::onEnter()
{
    BaseLayer::onEnter();
    // Entering resumed every node; a battle paused before stays paused.
    if (BattleControl::isPaused())
        pauseGame();
}

void BattleLayer::switchGameMode(int mode, int subMode)
{
    BattleBoardBase* board = nullptr;
    if (mode == Main) {
        board = BattleBoard::create();
    } else if (mode == Gate) {
        board = gateBoardCreator() ? gateBoardCreator()() : GateBattleBoard::create();
    } else {
        eng::Log::printf("switchGameMode error! unknow mode=%d", mode);
    }
    // An unknown mode or a creator that answers null ends here, before the old board is touched,
    // so the current board stays in place.
    if (!board)
        return;
    if (m_board)
        m_board->removeFromParent();
    m_board = board;
    board->setPosition(0, 0);
    board->setAnchorPoint(eng::Vec2::ZERO);
    addChild(board);
    // mode is Main or Gate by now, but subMode is cast unchecked, so the caller must pass a real
    // GameSubModes value.
    board->switchGameMode(static_cast<GameModes>(mode), static_cast<GameSubModes>(subMode));
}

void BattleLayer::pauseGame()
{
    BattleControl::pauseGame();
    if (m_board)
        m_board->pauseGame();
    pause();
}

void BattleLayer::resumeGame()
{
    BattleControl::resumeGame();
    if (m_board)
        m_board->resumeGame();
    resume();
}

void BattleLayer::pauseShowDialog()
{
    if (BattleControl::isPaused())
        return;
    pauseGame();
    GamePausePanel* panel = GamePausePanel::create();
    if (!panel)
        return;
    panel->setPosition(0, 0);
    panel->setAnchorPoint(eng::Vec2::ZERO);
    panel->setOnSubmit(this, clickHandler(&BattleLayer::onPanelOk), clickHandler(&BattleLayer::onPanelContinue),
        clickHandler(&BattleLayer::onPanelQuit));
    addChild(panel, kPausePanelZ);
    m_pausePanel = panel;
}

void BattleLayer::onPanelOk(eng::Node*) {}

void BattleLayer::onPanelContinue(eng::Node*)
{
    // m_pausePanel does not own the panel, so it is cleared along with the removal; a later call
    // skips this block and just resumes.
    if (m_pausePanel) {
        m_pausePanel->removeFromParent();
        m_pausePanel = nullptr;
    }
    resumeGame();
}

void BattleLayer::onPanelQuit(eng::Node*)
{
    SoundMgr::shared().stopMusic();
    // The mode comes from ResMgr, not from the board. A stage is reported as failed before its
    // page is left; free play reports nothing.
    if (ResMgr::shared().getGameMode() == Gate) {
        UsageReporter::shared().failLevel(SceneMgr::levelName());
        SceneMgr::shared().runGatePage();
    } else {
        SceneMgr::shared().runMainPage(false);
    }
}

#include "battle/screen/BattleLayer.h"

#include "battle/BattleMode.h"
#include "battle/screen/FirstBoardScene.h"
#include "engine/core/Ref.h"

BattleLayer* BattleLayer::create() { return eng::createAutoreleased<BattleLayer>(); }

bool BattleLayer::init() { return BaseLayer::init(); }

void BattleLayer::switchGameMode(int, int) {
    if (m_board) removeChild(m_board);
    m_board = FirstBoardScene::create();
    if (m_board) addChild(m_board);
}

void BattleLayer::pauseGame() {
    if (m_board && m_board->getBattleMode()) m_board->getBattleMode()->pauseGame();
}

void BattleLayer::resumeGame() {
    if (m_board && m_board->getBattleMode()) m_board->getBattleMode()->resumeGame();
}

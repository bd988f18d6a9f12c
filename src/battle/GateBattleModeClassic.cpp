/*
 * Keeps a Classic stage playable while blocks remain by running the answer check, with its trim
 * notice, after a link; a cleared board goes to the base rules, as do the other overrides
 * unchanged.
 */
#include "battle/GateBattleModeClassic.h"

GateBattleModeClassic::GateBattleModeClassic()
{
    m_gameSubMode = Classic;
}

GateBattleModeClassic* GateBattleModeClassic::create()
{
    return eng::createAutoreleased<GateBattleModeClassic>();
}

void GateBattleModeClassic::checkElimResult()
{
    if (getAliveBlocksCount() > 0) {
        checkAnswerWithEffect(true);
        return;
    }
    GateBattleMode::checkElimResult();
}

void GateBattleModeClassic::manualRelayout() { GateBattleMode::manualRelayout(); }
void GateBattleModeClassic::updateBlockTypes() { GateBattleMode::updateBlockTypes(); }
void GateBattleModeClassic::updateRoundsLabel() { GateBattleMode::updateRoundsLabel(); }
void GateBattleModeClassic::settleStage(bool won) { GateBattleMode::settleStage(won); }

/*
 * Deals the whole field in pairs, then keeps a linkable hint pair on it for as long as blocks
 * remain. The base initMode runs before the first deal, and genStageBlocks before checkAnswer,
 * which needs pictures to search. After each elimination checkElimResult either rechecks the hint
 * or, on a cleared field, schedules the same deal and check again.
 */
#include "battle/BattleModeClassic.h"

#include "battle/BattleTip.h"
#include "board/BoardDeal.h"

BattleModeClassic::BattleModeClassic()
{
    m_gameMode = Main;
    m_gameSubMode = Classic;
}

BattleModeClassic* BattleModeClassic::create()
{
    return eng::createAutoreleased<BattleModeClassic>();
}

bool BattleModeClassic::init()
{
    return BattleMode::init();
}

void BattleModeClassic::initMode()
{
    BattleMode::initMode();
    genStageBlocks();
    checkAnswer();
}

void BattleModeClassic::startGame() { BattleMode::startGame(); }
void BattleModeClassic::pauseGame() { BattleMode::pauseGame(); }
void BattleModeClassic::resumeGame() { BattleMode::resumeGame(); }

void BattleModeClassic::genStageBlocks()
{
    resetInvalidBlocks();
    // Refreshed before the deal because genBlockIcons passes m_blockTypes on as the number of
    // kinds.
    updateBlockTypes();
    genBlockIcons();
    randMapAllBlocks();
}

void BattleModeClassic::resetInvalidBlocks()
{
    for (BattleBlock* block : m_allBlocks)
        block->resetBlock();
}

void BattleModeClassic::genBlockIcons()
{
    board_deal::dealPairs(m_grid, m_blockTypes);
}

void BattleModeClassic::randMapAllBlocks()
{
    board_deal::shuffleAvoidingEqualNeighbours(m_grid);
}

bool BattleModeClassic::remainBlocksCanElim(int& i1, int& i2)
{
    return m_grid.findLinkablePair(true, i1, i2);
}

void BattleModeClassic::checkAnswer()
{
    int a = m_battleTip->getTipIndex1();
    int b = m_battleTip->getTipIndex2();
    // The -1 tests come first, so an unset hint index never reaches getBlockByIndex.
    if (a != -1 && b != -1 && canElim(getBlockByIndex(a), getBlockByIndex(b)))
        return;
    // Same loop as remainBlocksCanElim + randLayoutRemainIcons, bounded for a
    // board on which no arrangement can link.
    if (!reshuffleUntilLinkable(true, a, b))
        return;
    m_battleTip->updateTipIndex(a, b);
}

void BattleModeClassic::checkElimResult()
{
    if (getAliveBlocksCount() > 0) {
        checkAnswer();
        return;
    }
    notifyAddDelayTime(1, 5);
    notifyAddFreezeTime(0);
    // The field stays empty until this timer fires, and the wait stops while the node is paused.
    runLater(kRedealDelay, [this] {
        genStageBlocks();
        checkAnswer();
    });
}

/*
 * Stands in for the board without a screen: the caller drives the clock through advance, and the
 * first settlement, from the mode or from time running out, fixes the result and freezes both mode
 * and clock.
 */
#include "battle/HeadlessStageBoard.h"

#include "battle/BattleBlock.h"
#include "battle/BattleBlocksArea.h"
#include "battle/BattleMode.h"
#include "stage/StageHardInfo.h"
#include "stage/StageInfo.h"

#include <algorithm>

HeadlessStageBoard::HeadlessStageBoard(BattleBlocksArea* area, const StageInfo& stage, const StageHardInfo& hard)
    : m_area(area), m_clock(hard.getTotalTime()), m_star3(hard.getStar3()), m_star2(hard.getStar2()),
      m_star1(hard.getStar1())
{
    if (stage.isThunderGate())
        m_targets = std::make_unique<StageTargetCounter>(stage.getThunderInfos());
}

eng::Vec2 HeadlessStageBoard::getBlockCenterPos(BattleBlock* block)
{
    return m_area->convertToWorldSpace(block->getPosition());
}

void HeadlessStageBoard::gameFreeze(bool freeze)
{
    if (m_mode)
        m_mode->gameFreeze(freeze);
    if (freeze)
        m_clock.pauseTimer();
    else
        m_clock.resumeTimer();
}

void HeadlessStageBoard::settleStage(bool won)
{
    ++m_settles;
    // Repeated calls are still counted, but the first result stands.
    if (m_settles > 1)
        return;
    m_passed = won;
    // A win earns at least one star even if the clock bar gives 0; a loss earns none.
    m_stars = won ? std::max(1, m_clock.getBarStars(m_star3, m_star2, m_star1)) : 0;
    gameFreeze(true);
}

void HeadlessStageBoard::advance(float dt)
{
    if (isSettled())
        return;
    m_clock.advance(dt);
    if (m_clock.timeUp())
        settleStage(false);
}

/*
 * Counts eliminated blocks towards a random trigger. Once that is reached during a combo, clicks
 * eliminate pairs at once until a one-shot timer ends the mode. BattleMode must update its combo
 * and block counts before it calls enterHotMode().
 */
#include "battle/BattleHotMode.h"

#include "battle/BattleBlock.h"
#include "battle/BattleMode.h"
#include "battle/BattleSound.h"
#include "board/BattleRandom.h"

namespace {
const char* const kHotModeTimerKey = "hotModeTimer";
}

BattleHotMode* BattleHotMode::create()
{
    return eng::createAutoreleased<BattleHotMode>();
}

bool BattleHotMode::init()
{
    if (!Node::init())
        return false;
    resetHotModeTrigger();
    return true;
}

void BattleHotMode::resetHotModeTrigger()
{
    m_hotModePassedTime = 0;
    m_elimSinceTrigger = 0;
    m_hotModeTrigger = 50 + battle_random::position(50);
}

void BattleHotMode::enterHotMode()
{
    m_hitCountSeen = m_battleMode ? m_battleMode->getDoubleHitCount() : 0;
    // With a trigger of 70, 68 blocks are too few and 70 are enough, provided the combo is 4 or
    // more.
    if (m_inHotMode || m_hitCountSeen < 4 || m_elimSinceTrigger < m_hotModeTrigger)
        return;
    BattleSound::playEffect("hotmode");
    resetHotModeTrigger();
    m_inHotMode = true;
    startHotModeTimer();
}

void BattleHotMode::quiteHotMode()
{
    resetHotModeTrigger();
    m_inHotMode = false;
    stopHotModeTimer();
}

void BattleHotMode::startHotModeTimer()
{
    scheduleOnce(kHotModeTimerKey, [this](float) { quiteHotMode(); }, m_hotModeDur);
}

void BattleHotMode::stopHotModeTimer()
{
    unschedule(kHotModeTimerKey);
}

void BattleHotMode::restartHotModeTimer()
{
    stopHotModeTimer();
    startHotModeTimer();
}

bool BattleHotMode::elimInHotMode(BattleBlock* block)
{
    if (!m_inHotMode)
        return false;
    BattleSound::playEffect("hotmodePickBlock");
    if (m_battleMode) {
        if (BattleBlock* partner = m_battleMode->findPairBlock(block)) {
            m_battleMode->elimBlocksNoLink(block, partner);
            m_battleMode->checkElimResult();
        }
    }
    // The click counts as handled even without a partner, so the caller does not go on to select
    // the block.
    return true;
}

/*
 * Turns block positions into world points and counts the clock down once any freeze is used up.
 */
#include "battle/screen/HeadlessBoard.h"

#include "battle/BattleBlock.h"
#include "battle/BattleBlocksArea.h"

eng::Vec2 HeadlessBoard::getBlockCenterPos(BattleBlock* block)
{
    return m_area->convertToWorldSpace(block->getPosition());
}

void HeadlessBoard::advance(float dt)
{
    if (!m_running)
        return;
    if (m_freeze > 0) {
        // A freeze of 0.5 and a step of 0.75 take 0.25 off the clock.
        const float held = dt < m_freeze ? dt : m_freeze;
        m_freeze -= held;
        dt -= held;
    }
    m_remaining -= dt;
}

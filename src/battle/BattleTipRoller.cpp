#include "battle/BattleTipRoller.h"

BattleTipRoller* BattleTipRoller::create()
{
    return eng::createAutoreleased<BattleTipRoller>();
}

bool BattleTipRoller::init()
{
    if (!Node::init())
        return false;
    setVisible(false);
    return true;
}

void BattleTipRoller::runTip()
{
    m_running = true;
    setVisible(true);
}

void BattleTipRoller::stopTip()
{
    m_running = false;
    setVisible(false);
}

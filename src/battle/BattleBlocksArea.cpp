#include "battle/BattleBlocksArea.h"

BattleBlocksArea* BattleBlocksArea::create()
{
    return eng::createAutoreleased<BattleBlocksArea>();
}

bool BattleBlocksArea::init()
{
    if (!Node::init())
        return false;
    m_batch = eng::Node::create();
    m_batch->setAnchorPoint(eng::Vec2(0, 0));
    addChild(m_batch);
    return true;
}

void BattleBlocksArea::setContentSize(const eng::Size& size)
{
    Node::setContentSize(size);
    if (m_batch)
        m_batch->setContentSize(size);
}

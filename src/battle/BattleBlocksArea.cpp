/*
 * Creates the area's single sprite batch and keeps its size equal to the area's.
 */
#include "battle/BattleBlocksArea.h"

#include "device/ResolutionUtils.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/TextureCache.h"

BattleBlocksArea* BattleBlocksArea::create()
{
    return eng::createAutoreleased<BattleBlocksArea>();
}

bool BattleBlocksArea::init()
{
    if (!Node::init())
        return false;
    if (eng::TextureCache::shared().getRenderer())
        m_batch = eng::SpriteBatchNode::create(ResolutionUtils::getResolvePath("battlePage-DyRes.png"), 650);
    // Covers both a missing renderer and a failed batch, so the lines below have a node.
    if (!m_batch)
        m_batch = eng::Node::create();
    m_batch->setAnchorPoint(eng::Vec2(0, 0));
    m_batch->setContentSize(getContentSize());
    addChild(m_batch);
    return true;
}

void BattleBlocksArea::setContentSize(const eng::Size& size)
{
    Node::setContentSize(size);
    // The size may be set before init() makes the batch, which then copies it.
    if (m_batch)
        m_batch->setContentSize(size);
}

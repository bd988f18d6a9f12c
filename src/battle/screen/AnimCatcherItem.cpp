/*
 * Draws one target of the catcher: a border, the picture, the count still to collect and a
 * completed mark. Changes of the count go through setBlockCount, which clamps it and redraws.
 * Whether the count shows depends on both the number and the icon's visibility, so the two are
 * checked together.
 */
#include "battle/screen/AnimCatcherItem.h"

#include "battle/screen/GateTargetItem.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/Sprite.h"

namespace {
const char* const kBorderFrame = "gateTargetBorder.png";
const char* const kCompletedFrame = "gateAnimCompleted.png";
const char* const kCountFont = "fonts/animCount.fnt";
} // namespace

AnimCatcherItem* AnimCatcherItem::create()
{
    return eng::createAutoreleased<AnimCatcherItem>();
}

AnimCatcherItem::~AnimCatcherItem() = default;

bool AnimCatcherItem::init()
{
    if (!BaseNode::init())
        return false;
    m_border = eng::Sprite::createWithSpriteFrameName(kBorderFrame);
    m_border->setAnchorPoint(eng::Vec2::ZERO);
    addChild(m_border);
    // The border sets the item's size. The places of the icon, count and mark follow from it, and
    // the panel uses its height to space the items.
    const eng::Size size = m_border->getContentSize();
    setContentSize(size);
    m_icon = eng::Sprite::create();
    m_icon->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_icon->setPosition(size.width / 2, size.height / 2);
    addChild(m_icon, 1);
    m_countLabel = eng::LabelBMFont::create("0", kCountFont);
    // Anchored at the bottom right, so a longer number grows to the left and stays inside the
    // border.
    m_countLabel->setAnchorPoint(eng::Vec2(1, 0));
    m_countLabel->setPosition(size.width - 6, -2);
    addChild(m_countLabel, 2);
    m_completed = eng::Sprite::createWithSpriteFrameName(kCompletedFrame);
    m_completed->setAnchorPoint(eng::Vec2(1, 0));
    m_completed->setPosition(size.width - 6, 6);
    m_completed->setVisible(false);
    addChild(m_completed, 3);
    return true;
}

void AnimCatcherItem::onEnter()
{
    BaseNode::onEnter();
    updateBlockCount();
}

void AnimCatcherItem::setBlockType(int type)
{
    m_blockType = type;
    // A negative type is stored, but the icon keeps the picture and scale it had.
    if (type < 0)
        return;
    m_icon->setDisplayFrameByName(GateTargetItem::blockFrame(type));
    m_icon->setScale(GateTargetItem::pictureScale(type));
}

void AnimCatcherItem::setBlockCount(int count)
{
    // Clamped here, so subBlockCount can take off more than is left: 2 minus 5 gives 0.
    m_blockCount = count < 0 ? 0 : count;
    updateBlockCount();
}

void AnimCatcherItem::subBlockCount(int n)
{
    setBlockCount(m_blockCount - n);
}

void AnimCatcherItem::updateBlockCount()
{
    const bool done = m_blockCount <= 0;
    m_countLabel->setString(std::to_string(m_blockCount));
    // A hidden item (its picture still flying in) keeps its count hidden too.
    m_countLabel->setVisible(!done && m_icon->isVisible());
    m_completed->setVisible(done);
}

eng::Vec2 AnimCatcherItem::getAnimWorldSpace() const
{
    // The icon's position is in this item's coordinates, so the item does the conversion. Scales
    // of the item and its parents are then included.
    return convertToWorldSpace(m_icon->getPosition());
}

void AnimCatcherItem::setAnimVisible(bool visible)
{
    m_icon->setVisible(visible);
    // Showing an item that stands at 0 must not bring its count back beside the completed mark.
    m_countLabel->setVisible(visible && m_blockCount > 0);
}

/*
 * Draws one target tile in three layers: a border that gives the tile its size, the picture in its
 * middle and the count at its lower right. `init` builds the nodes and has to run before a count
 * is set, since that writes to the label at once. The type is only stored until `onEnter` picks
 * the picture for it.
 */
#include "battle/screen/GateTargetItem.h"

#include "device/ResolutionUtils.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/Sprite.h"

namespace {
const char* const kBorderFrame = "gateTargetBorder.png";
const char* const kCountFont = "fonts/animCount.fnt";
} // namespace

GateTargetItem* GateTargetItem::create()
{
    return eng::createAutoreleased<GateTargetItem>();
}

GateTargetItem::~GateTargetItem() = default;

std::string GateTargetItem::blockFrame(int type)
{
    if (type == kIceType)
        return "block/blockFgIce.png";
    return "block/block" + std::to_string(type) + ".png";
}

std::string GateTargetItem::cryFrame(int type)
{
    // Ice has no crying picture, so it keeps its normal one.
    if (type == kIceType)
        return blockFrame(type);
    return "block/block" + std::to_string(type) + "s.png";
}

float GateTargetItem::pictureScale(int type)
{
    // Ice on a high-resolution screen gets 0.886 * 0.6, about 0.53.
    const float base = ResolutionUtils::isHighRes() ? 0.886f : 1.0f;
    return type == kIceType ? base * 0.6f : base;
}

bool GateTargetItem::init()
{
    if (!BaseNode::init())
        return false;
    m_border = eng::Sprite::createWithSpriteFrameName(kBorderFrame);
    m_border->setAnchorPoint(eng::Vec2::ZERO);
    addChild(m_border);
    setContentSize(m_border->getContentSize());
    m_picture = eng::Sprite::create();
    m_picture->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_picture->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(m_picture, 1);
    m_countLabel = eng::LabelBMFont::create("0", kCountFont);
    m_countLabel->setAnchorPoint(eng::Vec2(1, 0));
    m_countLabel->setPosition(getContentSize().width - 6, -2);
    addChild(m_countLabel, 2);
    return true;
}

void GateTargetItem::onEnter()
{
    BaseNode::onEnter();
    // A negative type means none was set, so the picture stays empty.
    if (m_blockType < 0)
        return;
    m_picture->setDisplayFrameByName(blockFrame(m_blockType));
    m_picture->setScale(pictureScale(m_blockType));
    m_countLabel->setString(std::to_string(m_blockCount));
}

void GateTargetItem::setBlockCount(int count)
{
    m_blockCount = count;
    m_countLabel->setString(std::to_string(count));
}

void GateTargetItem::animCry()
{
    // Returns before the count is hidden, so an ice tile keeps showing its number.
    if (m_blockType == kIceType || m_blockType < 0)
        return;
    m_countLabel->setVisible(false);
    m_picture->setDisplayFrameByName(cryFrame(m_blockType));
}

void GateTargetItem::setAnimVisible(bool visible)
{
    m_picture->setVisible(visible);
    m_countLabel->setVisible(visible);
}

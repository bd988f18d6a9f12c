#include "props/GatePropItem.h"

#include "device/LangUtils.h"
#include "device/SoundMgr.h"
#include "meta/MetaView.h"
#include "props/GatePropButton.h"
#include "ui/BaseLabel.h"
#include "ui/BaseSprite.h"

namespace {
const char* const kActiveFrame = "blockButton/propBtnActive.png";
const char* const kDisableFrame = "blockButton/propBtnDisable.png";
const char* const kCountFrame = "blockButton/propCountBg.png";
const char* const kLockFrame = "blockButton/lock.png";
const char* const kFootFrame = "blockButton/footBg.png";
} // namespace

GatePropItem* GatePropItem::create(int propType)
{
    auto* item = new GatePropItem();
    if (!item->init(propType)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

GatePropItem::~GatePropItem() = default;

bool GatePropItem::init(int propType)
{
    if (!BaseNode::init())
        return false;
    setContentSize(eng::Size(kWidth, kHeight));
    m_button = BaseSprite::createWithSpriteFrameName(kActiveFrame);
    m_button->setAnchorPoint(eng::Vec2(0.5f, 1));
    m_button->setPosition(kWidth / 2, kHeight);
    addChild(m_button);
    m_picture = BaseSprite::create();
    m_picture->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_button->addChild(m_picture, 1);

    m_badge = BaseSprite::createWithSpriteFrameName(kCountFrame);
    m_badge->setAnchorPoint(eng::Vec2(1, 1));
    m_badge->setScale(1.2f);
    m_button->addChild(m_badge, 2);
    m_badgeLabel = BaseLabel::create("0", BaseLabel::kBoldFont, 24);
    m_badgeLabel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_badge->addChild(m_badgeLabel);

    m_foot = BaseSprite::createWithSpriteFrameName(kFootFrame);
    m_foot->setAnchorPoint(eng::Vec2(0.5f, 0));
    m_foot->setPosition(kWidth / 2, 0);
    addChild(m_foot, 1);
    m_footLabel = BaseLabel::create("", BaseLabel::kRegularFont, 22);
    m_footLabel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_foot->addChild(m_footLabel);

    setClickPriority(kClickPriority);
    setOnClicked(this, clickHandler(&GatePropItem::onClicked));
    setCanTouch(true);
    m_propType = propType;
    updateLayout();
    return true;
}

void GatePropItem::setPropType(int type)
{
    m_propType = type;
    updateLayout();
}

void GatePropItem::setBtnStatus(int status)
{
    m_btnStatus = status;
    updateLayout();
}

void GatePropItem::setFree(bool free)
{
    m_free = free;
    updateLayout();
}

void GatePropItem::setFreeCount(int count)
{
    m_freeCount = count;
    updateLayout();
}

int GatePropItem::getUnlockStage() const
{
    return GatePropButton::getUnlockStage(m_propType);
}

void GatePropItem::updateLockStatus(int maxReachStage)
{
    setBtnStatus(maxReachStage < getUnlockStage() ? StatusLocked : StatusNormal);
}

void GatePropItem::updateLayout()
{
    LangUtils& lang = LangUtils::shared();
    const bool locked = m_btnStatus == StatusLocked;
    m_button->setDisplayFrameByName(locked ? kDisableFrame : kActiveFrame);
    const eng::Size button = m_button->getContentSize();
    if (m_propType >= 0)
        m_picture->setDisplayFrameByName(MetaView::propImage(m_propType));
    m_picture->setPosition(button.width / 2, button.height / 2);

    m_badge->setDisplayFrameByName(locked ? kLockFrame : kCountFrame);
    m_badge->setPosition(button.width + 6, button.height + 14);
    const eng::Size badge = m_badge->getContentSize();
    m_badgeLabel->setVisible(!locked);
    m_badgeLabel->setString(std::to_string(m_freeCount));
    m_badgeLabel->setPosition(badge.width / 2, badge.height / 2);

    std::string foot = lang.getText("gatePropChoose");
    if (locked)
        foot = lang.getText("gatePropUnlock1") + std::to_string(getUnlockStage() + 1) + lang.getText("gatePropUnlock2");
    m_footLabel->setString(foot);
    const eng::Size footSize = m_foot->getContentSize();
    m_footLabel->setPosition(footSize.width / 2, footSize.height / 2);
}

void GatePropItem::onClicked(eng::Node*)
{
    SoundMgr::shared().playEffect("btnClick");
}

/*
 * Runs an in-battle prop button from its picture to its effect. refreshBtn reads the stored count
 * into m_propCount and rebuilds the badge and mask; entering the scene and a successful use both
 * call it. A tap reaches useProp, which checks the battle and the lock, works out the effect,
 * stores one use fewer and only then fires on the battle mode, so a use that could not be stored
 * has no effect.
 */
#include "props/GatePropButton.h"

#include "battle/BattleMode.h"
#include "data/DBMgr.h"
#include "data/GameConfig.h"
#include "data/PropItemsMessage.h"
#include "data/ResMgr.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "meta/UserAchieveInfo.h"
#include "props/BasePropItem.h"
#include "props/BasePropPanel.h"
#include "props/PropEffectMgr.h"
#include "props/PropEffectTypes.h"
#include "stage/StageMgr.h"
#include "ui/BaseLabel.h"
#include "ui/BaseSprite.h"

namespace {
const char* const kMaskFrame = "gatePropMask.png";
const char* const kLockFrame = "gatePropLock.png";
const char* const kCountFrame = "blockButton/propCountBg.png";
constexpr int kBombCount = 4;
constexpr int kTipBombCount = 2;
constexpr int kFreezeTime = 20;
} // namespace

GatePropButton* GatePropButton::create(int propType, const std::string& picture, BattleMode* mode)
{
    auto* button = new GatePropButton();
    // A failed init deletes the button and answers null. autorelease is called only on success, so
    // the pool is not left with a deleted object.
    if (!button->init(propType, picture, mode)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

GatePropButton::~GatePropButton() = default;

bool GatePropButton::init(int propType, const std::string& picture, BattleMode* mode)
{
    if (!BaseNode::init())
        return false;
    m_propType = propType;
    m_btnImg = picture;
    m_battleMode = mode;
    m_picture = BaseSprite::createWithSpriteFrameName(picture);
    m_picture->setAnchorPoint(eng::Vec2::ZERO);
    addChild(m_picture);
    // The button takes the size of its picture, and refreshBtn places the mask and the badge from
    // that size.
    setContentSize(m_picture->getContentSize());
    setOnClicked(this, clickHandler(&GatePropButton::onClicked));
    setCanTouch(true);
    return true;
}

void GatePropButton::onEnter()
{
    BaseNode::onEnter();
    // The count is read on each entry and not in init, so uses gained while the button was off the
    // scene show up.
    refreshBtn();
}

int GatePropButton::getUnlockStage(int propType)
{
    return BasePropItem::getUnlockStage(propType);
}

int GatePropButton::queryPropFreeCount() const
{
    PropItemsMessage items;
    // An inventory that cannot be read counts as 0 uses, so after refreshBtn the button also
    // refuses taps.
    if (!DBMgr::shared().queryPropItems(items))
        return 0;
    return BasePropPanel::propFreeCount(items, m_propType);
}

bool GatePropButton::btnLocked() const
{
    // Reaching the unlock stage is enough: with an unlock stage of 5, a best stage of 5 opens the
    // prop and 4 leaves it locked.
    return ResMgr::shared().getMaxReachStage() < getUnlockStage(m_propType);
}

bool GatePropButton::isUnlockStage() const
{
    return StageMgr::shared().getPlayingStageNum() == getUnlockStage(m_propType);
}

void GatePropButton::refreshBtn()
{
    m_propCount = queryPropFreeCount();
    // The old mask and badge go first, or each refresh would stack another set on the button.
    if (m_mask) {
        m_mask->removeFromParent();
        m_mask = nullptr;
    }
    if (m_badge) {
        m_badge->removeFromParent();
        m_badge = nullptr;
        // The label is a child of the badge and leaves with it, so its pointer must be cleared
        // too.
        m_countLabel = nullptr;
    }
    const eng::Size size = getContentSize();
    if (btnLocked()) {
        m_mask = eng::Sprite::createWithSpriteFrameName(kMaskFrame);
        m_mask->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        m_mask->setPosition(size.width / 2, size.height / 2);
        addChild(m_mask, 1);
        m_badge = eng::Sprite::createWithSpriteFrameName(kLockFrame);
        m_badge->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        m_badge->setPosition(size.width / 2, size.height / 2);
        m_badge->setScale(kBadgeScale);
        addChild(m_badge, 2);
        // A locked button has no number, so getCountLabel answers null for it.
        return;
    }
    m_badge = eng::Sprite::createWithSpriteFrameName(kCountFrame);
    m_badge->setAnchorPoint(eng::Vec2(0, 1));
    // Anchored at its top left corner, the badge sticks out 6 to the left and 14 above the
    // picture.
    m_badge->setPosition(-6, size.height + 14);
    m_badge->setScale(kBadgeScale);
    addChild(m_badge, 2);
    m_countLabel = BaseLabel::create(std::to_string(m_propCount), BaseLabel::kBoldFont, kCountFontSize);
    m_countLabel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    const eng::Size badge = m_badge->getContentSize();
    m_countLabel->setPosition(badge.width / 2, badge.height / 2);
    m_badge->addChild(m_countLabel);
}

bool GatePropButton::costFreeProp()
{
    // The cached count gives a quick refusal; the inventory read afresh below decides whether a
    // use is really there.
    if (m_propCount <= 0)
        return false;
    PropItemsMessage items;
    if (!DBMgr::shared().queryPropItems(items))
        return false;
    // The change is made in a local list, so when the flush fails the lowered count is dropped
    // with it and m_propCount keeps its value.
    for (PropItemMessage& item : items.getItems()) {
        if (item.getItemType() != m_propType || item.getItemCount() <= 0)
            continue;
        item.setItemCount(item.getItemCount() - 1);
        // The use is taken only when the inventory holds its new count.
        if (!ResMgr::shared().flushPropItemsInfo(items))
            return false;
        m_propCount -= 1;
        return true;
    }
    return false;
}

int GatePropButton::effectFor(int propType, bool tipBomb, int& bombCount)
{
    // Set before the switch so the caller gets a value with each result, even one that bombs
    // nothing. The tip bomb alone lowers it, from 4 to 2.
    bombCount = kBombCount;
    switch (propType) {
    case GateTip:
        if (tipBomb) {
            bombCount = kTipBombCount;
            return StageBomb;
        }
        return StageTip;
    case GateRelayout: return StageRelayout;
    case GateBomb: return StageBomb;
    case GateTimeFreeze: return StageTimeFreeze;
    default: return -1;
    }
}

void GatePropButton::onClicked(eng::Node*)
{
    useProp();
}

void GatePropButton::useProp()
{
    // Only while the battle runs: a prop used on an ended stage would end it again.
    if (!getCanTouch() || !m_battleMode || m_battleMode->getGameStatus() != BattleMode::StatusRunning ||
        m_battleMode->getAliveBlocksCount() == 0 || btnLocked())
        return;
    if (!enoughFreeCount())
        return;
    int bombCount = kBombCount;
    const int effect = effectFor(m_propType, GameConfig::shared().getTipBomb(), bombCount);
    // Settled before costFreeProp, so a type without an effect costs the player nothing.
    if (effect < 0) {
        eng::Log::printf("GatePropButton useProp unknown type!!%d", m_propType);
        return;
    }
    if (!costFreeProp())
        return;
    refreshBtn();
    PropEffectMgr* effects = m_battleMode->getPropEffectMgr();
    // Both values are set whatever the effect is, and before performProp, which is passed the
    // effect alone.
    effects->setBombCount(bombCount);
    effects->setTimeFreeze(kFreezeTime);
    m_battleMode->performProp(effect);
    // The tip prop takes this step too when it acts as a bomb, because the test is on the effect
    // and not on the prop type.
    if (effect == StageBomb)
        m_battleMode->checkElimResult();
    popPicture();
    ResMgr& res = ResMgr::shared();
    UserAchieveInfo& achieve = res.getUserAchieveInfo();
    // Counted past all the early returns, so a refused tap adds nothing to the achievement.
    achieve.setAchieveProp(achieve.getAchieveProp() + 1);
    res.reloadAchieveData(UserAchieveInfo::AchieveProp);
}

void GatePropButton::popPicture()
{
    BaseSprite* copy = BaseSprite::createWithSpriteFrameName(m_btnImg);
    copy->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    copy->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    // At 3 the copy covers the badge at 2 and the mask at 1. It grows to double size in 0.2
    // seconds and then removes itself, so no pointer to it is kept.
    addChild(copy, 3);
    copy->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, 2.0f), eng::RemoveSelf::create()));
}

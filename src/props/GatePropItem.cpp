/*
 * Draws a stage prop's tile by replacing the base layout with one that has two looks, locked and
 * owned. The base init still builds the children, and create sets the type after it, which runs
 * updateLayout again for the right prop.
 */
#include "props/GatePropItem.h"

#include "device/LangUtils.h"
#include "props/PropCatalogue.h"

GatePropItem* GatePropItem::create(int propType)
{
    auto* item = new GatePropItem();
    if (!item->init()) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    item->setPropType(propType);
    return item;
}

GatePropItem::~GatePropItem() = default;

void GatePropItem::updateLayout()
{
    eng::Sprite* button = getButton();
    if (!button)
        return;
    // A normal and a selected status look alike here; only the lock changes the tile.
    const bool locked = getBtnStatus() == StatusLocked;
    button->setDisplayFrameByName(locked ? "blockButton/propBtnDisable.png" : "blockButton/propBtnActive.png");
    // Taken once the frame is set, because the picture and the badge are placed from the size of
    // the frame now showing.
    const eng::Size size = button->getContentSize();
    getPropSprite()->setDisplayFrameByName(PropCatalogue::isProp(getPropType()) ? PropCatalogue::image(getPropType())
                                                                                : "blank.png");
    getPropSprite()->setPosition(size.width / 2, size.height / 2);

    eng::Sprite* badge = getBadge();
    badge->setPosition(size.width + 6, size.height + 14);
    badge->setDisplayFrameByName(locked ? "blockButton/lock.png" : "blockButton/propCountBg.png");
    getBadgeLabel()->setString(locked ? "" : std::to_string(getFreeCount()));
    getBadgeLabel()->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);

    const LangUtils& lang = LangUtils::shared();
    // Blanked and not removed, because the base class still owns the coin sprite and hands it out.
    getCoinIcon()->setDisplayFrameByName("blank.png");
    BaseLabel* foot = getFootLabel();
    foot->setString(locked ? lang.getText("gatePropUnlock1") + std::to_string(getUnlockStage() + 1) +
                                 lang.getText("gatePropUnlock2")
                           : lang.getText("gatePropChoose"));
    foot->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // The base class has no getter for the foot's background, so it is reached as the label's
    // parent, which the base init made it.
    const eng::Node* footBg = foot->getParent();
    foot->setPosition(footBg->getContentSize().width / 2, footBg->getContentSize().height / 2);
}

/*
 * Builds a prop tile once from sprites and labels, then redraws it by changing their frames, texts
 * and positions. The setters for type, status, free flag and free count store their value and call
 * updateLayout, which derives the whole look from those fields. A tap goes through the base node's
 * click handling to onTapped, which passes the tile to the handler its owner registered.
 */
#include "props/BasePropItem.h"

#include "device/LangUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Touch.h"
#include "props/PropCatalogue.h"
#include "props/PropItemTypes.h"
#include "stage/StageAwardInfo.h"
#include "ui/UiServices.h"

namespace {

const eng::Color3B kFootInk(255, 246, 222);

const char* buttonFrame(int status) {
    switch (status) {
    case BasePropItem::StatusNormal: return "blockButton/propBtnNormal.png";
    case BasePropItem::StatusSelected: return "blockButton/propBtnActive.png";
    case BasePropItem::StatusLocked: return "blockButton/propBtnDisable.png";
    default: return "blockButton/blockBtnNormal.png";
    }
}

} // namespace

BasePropItem::~BasePropItem() = default;

BasePropItem* BasePropItem::create() { return eng::createAutoreleased<BasePropItem>(); }

bool BasePropItem::init() {
    if (!BaseNode::init()) return false;
    setContentSize(eng::Size(kWidth, kHeight));
    m_button = eng::Sprite::createWithSpriteFrameName(buttonFrame(StatusNormal));
    // The button hangs from the tile's top edge and the foot stands on its bottom edge, so both
    // keep to their ends whatever the height of their frames.
    m_button->setAnchorPoint(eng::Vec2(0.5f, 1));
    m_button->setPosition(kWidth / 2, kHeight);
    addChild(m_button.get(), 0);
    // A blank frame holds the place until updateLayout picks one; the sprite itself stays for the
    // life of the tile.
    m_prop = eng::Sprite::createWithSpriteFrameName("blank.png");
    // The picture and the badge are children of the button, so updateLayout places them in the
    // button's coordinates, not the tile's.
    m_button->addChild(m_prop.get(), 1);
    m_badge = eng::Sprite::createWithSpriteFrameName("blank.png");
    m_badge->setAnchorPoint(eng::Vec2(1, 1));
    m_badge->setScale(1.2f);
    m_button->addChild(m_badge.get(), 2);
    m_badgeLabel = BaseLabel::create("", BaseLabel::kBoldFont, 24);
    m_badge->addChild(m_badgeLabel.get());

    m_foot = eng::Sprite::createWithSpriteFrameName("blockButton/footBg.png");
    m_foot->setAnchorPoint(eng::Vec2(0.5f, 0));
    m_foot->setPosition(kWidth / 2, 0);
    addChild(m_foot.get(), 0);
    const float footMid = m_foot->getContentSize().height / 2;
    m_coinIcon = eng::Sprite::createWithSpriteFrameName("icons/coinMid.png");
    m_coinIcon->setAnchorPoint(eng::Vec2(0, 0.5f));
    m_coinIcon->setPosition(12, footMid);
    m_foot->addChild(m_coinIcon.get());
    m_footLabel = BaseLabel::create("", BaseLabel::kBoldFont, 22);
    m_footLabel->setFontFillColor(kFootInk);
    m_foot->addChild(m_footLabel.get());

    setClickPriority(kTouchPriority);
    setCanTouch(true);
    // The tile is its own click target; owners are told through setOnItemClicked, which leaves
    // this registration in place.
    setOnClicked(this, clickHandler(&BasePropItem::onTapped));
    // Has to follow the creation of the children, because updateLayout checks only m_button before
    // using them all.
    updateLayout();
    return true;
}

void BasePropItem::setPropType(int type) {
    m_propType = type;
    // The catalogue price replaces any cost set earlier, so setCost has to come after setPropType
    // to last.
    m_cost = PropCatalogue::cost(type);
    updateLayout();
}

void BasePropItem::setBtnStatus(int status) {
    m_btnStatus = status;
    updateLayout();
}

void BasePropItem::setFree(bool free) {
    m_free = free;
    updateLayout();
}

void BasePropItem::setFreeCount(int count) {
    m_freeCount = count;
    updateLayout();
}

int BasePropItem::getUnlockStage(int type) { return PropCatalogue::unlockStage(type); }

void BasePropItem::updateLockStatus(int maxReachStage) {
    // With an unlock stage of 10, a best stage of 9 gives the lock and 10 does not. Both outcomes
    // overwrite the status, so a selected tile loses its selection here.
    setBtnStatus(maxReachStage < getUnlockStage() ? StatusLocked : StatusNormal);
}

void BasePropItem::setOnItemClicked(eng::Node* target, ClickHandler handler) {
    m_itemTarget = target;
    m_itemHandler = handler;
}

void BasePropItem::ccTouchEnded(const eng::Touch& touch) {
    if (m_doClick && isTouchInside(touch.getLocation())) UiServices::playEffect("btnClick");
    BaseNode::ccTouchEnded(touch);
}

void BasePropItem::onTapped(eng::Node*) {
    // Both parts must be set, or the tap goes no further. The handler receives the tile, so one
    // handler can serve several tiles and ask each for its type.
    if (m_itemTarget && m_itemHandler) (m_itemTarget->*m_itemHandler)(this);
}

std::string BasePropItem::getImgByProp(int type) {
    if (!PropCatalogue::isProp(type)) {
        eng::Log::printf("GateGameOverLayer::getImgByProp get error prop!!%d", type);
        return "blank.png";
    }
    return PropCatalogue::image(type);
}

std::string BasePropItem::getImgByAwardType(int awardType, int propType) {
    switch (awardType) {
    case StageAwardInfo::Coin: return "icons/coinIcon.png";
    case StageAwardInfo::Hp: return "icons/heartIcon.png";
    // propType matters for this award alone; the other cases ignore it.
    case StageAwardInfo::Prop: return getImgByProp(propType);
    case StageAwardInfo::Gem: return "icons/gemIcon.png";
    default:
        eng::Log::printf("BasePropItem::getImgByAwardType get error award!!%d", awardType);
        return "blank.png";
    }
}

void BasePropItem::updateLayout() {
    // Setters called before init find no children; the values they stored are drawn when init
    // calls updateLayout itself.
    if (!m_button) return;
    m_button->setDisplayFrameByName(buttonFrame(m_btnStatus));
    // Read after the frame change, since frames may differ in size and the picture and badge are
    // placed from it.
    const eng::Size button = m_button->getContentSize();
    std::string picture = "blank.png";
    // The two end markers are logged, while another value that is no prop, such as the initial -1,
    // leaves the picture blank without a message.
    if (m_propType == MainPropsEnd || m_propType == GatePropsEnd) {
        eng::Log::printf("BasePropItem get no support item!!");
    } else if (PropCatalogue::isProp(m_propType)) {
        picture = PropCatalogue::image(m_propType);
    }
    m_prop->setDisplayFrameByName(picture);
    m_prop->setPosition(button.width / 2, button.height / 2);

    // The badge is anchored at its top right corner, so it sticks out 6 to the right of the button
    // and 14 above it.
    m_badge->setPosition(button.width + 6, button.height + 14);
    // The lock wins over the count: a locked tile with 3 free uses shows the lock and no number.
    // An unlocked tile with 0 free uses gets a blank badge.
    if (m_btnStatus == StatusLocked) {
        m_badge->setDisplayFrameByName("blockButton/lock.png");
        m_badgeLabel->setString("");
    } else if (m_freeCount > 0 && (m_btnStatus == StatusNormal || m_btnStatus == StatusSelected)) {
        m_badge->setDisplayFrameByName("blockButton/propCountBg.png");
        m_badgeLabel->setString(std::to_string(m_freeCount));
    } else {
        m_badge->setDisplayFrameByName("blank.png");
        m_badgeLabel->setString("");
    }
    const eng::Size badge = m_badge->getContentSize();
    m_badgeLabel->setPosition(badge.width / 2, badge.height / 2);

    const eng::Size foot = m_foot->getContentSize();
    const LangUtils& lang = LangUtils::shared();
    // The coin belongs to the normal status alone, and stands beside the word for free as well as
    // beside a price.
    m_coinIcon->setDisplayFrameByName(m_btnStatus == StatusNormal ? "icons/coinMid.png" : "blank.png");
    if (m_btnStatus == StatusNormal) {
        m_footLabel->setString(m_free ? lang.getText("free") : UiServices::numFormat(m_cost));
        // The text starts at 62 to leave room for the coin, whose left edge is at 12. The other
        // statuses have no coin and centre their text.
        m_footLabel->setAnchorPoint(eng::Vec2(0, 0.5f));
        m_footLabel->setPosition(62, foot.height / 2);
    } else {
        if (m_btnStatus == StatusSelected) {
            m_footLabel->setString(lang.getText("selected"));
        } else {
            // The number shown is one higher than the stored stage: an unlock stage of 4 reads as
            // 5.
            m_footLabel->setString(lang.getText("gatePropUnlock1") + std::to_string(getUnlockStage() + 1) +
                                   lang.getText("gatePropUnlock2"));
        }
        m_footLabel->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        m_footLabel->setPosition(foot.width / 2, foot.height / 2);
    }
}

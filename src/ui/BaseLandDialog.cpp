/*
 * Builds a window-sized dialog from style bits: a framed background with a title sprite, an OK
 * button and a back button, each optional. initWithBtn creates the parts, then updateBtns places
 * them and setClickPriority spreads the touch priority. The backdrop is made on entering, after
 * which the background pops up. Texts are stored first and turned into labels on the background by
 * updateMsg. A click goes to the target's handlers, or removes the dialog when neither target nor
 * handler is set.
 */
#include "ui/BaseLandDialog.h"

#include "device/ResolutionUtils.h"
#include "engine/core/Director.h"
#include "engine/render/LayerColor.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"
#include "ui/BaseSprite.h"
#include "ui/UiServices.h"

namespace {

constexpr const char* kDialogBgImage = "uiBg/dialogBg.png";
// Drawing order among the dialog's children: mask (10), then background (20), then buttons (50).
constexpr int kBgZ = 20;
constexpr int kBtnZ = 50;
constexpr int kMaskZ = 10;

// Accepts null and parentless nodes, so the part setters can call it on an empty slot.
void detach(eng::Node* node) {
    if (node && node->getParent()) node->removeFromParent();
}

} // namespace

BaseLandDialog::BaseLandDialog() = default;

BaseLandDialog::~BaseLandDialog() { UiServices::releaseImage(kDialogBgImage); }

BaseLandDialog* BaseLandDialog::createWithBtn(int style) {
    auto* dialog = new BaseLandDialog();
    if (!dialog->initWithBtn(style)) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    dialog->setVisible(true);
    return dialog;
}

bool BaseLandDialog::initWithBtn(int style) {
    if (!BaseNode::init()) return false;
    setCanTouch(true);
    const eng::Size win = eng::Director::shared().getWinSize();
    setContentSize(win);
    m_btnStyle = style;

    if (style & StyleDialogBg) {
        BaseSprite* background = BaseSprite::create(kDialogBgImage);
        background->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        background->setPosition(win.width / 2, win.height / 2 + 50);
        addChild(background, kBgZ);
        m_dialogBg = background;
        BaseSprite* title = BaseSprite::create();
        title->setAnchorPoint(eng::Vec2(0.5f, 1));
        const eng::Size bg = background->getContentSize();
        // The anchor is the top centre, so the title hangs 15 below the frame's upper edge
        // whatever height its image has.
        title->setPosition(bg.width / 2, bg.height - 15);
        background->addChild(title);
        m_titleSprite = title;
    }

    BaseButton* ok = nullptr;
    // The button bit wins over the area bit when both are set.
    if (style & StyleOkBtn) {
        ok = BaseButton::createWithSpriteFrameName("button/blueHBtn.png");
    } else if (style & StyleOkArea) {
        ok = BaseButton::createWithSize(eng::Size(274, 102));
    }
    if (ok) {
        ok->setLabelFrameName("button/okHBtnStr.png");
        ok->setOnClicked(this, clickHandler(&BaseLandDialog::onOkClicked));
        addChild(ok, kBtnZ);
        m_okBtn = ok;
    }

    BaseButton* back = nullptr;
    // First match wins: back button, then cross, then touch area. updateBtns repeats this
    // precedence when it looks for a cross.
    if (style & StyleBackBtn) {
        back = BaseButton::createWithSpriteFrameName("button/redRBtn.png");
        if (back) back->setLabelFrameName("button/backRBtnStr.png");
    } else if (style & StyleCloseCross) {
        back = BaseButton::createWithSpriteFrameName("button/cross.png");
    } else if (style & StyleBackArea) {
        back = BaseButton::createWithSize(eng::Size(128, 138));
        if (back) back->setLabelFrameName("button/backHBtnStrDown.png");
    }
    if (back) {
        back->setOnClicked(this, clickHandler(&BaseLandDialog::onBackClicked));
        back->setSoundBack();
        addChild(back, kBtnZ);
        m_backBtn = back;
    }

    // Both calls act on the parts that exist by now, so they come after the parts are stored.
    updateBtns();
    setClickPriority(kDefaultPriority);
    return true;
}

void BaseLandDialog::updateBtns() {
    const eng::Size win = eng::Director::shared().getWinSize();
    const float bgHeight = m_dialogBg ? m_dialogBg->getContentSize().height * m_dialogBg->getScaleY() : 0;
    // The 50 matches the background's upward shift in initWithBtn. With a window 1000 high and a
    // frame 600 high the edge is at 200 + 50 = 250, and the OK button is centred below it at 125.
    const float y0 = (win.height - bgHeight) / 2 + 50;  // the frame's lower edge
    if (m_okBtn) {
        m_okBtn->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        m_okBtn->setPosition(win.width / 2, y0 / 2);
    }
    if (!m_backBtn) return;
    const float s = ResolutionUtils::isIphone4() ? 0.7f : 0.85f;
    const eng::Size back = m_backBtn->getContentSize();
    m_backBtn->setScale(s);
    m_backBtn->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    // Half the scaled size plus 4 leaves a gap of 4 to the window's left and lower edges: a button
    // 100 wide at 0.85 is centred at x = 42.5 + 4 = 46.5.
    m_backBtn->setPosition(back.width * s / 2 + 4, back.height * s / 2 + 4);
    // A cross belongs to the frame's upper right corner and becomes a child of the background, so
    // it moves along when the background pops up.
    if ((m_btnStyle & StyleCloseCross) && !(m_btnStyle & StyleBackBtn) && m_dialogBg) {
        eng::RefPtr<BaseButton> keep = m_backBtn;
        // On a later call the cross already sits on the background and is just placed again.
        if (m_backBtn->getParent() != m_dialogBg.get()) {
            detach(m_backBtn.get());
            m_dialogBg->addChild(m_backBtn.get(), kBtnZ);
        }
        const eng::Size bg = m_dialogBg->getContentSize();
        m_backBtn->setPosition(bg.width * m_dialogBg->getScaleX() - back.width / 2 - 12,
                               bg.height * m_dialogBg->getScaleY() - back.height / 2 - 12);
        if (m_okBtn) m_okBtn->setPosition(win.width / 2, y0 / 2);
    }
}

void BaseLandDialog::setClickPriority(int priority) {
    BaseNode::setClickPriority(priority);
    // Buttons get one less than the dialog and its mask: a dialog at -10 has buttons at -11 and a
    // mask at -10.
    if (m_okBtn) m_okBtn->setClickPriority(priority - 1);
    if (m_backBtn) m_backBtn->setClickPriority(priority - 1);
    if (m_mask) m_mask->setClickPriority(priority);
}

BaseSprite* BaseLandDialog::makeBackdrop() const {
    const eng::Size win = eng::Director::shared().getWinSize();
    if (m_bgStyle == BgDarkMask) {
        // A touch area of the window's size holding the dark fill.
        BaseSprite* mask = BaseSprite::create();
        mask->setContentSize(win);
        eng::LayerColor* dark = eng::LayerColor::create(eng::Color4B(0, 0, 0, kDarkMaskAlpha), win.width, win.height);
        dark->setAnchorPoint(eng::Vec2::ZERO);
        dark->setPosition(eng::Vec2::ZERO);
        mask->addChild(dark);
        return mask;
    }
    BaseSprite* mask = BaseSprite::create("mainBg/mainBg.jpg");
    mask->setScale(ResolutionUtils::getBestScale());
    mask->setCover(true);
    return mask;
}

void BaseLandDialog::onEnter() {
    // Made on the first entry, so the backdrop follows the m_bgStyle in force then. A mask given
    // through setMask, or left from an earlier entry, is kept.
    if (!m_mask) {
        BaseSprite* mask = makeBackdrop();
        mask->centerIn(this);
        mask->setCanTouch(true);
        addChild(mask, kMaskZ);
        m_mask = mask;
    }
    BaseNode::onEnter();
    // The mask did not exist when initWithBtn spread the priority, so it is spread again here.
    setClickPriority(getClickPriority());
    popup();
}

void BaseLandDialog::setVisible(bool visible) {
    BaseNode::setVisible(visible);
    // The buttons' own flags are overwritten: a button hidden separately shows again after
    // setVisible(true).
    if (m_okBtn) m_okBtn->setVisible(visible);
    if (m_backBtn) m_backBtn->setVisible(visible);
}

void BaseLandDialog::popup() {
    // Only the background pops, taking its title, labels and cross with it; the mask and the
    // buttons beside it stay still. Without a background there is nothing to pop.
    if (!m_dialogBg) return;
    m_dialogBg->setPopupEnable(getPopupEnable());
    if (getPopupEnable()) m_dialogBg->popup();
}

void BaseLandDialog::setOnSubmit(eng::Node* target, ClickHandler ok, ClickHandler back) {
    // Both forms of setOnSubmit share this one target, and neither clears the other's handlers. If
    // both are used, a click runs the plain handler first, then the one with data, both on the
    // target set last.
    m_revNode = target;
    m_okFunc = ok;
    m_backFunc = back;
}

void BaseLandDialog::setOnSubmit(eng::Node* target, ClickDataHandler ok, void* okData, ClickDataHandler back,
                                 void* backData) {
    m_revNode = target;
    m_okFuncND = ok;
    m_okData = okData;
    m_backFuncND = back;
    m_backData = backData;
}

void BaseLandDialog::onOkClicked(eng::Node*) {
    // A handler may remove the dialog or set new handlers. The extra reference keeps the dialog
    // alive until the end, and the copies make this click use the values it started with.
    eng::RefPtr<BaseLandDialog> keep(this);
    eng::Node* target = m_revNode;
    const ClickHandler plain = m_okFunc;
    const ClickDataHandler withData = m_okFuncND;
    void* data = m_okData;
    if (target && plain) (target->*plain)(this);
    if (target && withData) (target->*withData)(this, data);
    // Closing by itself needs target and handlers all unset. With a target but no OK handler, the
    // click does nothing here and the dialog stays.
    if (!target && !plain && !withData) removeFromParent();
}

void BaseLandDialog::onBackClicked(eng::Node*) {
    // Same guard as in onOkClicked: the handlers may drop the last other reference.
    eng::RefPtr<BaseLandDialog> keep(this);
    eng::Node* target = m_revNode;
    const ClickHandler plain = m_backFunc;
    const ClickDataHandler withData = m_backFuncND;
    void* data = m_backData;
    if (target && plain) (target->*plain)(this);
    if (target && withData) (target->*withData)(this, data);
    if (!target && !plain && !withData) removeFromParent();
}

// --- texts ------------------------------------------------------------------------------

void BaseLandDialog::setTitleMsg(const std::string& text) {
    m_titleMsg = text;
    updateMsg();
}

void BaseLandDialog::setCenterMsg(const std::string& text) {
    m_centerMsg = text;
    updateMsg();
}

void BaseLandDialog::setCenterFontSize(float size) {
    m_centerFontSize = size;
    // An existing label changes at once; otherwise updateMsg uses the stored size when it makes
    // one.
    if (m_centerLabel) m_centerLabel->setFontSize(size);
}

void BaseLandDialog::setTitleFrameName(const std::string& name) {
    if (m_titleSprite) m_titleSprite->setDisplayFrameByName(name);
}

void BaseLandDialog::updateMsg() {
    // Without a background the texts are merely stored; a text setter called once there is one
    // lays them out.
    if (!m_dialogBg) return;
    const eng::Size bg = m_dialogBg->getContentSize();
    if (!m_titleMsg.empty()) {
        if (!m_titleLabel) {
            m_titleLabel = BaseLabel::create(m_titleMsg, 42);
            m_dialogBg->addChild(m_titleLabel.get());
        }
        m_titleLabel->setString(m_titleMsg);
        m_titleLabel->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        m_titleLabel->setPosition(bg.width / 2, bg.height - 46);
        m_titleLabel->setFontFillColor(eng::Color3B(255, 255, 255));
        m_titleLabel->setFontSize(42);
        m_titleLabel->setBold(true);
    }
    if (!m_centerMsg.empty()) {
        if (!m_centerLabel) {
            m_centerLabel = BaseLabel::create(m_centerMsg, BaseLabel::kRegularFont, m_centerFontSize,
                                              eng::Size(624, 310), eng::TextHAlignment::Left);
            m_dialogBg->addChild(m_centerLabel.get());
        }
        m_centerLabel->setString(m_centerMsg);
        m_centerLabel->setAnchorPoint(eng::Vec2(0, 1));
        // The anchor is the top left corner: on a background 600 high the 624 by 310 box starts at
        // y = 486 and reaches down to 176.
        m_centerLabel->setPosition(34, bg.height - 114);
        m_centerLabel->setLableStyle(7);
        // Look 7 has no size of its own, so the size is set here, after the look, and the stored
        // one holds.
        m_centerLabel->setFontSize(m_centerFontSize);
    }
}

// --- parts ------------------------------------------------------------------------------

void BaseLandDialog::setMask(BaseSprite* mask) {
    // The old mask must leave its parent while the member still points to it. The new one gets its
    // touch priority from the next setClickPriority, which onEnter also calls.
    detach(m_mask.get());
    m_mask = mask;
    if (mask) addChild(mask, kMaskZ);
}

void BaseLandDialog::setDialogBg(BaseSprite* background) {
    // The old background takes its children with it: title sprite, text labels and a cross placed
    // there are not moved to the new one.
    detach(m_dialogBg.get());
    m_dialogBg = background;
    if (background) addChild(background, kBgZ);
}

void BaseLandDialog::setTitleSprite(BaseSprite* sprite) {
    detach(m_titleSprite.get());
    m_titleSprite = sprite;
    // Without a background the sprite is kept in the member but has no parent, so it is not drawn.
    if (sprite && m_dialogBg) m_dialogBg->addChild(sprite);
}

void BaseLandDialog::setOkBtn(BaseButton* button) {
    detach(m_okBtn.get());
    m_okBtn = button;
    // This only swaps the child. Position and priority come from updateBtns and setClickPriority,
    // and the click handler has to be set by the caller.
    if (button) addChild(button, kBtnZ);
}

void BaseLandDialog::setBackBtn(BaseButton* button) {
    detach(m_backBtn.get());
    m_backBtn = button;
    // The new button joins the dialog itself, even in the cross style; updateBtns then moves it
    // onto the background.
    if (button) addChild(button, kBtnZ);
}

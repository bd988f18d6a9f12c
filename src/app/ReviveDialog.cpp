/*
 * Builds a dialog whose ways out, the revive button, the back buttons and the end of the
 * countdown, share the flag m_decided, so that the first one to set it wins. createWithBtn runs
 * initWithBtn, which makes the controls and then has updateBtns place them and setClickPriority
 * rank them. The number of revives lives in the user settings; accepting lowers it by one through
 * ResMgr before the opener's handler is called. Giving up goes through the base class's
 * onBackClicked, at once from a button or after a short delay from the countdown.
 */
#include "app/ReviveDialog.h"

#include "data/ResMgr.h"
#include "data/UserSettings.h"
#include "device/LangUtils.h"
#include "device/ResolutionUtils.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "ui/BaseButton.h"
#include "ui/BaseProgressBar.h"
#include "ui/BaseSprite.h"

namespace {

constexpr int kBtnZ = 50;

constexpr const char* kReviveCountKey = "configReviveCount";
/// Every new player holds one revive; a player without the key has never spent it.
constexpr int kDefaultReviveCount = 1;

// An absent key reads as 1, so a new player passes the "fewer than 1" test in onReviveClicked
// although nothing has been written yet.
int revivesHeld() { return UserSettings::shared().getInt(kReviveCountKey, kDefaultReviveCount); }

} // namespace

ReviveDialog::ReviveDialog() = default;

ReviveDialog::~ReviveDialog() = default;

// A failed build drops the creator's reference and so destroys the dialog. On success the pool
// holds that reference, so the caller has to add the dialog to a parent or retain it before the
// pool drains.
ReviveDialog* ReviveDialog::createWithBtn(int style) {
    auto* dialog = new ReviveDialog();
    if (!dialog->initWithBtn(style)) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    dialog->setVisible(true);
    return dialog;
}

// Starts from BaseNode::init and builds the buttons for the style bits itself. The countdown
// settings are read here, so changing them after createWithBtn has returned does not alter the bar
// already built: that one runs for the default 10 s.
bool ReviveDialog::initWithBtn(int style) {
    if (!BaseNode::init()) return false;
    setCanTouch(true);
    const eng::Size win = eng::Director::shared().getWinSize();
    setContentSize(win);
    setBtnStyle(style);
    setBgStyle(BgDarkMask);  // built on entering: black at 80/255, swallowing

    // Without either OK bit there is no revive button and m_reviveBtn stays null, which is why the
    // later methods test it.
    if (style & (StyleOkBtn | StyleOkArea)) {
        BaseButton* revive = BaseButton::createWithSpriteFrameName("button/yellowHBtn.png");
        if (!revive) return false;
        revive->setLabelFrameName("button/continueBtnStr2.png");
        revive->setOnClicked(this, clickHandler(&ReviveDialog::onReviveClicked));
        addChild(revive, kBtnZ);
        m_reviveBtn = revive;
    }

    // The first matching bit wins: a style with both StyleBackBtn and StyleCloseCross gets the red
    // button and no cross. A missing picture here is tolerated, since the bottom back button also
    // gives up.
    BaseButton* back = nullptr;
    if (style & StyleBackBtn) {
        back = BaseButton::createWithSpriteFrameName("button/redHBtn.png");
        if (back) back->setLabelFrameName("button/backHBtnStr.png");
    } else if (style & StyleCloseCross) {
        back = BaseButton::createWithSpriteFrameName("button/cross.png");
    } else if (style & StyleBackArea) {
        back = BaseButton::createWithSize(eng::Size(128, 138));
        if (back) back->setLabelFrameName("button/backHBtnStrDown.png");
    }
    if (back) {
        back->setOnClicked(this, clickHandler(&ReviveDialog::onBackClicked));
        back->setSoundBack();
        back->setVisible(false);
        setBackBtn(back);
    }

    if (style & StyleDialogBg) {
        BaseSprite* background = BaseSprite::create("reviveBg/reviveBg.png");
        background->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        background->setPosition(win.width / 2, win.height / 2 + 50);
        setDialogBg(background);
        // The bar is a child of the frame, so a style without StyleDialogBg has no countdown and
        // waits for a button.
        if (m_autoRevive) {
            BaseProgressBar* bar = BaseProgressBar::create();
            if (!bar) return false;
            // Duration and handler have to be set before setProgressLength, which starts the bar
            // running.
            bar->setDureTime(m_autoReviveTime);
            bar->setOnTimeOut(this, clickHandler(&ReviveDialog::onTimeOut));
            bar->setAnchorPoint(eng::Vec2::ZERO);
            bar->setPosition(eng::Vec2::ZERO);
            background->addChild(bar);
            bar->setProgressLength(background->getContentSize().width);  // starts the countdown
            BaseSprite* message =
                BaseSprite::createWithSpriteFrameName(LangUtils::shared().getI18nTitle("autoReviveMsg"));
            // The caption is optional: without its picture the countdown runs unlabelled.
            if (message) {
                const eng::Size barSize = bar->getContentSize();
                message->setAnchorPoint(eng::Vec2::ZERO);
                message->setPosition(barSize.width / 2 + 14, barSize.height / 2 - 8);
                bar->addChild(message, 1);
            }
            m_countdown = bar;
        }
    }

    // Built for every style, so there is a visible way to give up whatever bits were passed.
    BaseButton* bottomBack = BaseButton::createWithSpriteFrameName("button/redRBtn.png");
    if (!bottomBack) return false;
    bottomBack->setLabelFrameName("button/backRBtnStr.png");
    bottomBack->setSoundBack();
    bottomBack->setOnClicked(this, clickHandler(&ReviveDialog::onBackClicked));
    addChild(bottomBack, kBtnZ);
    m_bottomBackBtn = bottomBack;

    // Runs after setDialogBg because the layout is worked out from the frame's height.
    updateBtns();
    setClickPriority(kDefaultPriority);
    return true;
}

void ReviveDialog::updateBtns() {
    // The base places the close cross in the frame's corner.
    BaseLandDialog::updateBtns();
    const eng::Size win = eng::Director::shared().getWinSize();
    BaseSprite* background = getDialogBg();
    const float bgHeight = background ? background->getContentSize().height * background->getScaleY() : 0;
    // Lower edge of the frame, whose centre lies 50 above the window's. With a window 1136 high
    // and a frame of 600 it is 318, which puts the revive button's centre at 159, halfway down to
    // the window's edge. With no frame the height counts as 0.
    const float y0 = (win.height - bgHeight) / 2 + 50;
    if (m_reviveBtn) {
        m_reviveBtn->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        m_reviveBtn->setPosition(win.width / 2, y0 / 2);
    }
    if (m_bottomBackBtn) {
        const float s = ResolutionUtils::isIphone4() ? 0.7f : 0.85f;
        const eng::Size size = m_bottomBackBtn->getContentSize();
        m_bottomBackBtn->setScale(s);
        m_bottomBackBtn->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        // The anchor is the centre, so half the scaled size plus 4 leaves a gap of 4 to the left
        // and lower edges.
        m_bottomBackBtn->setPosition(size.width * s / 2 + 4, size.height * s / 2 + 4);
    }
}

void ReviveDialog::setClickPriority(int priority) {
    BaseLandDialog::setClickPriority(priority);
    if (m_reviveBtn) m_reviveBtn->setClickPriority(priority - 1);
    if (m_bottomBackBtn) m_bottomBackBtn->setClickPriority(priority - 1);
}

void ReviveDialog::setVisible(bool visible) {
    BaseLandDialog::setVisible(visible);
    // Has to follow the base call, which may have shown this button along with the rest.
    if (getBackBtn()) getBackBtn()->setVisible(false);
    if (m_reviveBtn) m_reviveBtn->setVisible(visible);
    if (m_bottomBackBtn) m_bottomBackBtn->setVisible(visible);
}

void ReviveDialog::setOnSubmit(eng::Node* target, ClickHandler onRevive, ClickHandler onBack) {
    setRevNode(target);
    m_reviveFunc = onRevive;
    setBackFunc(onBack);
}

// Does nothing when no bar was built. The bar is only hidden, so getCountdown still returns it.
void ReviveDialog::stopCountdown() {
    if (!m_countdown) return;
    m_countdown->stopProgress();
    m_countdown->setVisible(false);
}

void ReviveDialog::onReviveClicked(eng::Node*) {
    if (m_decided) return;
    if (revivesHeld() < 1) return;
    stopCountdown();
    onReviveDone();
}

// Tests neither m_decided nor the number held; onReviveClicked does both before calling it. For a
// player without the key, 1 is written first and then lowered to 0.
void ReviveDialog::onReviveDone() {
    m_decided = true;
    // The facade counts from 0 when the key is absent; spend from what the button offered.
    UserSettings::shared().setInt(kReviveCountKey, revivesHeld());
    ResMgr::shared().incRevive(-1);
    ResMgr::shared().flushUserInfo();
    // The handler may remove the dialog from its page. This reference keeps the object alive until
    // the call has returned.
    eng::RefPtr<ReviveDialog> keep(this);
    eng::Node* target = getRevNode();
    const ClickHandler handler = m_reviveFunc;
    if (target && handler) (target->*handler)(this);
}

void ReviveDialog::onBackClicked(eng::Node* sender) {
    if (m_decided) return;
    // Set before control passes to the base, so a second press arriving meanwhile is ignored.
    m_decided = true;
    stopCountdown();
    BaseLandDialog::onBackClicked(sender);
}

void ReviveDialog::onTimeOut(eng::Node*) {
    if (m_decided) return;
    // Once the countdown has run out the battle is lost: a revive pressed in the
    // half second before the give-up must not spend a revive on it.
    m_decided = true;
    stopCountdown();
    // Calls the base version directly: this class's onBackClicked would return at once, as
    // m_decided is already set.
    runAction(eng::Sequence::create(eng::DelayTime::create(kTimeOutDelay),
                                    eng::CallFunc::create([this] { BaseLandDialog::onBackClicked(this); })));
}

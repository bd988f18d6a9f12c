/*
 * Shows one picture and one button whose look and action follow the sign-in state read from
 * ResMgr; the panel keeps no copy of it. A press signs up, opens the award dialog or changes
 * nothing, and then both this button and the scene's event button are refreshed. While the dialog
 * is up, m_dialogOpen makes the sign and back handlers return early until onAwardOk clears it.
 */
#include "meta/MainEventPanel.h"

#include "app/SceneMgr.h"
#include "data/ResMgr.h"
#include "data/UserSettings.h"
#include "device/LangUtils.h"
#include "device/ResolutionUtils.h"
#include "engine/core/Director.h"
#include "meta/AwardDialog.h"
#include "meta/MetaView.h"
#include "ui/BaseButton.h"
#include "ui/BaseSprite.h"

MainEventPanel* MainEventPanel::create() { return eng::createAutoreleased<MainEventPanel>(); }

bool MainEventPanel::init() {
    if (!BaseNode::init()) return false;
    MetaView::coverWindow(this);
    const eng::Size win = eng::Director::shared().getWinSize();
    MetaView::addBackground(this);

    BaseSprite* picture = BaseSprite::create("eventBg/iphoneEvent.png");
    picture->setPosition(win.width / 2, win.height / 2 + 50);
    addChild(picture, 1);
    // Lower edge of the picture; the button is centred between it and the window's bottom. With a
    // window 960 high and a picture 600 high, the edge is at 530 - 300 = 230 and the button at
    // 115.
    const float pictureBottom = win.height / 2 + 50 - picture->getContentSize().height / 2;

    m_signBtn = BaseButton::createWithSpriteFrameName("button/blueHBtn.png");
    m_signBtn->setOnClicked(this, clickHandler(&MainEventPanel::onSignBtnClicked));
    m_signBtn->setClickPriority(MetaView::kViewPriority - 1);
    m_signBtn->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    m_signBtn->setPosition(win.width / 2, pictureBottom / 2);
    addChild(m_signBtn.get(), 2);

    m_backBtn = MetaView::addBackButton(this, this, clickHandler(&MainEventPanel::onBackClicked));
    return true;
}

void MainEventPanel::onEnter() {
    BaseNode::onEnter();
    // init leaves the button without a caption, so the state is read here, and again on each later
    // entry.
    updateBtn();
    SceneMgr::shared().refreshEventBtn();
}

void MainEventPanel::updateBtn() {
    ResMgr& res = ResMgr::shared();
    // The order matters: the award is looked at after the sign-up is known, which leaves "signed,
    // still waiting" for the last branch.
    if (!res.isSignedEvent()) {
        m_signBtn->setBtnBg("button/blueHBtn.png");
        m_signBtn->setLabelFrameName("button/eventSignBtnStr.png");
    } else if (res.hasEventAward()) {
        m_signBtn->setBtnBg("button/yellowHBtn.png");
        m_signBtn->setLabelFrameName("button/eventDrawBtnStr.png");
    } else {
        m_signBtn->setBtnBg("button/grayHBtn.png");
        m_signBtn->setLabelFrameName("button/eventSignedBtnStr.png");
    }
    m_signBtn->updateBtnLayout();
}

void MainEventPanel::onSignBtnClicked(eng::Node*) {
    ResMgr& res = ResMgr::shared();
    if (m_dialogOpen) return;
    if (!res.isSignedEvent()) {
        res.signEvent();
    } else if (res.hasEventAward()) {
        AwardDialog* dialog = AwardDialog::createWithBtn(BaseLandDialog::StyleOkBtn | BaseLandDialog::StyleDialogBg);
        dialog->setTitleFrameName(LangUtils::shared().getI18nTitle("giftPackDoneTitle"));
        dialog->setTipMsg(LangUtils::shared().getText("giftPackDoneMsg"));
        dialog->setAwards({StageAwardInfo(StageAwardInfo::Coin, kEventCoins)});
        // The sign-up ends with the payment, in the same write: leaving before
        // OK keeps the award due.
        dialog->setOnClaim([] {
            if (!ResMgr::shared().hasEventAward()) return false;
            UserSettings::shared().setBool("configEventSign", false);
            return true;
        });
        dialog->setOnSubmit(this, clickHandler(&MainEventPanel::onAwardOk), nullptr);
        // 900 - 100 = 800, so the dialog takes touches before the panel at 900 and its buttons at
        // 899.
        dialog->setClickPriority(MetaView::kViewPriority - 100);
        addChild(dialog, kDialogZ);
        m_dialogOpen = true;
    }
    updateBtn();
    SceneMgr::shared().refreshEventBtn();
}

void MainEventPanel::onAwardOk(eng::Node* dialog) {
    m_dialogOpen = false;
    dialog->removeFromParent();
    updateBtn();
    SceneMgr::shared().refreshEventBtn();
}

void MainEventPanel::onBackClicked(eng::Node*) {
    // The dialog is a child of this panel and would be removed along with it.
    if (m_dialogOpen) return;
    MetaView::closeWithCover(this);
}

/*
 * Shows the time left until the next dig egg and leaves in one of two ways: the egg becomes ready,
 * or the back button is pressed. refreshDigView reads the record and either rewrites the label or
 * starts the hand-over. Both ways out share one flag, so only the first takes effect, and both end
 * the registration with MainDigTimeMgr before calling handlers.
 */
#include "meta/MainDigTimeView.h"

#include "data/ResMgr.h"
#include "device/LangUtils.h"
#include "device/ScreenResources.h"
#include "engine/core/Director.h"
#include "meta/MainDigTimeMgr.h"
#include "meta/MetaView.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"
#include "ui/BaseLabelBMFont.h"
#include "ui/BaseSprite.h"

#include <cmath>

MainDigTimeView* MainDigTimeView::create() { return eng::createAutoreleased<MainDigTimeView>(); }

MainDigTimeView::~MainDigTimeView() {
    // Repeated here for a view destroyed without onExit, since the manager holds a plain pointer
    // to it.
    forgetRegistration();
    ScreenResources::release(ScreenResources::MainDigTimeView);
}

bool MainDigTimeView::init() {
    if (!BaseNode::init()) return false;
    ScreenResources::load(ScreenResources::MainDigTimeView);
    MetaView::coverWindow(this);
    const eng::Size win = eng::Director::shared().getWinSize();
    MetaView::addBackground(this);

    BaseSprite* plate = BaseSprite::create("digBg/digDescrip.png");
    plate->setPosition(win.width / 2, win.height / 2 + 70);
    addChild(plate, 1);
    BaseLabel* text = BaseLabel::create(LangUtils::shared().getText("digCoolDownDsp"), 32);
    text->setFontFillColor(eng::Color3B(125, 85, 28));
    text->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    plate->addChild(text);

    m_timeLabel = BaseLabelBMFont::create();
    m_timeLabel->setFntFile("fonts/digTime.fnt");
    m_timeLabel->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    m_timeLabel->setScale(1.6f);
    m_timeLabel->setPosition(win.width / 2, win.height / 2 - 40);
    addChild(m_timeLabel.get(), 2);

    m_backBtn = MetaView::addBackButton(this, this, clickHandler(&MainDigTimeView::onBackClicked));
    // Fills the label at once; otherwise it would stay blank until the next whole second.
    refreshDigView();
    return true;
}

void MainDigTimeView::onExit() {
    forgetRegistration();
    BaseNode::onExit();
}

void MainDigTimeView::forgetRegistration() {
    // Clears the pointer only if it is this view, so a newer view that has registered keeps its
    // updates.
    if (MainDigTimeMgr::shared().getDigTimeView() == this) MainDigTimeMgr::shared().setDigTimeView(nullptr);
}

void MainDigTimeView::refreshDigView() {
    const UserEggInfo& egg = ResMgr::shared().getUserEggInfo();
    if (egg.getStock() >= MainDigTimeMgr::StockMax) {
        // Only a view on show hands the egg over; a view still being built just waits.
        if (getParent()) eggBirth();
        return;
    }
    // With 75.9 s passed, 75 are counted off and 1125 s remain.
    int left = MainDigTimeMgr::StockRecoverTime - static_cast<int>(std::floor(egg.getPassedTime()));
    // When the period has just run out but no egg is in stock yet, the full time is shown, not
    // zero.
    if (left <= 0) left = MainDigTimeMgr::StockRecoverTime;
    m_timeLabel->setString(MetaView::minutesSeconds(left));
}

void MainDigTimeView::eggBirth() {
    // A handler that refreshes this view again would otherwise start a second hand-over.
    if (m_leaving) return;
    m_leaving = true;
    // A handler may remove the view from its parent; this reference keeps it alive until the last
    // line.
    eng::RefPtr<MainDigTimeView> keep(this);
    // Done before the handlers run, so a view they register is not cleared here.
    forgetRegistration();
    // Both kinds of callback are called when set, the member handler first.
    if (m_birthTarget && m_birthHandler) (m_birthTarget->*m_birthHandler)(this);
    if (m_birth) m_birth();
    removeFromParent();
}

void MainDigTimeView::onBackClicked(eng::Node*) {
    if (m_leaving) return;
    m_leaving = true;
    // The closing cover may take a while; without the registration, an egg that becomes ready
    // meanwhile no longer reaches this view.
    forgetRegistration();
    if (m_quitTarget && m_quitHandler) (m_quitTarget->*m_quitHandler)(this);
    MetaView::closeWithCover(this);
}

// A later call replaces the earlier pair, and a null target or handler turns the callback off.
void MainDigTimeView::setOnEggBirth(eng::Node* target, ClickHandler handler) {
    m_birthTarget = target;
    m_birthHandler = handler;
}

void MainDigTimeView::setOnQuitTimeView(eng::Node* target, ClickHandler handler) {
    m_quitTarget = target;
    m_quitHandler = handler;
}

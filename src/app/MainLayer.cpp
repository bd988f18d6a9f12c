/*
 * Runs the free-play main screen: two panels in one place, side buttons that swap them, and the
 * guides and daily mission shown on entry. init builds the screen once with the buttons closed to
 * touch; onEnter, which can run many times on the kept layer, opens them, replays the slides and
 * picks at most one notice. The rule set and chart source live in ResMgr, where the chart panel
 * reads them, so a change must be stored there before the panel reloads. Guides run in steps, the
 * submit handler of one leading to the next.
 */
#include "app/MainLayer.h"

#include "app/MainChartPanel.h"
#include "app/MainSkillItem.h"
#include "app/MainSkillPanel.h"
#include "app/MainSkillView.h"
#include "app/RoleGuide.h"
#include "app/SceneMgr.h"
#include "battle/GameModes.h"
#include "data/ResMgr.h"
#include "device/LangUtils.h"
#include "device/ResolutionUtils.h"
#include "device/ScreenResources.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "meta/DailyMission.h"
#include "meta/UserSkills.h"

namespace {

// Higher values are drawn on top: a guide covers a daily mission, and both cover the bar, buttons
// and panels.
constexpr int kBackgroundZ = 0;
constexpr int kPanelZ = 2;
constexpr int kButtonZ = 3;
constexpr int kBarZ = 4;
constexpr int kMissionZ = 20;
constexpr int kGuideZ = 30;
constexpr int kLocalCharts = 1;

eng::Size winSize() { return eng::Director::shared().getWinSize(); }

} // namespace

MainLayer::~MainLayer() { ScreenResources::release(ScreenResources::MainLayer); }

MainLayer* MainLayer::create() { return eng::createAutoreleased<MainLayer>(); }

bool MainLayer::init() {
    if (!BaseLayer::init()) return false;
    ScreenResources::load(ScreenResources::MainLayer);
    const eng::Size win = winSize();
    setContentSize(win);

    m_background = BaseSprite::create("mainBg/mainBg.jpg");
    m_background->setScale(ResolutionUtils::getBestScale());
    m_background->setPosition(win.width / 2, win.height / 2);
    addChild(m_background.get(), kBackgroundZ);

    m_barPanel = MainBarPanel::create();
    if (!m_barPanel) return false;
    m_barPanel->setPosition(0, 0);
    m_barPanel->setPanelStyle(kBarStyle);
    addChild(m_barPanel.get(), kBarZ);

    // Both panels are centred in the window's height less 56, which leaves that much more room at
    // the top: a height of 640 gives y = 292, 28 below the middle.
    const eng::Vec2 panelAt(win.width / 2, (win.height - 56) / 2);
    m_skillPanel = MainSkillPanel::create();
    m_chartPanel = MainChartPanel::create();
    if (!m_skillPanel || !m_chartPanel) return false;
    for (BaseNode* panel : {static_cast<BaseNode*>(m_skillPanel.get()), static_cast<BaseNode*>(m_chartPanel.get())}) {
        panel->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        panel->setPosition(panelAt);
        panel->setScale(ResolutionUtils::getPanelScale());
        addChild(panel, kPanelZ);
    }
    m_chartPanel->reloadData();
    // Both panels share one spot, so one starts hidden; the skill panel is the first seen.
    m_chartPanel->setVisible(false);

    m_skillBtn = BaseButton::createWithSpriteFrameName("mainSkillBtn.png");
    m_chartsBtn = BaseButton::createWithSpriteFrameName("mainChartsBtn.png");
    m_readyBtn = BaseButton::createWithSpriteFrameName("button/yellowBtn.png");
    m_backBtn = BaseButton::createWithSpriteFrameName("button/redRBtn.png");
    if (!m_skillBtn || !m_chartsBtn || !m_readyBtn || !m_backBtn) return false;
    m_skillBtn->setOnClicked(this, clickHandler(&MainLayer::onSkillBarBtnClicked));
    m_chartsBtn->setOnClicked(this, clickHandler(&MainLayer::onNetChartsBtnClicked));
    m_readyBtn->setLabelFrameName("button/readyBtnStr.png");
    m_readyBtn->setOnClicked(this, clickHandler(&MainLayer::onStartBtnClicked));
    m_backBtn->setLabelFrameName("button/backRBtnStr.png");
    m_backBtn->setSoundBack();
    m_backBtn->setOnClicked(this, clickHandler(&MainLayer::onBackClicked));
    for (BaseButton* button : {m_skillBtn.get(), m_chartsBtn.get(), m_readyBtn.get(), m_backBtn.get()}) {
        button->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        // Registered from its creation, a button would take taps meant for a page
        // pushed over this one before it was ever shown; it registers on entry instead.
        button->setCanTouch(false);
        addChild(button, kButtonZ);
    }

    refreshBarPanel(MainBarPanel::RefreshAll);
    refreshChartsBtn();
    return true;
}

void MainLayer::onEnter() {
    for (BaseButton* button : {m_skillBtn.get(), m_chartsBtn.get(), m_readyBtn.get(), m_backBtn.get()}) {
        button->setCanTouch(true);
    }
    BaseLayer::onEnter();
    while (eng::Node* dialog = getChildByTag(kConfirmDialogTag)) removeChild(dialog);
    // A button whose handler left for another page could not lift the click ban
    // it put here; the kept screen would take no tap ever again.
    removeClickBan();

    const eng::Size win = winSize();
    const bool small = ResolutionUtils::isIphone4();
    const float backScale = small ? 0.7f : 0.85f;
    const float iconScale = small ? 1.0f : 1.2f;
    const float m = small ? 2 : 4;
    const float w = m_skillBtn->getContentSize().width * iconScale;
    const float h = m_skillBtn->getContentSize().height * iconScale;
    // Sets aside 112 units at the bottom, 80 more and three button heights, then splits the rest
    // into four gaps. With a height of 640 and h = 100, g = (640 - 300 - 192) / 4 = 37, so chartsY
    // is 50 + 37 + 112 = 199 and skillY is 336.
    const float g = (win.height - 3 * h - 80 - 112) / 4;

    // Half the button's height above the back button's row keeps the two apart on every screen class.
    const float chartsY = h / 2 + g + 112;
    // Each button drops its running actions first, so a slide left over from an earlier entry
    // can't pull against the new one.
    m_chartsBtn->stopAllActions();
    m_chartsBtn->setScale(iconScale);
    // The slide starts with only m units of the button inside the left edge and ends with it m
    // units clear of that edge: for w = 100 and m = 4 the centre goes from -46 to 54.
    moveSineOut(m_chartsBtn.get(), eng::Vec2(m - w / 2, chartsY), eng::Vec2(m + w / 2, chartsY), 0.5f);
    m_skillBtn->stopAllActions();
    m_skillBtn->setScale(iconScale);
    const float skillY = chartsY + h + g;
    moveSineOut(m_skillBtn.get(), eng::Vec2(m - w / 2, skillY), eng::Vec2(m + w / 2, skillY), 0.4f);

    m_backBtn->stopAllActions();
    m_backBtn->setScale(backScale);
    const eng::Size back = m_backBtn->getContentSize() * backScale;
    const eng::Vec2 backAt(back.width / 2 + 4, back.height / 2 + 4);
    moveSineOut(m_backBtn.get(), backAt - eng::Vec2(0, h), backAt, 0.4f);

    m_readyBtn->stopAllActions();
    // The narrow 3:2 screen leaves the ready button less room beside the panel.
    const float readyScale = small ? 0.9f : 1.0f;
    m_readyBtn->setScale(readyScale);
    const eng::Vec2 readyAt(
        win.width - m_readyBtn->getContentSize().width * readyScale / 2 - ResolutionUtils::getBestBorder(),
        win.height / 2);
    moveSineOut(m_readyBtn.get(), readyAt + eng::Vec2(w, 0), readyAt, 0.4f);

    // A notice over a screen that another page already covers would take that page's taps.
    if (SceneMgr::shared().getCurrentPageId() != MainPage) return;
    // The branches are tried in order, so one entry opens one notice at most. A first Classic
    // visit shows the welcome, whose handler then offers the daily mission; the skill guide waits
    // for an entry with neither a welcome nor a mission due.
    ResMgr& res = ResMgr::shared();
    const int subMode = res.getGameSubMode();
    if (subMode == Classic && !res.getGuideClassicWel()) {
        // Marked as seen before the guide opens, so a later entry skips it even if the guide was
        // left unfinished.
        res.setGuideClassicWel(true);
        showGuideWelcome();
    } else if (subMode == Thunder && !res.getGuideThunderWel()) {
        res.setGuideThunderWel(true);
        showGuideWelcome();
    } else if (res.dailyMissionTipNew() || res.dailyMissionCompleted()) {
        refreshDailyMission();
    } else if (!res.getGuideSkill()) {
        res.setGuideSkill(true);
        showGuideSkill();
    }
}

void MainLayer::refreshBarPanel(int type) {
    if (m_barPanel) m_barPanel->refreshPanel(type);
}

void MainLayer::reloadChartData() {
    if (m_chartPanel) m_chartPanel->reloadData();
}

void MainLayer::reloadSkillData() {
    if (m_skillPanel) m_skillPanel->reloadData();
}

void MainLayer::skillUp(const MainSkillInfo& info) {
    m_skillInfo = info;
    UserSkills::buySkillLevel(info.getGainType());
    reloadSkillData();
    SceneMgr::shared().refreshBarPanel(MainBarPanel::RefreshAll);
}

// Panels are told apart by address, and the two flags change together so that exactly one stays
// visible; isInChartsPanel relies on that.
void MainLayer::showPanel(BaseNode* panel) {
    if (panel == m_skillPanel.get()) {
        m_skillPanel->setVisible(true);
        m_chartPanel->setVisible(false);
    } else if (panel == m_chartPanel.get()) {
        m_chartPanel->setVisible(true);
        m_skillPanel->setVisible(false);
    } else {
        eng::Log::printf("MainLayer unknow panel!!");
    }
}

void MainLayer::switchToChartPanel() {
    if (!m_chartPanel->isVisible()) showPanel(m_chartPanel.get());
}

void MainLayer::switchToSkillPanel() {
    if (!m_skillPanel->isVisible()) showPanel(m_skillPanel.get());
}

bool MainLayer::isInChartsPanel() const { return !m_skillPanel->isVisible(); }

void MainLayer::activeChartPanel(int type, int slideTip) {
    ResMgr::shared().setCurrentChartsNetType(type);
    // The source has to be in ResMgr before this reload, because the chart panel reads it from
    // there and not from a parameter.
    m_chartPanel->reloadData();
    if (slideTip == 1) m_chartPanel->runChartSlideTip();
    switchToChartPanel();
    refreshChartsBtn();
}

void MainLayer::refreshChartsBtn() { m_chartsBtn->setDisplayFrameByName("mainChartsBtn.png"); }

void MainLayer::refreshDailyMission() {
    ResMgr& res = ResMgr::shared();
    const bool announce = res.dailyMissionTipNew();
    // An announcement wins when both are due, and the completed mission then waits for a later
    // call.
    const bool collect = !announce && res.dailyMissionCompleted();
    if (!announce && !collect) return;
    DailyMission* mission = DailyMission::create();
    if (!mission) return;
    const eng::Size win = winSize();
    mission->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    mission->setPosition(win.width / 2, win.height / 2);
    if (announce) {
        mission->dailyMissionTipShow();
    } else {
        mission->dailyMissionDraw();
    }
    addChild(mission, kMissionZ);
}

void MainLayer::showGuideWelcome() {
    const int subMode = ResMgr::shared().getGameSubMode();
    std::string message;
    if (subMode == Classic) {
        message = LangUtils::shared().getText("guideClassicWel");
    } else if (subMode == Thunder) {
        message = LangUtils::shared().getText("guideThunderWel");
    } else {
        eng::Log::printf("MainLayer::showGuideWelcome get error game mode!!%d", ResMgr::shared().getGameMode());
    }
    showMessageGuide(message, clickHandler(&MainLayer::onGuideWelcomeDone));
}

// The welcome took the place of the daily mission check in onEnter, so the check is made here once
// the message is dismissed.
void MainLayer::onGuideWelcomeDone(eng::Node*) { refreshDailyMission(); }

void MainLayer::showMessageGuide(const std::string& message, ClickHandler done) {
    RoleGuide* guide = RoleGuide::create();
    if (!guide) return;
    guide->setAnchorPoint(eng::Vec2::ZERO);
    guide->setPosition(0, 0);
    guide->setGuideMsg(message);
    guide->setTouchFullScreen(true);
    guide->guideMoveInDelay();
    guide->setOnSubmit(this, done);
    addChild(guide, kGuideZ);
}

void MainLayer::showGuideSkill() {
    // The next step points at the first skill's pay button, so the skill panel has to be the
    // visible one.
    switchToSkillPanel();
    showMessageGuide(LangUtils::shared().getText("guideSkill"), clickHandler(&MainLayer::onGuideSkillRead));
}

void MainLayer::onGuideSkillRead(eng::Node*) {
    MainSkillItem* first = m_skillPanel->getSkillView()->itemAt(0);
    // With no first row there is nothing to point at, and the guide ends here.
    if (!first) return;
    BaseButton* button = first->getPayBtn();
    RoleGuide* guide = RoleGuide::create();
    if (!guide) return;
    // The button's lower-left world corner less a fifth of its size, and 1.4 times its size.
    const eng::Vec2 corner = button->convertToWorldSpace(eng::Vec2::ZERO);
    // Converting both corners makes the size include the panel's scale. A button 100 by 40 on
    // screen with its corner at (300, 200) gives a rectangle at (280, 192) sized 140 by 56, a
    // fifth of the button's size beyond it on each side.
    const eng::Vec2 worldTop = button->convertToWorldSpace(eng::Vec2(button->getContentSize().width, button->getContentSize().height));
    const double w = static_cast<double>(worldTop.x) - corner.x, h = static_cast<double>(worldTop.y) - corner.y;
    guide->setDestRect(eng::Rect(static_cast<float>(corner.x - 0.2 * w), static_cast<float>(corner.y - 0.2 * h),
                                 static_cast<float>(1.4 * w), static_cast<float>(1.4 * h)));
    guide->setAnchorPoint(eng::Vec2::ZERO);
    guide->setPosition(0, 0);
    guide->setOnlyIndicator(true);
    guide->setOnSubmit(this, clickHandler(&MainLayer::onGuideSkillDone));
    guide->guideMoveIn();
    addChild(guide, kGuideZ);
}

void MainLayer::onGuideSkillDone(eng::Node*) {
    // The row is looked up again because the list may have been rebuilt since the guide opened;
    // its pay handler is then called directly.
    if (MainSkillItem* first = m_skillPanel->getSkillView()->itemAt(0)) first->onPayBtnClicked(first->getPayBtn());
}

void MainLayer::onStartBtnClicked(eng::Node*) { SceneMgr::shared().runMainPropPage(false); }

void MainLayer::onBackClicked(eng::Node*) {
    // The title page is started first; nothing in this layer is touched after resetMainPage.
    SceneMgr::shared().runLoadingPage(false);
    SceneMgr::shared().resetMainPage();
}

void MainLayer::onSkillBarBtnClicked(eng::Node*) { switchToSkillPanel(); }

// Asks for the local records with no scroll hint: source 1 lists the stored games, while 2 would
// leave the table empty.
void MainLayer::onNetChartsBtnClicked(eng::Node*) { activeChartPanel(kLocalCharts, 0); }

/*
 * Runs the page between choosing free play and the battle itself. init creates the children once,
 * while onEnter works out the places of panel and buttons and slides them in each time the page is
 * entered. A press on Start bans clicks, cuts a heart and flies it to the button; the end of that
 * animation calls runBattlePage, which charges the boosters, opens the battle and lifts the ban.
 * Coins are charged nowhere else here, so Back has nothing to return.
 */
#include "props/MainPropLayer.h"

#include "app/SceneMgr.h"
#include "data/ResMgr.h"
#include "device/ResolutionUtils.h"
#include "device/ScreenResources.h"
#include "device/SoundMgr.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "engine/render/LabelBMFont.h"
#include "meta/MainBarHp.h"

#include <algorithm>

namespace {

constexpr int kBackgroundZ = 0;
constexpr int kPanelZ = 2;
constexpr int kButtonZ = 3;
constexpr int kBarZ = 4;
// The highest of these layers, so the heart passes over the bar and the buttons on its flight.
constexpr int kHeartZ = 10;
constexpr float kSlideTime = 0.6f;

eng::Size winSize() { return eng::Director::shared().getWinSize(); }

} // namespace

// Pairs with the load in init.
MainPropLayer::~MainPropLayer() { ScreenResources::release(ScreenResources::MainPropLayer); }

MainPropLayer* MainPropLayer::create() { return eng::createAutoreleased<MainPropLayer>(); }

bool MainPropLayer::init() {
    if (!BaseLayer::init()) return false;
    ScreenResources::load(ScreenResources::MainPropLayer);
    const eng::Size win = winSize();
    setContentSize(win);

    m_background = BaseSprite::create("mainBg/mainBg.jpg");
    m_background->setScale(ResolutionUtils::getBestScale());
    m_background->setPosition(win.width / 2, win.height / 2);
    addChild(m_background.get(), kBackgroundZ);

    m_barPanel = MainBarPanel::create();
    m_panel = MainPropPanel::create();
    if (!m_barPanel || !m_panel) return false;
    m_barPanel->setPanelStyle(MainBarPanel::BarAll);
    addChild(m_barPanel.get(), kBarZ);
    // The panel reports its reserved coins to this bar. Its own init has already run by now,
    // without a bar, which is why the panel checks for null before using it.
    m_panel->setBarPanel(m_barPanel.get());
    m_panel->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    m_panel->setScale(ResolutionUtils::getPanelScale());
    addChild(m_panel.get(), kPanelZ);

    m_startBtn = BaseButton::createWithSpriteFrameName("button/yellowHBtn.png");
    m_backBtn = BaseButton::createWithSpriteFrameName("button/redHBtn.png");
    if (!m_startBtn || !m_backBtn) return false;
    m_startBtn->setLabelFrameName("button/startBtnStr.png");
    m_startBtn->setSparkEffect(true, 1.1f);
    m_startBtn->setSound("btnOk");
    // The heart's flight keeps its own ban on the page; the button's would be lifted at once.
    m_startBtn->setAutoBan(false);
    m_startBtn->setOnClicked(this, clickHandler(&MainPropLayer::onStartClicked));
    // Moves the caption 30 to the left to make room for the mark.
    attachHpCost(m_startBtn.get(), 30);
    m_backBtn->setLabelFrameName("button/backHBtnStr.png");
    m_backBtn->setSoundBack();
    m_backBtn->setOnClicked(this, clickHandler(&MainPropLayer::onBackClicked));
    for (BaseButton* button : {m_startBtn.get(), m_backBtn.get()}) {
        button->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        addChild(button, kButtonZ);
    }
    return true;
}

// Works from the button's current size and caption offset, so the button needs its frame first.
// Each call adds another mark and shifts the caption again: call it once per button.
void MainPropLayer::attachHpCost(BaseButton* button, float offset) {
    button->setLabelOffset(button->getLabelOffset() + eng::Vec2(-offset, 0));
    eng::Node* mark = eng::Node::create();
    mark->setContentSize(eng::Size(66, 32));
    mark->setAnchorPoint(eng::Vec2::ZERO);
    // The mark is 66 wide and starts 86 from the right edge, which leaves 20 free beside it.
    mark->setPosition(button->getContentSize().width - 86, 34);
    eng::Sprite* heart = eng::Sprite::createWithSpriteFrameName("icons/hpCost.png");
    heart->setAnchorPoint(eng::Vec2::ZERO);
    heart->setPosition(0, 0);
    mark->addChild(heart);
    eng::LabelBMFont* minus = eng::LabelBMFont::create("-1", "fonts/spinNum.fnt");
    minus->setAnchorPoint(eng::Vec2(1, 0));
    minus->setPosition(66, -10);
    minus->setScale(0.8f);
    mark->addChild(minus);
    button->addChild(mark, 10);
}

// Runs on every entry, so it first clears all dialogs left under the confirm tag, then computes
// the layout afresh from the window size and restarts the slides.
void MainPropLayer::onEnter() {
    BaseLayer::onEnter();
    while (eng::Node* dialog = getChildByTag(kConfirmDialogTag)) removeChild(dialog);

    const eng::Size win = winSize();
    const bool compact = ResolutionUtils::isIphone4() || ResolutionUtils::isIpad();
    const float panelScale = ResolutionUtils::getPanelScale();
    const eng::Size panel = m_panel->getContentSize() * panelScale;
    // The panel's centre lies 124 left of the middle to leave a column for the buttons, and is
    // centred in the height that remains below a strip of 56 at the top.
    const eng::Vec2 panelAt(win.width / 2 - 124, (win.height - 56) / 2);
    // A slide still running from an earlier entry would otherwise compete with the new one for the
    // position.
    m_panel->stopAllActions();
    // Starts with the centre half a scaled width left of the window, so the panel is just out of
    // sight.
    moveSineOut(m_panel.get(), eng::Vec2(-panel.width / 2, panelAt.y), panelAt, kSlideTime);

    // The buttons stand in the middle of the room right of the panel, narrowed to it where it is small.
    const float roomLeft = panelAt.x + panel.width / 2;
    // With a window 1136 wide and a scaled panel 700 wide, the panel's centre is at 444 and its
    // right edge at 794; that leaves 342 of room and puts the column at 965.
    const float roomWidth = win.width - roomLeft;
    const float columnX = roomLeft + roomWidth / 2;
    const float m = ResolutionUtils::isIphone4() ? 10 : 20;
    // Keeps 6 free on each side of the start button. In a room of 342 a button 300 wide may scale
    // to 1.1, which then wins over the wished 1.2. The same limit caps the back button.
    const float fit = (roomWidth - 12) / m_startBtn->getContentSize().width;
    const float startScale = std::min(compact ? 1.1f : 1.2f, fit);
    const float backScale = std::min(compact ? 0.9f : 0.8f, fit);
    m_startBtn->setScale(startScale);
    m_backBtn->setScale(backScale);
    const float startH = m_startBtn->getContentSize().height * startScale;
    const float backH = m_backBtn->getContentSize().height * backScale;
    // Back stands m above the bottom edge; Start leaves one of its own heights and two margins
    // beneath it. With m 20, startH 100 and backH 70, Back covers 20 to 90 and Start 140 to 240.
    const eng::Vec2 backAt(columnX, m + backH / 2), startAt(columnX, 2 * m + 1.5f * startH);
    m_backBtn->stopAllActions();
    m_startBtn->stopAllActions();
    // The subtraction puts the starting centre at minus one button height, so the whole button is
    // below the window before it rises.
    moveSineOut(m_backBtn.get(), backAt - eng::Vec2(0, backAt.y + backH), backAt, kSlideTime);
    moveSineOut(m_startBtn.get(), startAt - eng::Vec2(0, startAt.y + startH), startAt, kSlideTime);
}

void MainPropLayer::resetPropPanel() {
    if (m_panel) m_panel->resetPanel();
}

void MainPropLayer::refreshBarPanel(int type) {
    if (m_barPanel) m_barPanel->refreshPanel(type);
}

// The ban goes on before anything else, so a second press cannot cut another heart. It is lifted
// here only when no heart can be spent; otherwise it lasts until runBattlePage.
void MainPropLayer::onStartClicked(eng::Node*) {
    addClickBan();
    ResMgr& res = ResMgr::shared();
    MainBarHp* hearts = m_barPanel->getBarHp();
    if (!res.hasHpNum(1) || !hearts) {
        removeClickBan();
        return;
    }
    eng::Sprite* lastFull = hearts->cutOneHeart();
    m_heart = eng::Sprite::createWithSpriteFrameName(MainBarHp::getImageByProgress(4));
    // Takes the centre of the cut heart through world space into this layer, as the heart sits
    // inside the bar. Without a sprite to start from, the flight begins at the button itself.
    const eng::Vec2 from =
        lastFull ? convertToNodeSpace(lastFull->convertToWorldSpace(eng::Vec2(lastFull->getContentSize().width / 2,
                                                                              lastFull->getContentSize().height / 2)))
                 : m_startBtn->getPosition();
    m_heart->setPosition(from);
    addChild(m_heart.get(), kHeartZ);
    // The steps run in turn: 1 second of flight, the sound on landing, 0.4 seconds of growing and
    // fading together, then the battle. The battle page thus opens about 1.4 seconds after the
    // press.
    m_heart->runAction(eng::Sequence::create(
        eng::JumpTo::create(kHeartFlight, m_startBtn->getPosition(), 200, 1), eng::CallFunc::create([] {
            SoundMgr::shared().stopMusic();
            SoundMgr::shared().playEffect("costHp");
        }),
        eng::Spawn::create(eng::ScaleTo::create(kHeartFade, 1.6f), eng::FadeOut::create(kHeartFade)),
        eng::CallFunc::create([this] { runBattlePage(); })));
}

void MainPropLayer::runBattlePage() {
    // resetMainPropPage may drop the last other reference to this page, and removeClickBan still
    // needs it afterwards.
    eng::RefPtr<MainPropLayer> keep(this);
    if (m_heart) {
        removeChild(m_heart.get());
        m_heart = nullptr;
    }
    // Has to come before the page change: the selection lives in the panel, and the chosen
    // boosters must be handed to ResMgr before the battle page is run.
    m_panel->submitCostCoin();
    ResMgr& res = ResMgr::shared();
    SceneMgr::shared().runBattlePage(res.getGameMode(), res.getGameSubMode(), true);
    SceneMgr::shared().resetMainPropPage();
    // Ends the ban begun in onStartClicked.
    removeClickBan();
}

void MainPropLayer::onBackClicked(eng::Node*) {
    // Nothing left the wallet: the amount set aside is simply forgotten with the page.
    SceneMgr::shared().runMainPage(false);
    SceneMgr::shared().resetMainPropPage();
}

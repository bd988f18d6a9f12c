/*
 * Shows the title page and leads from it into the game. On a first run the page appears with a
 * loading picture, the resources are loaded after a delay, and the menu follows after another;
 * otherwise the menu comes at once. showMenu() is where both paths meet: it sets the logo
 * drifting, starts the parade and slides the buttons in. The play buttons record the chosen mode
 * in the resource manager before they change page, because the page calls themselves do not carry
 * it in full.
 */
#include "app/LoadingLayer.h"

#include "app/IntradaView.h"
#include "app/MainSettingPanel.h"
#include "app/SceneMgr.h"
#include "battle/GameModes.h"
#include "data/ConfigValues.h"
#include "data/GameConfig.h"
#include "data/ResMgr.h"
#include "device/LangUtils.h"
#include "device/ResolutionUtils.h"
#include "device/ScreenResources.h"
#include "device/SoundMgr.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/Device.h"
#include "ui/BaseButton.h"
#include "ui/BaseLandDialog.h"
#include "ui/BaseSprite.h"

#include <cmath>

namespace {

constexpr int kBackgroundZ = 0;
constexpr int kIntradaZ = 1;
constexpr int kLogoZ = 2;
constexpr int kMenuZ = 3;
constexpr int kLogoFloatTag = 11;

constexpr int kAboutStyle = BaseLandDialog::StyleDialogBg | BaseLandDialog::StyleOkBtn;  // 66
constexpr int kAboutPriority = 201;
constexpr float kAboutFontSize = 26;

// One round of the parade. The repeats set the mix, three of block18 to two each of the others,
// and the order keeps equal blocks apart, also where the list wraps round.
const char* const kParade[] = {"block/block18", "block/block17", "block/block9", "block/block18",
                               "block/block9",  "block/block18", "block/block17"};

eng::Size winSize() { return eng::Director::shared().getWinSize(); }

} // namespace

// Pairs with the load in loadQuickPage().
LoadingLayer::~LoadingLayer() { ScreenResources::release(ScreenResources::LoadingLayer); }

LoadingLayer* LoadingLayer::create(bool firstRun) { return eng::createAutoreleased<LoadingLayer>(firstRun); }

bool LoadingLayer::init(bool firstRun) {
    if (!BaseLayer::init()) return false;
    // Has to be stored before loadQuickPage(), which picks its path by it.
    m_firstRun = firstRun;
    setContentSize(winSize());
    loadQuickPage();
    return true;
}

void LoadingLayer::loadQuickPage() {
    if (m_firstRun) ResMgr::shared().prepareResource();
    ScreenResources::load(ScreenResources::LoadingLayer);
    const eng::Size win = winSize();
    const float s = ResolutionUtils::getBestScale();

    m_background = BaseSprite::create("loadingBg/loadingPageBg.jpg");
    m_background->setScale(s);
    m_background->setPosition(win.width / 2, win.height / 2);
    addChild(m_background.get(), kBackgroundZ);

    m_logo = BaseSprite::create("loadingBg/quinoralogo.png");
    m_logo->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    m_logo->setScale(s);
    // Puts the logo's top edge 40 below the window's. In a window 720 high, a logo 200 high at
    // scale 1 rests at 720 - 100 - 40 = 580, with its top at 680. The place is kept because the
    // drift is built around it.
    m_logoRest = eng::Vec2(win.width / 2, win.height - m_logo->getContentSize().height * s / 2 - 40);
    m_logo->setPosition(m_logoRest);
    addChild(m_logo.get(), kLogoZ);

    m_loading = BaseSprite::create("loadingBg/loading.png");
    m_loading->setAnchorPoint(eng::Vec2(0.5f, 0));
    m_loading->setPosition(win.width / 2, 38);
    addChild(m_loading.get(), kLogoZ);

    if (m_firstRun) {
        // Deferred so that init() can return with the page built; loading right here would hold
        // the page back until everything was read.
        scheduleOnce("loadResource", [this](float) { loadResource(); }, kFirstRunDelay);
    } else {
        showMenu();
    }
}

void LoadingLayer::loadResource() {
    ResMgr::shared().loadResource();
    SoundMgr::shared().playMusic("mainMusic", true);
    delayShowMenu();
}

void LoadingLayer::delayShowMenu() {
    scheduleOnce("showMenu", [this](float) { showMenu(); }, kFirstRunDelay);
}

// May run again on the same layer: the logo returns to its rest place, the parade is built only
// once, the loading picture goes only if it is still held, and the buttons slide in anew.
void LoadingLayer::showMenu() {
    // Without the stop a second call would leave two drifts moving the logo at once.
    m_logo->stopAllActions();
    m_logo->setPosition(m_logoRest);
    // The moves go to fixed places around the rest point, not by offsets, so the logo cannot
    // wander however long this repeats. One round takes 1.4 s: a wait of 0.2 and two moves of 0.6.
    eng::Action* drift = eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(0.2f), eng::MoveTo::create(0.6f, m_logoRest + eng::Vec2(0, -5)),
        eng::MoveTo::create(0.6f, m_logoRest + eng::Vec2(0, 5))));
    drift->setTag(kLogoFloatTag);
    m_logo->runAction(drift);

    if (!m_intrada) {
        const float s = ResolutionUtils::getBestScale();
        m_intrada = IntradaView::create();
        m_intrada->setRoleAbbrs(std::vector<std::string>(std::begin(kParade), std::end(kParade)));
        m_intrada->setAnchorPoint(eng::Vec2::ZERO);
        m_intrada->setPosition(-std::fabs(1280 * s - winSize().width) / 2, 0);
        m_intrada->setScale(s);
        m_intrada->setInterval(2);
        addChild(m_intrada.get(), kIntradaZ);
    }
    if (m_loading) {
        if (m_loading->getParent() == this) removeChild(m_loading.get());
        m_loading = nullptr;
    }
    popupMenu();
}

// Builds a menu button centred on its position and adds it to this layer, which also receives its
// clicks. It gets no place here; popupMenu() sets that. Returns null when the button cannot be
// created.
BaseButton* LoadingLayer::makeButton(const char* image, const char* caption, float scale, ClickHandler handler) {
    BaseButton* button = BaseButton::createWithSpriteFrameName(image);
    if (!button) return nullptr;
    button->setLabelFrameName(caption);
    button->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    button->setScale(scale);
    button->setOnClicked(this, handler);
    addChild(button, kMenuZ);
    return button;
}

// Works out where each button starts and ends, from sizes alone and without touching a node. b is
// the height of a play button, side the scaled size of a corner button and g the gap between the
// rows.
LoadingLayer::MenuPlaces LoadingLayer::menuPlaces(const eng::Size& win, float b, const eng::Size& side, float g,
                                                  bool moreShown, bool serviceShown) {
    MenuPlaces p;
    const float t = side.width, h = side.height;
    // A centre at -b puts the top edge half a button below the window, so the play buttons start
    // out of sight.
    p.startFrom = eng::Vec2(win.width / 2, -b);
    p.thunderFrom = p.startFrom;
    p.classicFrom = p.startFrom;
    // The rows are b + g apart, counted from the bottom. With b = 100 and g = 20 the centres are
    // at 70 for Classic, 190 for Thunder and 310 for Start, which leaves 20 free under each
    // button.
    p.startTo = eng::Vec2(win.width / 2, 2.5f * b + 3 * g);
    p.thunderTo = eng::Vec2(win.width / 2, 1.5f * b + 2 * g);
    // Classic free play takes the row under Thunder, so both rule sets start from the title.
    p.classicTo = eng::Vec2(win.width / 2, 0.5f * b + g);
    // Starts just outside the left edge and ends with a margin of 4 to the left and below.
    p.settingFrom = eng::Vec2(-t / 2, h / 2 + 4);
    p.settingTo = eng::Vec2(t / 2 + 4, h / 2 + 4);
    const float rightFrom = win.width + t / 2, rightTo = win.width - t / 2 - 4;
    // With both shown, the service button stands above the other: for h = 80 the centres are 44
    // and 128, so the edges are 4 to 84 and 88 to 168. It also takes twice as long to arrive.
    if (moreShown && serviceShown) {
        p.moreFrom = eng::Vec2(rightFrom, h / 2 + 4);
        p.serviceFrom = eng::Vec2(rightFrom, 1.5f * h + 8);
        p.moreTime = 0.4f;
        p.serviceTime = 0.8f;
    } else {
        // At most one of the two is visible here, so both can use the lower corner place.
        p.moreFrom = eng::Vec2(rightFrom, h / 2 + 4);
        p.serviceFrom = p.moreFrom;
    }
    p.moreTo = eng::Vec2(rightTo, p.moreFrom.y);
    p.serviceTo = eng::Vec2(rightTo, p.serviceFrom.y);
    return p;
}

// Builds the six buttons on the first call; after that it only refreshes which are shown and
// slides them in again.
void LoadingLayer::popupMenu() {
    if (!m_startBtn) {
        m_startBtn = makeButton("button/blueHBtn.png", "button/startGameBtnStr.png", 1,
                                clickHandler(&LoadingLayer::onGateClicked));
        if (m_startBtn) m_startBtn->setSparkEffect(true, 1.1f);
        m_thunderBtn = makeButton("button/yellowHBtn.png", "button/thunderBtnStr.png", 1,
                                  clickHandler(&LoadingLayer::onThunderClicked));
        m_classicBtn = makeButton("button/greenHBtn.png", "button/classicBtnStr.png", 1,
                                  clickHandler(&LoadingLayer::onClassicClicked));
        m_settingBtn = makeButton("button/redRBtn.png", "button/settingBtnStr.png", 0.85f,
                                  clickHandler(&LoadingLayer::onSettingClicked));
        m_moreBtn = makeButton("button/purpleRBtn.png", "button/moreBtnStr2.png", 0.85f,
                               clickHandler(&LoadingLayer::onMoreClicked));
        m_serviceBtn = makeButton("button/redRBtn.png", "button/serviceBtnStr.png", 0.85f,
                                  clickHandler(&LoadingLayer::onAboutClicked));
        if (!m_startBtn || !m_thunderBtn || !m_classicBtn || !m_settingBtn || !m_moreBtn || !m_serviceBtn) {
            eng::Log::printf("LoadingLayer popupMenu error! menu not built");
            return;
        }
    }
    const GameConfig& config = GameConfig::shared();
    const bool moreShown = config.getLoadingMoreBtn();
    const bool serviceShown = config.getLoadingAboutBtn();
    // Both buttons exist even when the configuration hides them, so their sizes can be read and
    // they can be moved like the rest.
    m_moreBtn->setVisible(moreShown);
    m_serviceBtn->setVisible(serviceShown);

    const float g = ResolutionUtils::isIphone4() ? 10 : 20;
    // The play buttons are built at scale 1, so their plain height will do. The corner buttons are
    // at 0.85 and need the scale worked in: a width of 200 takes up 170.
    const float b = m_startBtn->getContentSize().height;
    const eng::Size side(m_moreBtn->getContentSize().width * m_moreBtn->getScaleX(),
                         m_moreBtn->getContentSize().height * m_moreBtn->getScaleY());
    const MenuPlaces p = menuPlaces(winSize(), b, side, g, moreShown, serviceShown);

    // Ends any slide from an earlier call, which would otherwise pull against the new one.
    for (BaseButton* button : {m_startBtn.get(), m_thunderBtn.get(), m_classicBtn.get(), m_settingBtn.get(),
                               m_moreBtn.get(), m_serviceBtn.get()}) {
        button->stopAllActions();
    }
    moveExponentialOut(m_startBtn.get(), p.startFrom, p.startTo, 1);
    moveExponentialOut(m_thunderBtn.get(), p.thunderFrom, p.thunderTo, 1);
    moveExponentialOut(m_classicBtn.get(), p.classicFrom, p.classicTo, 1);
    moveSineOut(m_settingBtn.get(), p.settingFrom, p.settingTo, 0.4f);
    moveSineOut(m_moreBtn.get(), p.moreFrom, p.moreTo, p.moreTime);
    moveSineOut(m_serviceBtn.get(), p.serviceFrom, p.serviceTo, p.serviceTime);
}

// A waiting daily award takes the player to its page first. The game mode was stored before this
// call, so the choice is already recorded either way.
void LoadingLayer::enterGate() {
    if (ResMgr::shared().hasDailyAward()) {
        SceneMgr::shared().runDailyPage();
    } else {
        SceneMgr::shared().runGatePage();
    }
}

// Serves both rule sets with the same page call; which one was picked is told only by the sub mode
// stored by the click handler.
void LoadingLayer::enterClassicThunder() {
    if (ResMgr::shared().hasDailyAward()) {
        SceneMgr::shared().runDailyPage();
    } else {
        SceneMgr::shared().runMainPage(true);
    }
}

void LoadingLayer::onGateClicked(eng::Node*) {
    ResMgr::shared().setGameMode(Gate);
    enterGate();
}

void LoadingLayer::onThunderClicked(eng::Node*) {
    ResMgr::shared().setGameMode(Main);
    ResMgr::shared().setGameSubMode(Thunder);
    enterClassicThunder();
}

void LoadingLayer::onClassicClicked(eng::Node*) {
    ResMgr::shared().setGameMode(Main);
    ResMgr::shared().setGameSubMode(Classic);
    enterClassicThunder();
}

void LoadingLayer::onSettingClicked(eng::Node*) {
    if (getChildByTag(kSettingPanelTag)) return;  // one panel, however fast the taps
    MainSettingPanel* panel = MainSettingPanel::create();
    if (!panel) return;
    // The check above finds the panel by this tag. Once the panel is removed, a click can open a
    // new one.
    panel->setTag(kSettingPanelTag);
    panel->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    const eng::Size win = winSize();
    panel->setPosition(win.width / 2, win.height / 2);
    // Ten above the buttons, so the panel covers them.
    addChild(panel, kMenuZ + 10);
}

void LoadingLayer::onMoreClicked(eng::Node*) {
    const std::string& url = ConfigValues::shared().getStorePageUrl();
    // A page that cannot be opened is only logged; the title stays as it is.
    if (!eng::Device::shared().openUrl(url)) eng::Log::printf("LoadingLayer onMoreClicked error! cannot open %s", url.c_str());
}

void LoadingLayer::onAboutClicked(eng::Node*) {
    BaseLandDialog* dialog = BaseLandDialog::createWithBtn(kAboutStyle);
    if (!dialog) return;
    const LangUtils& lang = LangUtils::shared();
    dialog->setClickPriority(kAboutPriority);
    dialog->setPosition(0, 0);
    dialog->setAnchorPoint(eng::Vec2::ZERO);
    dialog->setVisible(true);
    dialog->setOnSubmit(this, clickHandler(&LoadingLayer::onAboutOkClicked), nullptr);
    dialog->setTitleMsg(lang.getText("aboutTitle"));
    // The text is put together from separate language entries, with the version name and a line
    // break after the second.
    dialog->setCenterMsg(lang.getText("aboutCenterMsg1") + lang.getText("aboutCenterMsg2") +
                         GameConfig::shared().getVersionName() + "\n" + lang.getText("aboutCenterMsg3") +
                         lang.getText("aboutCenterMsg4") + lang.getText("aboutCenterMsg5") +
                         lang.getText("aboutCenterMsg6"));
    dialog->setCenterFontSize(kAboutFontSize);
    // The dialog goes on the page that the scene manager calls current, not directly on this
    // layer; without such a page it is not shown.
    if (BaseLayer* page = SceneMgr::shared().getCurrentPage()) page->addChild(dialog, 100);
}

void LoadingLayer::onAboutOkClicked(eng::Node* sender) {
    // The dialog hands its OK button; the dialog is the button's parent.
    for (eng::Node* node = sender; node; node = node->getParent()) {
        // Looks for the dialog by type while climbing, so it is found even if the button sits
        // deeper inside it. A null sender ends the loop at once.
        if (dynamic_cast<BaseLandDialog*>(node)) {
            // Removal may destroy the dialog, so the method returns without reading the node
            // again.
            node->removeFromParent();
            return;
        }
    }
}

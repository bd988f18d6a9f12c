/*
 * Builds the gem exchange page from the offers of ExchangeRules and passes its taps on. init()
 * lays out one row per offer, and the pay button of a row carries the rule type as click data,
 * which onPayBtnClicked() hands to ExchangeRules::pay(). Back goes by m_prevPageId, so whoever
 * opens the page has to set it with setPrevPageId() before Back is tapped.
 */
#include "meta/ExchangeLayer.h"

#include "app/PageIds.h"
#include "app/SceneMgr.h"
#include "device/LangUtils.h"
#include "device/ResolutionUtils.h"
#include "device/ScreenResources.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "meta/ExchangeRules.h"
#include "meta/MainBarPanel.h"
#include "meta/MetaView.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"
#include "ui/BaseLabelBMFont.h"
#include "ui/BaseSprite.h"

#include <cstdint>

namespace {
constexpr float kRowWidth = 650;
constexpr float kRowHeight = 126;
// The step is smaller than the row height, so the boxes of neighbouring rows overlap by 126 - 110
// = 16 points. Keep a row's content near its middle when changing either value.
constexpr float kRowStep = 110;
constexpr float kPayScale = 0.8f;
} // namespace

ExchangeLayer* ExchangeLayer::create() { return eng::createAutoreleased<ExchangeLayer>(); }

ExchangeLayer::~ExchangeLayer() { ScreenResources::release(ScreenResources::ExchangeLayer); }

bool ExchangeLayer::init() {
    if (!BaseLayer::init()) return false;
    ScreenResources::load(ScreenResources::ExchangeLayer);
    const eng::Size win = eng::Director::shared().getWinSize();
    setContentSize(win);
    MetaView::addBackground(this);

    BaseSprite* panel = BaseSprite::create("mainBg/mainPanelBg.png");
    panel->setScale(ResolutionUtils::getPanelScale());
    panel->setPosition(win.width / 2, (win.height - 56) / 2);
    addChild(panel, 1);
    m_panel = panel;
    // This is the panel's unscaled size. The title and the rows are children of the panel, so they
    // are placed in its own coordinates and shrink or grow with its scale.
    const eng::Size size = panel->getContentSize();
    BaseLabel* title = BaseLabel::create(LangUtils::shared().getText("exchangeTitle"), 42);
    title->setBold(true);
    // The panel is pale: the title takes the panels' brown.
    title->setFontFillColor(eng::Color3B(191, 90, 46));
    title->setPosition(size.width / 2, size.height - 46);
    panel->addChild(title);

    // Rule 1 above rule 3, 110 points apart, about the panel's middle.
    const std::vector<ExchangeRules::Offer>& offers = ExchangeRules::offers();
    // The rows are spread evenly about one centre line, 20 points below the panel's middle. With
    // two offers the shift is 110 * (2 - 1) / 2 = 55, so the first row lies 55 points above that
    // line and the second 55 below it.
    const float firstY = size.height / 2 - 20 + kRowStep * (static_cast<float>(offers.size()) - 1) / 2;
    for (size_t i = 0; i < offers.size(); ++i) {
        const ExchangeRules::Offer& offer = offers[i];
        eng::Node* row = eng::Node::create();
        row->setContentSize(eng::Size(kRowWidth, kRowHeight));
        row->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        row->setPosition(size.width / 2, firstY - kRowStep * static_cast<float>(i));
        panel->addChild(row, 2);

        BaseSprite* picture = BaseSprite::createWithSpriteFrameName(offer.picture);
        picture->setAnchorPoint(eng::Vec2(0, 0.5f));
        picture->setScale(0.8f);
        picture->setPosition(42, kRowHeight / 2);
        row->addChild(picture);
        BaseLabel* gain = BaseLabel::create(offer.gainText, 40);
        gain->setLableStyle(9);
        gain->setFontSize(40);
        gain->setAnchorPoint(eng::Vec2(0, 0.5f));
        gain->setPosition(130, kRowHeight / 2 - 6);
        row->addChild(gain);

        BaseButton* pay = BaseButton::createWithSpriteFrameName("button/greenHBtn.png");
        pay->setScale(kPayScale);
        // Anchored at its right edge, the button keeps a 42 point margin to the row's end whatever
        // kPayScale is.
        pay->setAnchorPoint(eng::Vec2(1, 0.5f));
        pay->setPosition(kRowWidth - 42, kRowHeight / 2);
        // The rule type itself is stored in the pointer value. It is not an address: nothing is
        // allocated or freed for it, and the handler must cast it back the same way and not
        // dereference it.
        pay->setOnClicked(this, clickDataHandler(&ExchangeLayer::onPayBtnClicked),
                          reinterpret_cast<void*>(static_cast<intptr_t>(offer.ruleType)));
        row->addChild(pay);
        // Gem and price are children of the button, so its unscaled size is the right base: the
        // gem sits at a quarter of the width, the price at three quarters less 10 points.
        const eng::Size btn = pay->getContentSize();
        BaseSprite* gem = BaseSprite::createWithSpriteFrameName("icons/gem.png");
        gem->setPosition(btn.width / 4, btn.height / 2);
        pay->addChild(gem, 5);
        BaseLabelBMFont* price = BaseLabelBMFont::create();
        price->setFntFile("fonts/greenBtnNum.fnt");
        price->setString(offer.priceText);
        price->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        price->setPosition(btn.width * 3 / 4 - 10, btn.height / 2);
        pay->addChild(price, 5);
        // Added in loop order, so entry i belongs to offers()[i].
        m_payBtns.emplace_back(pay);
    }

    m_barPanel = MainBarPanel::create();
    m_barPanel->setPanelStyle(MainBarPanel::BarAll);
    m_barPanel->setAnchorPoint(eng::Vec2::ZERO);
    m_barPanel->setPosition(0, 0);
    addChild(m_barPanel.get(), 10);

    m_backBtn = MetaView::addBackButton(this, this, clickHandler(&ExchangeLayer::onBackClicked), 10,
                                        BaseTouchDelegate::kDefaultClickPriority);
    // Has to come after m_barPanel is created, since refreshBarPanel() skips a null bar.
    refreshBarPanel(MainBarPanel::RefreshAll);
    return true;
}

void ExchangeLayer::refreshBarPanel(int type) {
    if (m_barPanel) m_barPanel->refreshPanel(type);
}

void ExchangeLayer::onPayBtnClicked(eng::Node*, void* ruleType) {
    // The bars are refreshed whatever pay() answers; after a refused payment they show the same
    // counts as before.
    ExchangeRules::pay(static_cast<int>(reinterpret_cast<intptr_t>(ruleType)));
    SceneMgr::shared().refreshBarPanel(0);
}

void ExchangeLayer::onBackClicked(eng::Node*) {
    SceneMgr& scenes = SceneMgr::shared();
    // The two battle pages share one call and pass their id along, which tells them apart. An id
    // without a case is only logged and asks for no page change.
    switch (m_prevPageId) {
    case MainPage: scenes.runMainPage(true); break;
    case MainPropPage: scenes.runMainPropPage(true); break;
    case GameOverPage: scenes.backGameOverFromExchange(GameOverPage); break;
    case GatePage: scenes.runGatePage(); break;
    case GatePropPage: scenes.runGatePropPage(true); break;
    case GateThunderBattlePage:
    case GateClassicBattlePage: scenes.backBattleFromExchange(static_cast<PageIds>(m_prevPageId)); break;
    case GateGameOverPage: scenes.backGateGameOverFromExchange(GateGameOverPage); break;
    default: eng::Log::printf("ExchangeLayer exit error! %d", m_prevPageId); break;
    }
    // Runs after each of the cases, the logged one included. No member is read from here on, so
    // the handler does not depend on this page still being shown.
    scenes.resetExchangePage();
}

/*
 * Keeps the bars chosen by a style mask, lays them out as one centred row and feeds them from
 * ResMgr. Choosing a style makes or drops bars, places them, then applies the frozen state and the
 * current numbers again. The refresh methods skip bars that don't exist, so callers need not know
 * the style. A touch on a bar leads to the exchange page with that bar's rule.
 */
#include "meta/MainBarPanel.h"

#include "app/SceneMgr.h"
#include "data/ResMgr.h"
#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "meta/MainBarCoin.h"
#include "meta/MainBarGem.h"
#include "meta/MainBarHp.h"

#include <vector>

MainBarPanel::~MainBarPanel() = default;

MainBarPanel* MainBarPanel::create() { return eng::createAutoreleased<MainBarPanel>(); }

bool MainBarPanel::init() {
    if (!BaseNode::init()) return false;
    setAnchorPoint(eng::Vec2::ZERO);
    // The layout centres the bars within this size, so it must be set before a style is chosen.
    setContentSize(eng::Director::shared().getWinSize());
    return true;
}

void MainBarPanel::setPanelStyle(int style) {
    // Unknown bits are dropped: 12 becomes 4, the gem bar alone.
    m_panelStyle = style & BarAll;
    updateLayout();
}

namespace {

// Brings one bar in line with the style. A bar that is still wanted is left untouched, and one no
// longer wanted is taken off the panel before its reference is released.
template <class Bar>
void keepBar(eng::Node* panel, eng::RefPtr<Bar>& bar, bool chosen, eng::Node* target, ClickHandler handler) {
    if (!chosen) {
        if (bar && bar->getParent() == panel) panel->removeChild(bar.get());
        bar = nullptr;
        return;
    }
    if (bar) return;
    bar = Bar::create();
    if (!bar) return;
    // The anchor at the middle of the left edge lets the layout give the left x and the centre y
    // directly.
    bar->setAnchorPoint(eng::Vec2(0, 0.5f));
    bar->setOnClicked(target, handler);
    panel->addChild(bar.get());
}

} // namespace

void MainBarPanel::updateLayout() {
    keepBar(this, m_barHp, m_panelStyle & BarHp, this, clickHandler(&MainBarPanel::onHpClicked));
    keepBar(this, m_barCoin, m_panelStyle & BarCoin, this, clickHandler(&MainBarPanel::onCoinClicked));
    keepBar(this, m_barGem, m_panelStyle & BarGem, this, clickHandler(&MainBarPanel::onGemClicked));

    std::vector<eng::Node*> bars;
    float group = 0;
    for (eng::Node* bar : {static_cast<eng::Node*>(m_barHp.get()), static_cast<eng::Node*>(m_barCoin.get()),
                           static_cast<eng::Node*>(m_barGem.get())}) {
        if (!bar) continue;
        // Gaps count only between bars. Widths of 384 and 280 make a group of 384 + 14 + 280 =
        // 678, which starts at x = 141 on a panel 960 wide.
        if (!bars.empty()) group += kBarGap;
        group += bar->getContentSize().width;
        bars.push_back(bar);
    }
    const eng::Size size = getContentSize();
    const float y = size.height - kBarCenterFromTop;
    float x = (size.width - group) / 2;
    for (eng::Node* bar : bars) {
        // The coin bar's plus sign would crowd the gem bar's picture: it sits a little to the left.
        const float shift = bar == m_barCoin.get() ? -4.0f : 0.0f;
        bar->setPosition(x + shift, y);
        // Steps on from the unshifted x, so the coin bar's shift doesn't move the gem bar.
        x += bar->getContentSize().width + kBarGap;
    }
    // Bars made just now know neither the frozen state nor their numbers, so both are applied
    // after every layout.
    freezePanels(m_frozen);
    refreshPanel(RefreshAll);
}

void MainBarPanel::refreshPanel(int type) {
    refreshHpBar(type);
    // The other types concern parts of the hearts bar, so coins and gems are left alone.
    if (type == RefreshAll) {
        refreshCoinBar();
        refreshGemBar();
    }
}

void MainBarPanel::refreshHpBar(int type) {
    if (m_barHp) m_barHp->refreshHpBar(type);
}

void MainBarPanel::refreshCoinBar() {
    // A wallet of 500 with 80 reserved shows 420; the wallet itself is not changed.
    if (m_barCoin) m_barCoin->setCoinNum(ResMgr::shared().getCoinTotalNum() - m_reservedCoins);
}

void MainBarPanel::refreshGemBar() {
    if (m_barGem) m_barGem->setGemNum(ResMgr::shared().getGemTotalNum());
}

void MainBarPanel::setReservedCoins(int coins) {
    m_reservedCoins = coins;
    refreshCoinBar();
}

void MainBarPanel::freezePanels(bool freeze) {
    // Remembered even with no bars present, so that bars made later start out frozen too.
    m_frozen = freeze;
    if (m_barHp) m_barHp->setFrozen(freeze);
    if (m_barCoin) m_barCoin->setFrozen(freeze);
    if (m_barGem) m_barGem->setFrozen(freeze);
}

void MainBarPanel::openExchange(int rule) {
    SceneMgr& scenes = SceneMgr::shared();
    scenes.resetPropPanel();
    scenes.runExchangePage(rule);
}

void MainBarPanel::onHpClicked(eng::Node*) { openExchange(kExchangeHp); }
void MainBarPanel::onCoinClicked(eng::Node*) { openExchange(kExchangeCoin); }
void MainBarPanel::onGemClicked(eng::Node*) { openExchange(kExchangeGem); }

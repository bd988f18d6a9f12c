/*
 * Lets the player choose boosters for free play and pays for them at the start of the battle. Each
 * accepted click toggles a tile, drops the tiles it excludes and sums the selection anew;
 * reqCostCoin then records that sum as reserved and shows it here and in the bar. The wallet stays
 * untouched until submitCostCoin, which charges the reserved sum, uses up free props and hands the
 * choice to ResMgr. resetPanel returns everything to an empty selection.
 */
#include "props/MainPropPanel.h"

#include "data/DBMgr.h"
#include "data/PlayerPayment.h"
#include "data/ResMgr.h"
#include "device/LangUtils.h"
#include "device/ScreenResources.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "meta/MainBarPanel.h"
#include "props/BasePropPanel.h"
#include "props/PropItemTypes.h"
#include "ui/UiServices.h"

#include <map>

namespace {

constexpr float kGridWidth = 648;
constexpr float kGridHeight = 314;
constexpr float kTileScale = 0.8f;
const eng::Color3B kInk(110, 62, 22);

// A range check, so it depends on the order of the type values: a type placed between QuickTip and
// CoinsMore counts as single and becomes exclusive with FourInOne.
bool isSingleBooster(int type) { return type >= QuickTip && type <= CoinsMore; }

} // namespace

// Pairs with the load in init.
MainPropPanel::~MainPropPanel() { ScreenResources::release(ScreenResources::MainPropPanel); }

MainPropPanel* MainPropPanel::create() { return eng::createAutoreleased<MainPropPanel>(); }

bool MainPropPanel::init() {
    if (!BaseNode::init()) return false;
    ScreenResources::load(ScreenResources::MainPropPanel);
    m_bg = BaseSprite::create("mainBg/propChooseBg.png");
    if (!m_bg) return false;
    const eng::Size size = m_bg->getContentSize();
    setContentSize(size);
    m_bg->setAnchorPoint(eng::Vec2::ZERO);
    m_bg->setPosition(0, 0);
    addChild(m_bg.get(), 0);

    const LangUtils& lang = LangUtils::shared();
    // The title is optional: without its sprite the panel is still built, whereas a missing
    // background fails init.
    if (BaseSprite* title = BaseSprite::createWithSpriteFrameName(lang.getI18nTitle("itemShop"))) {
        title->setPosition(size.width / 2, size.height - 30);
        title->setScale(0.8f);
        addChild(title, 2);
    }
    // The text starts at 228 and keeps 24 free at the right edge. Languages with long texts get a
    // smaller font.
    m_description = BaseLabel::create("", BaseLabel::kRegularFont, lang.isLongText() ? 24 : 26,
                                      eng::Size(size.width - 228 - 24, 0), eng::TextHAlignment::Left);
    m_description->setLableStyle(10);
    m_description->setAnchorPoint(eng::Vec2(0, 1));
    m_description->setPosition(228, size.height - 74);
    addChild(m_description.get(), 2);

    eng::Node* grid = eng::Node::create();
    grid->setContentSize(eng::Size(kGridWidth, kGridHeight));
    grid->setAnchorPoint(eng::Vec2(0.5f, 0));
    grid->setPosition(size.width / 2, 80);
    addChild(grid, 1);
    const float tileW = BasePropItem::kWidth * kTileScale, tileH = BasePropItem::kHeight * kTileScale;
    // Four tiles, three gaps and 40 at each side. If a scaled tile were 130 wide, the gap would be
    // (648 - 520 - 80) / 3 = 16, with centres at 105, 251, 397 and 543.
    const float hGap = (kGridWidth - 4 * tileW - 80) / 3;
    // Two rows and one gap, with 6 left above and below. If a scaled tile were 140 high, the gap
    // would be 22 and the row centres would lie at 238 and 76.
    const float vGap = kGridHeight - 2 * tileH - 12;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 4; ++j) {
            MainPropItem* tile = MainPropItem::create();
            if (!tile) return false;
            // Types run from 0 to 7 along the rows, so the third tile of the second row gets 2 + 4
            // = 6.
            tile->setPropType(j + 4 * i);
            tile->setScale(kTileScale);
            tile->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
            tile->setPosition((hGap + tileW) * j + 40 + tileW / 2, kGridHeight - ((vGap + tileH) * i + 6 + tileH / 2));
            tile->setOnItemClicked(this, clickHandler(&MainPropPanel::onItemClicked));
            grid->addChild(tile);
            m_items.emplace_back(tile);
        }
    }

    m_totalTitle = BaseLabel::create(lang.getText("totalCost"), BaseLabel::kBoldFont, 26);
    m_totalTitle->setFontFillColor(kInk);
    m_totalTitle->setAnchorPoint(eng::Vec2(0, 0.5f));
    m_totalTitle->setPosition(36, 36);
    addChild(m_totalTitle.get(), 2);
    m_totalIcon = eng::Sprite::createWithSpriteFrameName("icons/coinMid.png");
    m_totalIcon->setAnchorPoint(eng::Vec2(0, 0.5f));
    // Placed after the measured title, because the translated text differs in width; the number
    // follows the icon in the same way.
    m_totalIcon->setPosition(36 + m_totalTitle->getContentSize().width + 4, 36);
    addChild(m_totalIcon.get(), 2);
    m_totalLabel = eng::LabelBMFont::create("0", "fonts/mainCoinNum.fnt");
    m_totalLabel->setAnchorPoint(eng::Vec2(0, 0.5f));
    m_totalLabel->setPosition(m_totalIcon->getPositionX() + m_totalIcon->getContentSize().width + 8, 30);
    addChild(m_totalLabel.get(), 2);
    m_missionLabel = BaseLabel::create("", BaseLabel::kRegularFont, 26);
    m_missionLabel->setFontFillColor(kInk);
    m_missionLabel->setAnchorPoint(eng::Vec2(1, 0.5f));
    m_missionLabel->setPosition(size.width - 20, 36);
    addChild(m_missionLabel.get(), 2);

    // Must stay last: it writes to the description, mission and total labels and goes through the
    // tiles.
    resetPanel();
    return true;
}

// Returns null when no tile has this type.
MainPropItem* MainPropPanel::getItem(int type) const {
    for (const auto& item : m_items) {
        if (item->getPropType() == type) return item.get();
    }
    return nullptr;
}

// Works the same both ways round: FourInOne and a single booster shut each other out, while two
// single boosters may be chosen together.
bool MainPropPanel::excludes(int type, int other) {
    if (isSingleBooster(type)) return other == FourInOne;
    if (type == FourInOne) return isSingleBooster(other);
    return false;
}

// Asks whether the wallet covers the selection as it would be after the click. Deselecting counts
// only the other selected tiles. Selecting counts this tile and the selected ones it does not
// exclude: with 500 coins and a FourInOne of 400 selected, a single booster of 200 passes, since
// only 200 would remain to pay.
bool MainPropPanel::coinsEnough(MainPropItem* tile) const {
    int needed = 0;
    if (tile->getBtnStatus() != BasePropItem::StatusNormal) {
        for (const auto& item : m_items) {
            if (item.get() != tile && item->getBtnStatus() == BasePropItem::StatusSelected) needed += item->getRealCost();
        }
    } else {
        needed = tile->getRealCost();
        for (const auto& item : m_items) {
            if (item.get() == tile || item->getBtnStatus() != BasePropItem::StatusSelected) continue;
            if (!excludes(tile->getPropType(), item->getPropType())) needed += item->getRealCost();
        }
    }
    // The amount set aside is still in the wallet.
    return ResMgr::shared().getCoinTotalNum() >= needed;
}

int MainPropPanel::sumItemsTotal() const {
    int total = 0;
    for (const auto& item : m_items) {
        if (item->getBtnStatus() == BasePropItem::StatusSelected) total += item->getRealCost();
    }
    return total;
}

// Clicks are ignored for a locked tile or while touch is disabled. If the coins fall short, the
// whole panel is reset, so earlier choices are lost as well and not just this one refused.
void MainPropPanel::onItemClicked(eng::Node* sender) {
    auto* tile = dynamic_cast<MainPropItem*>(sender);
    if (!tile || !m_touchEnabled || tile->getBtnStatus() == BasePropItem::StatusLocked) return;
    if (!coinsEnough(tile)) {
        resetPanel();
        return;
    }
    // Read before the status changes, since the next two steps both depend on the old state.
    const bool selecting = tile->getBtnStatus() == BasePropItem::StatusNormal;
    tile->setBtnStatus(selecting ? BasePropItem::StatusSelected : BasePropItem::StatusNormal);
    setSelectedItem(selecting ? tile->getPropType() : -1);
    for (const auto& item : m_items) {
        // Locked tiles are passed over, as setting them to normal would unlock them.
        if (item->getBtnStatus() == BasePropItem::StatusLocked) continue;
        if (excludes(tile->getPropType(), item->getPropType())) item->setBtnStatus(BasePropItem::StatusNormal);
    }
    // Summed after the exclusions, so a tile that was just dropped no longer counts towards the
    // total.
    reqCostCoin(sumItemsTotal());
}

// The one place that sets a new reservation, which keeps the stored sum, the label and the bar
// equal. The bar is still null when init calls this.
void MainPropPanel::reqCostCoin(int total) {
    m_reservedTotal = total;
    m_totalLabel->setString(UiServices::numFormat(total));
    if (m_bar) m_bar->setReservedCoins(total);
}

// Deselects all tiles but leaves the reserved total alone, so a caller must also set that to 0, as
// resetPanel does.
void MainPropPanel::updatePropCounts() {
    PropItemsMessage items;
    DBMgr::shared().queryPropItems(items);
    const int reach = ResMgr::shared().getMaxReachStage();
    for (const auto& item : m_items) {
        // Set before updateLockStatus, so that a lock set there is not overwritten.
        item->setBtnStatus(BasePropItem::StatusNormal);
        item->setFree(BasePropPanel::propIsFree(items, item->getPropType()));
        item->setFreeCount(BasePropPanel::propFreeCount(items, item->getPropType()));
        item->updateLockStatus(reach);
    }
}

void MainPropPanel::resetPanel() {
    refreshMissionLabel();
    setSelectedItem(-1);
    updatePropCounts();
    reqCostCoin(0);
}

void MainPropPanel::refreshMissionLabel() {
    const LangUtils& lang = LangUtils::shared();
    ResMgr& res = ResMgr::shared();
    if (res.hasMissionToDraw()) {
        // Whole-number division rounds down: 12999 of 20000 reads 12K/20K, so a goal in full
        // thousands is not shown as reached too early.
        m_missionLabel->setString(lang.getText("dailyMission") + ": " + std::to_string(res.getMissionScores() / 1000) +
                                  "K/" + std::to_string(res.getMissionNeedScores() / 1000) + "K");
    } else {
        m_missionLabel->setString(lang.getText("dailyMissionDrawed"));
    }
}

// Changes the description only, not the status of a tile. A negative item stands for no selection;
// type 3 looks up "itemShopDsp3", so each tile type needs a text under its number.
void MainPropPanel::setSelectedItem(int item) {
    m_selectedItem = item;
    const std::string key = item < 0 ? "itemShopDspDefault" : "itemShopDsp" + std::to_string(item);
    m_description->setString(LangUtils::shared().getText(key));
}

// Charges the coins, takes the free uses and commits them, and returns whether the commit
// succeeded. It relies on m_reservedTotal matching the selection, which onItemClicked and
// resetPanel ensure.
bool MainPropPanel::submitCostCoin() {
    ResMgr& res = ResMgr::shared();
    PlayerPayment payment;
    res.costCoin(m_reservedTotal);
    PropItemsMessage items;
    DBMgr::shared().queryPropItems(items);
    std::map<int, int> chosen;
    for (const auto& item : m_items) {
        if (item->getBtnStatus() != BasePropItem::StatusSelected) continue;
        const int type = item->getPropType();
        // Every selected type is entered, whether paid with coins or with a free use.
        chosen[type] = 1;
        // Only free tiles go on to lower the inventory by one; the others were paid for by the
        // reserved sum.
        if (!item->getFree()) continue;
        if (BasePropPanel::costFreeProp(items, type)) {
            payment.addProp(type, -1);
        } else {
            eng::Log::printf("MainPropPanel submitCostCoin error! type=%d", type);
        }
    }
    const bool stored = payment.commit();
    // After a successful commit the sum has been paid, so it must no longer be held as reserved.
    // If the commit fails, the reservation stays.
    if (stored) {
        m_reservedTotal = 0;
        if (m_bar) m_bar->setReservedCoins(0);
    }
    res.setEnhanceProps(chosen);
    return stored;
}

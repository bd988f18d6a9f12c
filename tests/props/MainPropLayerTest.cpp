/*
 * The prop choice before a main battle is driven here by taps in a running game, and the results
 * are read from the tiles, the coin bar, the wallet and the store. Chosen props only have their
 * prices set aside in the panel: the coin bar shows the wallet less that sum, while the wallet
 * itself is charged when the battle starts. A test calls propShown first, since the other helpers
 * reach the panel through the page that is open. Some tests then stop the game and open it again
 * to see what was really stored.
 */
#include "battle/screen/BattleBarClockBase.h"
#include "battle/screen/BattleBoardBase.h"
#include "battle/screen/BattleLayer.h"
#include "data/GameConfig.h"
#include "props/BasePropItem.h"
#include "props/BasePropPanel.h"
#include "props/MainPropLayer.h"
#include "props/MainPropPanel.h"
#include "props/PropCatalogue.h"
#include "props/PropItemTypes.h"
#include "support/GameFixture.h"

namespace {

// Works from the node's own space, where the middle is half the content size whatever the anchor,
// so no parent is needed.
eng::Vec2 worldCentre(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

// Scales a design point to image pixels and turns y over, because design y grows upwards and image
// rows grow downwards. With image and window both 1280 x 720, (100, 50) is read at column 100, row
// 720 - 1 - 50 = 669. The point must lie inside the window: a y equal to the window's height would
// give row -1.
eng::Color4B pixelAt(const eng::Image& image, const eng::Vec2& design, const eng::Size& win) {
    const int x = static_cast<int>(design.x * image.width / win.width);
    const int y = image.height - 1 - static_cast<int>(design.y * image.height / win.height);
    const uint8_t* p = image.pixel(x, y);
    return eng::Color4B(p[0], p[1], p[2], p[3]);
}

// Entries keep their order and duplicates are not merged, which the check of a prop listed twice
// depends on.
PropItemsMessage inventory(std::initializer_list<std::pair<int, int>> counts) {
    PropItemsMessage items;
    for (const auto& [type, count] : counts) {
        PropItemMessage item;
        item.setItemType(type);
        item.setItemCount(count);
        items.getItems().push_back(item);
    }
    return items;
}

} // namespace

class MainPropLayerTest : public GameFixture {
protected:
    MainPropLayer* page() { return SceneMgr::shared().getMainPropPage(); }
    // Goes through page(), which is null once the prop page has been left, so it may be called
    // only while the page exists.
    MainPropPanel* panel() { return page()->getPropPanel(); }
    /// The prop choice over the main screen with `coins` in the wallet.
    MainPropLayer* propShown(int coins, int width = 1280, int height = 720) {
        // The wallet is filled after the page has opened, so the panel is reset last to work from
        // the new amount. The returned page is of use only until it is left.
        openPage(MainPropPage, width, height);
        ResMgr::shared().setCoinTotalNum(coins);
        ResMgr::shared().flushUserInfo();
        seconds(1.0f);
        panel()->resetPanel();
        return page();
    }
    void tapTile(int type) { tap(worldCentre(panel()->getItem(type))); }
    int status(int type) { return panel()->getItem(type)->getBtnStatus(); }
    // The text as shown, with a comma between thousands, so 4000 coins compare as "4,000".
    std::string coinBar() { return page()->getBarPanel()->getBarCoin()->getLabel()->getString(); }
};

TEST_F(MainPropLayerTest, TheCatalogueGivesEveryPropItsPictureAndPrice) {
    // The two end markers are no props and cost 0. They stand in the table to pin what a value
    // just past the last prop gives.
    const std::pair<int, int> costs[] = {{QuickTip, 1000},     {DelayTimeMore, 1200}, {BombMore, 1000},
                                         {CoinsMore, 1400},    {FourInOne, 3000},     {TotalTimeMore, 2000},
                                         {PropsMore, 1500},    {EasyLink, 2500},      {MainPropsEnd, 0},
                                         {GateTip, 1000},      {GateRelayout, 3000},  {GateBomb, 3000},
                                         {GateTimeFreeze, 6000}, {GatePropsEnd, 0}};
    for (const auto& [type, cost] : costs) EXPECT_EQ(PropCatalogue::cost(type), cost) << type;
    EXPECT_EQ(BasePropItem::getImgByProp(GateBomb), "propchoose/bombMore.png");
    EXPECT_EQ(BasePropItem::getImgByProp(FourInOne), "propchoose/4in1.png");
    EXPECT_EQ(BasePropItem::getImgByProp(MainPropsEnd), "blank.png");
    // An unknown prop gets the blank picture and a log line ending in its value, here 8 for
    // MainPropsEnd. The text is matched as it is logged, prefix included.
    EXPECT_TRUE(log.contains("GateGameOverLayer::getImgByProp get error prop!!8"));
    EXPECT_EQ(BasePropItem::getUnlockStage(GatePropsEnd), 0);
    EXPECT_TRUE(log.contains("BasePropItem getUnlockStage no support item!!"));
    // The award type decides first: type 2 takes the picture from the prop given as second
    // argument, and type 1 is the heart whatever the second argument. Type 7 is unknown, so it
    // gives the blank picture and a log line.
    EXPECT_EQ(BasePropItem::getImgByAwardType(2, EasyLink), "propchoose/easyLink.png");
    EXPECT_EQ(BasePropItem::getImgByAwardType(1, 0), "icons/heartIcon.png");
    EXPECT_EQ(BasePropItem::getImgByAwardType(7, 0), "blank.png");
    EXPECT_TRUE(log.contains("BasePropItem::getImgByAwardType get error award!!7"));

    // CoinsMore is listed with a count of 0, so it is present but not free, and trying to use it
    // fails. BombMore is listed twice, and its first entry decides: 2 uses, then 1 after one is
    // taken.
    PropItemsMessage items = inventory({{CoinsMore, 0}, {BombMore, 2}, {BombMore, 5}});
    EXPECT_EQ(BasePropPanel::propFreeCount(items, BombMore), 2) << "the first entry counts";
    EXPECT_FALSE(BasePropPanel::propIsFree(items, CoinsMore));
    EXPECT_FALSE(BasePropPanel::costFreeProp(items, CoinsMore));
    EXPECT_TRUE(BasePropPanel::costFreeProp(items, BombMore));
    EXPECT_EQ(BasePropPanel::propFreeCount(items, BombMore), 1);
}

TEST_F(MainPropLayerTest, TheScreenIsLaidOutInEveryScreenClass) {
    for (const auto& [w, h] : {std::pair{960, 640}, std::pair{1280, 720}, std::pair{1024, 768}}) {
        MainPropLayer* screen = propShown(5000, w, h);
        // Positions are compared with the director's window size, not with w and h, since the
        // design size need not equal the pixel size.
        const eng::Size win = eng::Director::shared().getWinSize();
        const eng::Image image = shot();
        save(image, "main-prop-" + std::to_string(w) + ".png");
        const eng::Rect box = screen->getPropPanel()->getBoundingBox();
        // The panel sits 124 left of the window's middle, which leaves room for the buttons, and
        // 28 below it. In a design window of 1280 x 720 its centre is (516, 332).
        EXPECT_FLOAT_EQ(box.getMidX(), win.width / 2 - 124) << w;
        EXPECT_FLOAT_EQ(box.getMidY(), (win.height - 56) / 2) << w;
        for (BaseButton* button : {screen->getStartBtn(), screen->getBackBtn()}) {
            const eng::Rect b = button->getBoundingBox();
            EXPECT_GE(b.getMinX(), box.getMaxX()) << w << ": beside the panel";
            EXPECT_LE(b.getMaxX(), win.width) << w;
        }
        EXPECT_GT(screen->getStartBtn()->getBoundingBox().getMinY(), screen->getBackBtn()->getBoundingBox().getMaxY());
        // The samples are taken away from the button's centre and compared with wide colour
        // ranges, so shading in the artwork doesn't matter. Strong red and green with little blue
        // is the yellow of Start; strong red alone is Back.
        const auto start = pixelAt(image, screen->getStartBtn()->getPosition() + eng::Vec2(-60, -30), win);
        EXPECT_TRUE(start.r > 200 && start.g > 150 && start.b < 120) << "start face at " << w;
        const auto back = pixelAt(image, screen->getBackBtn()->getPosition() + eng::Vec2(-60, -20), win);
        EXPECT_TRUE(back.r > 180 && back.g < 120) << "back face at " << w;
        // Each tile shows its prop's colour in its middle.
        const auto bulb = pixelAt(image, worldCentre(panel()->getItem(QuickTip)->getButton()) + eng::Vec2(-20, -10), win);
        EXPECT_TRUE(bulb.r > 220 && bulb.g > 160 && bulb.b < 120) << "quick tip picture at " << w;
        const auto link = pixelAt(image, worldCentre(panel()->getItem(EasyLink)->getButton()) + eng::Vec2(-25, -10), win);
        EXPECT_TRUE(link.r > 190 && link.g < 120) << "easy link picture at " << w;
        // The lines along the board's foot stay on its face, clear of its frame.
        auto onFace = [&](const eng::Vec2& at) {
            // The board's face is a light cream, so all three channels must be high. A frame or a
            // letter under the point would pull at least one of them down.
            const auto p = pixelAt(image, at, win);
            return p.r > 235 && p.g > 225 && p.b > 190;
        };
        const eng::Rect mission = panel()->getMissionLabel()->getBoundingBox();
        // The label's box is in the panel's space, so the panel converts the point. It lies 3
        // units past the end of the text, where a line that is too long would already touch the
        // frame.
        const eng::Vec2 missionEnd = panel()->convertToWorldSpace(eng::Vec2(mission.getMaxX() + 3, mission.getMidY()));
        EXPECT_TRUE(onFace(missionEnd)) << "after the mission line at " << w;
        // The casts give both entries one pointer type, which the braced list needs for its type
        // to be deduced.
        for (eng::Node* foot : {static_cast<eng::Node*>(panel()->getMissionLabel()),
                                static_cast<eng::Node*>(panel()->getTotalTitle())}) {
            const eng::Rect b = foot->getBoundingBox();
            EXPECT_TRUE(onFace(panel()->convertToWorldSpace(eng::Vec2(b.getMidX(), b.getMinY() - 2)))) << "below a foot line at " << w;
        }
        EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
        stopGame();
    }
}

TEST_F(MainPropLayerTest, ChoosingSetsThePricesAsideAndFourInOneExcludesTheSingleBoosters) {
    propShown(5000);
    tapTile(QuickTip);
    EXPECT_EQ(status(QuickTip), BasePropItem::StatusSelected);
    // From 5000 coins, 1000 are set aside and the bar shows the 4000 that are left.
    EXPECT_EQ(panel()->getReservedTotal(), 1000);
    EXPECT_EQ(panel()->getTotalLabel()->getString(), "1,000");
    EXPECT_EQ(coinBar(), "4,000");
    EXPECT_EQ(panel()->getDescriptionLabel()->getString(), LangUtils::shared().getText("itemShopDsp0"));
    EXPECT_EQ(panel()->getItem(QuickTip)->getFootLabel()->getString(), LangUtils::shared().getText("selected"));
    // FourInOne drops the QuickTip chosen before it, so the sum becomes 3000 and not 4000, and the
    // bar goes to 2000.
    tapTile(FourInOne);
    EXPECT_EQ(status(QuickTip), BasePropItem::StatusNormal);
    EXPECT_EQ(status(FourInOne), BasePropItem::StatusSelected);
    EXPECT_EQ(panel()->getReservedTotal(), 3000);
    EXPECT_EQ(coinBar(), "2,000");
    // Nothing has left the wallet yet: a quit now loses no coin.
    EXPECT_EQ(ResMgr::shared().getCoinTotalNum(), 5000);
    // A second tap on a chosen tile takes the choice back, with its price and its description.
    tapTile(FourInOne);
    EXPECT_EQ(status(FourInOne), BasePropItem::StatusNormal);
    EXPECT_EQ(panel()->getReservedTotal(), 0);
    EXPECT_EQ(panel()->getDescriptionLabel()->getString(), LangUtils::shared().getText("itemShopDspDefault"));
}

TEST_F(MainPropLayerTest, ATapIsPaidWithWhatTheExclusionFreesAndAnUnpayableTapResetsThePanel) {
    propShown(3500);
    // These two set aside 2000 of the 3500 coins, so only 1500 are free when FourInOne is tapped.
    // Its price of 3000 can be met only if the 2000 that the exclusion gives back are counted
    // first.
    tapTile(QuickTip);
    tapTile(BombMore);
    ASSERT_EQ(panel()->getReservedTotal(), 2000);
    tapTile(FourInOne);  // 3000 needed, 3500 in the wallet: the two singles make way
    EXPECT_EQ(status(FourInOne), BasePropItem::StatusSelected);
    EXPECT_EQ(status(QuickTip), BasePropItem::StatusNormal);
    EXPECT_EQ(status(BombMore), BasePropItem::StatusNormal);
    EXPECT_EQ(panel()->getReservedTotal(), 3000);
    // EasyLink isn't excluded by FourInOne, so both prices would add up to 5500. The refused tap
    // clears the whole choice, not just the new tile.
    tapTile(EasyLink);  // 3000 + 2500 > 3500
    // Walks every main prop, whose values run without a gap from QuickTip up to the end marker.
    for (int type = QuickTip; type < MainPropsEnd; ++type) EXPECT_EQ(status(type), BasePropItem::StatusNormal) << type;
    EXPECT_EQ(panel()->getReservedTotal(), 0);
    EXPECT_EQ(coinBar(), "3,500");
}

TEST_F(MainPropLayerTest, BackLeavesTheWalletAsItWasAndTheBarsTakeBackTheChoice) {
    MainPropLayer* screen = propShown(5000);
    tapTile(CoinsMore);
    tapTile(EasyLink);
    // 1400 and 2500 are set aside, which leaves 1100 of the 5000.
    ASSERT_EQ(coinBar(), "1,100");
    tap(worldCentre(screen->getBackBtn()));
    seconds(1.0f);
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), MainPage);
    EXPECT_EQ(ResMgr::shared().getCoinTotalNum(), 5000);
    // Leaving by Back hands nothing on to a battle.
    EXPECT_TRUE(ResMgr::shared().getEnhanceProps().empty());

    // This builds a second page, so the earlier pointer must not be used from here on. The bar
    // starts from the full wallet again: 5000 - 1400 = 3600.
    SceneMgr::shared().runMainPropPage(false);
    seconds(1.0f);
    tapTile(CoinsMore);
    ASSERT_EQ(coinBar(), "3,600");
    tap(worldCentre(page()->getBarPanel()->getBarCoin()));
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), ExchangePage);
    // The prop page still exists under the exchange, so its panel can be asked. A choice kept here
    // would hold back coins while the wallet is changing.
    EXPECT_EQ(panel()->getReservedTotal(), 0) << "the exchange opens on a reset choice";
}

TEST_F(MainPropLayerTest, AQuitWhileChoosingKeepsEveryCoinStored) {
    propShown(5000);
    tapTile(FourInOne);
    ASSERT_EQ(panel()->getReservedTotal(), 3000);
    stopGame();  // the background flush of a quit
    openPage(MainPage);
    // The reopened game reads the stored wallet. Had the 3000 been taken out when the tile was
    // tapped, the flush would have stored 2000.
    EXPECT_EQ(ResMgr::shared().getCoinTotalNum(), 5000);
}

TEST_F(MainPropLayerTest, StartSpendsALifePaysTheChoiceAndStartsTheBattleWithIt) {
    MainPropLayer* screen = propShown(5000);
    // The sub mode decides which battle Start opens, so it has to be set before the tap.
    ResMgr::shared().setGameSubMode(Thunder);
    tapTile(BombMore);
    tapTile(TotalTimeMore);
    effects();
    tap(worldCentre(screen->getStartBtn()));
    seconds(0.4f);
    // The life goes at once, while the heart is still flying, but the coins stay until the battle
    // begins.
    EXPECT_EQ(ResMgr::shared().getHpInfo().getHpNum(), 4);
    ASSERT_NE(screen->getFlyingHeart(), nullptr);
    EXPECT_TRUE(screen->isClickBan()) << "no second tap during the heart's flight";
    EXPECT_EQ(ResMgr::shared().getCoinTotalNum(), 5000) << "paid when the battle starts";
    // Waits by the page's own durations, so the test follows when the flight or the fade is
    // retimed.
    seconds(MainPropLayer::kHeartFlight + MainPropLayer::kHeartFade);
    const std::vector<std::string> played = effects();
    EXPECT_NE(std::find(played.begin(), played.end(), "playEffect sound/costHp.wav"), played.end());
    seconds(0.6f);
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), MainThunderBattlePage);
    EXPECT_EQ(SceneMgr::shared().getMainPropPage(), nullptr);
    EXPECT_EQ(ResMgr::shared().getCoinTotalNum(), 5000 - 1000 - 2000);
    // The battle took the choice: ten more seconds on its clock.
    BattleLayer* battle = SceneMgr::shared().getBattlePage();
    ASSERT_NE(battle, nullptr);
    // TotalTimeMore is what lengthens the clock, measured against the configured total. BombMore
    // was paid for too but doesn't show here.
    EXPECT_FLOAT_EQ(battle->getBoard()->getBattleBarClock()->getBarTotalTime(), GameConfig::shared().getBarTotalTime() + 10);
    // The app is destroyed before stopGame can run its usual flush, so the values read after
    // reopening are those written earlier.
    app.reset();  // killed in the battle: the payment and the life are stored already
    stopGame();
    openPage(MainPage);
    EXPECT_EQ(ResMgr::shared().getCoinTotalNum(), 2000);
    EXPECT_EQ(ResMgr::shared().getHpInfo().getHpNum(), 4);
}

TEST_F(MainPropLayerTest, AFreeUseIsTakenInsteadOfCoins) {
    // With an empty wallet the tile can only be chosen through its free use.
    propShown(0);
    ASSERT_TRUE(ResMgr::shared().incPropItem(CoinsMore, 1));
    panel()->resetPanel();
    MainPropItem* tile = panel()->getItem(CoinsMore);
    EXPECT_TRUE(tile->getFree());
    EXPECT_EQ(tile->getRealCost(), 0);
    EXPECT_EQ(tile->getBadgeLabel()->getString(), "1");
    EXPECT_EQ(tile->getFootLabel()->getString(), LangUtils::shared().getText("free"));
    tapTile(CoinsMore);
    ASSERT_EQ(status(CoinsMore), BasePropItem::StatusSelected);
    // Called directly, without Start, so no battle begins and the handed-on props can still be
    // read afterwards.
    EXPECT_TRUE(panel()->submitCostCoin());
    PropItemsMessage items;
    // The count is read from the database, not from the panel, so this also proves that the used
    // item was written.
    DBMgr::shared().queryPropItems(items);
    EXPECT_EQ(BasePropPanel::propFreeCount(items, CoinsMore), 0);
    EXPECT_EQ(ResMgr::shared().getCoinTotalNum(), 0);
    // The paid choice is recorded here, where the battle picks it up.
    EXPECT_EQ(ResMgr::shared().getEnhanceProps().count(CoinsMore), 1u);
}

TEST_F(MainPropLayerTest, WithoutALifeStartDoesNothing) {
    MainPropLayer* screen = propShown(5000);
    ResMgr::shared().getHpInfo().setHpNum(0);
    // The life timer is stopped as well, so the count is still 0 when Start is tapped.
    MainHpTimeMgr::shared().stopTimer();
    tap(worldCentre(screen->getStartBtn()));
    seconds(2.0f);
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), MainPropPage);
    EXPECT_FALSE(screen->isClickBan());
    // No heart may start flying when there is no life to spend.
    EXPECT_EQ(screen->getFlyingHeart(), nullptr);
}

TEST_F(MainPropLayerTest, TheMissionLineShowsThousands) {
    propShown(0);
    ResMgr::shared().setMissionScores(12345);
    ResMgr::shared().setMissionNeedScores(30000);
    panel()->refreshMissionLabel();
    // Scores are cut to whole thousands, so 12345 reads 12K.
    EXPECT_EQ(panel()->getMissionLabel()->getString(), LangUtils::shared().getText("dailyMission") + ": 12K/30K");
}

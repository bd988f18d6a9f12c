// The daily sign-in page and the exchange page, in the three screen classes:
// where their parts are drawn, what their buttons do, and no asset missing.
#include "MetaScreenFixture.h"

#include "meta/DailyLayer.h"
#include "meta/DailyMission.h"
#include "meta/ExchangeLayer.h"
#include "ui/BaseButton.h"
#include "ui/BaseLandDialog.h"
#include "ui/BaseSprite.h"

namespace {

class MetaPagesTest : public MetaScreenFixture {};

TEST_F(MetaPagesTest, DailyPageShowsTheSevenDaysWhereTheyBelong) {
    const float xs[7] = {81.25f, 243.75f, 406.25f, 568.75f, 162.5f, 325, 487.5f};
    const float ys[7] = {172, 172, 172, 172, 18, 18, 18};
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        openPage(DailyPage, s.width, s.height);
        settle();
        DailyLayer* daily = SceneMgr::shared().getDailyPage();
        ASSERT_NE(daily, nullptr);
        save(still(), "daily-" + std::to_string(s.width) + "x" + std::to_string(s.height) + ".png");
        const eng::Size w = win();
        // The dialog frame (720 x 500) is centred 50 points above the middle.
        const float bgLeft = w.width / 2 - 360, bgBottom = w.height / 2 + 50 - 250;
        expectDrawnIn(daily->getDialog()->getDialogBg(), bgLeft, bgBottom, 720, 500, "dialog frame", 8);
        const float areaLeft = bgLeft + 360 - 325, areaBottom = bgBottom + 55;
        ASSERT_EQ(daily->getDayButtons().size(), 7u);
        for (int d = 0; d < 7; ++d) {
            SCOPED_TRACE(d + 1);
            // 140 x 150 buttons anchored at their bottom centre; the mark of a
            // collected day may stand out at the top right.
            expectDrawnIn(daily->getDayButtons()[static_cast<size_t>(d)].get(), areaLeft + xs[d] - 70, areaBottom + ys[d],
                          140, 150, "day button");
        }
        // Today's button is the bright one.
        const eng::Image img = still();
        auto face = [&](int d) {
            const float x = areaLeft + xs[d] - 50, y = areaBottom + ys[d] + 75;
            return img.pixel(static_cast<int>(x * img.width / w.width),
                             img.height - 1 - static_cast<int>(y * img.height / w.height));
        };
        EXPECT_LT(face(0)[2], 170) << "day 1 is active (yellow)";
        EXPECT_GT(face(1)[2], 200) << "day 2 is still to come (white)";
        EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
        stopGame();
    }
}

TEST_F(MetaPagesTest, DailyOkPaysTodayOnceAndGoesOnToTheStageMap) {
    openPage(DailyPage);
    settle();
    DailyLayer* daily = SceneMgr::shared().getDailyPage();
    ASSERT_NE(daily, nullptr);
    tapOn(daily->getDialog()->getOkBtn());
    seconds(1);
    EXPECT_EQ(storedInt("configCoinTotalNum"), 588);
    EXPECT_EQ(storedInt("dailyDrawDays"), 2);
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), GatePage);

    // The same day again: the page opens (the player asked for it) and pays nothing.
    SceneMgr::shared().runDailyPage();
    settle();
    daily = SceneMgr::shared().getDailyPage();
    const auto& days = daily->getDayButtons();
    EXPECT_EQ(DailyLayer::dayImage(1, 2), std::string("blockButton/blockBtnDisable.png"));
    // Day 1 now carries the collected mark beyond its top-right corner.
    const Box mark = drawnBox(days[0].get());
    EXPECT_GT(mark.right, BaseNode::absWorldPos(*days[0]).x + 140 + 4);
    tapOn(daily->getDialog()->getOkBtn());
    seconds(1);
    EXPECT_EQ(storedInt("configCoinTotalNum"), 588);
    EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
}

TEST_F(MetaPagesTest, ExchangeRowsPayWhenTheGemsAreThereAndBackReturnsToWhereItCameFrom) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        // Entered from the main screen as a player does (once its mission notice is read).
        openPage(MainPage, s.width, s.height);
        settle();
        for (eng::Node* child : std::vector<eng::Node*>(SceneMgr::shared().getCurrentPage()->getChildren())) {
            if (dynamic_cast<DailyMission*>(child)) child->removeFromParent();
        }
        SceneMgr::shared().runExchangePage(3);
        settle();
        ExchangeLayer* exchange = SceneMgr::shared().getExchangePage();
        ASSERT_NE(exchange, nullptr);
        EXPECT_EQ(exchange->getPrevPageId(), MainPage);
        save(still(), "exchange-" + std::to_string(s.width) + "x" + std::to_string(s.height) + ".png");
        ASSERT_EQ(exchange->getPayBtns().size(), 2u);
        BaseButton* lives = exchange->getPayBtns()[0].get();
        BaseButton* coins = exchange->getPayBtns()[1].get();
        // Lives above coins, 110 points apart; each button's right edge 42 in from its row's.
        const eng::Vec2 a = BaseNode::absCenterWorldPos(*lives), b = BaseNode::absCenterWorldPos(*coins);
        EXPECT_NEAR(a.y - b.y, 110 * exchange->getPanel()->getScale(), 1);
        EXPECT_NEAR(a.x, b.x, 0.5f);
        const Box pay = drawnBox(lives);
        EXPECT_NEAR(pay.width(), 274 * 0.8f * exchange->getPanel()->getScale(), 8);
        // The back button sits 10 points in from the lower-left corner.
        const Box back = drawnBox(exchange->getBackBtn());
        EXPECT_NEAR(back.left, 10, 4);
        EXPECT_NEAR(back.bottom, 10, 4);

        ResMgr& res = ResMgr::shared();
        res.setGemTotalNum(39);
        res.setCoinTotalNum(0);
        res.getHpInfo().setHpNum(5);
        tapOn(lives);
        seconds(0.5f);
        EXPECT_EQ(res.getGemTotalNum(), 39);
        EXPECT_EQ(res.getHpInfo().getHpNum(), 5);
        res.setGemTotalNum(50);
        tapOn(lives);
        seconds(0.5f);
        tapOn(coins);
        seconds(0.5f);
        EXPECT_EQ(storedInt("configGemTotalNum"), 0);
        EXPECT_EQ(storedInt("configHpNum"), 15);
        EXPECT_EQ(storedInt("configCoinTotalNum"), 4000);

        tapOn(exchange->getBackBtn());
        settle();
        EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), MainPage);
        EXPECT_EQ(SceneMgr::shared().getExchangePage(), nullptr);
        EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
        stopGame();
    }
}

TEST_F(MetaPagesTest, ExchangeBackFollowsThePageItWasOpenedFrom) {
    openPage(GatePage);
    settle();
    for (int from : {int{GatePage}, int{GatePropPage}}) {
        SCOPED_TRACE(from);
        if (from == GatePropPage) {
            SceneMgr::shared().runGatePropPage(false);
            settle();
        }
        SceneMgr::shared().runExchangePage(3);
        settle();
        ExchangeLayer* exchange = SceneMgr::shared().getExchangePage();
        ASSERT_NE(exchange, nullptr);
        EXPECT_EQ(exchange->getPrevPageId(), from);
        tapOn(exchange->getBackBtn());
        settle();
        EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), from);
    }
    // A page the exchange cannot return to is logged.
    SceneMgr::shared().runExchangePage(2);
    settle();
    ExchangeLayer* exchange = SceneMgr::shared().getExchangePage();
    exchange->setPrevPageId(RegistPage);
    log.clear();
    exchange->onBackClicked(nullptr);
    EXPECT_TRUE(log.contains("ExchangeLayer exit error! 5"));
}

} // namespace

/*
 * Plays the main screen of free play in the running game: its layout, guides, daily mission, skill
 * purchases, record chart and lives bar. The helper mainShown enters the screen with the guides
 * marked as seen and closes the mission notice, so that taps reach the panels. Tests about the
 * guides or the mission then change the stored flags and call enterAgain, because those notices
 * are decided on entry. Wallet, skill levels and records live in shared managers and are often
 * changed behind the screen's back, so a test must reload or re-enter before it reads the labels.
 */
#include "app/MainChartLocalItem.h"
#include "app/MainChartPanel.h"
#include "app/MainChartView.h"
#include "app/MainLayer.h"
#include "app/MainSkillItem.h"
#include "app/MainSkillPanel.h"
#include "app/MainSkillView.h"
#include "app/RoleGuide.h"
#include "meta/DailyMission.h"
#include "meta/UserSkills.h"
#include "support/GameFixture.h"

namespace {

// Needed for nodes inside panels and table rows, whose own position is relative to their parent
// and would send a tap to the wrong place.
eng::Vec2 worldCentre(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

// Scales a design point to the picture and turns y over, since image rows start at the top. In a
// picture twice the window's size, with the window 720 high, y = 100 reads row 1439 - 200 = 1239.
eng::Color4B pixelAt(const eng::Image& image, const eng::Vec2& design, const eng::Size& win) {
    const int x = static_cast<int>(design.x * image.width / win.width);
    const int y = image.height - 1 - static_cast<int>(design.y * image.height / win.height);
    const uint8_t* p = image.pixel(x, y);
    return eng::Color4B(p[0], p[1], p[2], p[3]);
}

// Looks only at the page's direct children and returns the first guide, or null when none is open.
// The page itself must not be null.
RoleGuide* guideOn(eng::Node* page) {
    for (eng::Node* child : page->getChildren()) {
        if (auto* guide = dynamic_cast<RoleGuide*>(child)) return guide;
    }
    return nullptr;
}

// Null means that no mission notice is open, which several tests expect, so callers check before
// using it.
DailyMission* missionOn(eng::Node* page) {
    for (eng::Node* child : page->getChildren()) {
        if (auto* mission = dynamic_cast<DailyMission*>(child)) return mission;
    }
    return nullptr;
}

// Local and GMT start get the same text, so the date shown in the chart does not depend on the
// time zone. The fixed game time of 70 is what the chart row later shows as 70s.
GameHistoryInfoMessage record(int subMode, int score, int coins, const char* when) {
    GameHistoryInfoMessage r;
    r.setGameMode(Main);
    r.setGameSubMode(subMode);
    r.setScore(score);
    r.setCoinNumPlus(coins);
    r.setGameTime(70);
    r.setStartDateTimeLocal(when);
    r.setStartDateTimeGMT(when);
    return r;
}

} // namespace

class MainLayerTest : public GameFixture {
protected:
    // Null once the game has gone back to the title and forgotten the screen.
    MainLayer* main() { return SceneMgr::shared().getMainPage(); }
    /// The main screen of `subMode` free play, its entry's daily mission announcement read.
    MainLayer* mainShown(int subMode = Classic, int width = 1280, int height = 720) {
        PageOpener::Request request;
        request.pageId = MainPage;
        // Without this a welcome guide would open on entry and take the first taps.
        request.guidesSeen = true;
        startGame(width, height, request);
        // Set before time runs on, so that the notices and the chart of the entry are those of
        // this rule set.
        ResMgr::shared().setGameSubMode(subMode);
        seconds(0.6f);
        dismissMission();
        return main();
    }
    // Does nothing when no mission is open, so it can be called after any entry. The wait lets the
    // notice close before the next tap.
    void dismissMission() {
        if (DailyMission* mission = missionOn(main())) {
            tap(worldCentre(mission->getOkBtn()));
            seconds(1.0f);
        }
    }
    // Leaves for the prop choice and comes back. The main screen is kept and reused, so this
    // repeats the entry checks for guides and mission without building a new screen.
    void enterAgain() {
        SceneMgr::shared().runMainPropPage(false);
        seconds(0.6f);
        SceneMgr::shared().runMainPage(false);
        seconds(0.6f);
    }
    MainSkillItem* skillRow(unsigned index) { return main()->getSkillPanel()->getSkillView()->itemAt(index); }
    /// Taps the row's pay button and lets its bounce end.
    void pay(unsigned index) {
        tap(worldCentre(skillRow(index)->getPayBtn()));
        seconds(0.5f);
    }
};

TEST_F(MainLayerTest, TheScreenIsLaidOutInEveryScreenClass) {
    for (const auto& [w, h] : {std::pair{960, 640}, std::pair{1280, 720}, std::pair{1024, 768}}) {
        MainLayer* page = mainShown(Classic, w, h);
        const eng::Size win = eng::Director::shared().getWinSize();
        const eng::Image image = shot();
        save(image, "main-" + std::to_string(w) + ".png");
        // Panel centred under the bar; the buttons beside it, none over it.
        const eng::Rect panel = page->getSkillPanel()->getBoundingBox();
        EXPECT_FLOAT_EQ(panel.getMidX(), win.width / 2) << w;
        // For a window 720 high the panel's middle is (720 - 56) / 2 = 332.
        EXPECT_FLOAT_EQ(panel.getMidY(), (win.height - 56) / 2) << w;
        EXPECT_LE(panel.getMaxY(), page->getBarPanel()->getBarHp()->getBoundingBox().getMinY()) << w;
        for (BaseButton* button : {page->getSkillBtn(), page->getChartsBtn(), page->getReadyBtn()}) {
            const eng::Rect box = button->getBoundingBox();
            // The panel picture's soft outer edge may reach under a button by a few points.
            EXPECT_TRUE(box.getMaxX() <= panel.getMinX() + 4 || box.getMinX() >= panel.getMaxX() - 4)
                << w << ": " << box.getMinX() << ".." << box.getMaxX() << " panel " << panel.getMinX() << ".." << panel.getMaxX();
            EXPECT_GE(box.getMinX(), 0) << w;
            EXPECT_LE(box.getMaxX(), win.width) << w;
        }
        // The back button must end below the point where the charts button begins, or one would
        // take the other's taps.
        EXPECT_LE(page->getBackBtn()->getBoundingBox().getMaxY(), page->getChartsBtn()->getBoundingBox().getMinY()) << w;
        EXPECT_FLOAT_EQ(page->getReadyBtn()->getPositionY(), win.height / 2);

        const auto ready = pixelAt(image, page->getReadyBtn()->getPosition() + eng::Vec2(0, -60), win);
        EXPECT_TRUE(ready.r > 200 && ready.g > 130 && ready.b < 100) << "ready button face at " << w;
        const auto back = pixelAt(image, page->getBackBtn()->getPosition() + eng::Vec2(0, -25), win);
        EXPECT_TRUE(back.r > 180 && back.g < 120) << "back button face at " << w;
        // Offsets on the panel are given for a width of 720 and scaled with it. At a width of 540
        // the factor is 0.75, so the sample lies 75 points in from the left and 46.5 down from the
        // top.
        const float ps = panel.size.width / 720;
        const auto cream = pixelAt(image, eng::Vec2(panel.getMinX() + 100 * ps, panel.getMaxY() - 62 * ps), win);
        EXPECT_TRUE(cream.r > 220 && cream.g > 200) << "panel face at " << w << " " << int(cream.r) << "," << int(cream.g) << "," << int(cream.b);
        // The pay button sits inside a table row, so its centre is taken in world space, unlike
        // the buttons above.
        const auto price = pixelAt(image, worldCentre(skillRow(0)->getPayBtn()) + eng::Vec2(-60, -20), win);
        EXPECT_TRUE(price.g > 150 && price.r < 150) << "first pay button at " << w;
        EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
        stopGame();
    }
}

TEST_F(MainLayerTest, TheFirstVisitOfEachRuleSetShowsItsWelcomeThenTheMission) {
    // Opened without mainShown, which would mark the guides as seen and skip the welcome.
    openPage(MainPage);
    seconds(0.6f);
    RoleGuide* guide = guideOn(main());
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getMsgLabel()->getString(), LangUtils::shared().getText("guideClassicWel"));
    // The flag is already set while the message is still open, and only for the rule set being
    // played.
    EXPECT_TRUE(ResMgr::shared().getGuideClassicWel());
    EXPECT_FALSE(ResMgr::shared().getGuideThunderWel());
    EXPECT_EQ(missionOn(main()), nullptr) << "the mission waits for the welcome";
    seconds(3.0f);
    tap(eng::Vec2(300, 300));
    seconds(0.5f);
    EXPECT_EQ(guideOn(main()), nullptr);
    ASSERT_NE(missionOn(main()), nullptr) << "after the welcome comes the new mission";
    EXPECT_EQ(missionOn(main())->getMode(), DailyMission::ModeTip);
    dismissMission();

    // The sub mode has to change before the entry, which chooses the welcome by it.
    ResMgr::shared().setGameSubMode(Thunder);
    enterAgain();
    guide = guideOn(main());
    ASSERT_NE(guide, nullptr) << "the Thunder welcome, even with the Classic one seen";
    EXPECT_EQ(guide->getMsgLabel()->getString(), LangUtils::shared().getText("guideThunderWel"));
    seconds(3.0f);
    tap(eng::Vec2(300, 300));
    seconds(0.5f);
    EXPECT_EQ(missionOn(main()), nullptr) << "announced once";
}

TEST_F(MainLayerTest, TheSkillGuidePointsAtTheFirstUpgradeAndPressesIt) {
    mainShown();
    // mainShown marked this guide as seen, so the mark is taken back. The 1000 coins are exactly
    // the price of the first upgrade, which is why the wallet ends at 0.
    UserSettings::shared().setBool("configGuideSkill", false);
    ResMgr::shared().setCoinTotalNum(1000);
    // The charts are left showing on purpose, so the check after the entry proves that the guide
    // brings the skills forward.
    main()->activeChartPanel(1, 0);
    enterAgain();
    EXPECT_FALSE(main()->isInChartsPanel()) << "the guide switches to the skills";
    RoleGuide* guide = guideOn(main());
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getMsgLabel()->getString(), LangUtils::shared().getText("guideSkill"));
    seconds(3.0f);
    // A tap anywhere closes the message. A second guide follows that has only an indicator, and
    // that one wants the tap on the button it points at.
    tap(eng::Vec2(300, 300));
    seconds(0.5f);
    guide = guideOn(main());
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(guide->getOnlyIndicator());
    BaseButton* pay = skillRow(0)->getPayBtn();
    const eng::Rect target = guide->getDestRect();
    // Both corners are converted to world space because the content size alone leaves out the
    // scale of the button and its parents.
    const eng::Vec2 low = pay->convertToWorldSpace(eng::Vec2::ZERO);
    const eng::Vec2 high = pay->convertToWorldSpace(eng::Vec2(pay->getContentSize().width, pay->getContentSize().height));
    const eng::Size size(high.x - low.x, high.y - low.y);
    // The target is the button grown by a fifth on each side. A button 100 wide at x = 300 gives a
    // target 140 wide that runs from 280 to 420.
    EXPECT_NEAR(target.size.width, 1.4f * size.width, 0.5f);
    EXPECT_NEAR(target.size.height, 1.4f * size.height, 0.5f);
    EXPECT_NEAR(target.origin.x, low.x - 0.2f * size.width, 0.5f);
    EXPECT_TRUE(target.containsPoint(worldCentre(skillRow(0)->getPayBtn())));
    seconds(3.0f);
    tap(worldCentre(skillRow(0)->getPayBtn()));
    seconds(0.5f);
    EXPECT_EQ(guideOn(main()), nullptr);
    EXPECT_EQ(UserSkills::getSkillLevel(ResMgr::shared().getSkillInfos().front().getGainType()), 2);
    EXPECT_EQ(ResMgr::shared().getCoinTotalNum(), 0);
}

TEST_F(MainLayerTest, ACompletedMissionOpensItsCollectViewOnEntry) {
    mainShown();
    ResMgr::shared().setGuideThunderWel(true);
    // Yesterday's mission collected; today's announced and now reached.
    UserSettings::shared().setString("missionDrawTime", "2025-12-31 12:00:00");
    ResMgr::shared().setMissionTip(false);
    // The score lies 5 above the goal, so the mission counts as reached and the entry opens the
    // view for collecting it.
    ResMgr::shared().setMissionNeedScores(200000);
    ResMgr::shared().setMissionScores(200005);
    enterAgain();
    ASSERT_NE(missionOn(main()), nullptr);
    EXPECT_EQ(missionOn(main())->getMode(), DailyMission::ModeDraw);
}

TEST_F(MainLayerTest, SideButtonsSwitchPanelsAndTheChartsButtonReloadsShownCharts) {
    MainLayer* page = mainShown();
    EXPECT_FALSE(page->isInChartsPanel());
    tap(worldCentre(page->getChartsBtn()));
    seconds(0.5f);
    EXPECT_TRUE(page->isInChartsPanel());
    EXPECT_TRUE(page->getChartPanel()->isVisible());
    // Source 1 lists the records stored on the device, as the cell count going from 0 to 1 below
    // shows.
    EXPECT_EQ(ResMgr::shared().getCurrentChartsNetType(), 1);
    EXPECT_EQ(page->getChartPanel()->getChartView()->getTable()->getNumberOfCells(), 0u);
    // Written to the database only, so the open table does not know of it until the charts button
    // is tapped again.
    DBMgr::shared().storeGameHistory(record(Classic, 900, 3, "2026-01-01 00:00:01"));
    tap(worldCentre(page->getChartsBtn()));
    seconds(0.5f);
    EXPECT_TRUE(page->isInChartsPanel()) << "kept shown";
    EXPECT_EQ(page->getChartPanel()->getChartView()->getTable()->getNumberOfCells(), 1u) << "and reloaded";
    tap(worldCentre(page->getSkillBtn()));
    seconds(0.5f);
    EXPECT_FALSE(page->isInChartsPanel());
    EXPECT_FALSE(page->getChartPanel()->isVisible());
    // The bar is not one of the panels that can be switched, so the call must only log.
    page->showPanel(page->getBarPanel());
    EXPECT_TRUE(log.contains("MainLayer unknow panel!!"));
}

TEST_F(MainLayerTest, ReadyPushesThePropChoiceAndBackGoesToTheTitleForgettingTheScreen) {
    MainLayer* page = mainShown();
    tap(worldCentre(page->getReadyBtn()));
    seconds(0.8f);
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), MainPropPage);
    // A scene at index 1 means that two are on the stack, so the main screen was covered and not
    // replaced.
    EXPECT_NE(eng::Director::shared().getSceneAt(1), nullptr) << "pushed over the main screen";
    SceneMgr::shared().runMainPage(false);
    seconds(0.8f);
    EXPECT_EQ(main(), page) << "reused";
    tap(worldCentre(page->getBackBtn()));
    seconds(0.8f);
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), LoadingPage);
    // The screen is gone from here on, so page must not be used any more.
    EXPECT_EQ(main(), nullptr);
    EXPECT_EQ(effects().back(), "playEffect sound/btnBack.wav");
}

// The prices in the table follow 1000 + 400 * (level - 1): 1000 at level 1, 1400 at level 2 and
// 1000 + 400 * 98 = 40200 at level 99. A wallet one coin short must leave both coins and level as
// they were.
TEST_F(MainLayerTest, BuyingASkillLevelPaysItsPriceOnlyWhenTheCoinsAreThere) {
    mainShown();
    const int first = ResMgr::shared().getSkillInfos().front().getGainType();
    struct Case {
        int coins, level;
        int coinsAfter, levelAfter;
    } cases[] = {
        {1000, 1, 0, 2},     // a new player's first level costs 1000
        {1399, 2, 1399, 2},  // 1400 needed: nothing happens
        {1400, 2, 0, 3},
        {50000, 99, 50000 - 40200, 100},
    };
    for (const Case& c : cases) {
        ResMgr::shared().setCoinTotalNum(c.coins);
        UserSettings::shared().setInt(UserSkills::getSkillKeyByType(first), c.level);
        // The level and the coins were set behind the screen's back. Without these two calls the
        // row and the bar would still show the state of the case before.
        main()->reloadSkillData();
        main()->refreshBarPanel(MainBarPanel::RefreshAll);
        pay(0);
        EXPECT_EQ(ResMgr::shared().getCoinTotalNum(), c.coinsAfter) << c.coins << " coins, level " << c.level;
        EXPECT_EQ(UserSkills::getSkillLevel(first), c.levelAfter) << c.coins << " coins, level " << c.level;
        EXPECT_EQ(skillRow(0)->getLevelLabel()->getString(), "Lv." + std::to_string(c.levelAfter));
        EXPECT_EQ(main()->getBarPanel()->getBarCoin()->getLabel()->getString(), UiServices::numFormat(c.coinsAfter));
    }
    // Level 100: no button and no price.
    EXPECT_FALSE(skillRow(0)->getPayBtn()->isVisible());
    // The second skill was never bought, so it still offers level 1 at its first price.
    EXPECT_TRUE(skillRow(1)->getPayBtn()->isVisible());
    EXPECT_EQ(skillRow(1)->getPriceLabel()->getString(), "1,000");
}

TEST_F(MainLayerTest, ABoughtLevelIsStoredWithItsPriceAndABrokenLevelIsNeverCharged) {
    mainShown();
    const int first = ResMgr::shared().getSkillInfos().front().getGainType();
    ResMgr::shared().setCoinTotalNum(5000);
    // Puts the 5000 coins in storage first, so the 4000 read after the restart can only come from
    // the purchase.
    ResMgr::shared().flushUserInfo();
    pay(0);
    // Must come before stopGame, so that the price and the new level survive only if the purchase
    // itself stored them.
    app.reset();  // killed: nothing flushed on the way out
    stopGame();
    mainShown();
    EXPECT_EQ(ResMgr::shared().getCoinTotalNum(), 4000);
    EXPECT_EQ(UserSkills::getSkillLevel(first), 2);

    // A level stored as 0 reads as 1 and cannot be raised: the coins stay.
    UserSettings::shared().setInt(UserSkills::getSkillKeyByType(first), 0);
    // The row must take up the broken level before the tap. The raise is refused, and no coins may
    // be taken for it.
    main()->reloadSkillData();
    pay(0);
    EXPECT_EQ(ResMgr::shared().getCoinTotalNum(), 4000);
    EXPECT_TRUE(log.contains("UserSkills::skillLevelUp error!"));
}

TEST_F(MainLayerTest, TheChartListsTheRuleSetsRecordsBestFirstWithBadgesForTheTopThree) {
    MainLayer* page = mainShown(Thunder);
    // Stored out of order, so the chart has to sort them itself. The lowest, 70, is the fifth row,
    // which is counted but not read.
    const int scores[] = {500, 12345, 300, 8000, 70};
    for (int score : scores) DBMgr::shared().storeGameHistory(record(Thunder, score, score / 100, "2026-01-01 08:30:00"));
    // This score is higher than all the others, so it would stand first if Classic records leaked
    // into the Thunder chart.
    DBMgr::shared().storeGameHistory(record(Classic, 99999, 9, "2026-01-01 09:00:00"));
    page->activeChartPanel(1, 1);
    seconds(0.2f);
    MainChartView* view = page->getChartPanel()->getChartView();
    ASSERT_EQ(view->getTable()->getNumberOfCells(), 5u) << "Classic records stay out of the Thunder chart";
    const char* expected[] = {"12,345", "8,000", "500", "300"};
    for (unsigned i = 0; i < 4; ++i) {
        MainChartLocalItem* row = view->itemAt(i);
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(row->getScoreLabel()->getString(), expected[i]);
        // The index starts at 0: row 0 takes charts/num1.png with an empty rank label, while row 3
        // takes the blank picture and the label 4.
        const std::string badge = i < 3 ? "charts/num" + std::to_string(i + 1) + ".png" : "blank.png";
        EXPECT_TRUE(row->getRankBadge()->isFrameDisplayed(eng::SpriteFrameCache::shared().spriteFrameByName(badge)));
        EXPECT_EQ(row->getRankLabel()->getString(), i < 3 ? "" : std::to_string(i + 1));
        EXPECT_EQ(row->getDateLabel()->getString(), "2026-01-01 08:30:00");
        EXPECT_EQ(row->getTimeLabel()->getString(), "70s");
        EXPECT_TRUE(row->getSeparator()->isVisible());
    }
    // Coins were stored as the score divided by 100 in whole numbers, so 12345 gives 123.
    EXPECT_EQ(view->itemAt(0)->getCoinsLabel()->getString(), "123");
    ASSERT_NE(page->getChartPanel()->getSlideTip(), nullptr);
    save(shot(), "main-charts.png");
    // The tip has been up for 0.2 s already, so stepping its full time takes it past its end.
    seconds(MainChartPanel::kSlideTipTime);
    EXPECT_EQ(page->getChartPanel()->getSlideTip(), nullptr);
    EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();

    ResMgr::shared().setCurrentChartsNetType(MainChartView::kNetCharts);
    page->reloadChartData();
    EXPECT_EQ(view->getTable()->getNumberOfCells(), 0u) << "the network source lists nothing here";
}

TEST_F(MainLayerTest, ReturningFromAResultShowsTheNewRecordAndWalletWithoutRebuilding) {
    MainLayer* page = mainShown();
    page->activeChartPanel(1, 0);
    // The record and the coins are changed while the battle page is in front, as a finished battle
    // would do. The screen must pick up both on the way back and still be the same object, with
    // the chart left open.
    SceneMgr::shared().runBattlePage(Main, Classic, false);
    seconds(0.6f);
    DBMgr::shared().storeGameHistory(record(Classic, 4321, 21, "2026-01-01 00:01:00"));
    ResMgr::shared().setCoinTotalNum(2500);
    SceneMgr::shared().runMainPage(true);
    seconds(0.8f);
    EXPECT_EQ(main(), page);
    EXPECT_EQ(page->getChartPanel()->getChartView()->getTable()->getNumberOfCells(), 1u);
    EXPECT_EQ(page->getBarPanel()->getBarCoin()->getLabel()->getString(), "2,500");
}

TEST_F(MainLayerTest, TheLivesCountDownRunsOnTheBar) {
    MainLayer* page = mainShown();
    UserBarHpInfo& info = ResMgr::shared().getHpInfo();
    info.setHpNum(4);
    info.setHpPassedTime(0);
    info.setHpProgress(0);
    // 151 frames of 0.5 s make 75.5 s. The bar then shows 03:45, or 225 s, which with the 75 whole
    // seconds passed makes 300 s for one life.
    frames(151, 0.5f);
    EXPECT_EQ(page->getBarPanel()->getBarHp()->getLabel()->getString(), "03:45");
    // With 4 lives held, heart 4 counted from 0 is the one being refilled, a quarter of the way
    // after 75 of 300 s.
    EXPECT_TRUE(page->getBarPanel()->getBarHp()->getHeart(4)->isFrameDisplayed(
        eng::SpriteFrameCache::shared().spriteFrameByName("icons/hp1.png")));
}

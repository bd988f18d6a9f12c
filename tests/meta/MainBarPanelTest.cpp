/*
 * Runs the whole game far enough to show the main page and checks its bar panel of lives, coins
 * and gems. Most tests change the shared records in memory, ask the panel for a refresh and read
 * back labels and sprite frames, because the bars do not follow the records by themselves. Others
 * tap at world coordinates to see when the exchange page opens. The layout checks restart the game
 * for each window size.
 */
#include "meta/MainBarCoin.h"
#include "meta/MainBarGem.h"
#include "meta/MainBarHp.h"
#include "meta/MainBarPanel.h"
#include "app/MainLayer.h"
#include "meta/DailyMission.h"
#include "meta/ExchangeLayer.h"
#include "engine/render/LabelBMFont.h"
#include "support/GameFixture.h"

namespace {

/// The centre of a node's box in world coordinates.
eng::Vec2 centreOf(const eng::Node* node) {
    // Taken in the node's own space and then converted, so the result can be used as a tap
    // position wherever the node's parents stand.
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

} // namespace

class MainBarPanelTest : public GameFixture {
protected:
    // The pages' first-visit guides would take the taps meant for the bars.
    MainBarPanelTest() { guidesSeen = true; }
    /// A full bar panel on the main screen of a `width` x `height` window.
    MainBarPanel* panelOnMain(int width = 1280, int height = 720) {
        openPage(MainPage, width, height);
        seconds(0.6f);
        // The first entry announces today's mission in a view that covers the page.
        BaseLayer* page = SceneMgr::shared().getCurrentPage();
        // Walks a copy of the child list, because removing the view changes the original.
        for (eng::Node* child : std::vector<eng::Node*>(page->getChildren())) {
            if (dynamic_cast<DailyMission*>(child)) child->removeFromParent();
        }
        // The main screen's own panel: a second one over it would leave the first to take the taps.
        MainBarPanel* panel = SceneMgr::shared().getMainPage()->getBarPanel();
        // Asks for all three bars, whatever style the main page uses for its panel.
        panel->setPanelStyle(MainBarPanel::BarAll);
        frames(1);
        return panel;
    }
    // Fills the record in memory only. Progress is not worked out from the passed time, so the
    // caller has to give a matching pair; nothing appears until the panel is refreshed.
    static void setLives(int lives, float passed, int progress) {
        UserBarHpInfo& info = ResMgr::shared().getHpInfo();
        info.setHpNum(lives);
        info.setHpPassedTime(passed);
        info.setHpProgress(progress);
    }
    static bool shows(eng::Sprite* sprite, const std::string& frame) {
        return sprite->isFrameDisplayed(eng::SpriteFrameCache::shared().spriteFrameByName(frame));
    }
};

TEST_F(MainBarPanelTest, HeartsAndLabelFollowTheLivesRecord) {
    MainBarPanel* panel = panelOnMain();
    MainHpTimeMgr::shared().stopTimer();  // the record stays as set
    // The label shows the time left of 300 seconds: 50 passed gives 04:10, and 150.5 still gives
    // 02:30. At five lives it reads MAX, above that the surplus, so 7 shows 2. Hearts hold image
    // numbers 0 to 4: one full 4 per life, then the progress of the life under way, then 0.
    struct Case {
        int lives;
        float passed;
        int progress;
        const char* label;
        int hearts[5];
    } cases[] = {
        {3, 50, 0, "04:10", {4, 4, 4, 0, 0}},
        {4, 290, 3, "00:10", {4, 4, 4, 4, 3}},
        {0, 0, 0, "05:00", {0, 0, 0, 0, 0}},
        {2, 150.5f, 2, "02:30", {4, 4, 2, 0, 0}},
        {5, 0, 4, "MAX", {4, 4, 4, 4, 4}},
        {7, 0, 4, "2", {4, 4, 4, 4, 4}},
        {1005, 0, 4, "1,000", {4, 4, 4, 4, 4}},
    };
    for (const Case& c : cases) {
        setLives(c.lives, c.passed, c.progress);
        panel->refreshPanel(MainBarPanel::RefreshAll);
        MainBarHp* hp = panel->getBarHp();
        EXPECT_EQ(hp->getLabel()->getString(), c.label) << c.lives << " lives";
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(shows(hp->getHeart(i), MainBarHp::getImageByProgress(c.hearts[i])))
                << c.lives << " lives, heart " << i;
        }
    }
    // Images exist for progress 0 to 4. The next value gives an empty name and a log line.
    EXPECT_EQ(MainBarHp::getImageByProgress(5), "");
    EXPECT_TRUE(log.contains("MainBarHp::getImageByProgress error! progress=5"));
}

// The two partial refreshes are separate. The label one turns 80 passed seconds into 03:40 but
// leaves the fourth heart empty; the icon one then updates that heart, while the label keeps 03:40
// although 90 seconds would read 03:30.
TEST_F(MainBarPanelTest, TheLabelRefreshAloneLeavesTheHeartsAndTheIconRefreshLeavesTheLabel) {
    MainBarPanel* panel = panelOnMain();
    MainHpTimeMgr::shared().stopTimer();
    setLives(3, 10, 0);
    panel->refreshPanel(MainBarPanel::RefreshAll);
    setLives(3, 80, 1);
    panel->refreshPanel(MainBarPanel::RefreshHpLabel);
    EXPECT_EQ(panel->getBarHp()->getLabel()->getString(), "03:40");
    EXPECT_TRUE(shows(panel->getBarHp()->getHeart(3), "icons/hp0.png"));
    setLives(3, 90, 1);
    panel->refreshPanel(MainBarPanel::RefreshHpIcon);
    EXPECT_TRUE(shows(panel->getBarHp()->getHeart(3), "icons/hp1.png"));
    EXPECT_EQ(panel->getBarHp()->getLabel()->getString(), "03:40");
}

TEST_F(MainBarPanelTest, BarsAreCentredAsAGroupAlongTheTopInEveryScreenClass) {
    // One window size for each aspect ratio: 3:2, 16:9 and 4:3.
    for (const auto& [w, h] : {std::pair{960, 640}, std::pair{1280, 720}, std::pair{1024, 768}}) {
        MainBarPanel* panel = panelOnMain(w, h);
        const eng::Size win = eng::Director::shared().getWinSize();
        const eng::Rect hp = panel->getBarHp()->getBoundingBox();
        const eng::Rect coin = panel->getBarCoin()->getBoundingBox();
        const eng::Rect gem = panel->getBarGem()->getBoundingBox();
        EXPECT_FLOAT_EQ(hp.size.width, 384);
        EXPECT_FLOAT_EQ(coin.size.width, 280);
        EXPECT_FLOAT_EQ(gem.size.width, 260);
        for (const eng::Rect& bar : {hp, coin, gem}) EXPECT_FLOAT_EQ(bar.getMidY(), win.height - 33) << w;
        // The bars lie 14 apart, but the coin bar sits 4 further left, so the gaps are 10 and 18.
        // The shift cancels out over the group, whose outer edges stay equally far from both sides
        // of the window.
        EXPECT_FLOAT_EQ(coin.getMinX() - hp.getMaxX(), 14 - 4);
        EXPECT_FLOAT_EQ(gem.getMinX() - coin.getMaxX(), 14 + 4);
        EXPECT_FLOAT_EQ(hp.getMinX() + gem.getMaxX(), win.width) << "centred, " << w;
        // Ends this run so that the next pass can open the game in another window size.
        stopGame();
    }
}

TEST_F(MainBarPanelTest, EachBarOpensTheExchangeAndTakesBackAPropChoice) {
    MainBarPanel* panel = panelOnMain();
    // The casts give the braced list one element type; the three bars are of different classes.
    for (MainBarBase* bar : {static_cast<MainBarBase*>(panel->getBarHp()),
                             static_cast<MainBarBase*>(panel->getBarCoin()),
                             static_cast<MainBarBase*>(panel->getBarGem())}) {
        // Just under the bar counts too: the touch area reaches 32 points down.
        tap(centreOf(bar) - eng::Vec2(0, 27 + 28));
        ASSERT_EQ(SceneMgr::shared().getCurrentPageId(), ExchangePage);
        EXPECT_EQ(SceneMgr::shared().getExchangePage()->getPrevPageId(), MainPage);
        EXPECT_EQ(effects().front(), "playEffect sound/btnClick.wav");
        // Goes back for the next bar. The bar pointers were collected before the loop, so the test
        // relies on the main page keeping its panel while the exchange is shown.
        SceneMgr::shared().runMainPage(false);
        seconds(0.6f);
    }
}

TEST_F(MainBarPanelTest, AFrozenPanelAndATapBesideTheBarsOpenNothing) {
    MainBarPanel* panel = panelOnMain();
    // 40 points under the bar's edge is outside the touch area, which ends at 32.
    tap(centreOf(panel->getBarHp()) - eng::Vec2(0, 27 + 40));
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), MainPage);
    panel->freezePanels(true);
    tap(centreOf(panel->getBarCoin()));
    // Waits as long as a page change takes elsewhere in these tests, so that a late opening would
    // be noticed too.
    seconds(0.6f);
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), MainPage);
    // The same tap works once the panel is released, so it was the freeze that held it back and
    // not the position.
    panel->freezePanels(false);
    tap(centreOf(panel->getBarCoin()));
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), ExchangePage);
}

TEST_F(MainBarPanelTest, CuttingAHeartStoresTheLifeAndAnswersTheLastFullHeart) {
    MainBarPanel* panel = panelOnMain();
    MainBarHp* hp = panel->getBarHp();
    setLives(0, 0, 0);
    // With no life left there is no heart to hand back, and the caller gets null.
    EXPECT_EQ(hp->cutOneHeart(), nullptr);
    setLives(3, 0, 0);
    eng::Sprite* heart = hp->cutOneHeart();
    // Of three lives the third heart, index 2, is returned and already shows the empty image. The
    // label starts at 05:00 because no time has passed towards the next life.
    EXPECT_EQ(heart, hp->getHeart(2));
    EXPECT_EQ(hp->getLabel()->getString(), "05:00");
    EXPECT_TRUE(shows(hp->getHeart(2), "icons/hp0.png"));
    app.reset();  // killed: no background flush
    stopGame();
    openPage(MainPage);
    // The new run can know the two lives only from storage, so cutOneHeart must have written them
    // at once.
    EXPECT_EQ(ResMgr::shared().getHpInfo().getHpNum(), 2);
}

TEST_F(MainBarPanelTest, CoinsAndGemsShowTheWalletLessTheReservation) {
    MainBarPanel* panel = panelOnMain();
    ResMgr::shared().setCoinTotalNum(1234567);
    ResMgr::shared().setGemTotalNum(42);
    panel->refreshPanel(MainBarPanel::RefreshAll);
    EXPECT_EQ(panel->getBarCoin()->getLabel()->getString(), "1,234,567");
    EXPECT_EQ(panel->getBarGem()->getLabel()->getString(), "42");
    panel->setReservedCoins(4567);
    // The reservation is subtracted for display only: 1,234,567 less 4,567. The label changes
    // without a separate refresh.
    EXPECT_EQ(panel->getBarCoin()->getLabel()->getString(), "1,230,000");
    // The heart-only refreshes leave the wallet bars alone.
    ResMgr::shared().setGemTotalNum(7);
    panel->refreshPanel(MainBarPanel::RefreshHpLabel);
    EXPECT_EQ(panel->getBarGem()->getLabel()->getString(), "42");
}

TEST_F(MainBarPanelTest, AStyleShowsOnlyItsBars) {
    MainBarPanel* panel = panelOnMain();
    panel->setPanelStyle(MainBarPanel::BarCoin | MainBarPanel::BarGem);
    // The style is a set of bits, and a bar left out of it does not exist, so its getter returns
    // null. Code that uses a bar has to allow for that.
    EXPECT_EQ(panel->getBarHp(), nullptr);
    ASSERT_NE(panel->getBarCoin(), nullptr);
    // Two bars and one gap make 554 points, which centred in 1280 start at 363. The coin bar keeps
    // its shift of 4 to the left even without the lives bar, which puts it at 359.
    const float group = 280 + 14 + 260;
    EXPECT_FLOAT_EQ(panel->getBarCoin()->getBoundingBox().getMinX(), (1280 - group) / 2 - 4);
    EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
}

/*
 * Checks the result page of a Classic battle by storing real records in the database, opening the
 * page through the scene manager and letting simulated time run. Layout, texts and visibility are
 * read from the live nodes, and one test compares rendered pictures. The order matters: the main
 * screen comes first, then the record is stored and the charts reloaded, and then the page is
 * opened with that record. The buttons stay hidden while the score rolls, so a test that taps them
 * waits 1.2 s first.
 */
#include "app/GameOverLayer.h"
#include "engine/core/Scene.h"

#include "support/GameFixture.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabelBMFont.h"
#include "ui/BaseLight.h"
#include "ui/BaseRollLabel.h"
#include "ui/BaseSprite.h"

namespace {

class GameOverLayerTest : public GameFixture {
protected:
    SceneMgr& scenes() { return SceneMgr::shared(); }

    /// A finished Classic battle, stored the way the battle board stores it.
    GameHistoryInfoMessage storedRecord(int score, int championRank) {
        GameHistoryInfoMessage record;
        record.setGameMode(Main);
        record.setGameSubMode(Classic);
        record.setGameTime(1260);
        record.setScore(score);
        record.setCoinNumPlus(1234);
        record.setCoinNumTotal(56789);
        record.setStartDateTimeGMT("2026-01-01 00:00:00");
        // The record id comes from the insert, so it can be filled in only afterwards. The
        // champion rank is also set after the insert: the stored row does not carry it, and the
        // page learns it from the returned record.
        const int id = DBMgr::shared().insertGameHistory(record);
        EXPECT_GE(id, 0);
        record.setRecId(id);
        record.setChampionRank(championRank);
        // The charts are read again after the insert, so that the battle just stored is among them
        // when the page asks for the best score.
        DBMgr::shared().reloadChartsData(Classic);
        return record;
    }

    /// The main screen, then the result page of a stored battle, entered through the scene
    /// manager; `earlier` is the score of a battle stored before, when not negative.
    GameOverLayer* showResult(int score, int championRank, int width = 1280, int height = 720, int earlier = -1) {
        openPage(MainPage, width, height);
        seconds(0.6f);
        // The earlier battle is stored first and without a title, so it affects the page through
        // the charts alone.
        if (earlier >= 0) storedRecord(earlier, 0);
        GameHistoryInfoMessage record = storedRecord(score, championRank);
        scenes().runGameOverPage(MainClassicBattlePage, record);
        frames(1);
        GameOverLayer* layer = scenes().getGameOverPage();
        EXPECT_NE(layer, nullptr);
        return layer;
    }
    static eng::Vec2 centreOf(eng::Node* node) { return BaseNode::absCenterWorldPos(*node); }
    static std::string text(BaseLabelBMFont* label) { return label->getString(); }
};

TEST_F(GameOverLayerTest, TheScoreRollsUpInAboutASecondAndOnlyThenTheButtonsShow) {
    GameOverLayer* layer = showResult(98765, 0);
    EXPECT_EQ(layer->getPrevPage(), MainClassicBattlePage);
    EXPECT_EQ(effects(), std::vector<std::string>{"playEffect sound/scoreRoll.wav"});
    BaseRollLabel* score = layer->getScoreLabel();
    EXPECT_TRUE(score->isRolling());
    EXPECT_FALSE(layer->getBackBtn()->isVisible());
    EXPECT_FALSE(layer->getAgainBtn()->isVisible());
    // Half way through the roll the number must be strictly between its ends; a label that jumped
    // straight to 98765 would fail here.
    seconds(0.5f);
    EXPECT_GT(score->getCurrentNum(), 0);
    EXPECT_LT(score->getCurrentNum(), 98765);
    EXPECT_FALSE(layer->getAgainBtn()->isVisible());
    // This makes 1.1 s in all, just past the end of the roll.
    seconds(0.6f);
    EXPECT_EQ(score->getCurrentNum(), 98765);
    EXPECT_TRUE(layer->getBackBtn()->isVisible());
    EXPECT_TRUE(layer->getAgainBtn()->isVisible());
    EXPECT_FALSE(layer->getShareBtn()->isVisible());
    EXPECT_EQ(layer->getBackBtn()->getClickPriority(), 700);
    EXPECT_EQ(layer->getAgainBtn()->getClickPriority(), 701);
}

TEST_F(GameOverLayerTest, TheLabelsShowTheRecordAndTheBestScoreOfItsRuleSet) {
    // The earlier 50000 beats this battle's 42000, so the best score label must differ from the
    // score just reached.
    GameOverLayer* layer = showResult(42000, 0, 1280, 720, 50000);
    seconds(1.2f);
    EXPECT_EQ(text(layer->getCoinTotalLabel()), "56,789");
    EXPECT_EQ(text(layer->getTopScoreLabel()), "50,000");
    EXPECT_EQ(text(layer->getCoinPlusLabel()), "1,234");
    EXPECT_EQ(text(layer->getGameTimeLabel()), "1,260");
    EXPECT_EQ(text(layer->getCoinTotalTitle()), LangUtils::shared().getText("totalCoin"));
    EXPECT_EQ(text(layer->getTopScoreTitle()), LangUtils::shared().getText("topScores"));
    // Values follow their titles on the same line.
    for (auto [title, value] : {std::pair{layer->getCoinTotalTitle(), layer->getCoinTotalLabel()},
                                std::pair{layer->getTopScoreTitle(), layer->getTopScoreLabel()}}) {
        EXPECT_FLOAT_EQ(value->getPositionX(), title->getPositionX() + title->getContentSize().width + 4);
        EXPECT_FLOAT_EQ(value->getPositionY(), title->getPositionY());
    }
    // High resolution: light and score 50 higher; titles at a quarter and at the middle.
    EXPECT_EQ(layer->getLight()->getPosition(), eng::Vec2(640, 440));
    EXPECT_EQ(layer->getScoreLabel()->getPosition(), eng::Vec2(640, 360));
    EXPECT_EQ(layer->getCoinTotalTitle()->getPosition(), eng::Vec2(320, 270));
    // On a width of 1280 the first title stands at 1280 / 4 = 320 and the second at 1280 / 2 + 10
    // = 650.
    EXPECT_EQ(layer->getTopScoreTitle()->getPosition(), eng::Vec2(650, 270));
    EXPECT_EQ(layer->getHarvestPanel()->getPosition(), eng::Vec2(640, 170));
    EXPECT_EQ(layer->getChampionMedal(), nullptr);
    EXPECT_EQ(missingAssets(), std::vector<std::string>{});
}

TEST_F(GameOverLayerTest, TheMedalNamesTheBestTitleWonAndMovesTheScoreDown) {
    struct Case {
        int rank;
        const char* key;
    };
    // The rank is a set of bits: 1 is the grand title, 2 the month, 4 the week and 8 the day. The
    // lowest bit set names the medal: 6 is 4 + 2 and gives the month, 12 is 8 + 4 and gives the
    // week, and 15 holds all four and gives the grand title.
    for (const Case c : {Case{15, "btnChampionGrand"}, Case{6, "btnChampionMonth"}, Case{12, "btnChampionWeek"},
                         Case{8, "btnChampionDay"}}) {
        SCOPED_TRACE(c.rank);
        GameOverLayer* layer = showResult(777, c.rank);
        ASSERT_TRUE(layer->isChampion());
        ASSERT_NE(layer->getChampionMedal(), nullptr);
        EXPECT_EQ(text(layer->getChampionLabel()), LangUtils::shared().getText(c.key));
        const float medalHeight = layer->getChampionMedal()->getContentSize().height;
        // Adding half the height keeps the lower edge of a centred medal at 520, whatever the size
        // of its picture.
        EXPECT_EQ(layer->getChampionMedal()->getPosition(), eng::Vec2(640, medalHeight / 2 + 520));
        EXPECT_EQ(layer->getChampionMedalBase()->getPosition(), eng::Vec2(640, 554));
        EXPECT_EQ(layer->getChampionLabel()->getPosition(),
                  eng::Vec2(layer->getChampionMedalBase()->getContentSize().width / 2, 36));
        // With a medal the score sits 70 lower than without one (360 to 290), while the titles and
        // the harvest panel move down by 50 (270 to 220 and 170 to 120).
        EXPECT_EQ(layer->getScoreLabel()->getPosition(), eng::Vec2(640, 290));
        EXPECT_EQ(layer->getCoinTotalTitle()->getPositionY(), 220);
        EXPECT_EQ(layer->getHarvestPanel()->getPositionY(), 120);
        stopGame();
    }
}

TEST_F(GameOverLayerTest, OnTheSmallScreenClassTheBlockSitsLowerAndTheBackButtonSmaller) {
    GameOverLayer* layer = showResult(5, 0, 960, 640);
    seconds(1.2f);
    save(shot(), "game-over-960.png");
    EXPECT_EQ(layer->getLight()->getPosition(), eng::Vec2(480, 390));
    EXPECT_EQ(layer->getScoreLabel()->getPosition(), eng::Vec2(480, 310));
    // Here x is 320 left of the middle, 480 - 320 = 160, and not a quarter of the width, which
    // would be 240.
    EXPECT_EQ(layer->getCoinTotalTitle()->getPosition(), eng::Vec2(160, 270));
    EXPECT_FLOAT_EQ(layer->getBackBtn()->getScale(), 0.7f);
    // The scaled button keeps 4 units to both window edges: 128 * 0.7 / 2 + 4 = 48.8 and 138 * 0.7
    // / 2 + 4 = 52.3. The tolerance absorbs float rounding.
    EXPECT_TRUE(layer->getBackBtn()->getPosition().fuzzyEquals(eng::Vec2(128 * 0.7f / 2 + 4, 138 * 0.7f / 2 + 4), 1e-3f));
    EXPECT_EQ(layer->getAgainBtn()->getPosition(), eng::Vec2(480, 102 / 2 + 10));
}

TEST_F(GameOverLayerTest, BackReturnsToTheMainScreenAndAgainOpensThePropChoice) {
    struct Case {
        bool back;
        PageIds page;
    };
    for (const Case c : {Case{true, MainPage}, Case{false, MainPropPage}}) {
        SCOPED_TRACE(c.back);
        GameOverLayer* layer = showResult(300, 0);
        seconds(1.2f);
        tap(centreOf(c.back ? layer->getBackBtn() : layer->getAgainBtn()));
        seconds(0.4f);
        EXPECT_EQ(scenes().getCurrentPageId(), c.page);
        // The page id changes early in the transition. The page's parent is checked after this
        // further wait, when the new scene has become the running one.
        seconds(0.6f);
        ASSERT_NE(scenes().getCurrentPage(), nullptr);
        EXPECT_EQ(scenes().getCurrentPage()->getParent(), static_cast<eng::Node*>(eng::Director::shared().getRunningScene()));
        stopGame();
    }
}

TEST_F(GameOverLayerTest, RenderedTheScoreGrowsAndTheMedalShows) {
    openPage(MainPage);
    seconds(0.6f);
    GameHistoryInfoMessage record = storedRecord(123456, 1);
    scenes().runGameOverPage(MainClassicBattlePage, record);
    // Half a second also leaves the score still rolling, so the early picture shows other digits
    // than the one taken at 1.5 s.
    seconds(0.5f);  // through the fade
    const eng::Image early = shot();
    seconds(1.0f);
    const eng::Image done = shot();
    save(done, "game-over-champion.png");
    GameOverLayer* layer = scenes().getGameOverPage();
    ASSERT_NE(layer, nullptr);
    // The score's digits changed between the two frames; the harvest plate stayed.
    const eng::Rect score = layer->getScoreLabel()->getBoundingBox();
    int changed = 0;
    for (int y = static_cast<int>(score.getMinY()) + 8; y < static_cast<int>(score.getMaxY()) - 8; y += 2) {
        for (int x = static_cast<int>(score.getMinX()); x < static_cast<int>(score.getMaxX()); x += 2) {
            // Image rows count from the top and node coordinates from the bottom, so on a picture
            // 720 high row 719 - y belongs to height y.
            const uint8_t* a = early.pixel(x, 719 - y);
            const uint8_t* b = done.pixel(x, 719 - y);
            // The three channel differences are added up, and a sum of 60 or less is taken as no
            // real change.
            if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60) ++changed;
        }
    }
    EXPECT_GT(changed, 50);
    // The medal, gold, above the score; the back button red in the corner.
    const eng::Vec2 medal = centreOf(layer->getChampionMedal());
    const uint8_t* gold = done.pixel(static_cast<int>(medal.x), 719 - static_cast<int>(medal.y));
    EXPECT_GT(gold[0], 180);
    // Gold is told from white or grey by its lack of blue; bright red alone would not tell them
    // apart.
    EXPECT_GT(gold[0], gold[2] + 60);
    const eng::Vec2 back = centreOf(layer->getBackBtn()) + eng::Vec2(0, -35);
    const uint8_t* red = done.pixel(static_cast<int>(back.x), 719 - static_cast<int>(back.y));
    EXPECT_GT(red[0], red[2] + 60);
    EXPECT_EQ(missingAssets(), std::vector<std::string>{});
}

} // namespace

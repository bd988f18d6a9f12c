/*
 * Plays out the result page of a campaign stage against a real player database and checks what is
 * paid, recorded, shown and offered. startCampaign makes a new player with chosen stars and known
 * balances, showResult picks the stage and opens the page, and stored and storedStars read back
 * what reached the database. Payment happens as the page opens, so those checks need no waiting,
 * while ticks, stars and buttons appear after simulated seconds. Two tests use a second database
 * connection to make the store fail half way. The stage manager is shared by the whole process and
 * is cleared after a test.
 */
#include "app/GateGameOverLayer.h"
#include "app/GateLayer.h"
#include "app/StageButton.h"
#include "device/LangUtils.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "stage/StageMgr.h"
#include "support/GameFixture.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabelBMFont.h"
#include "ui/BaseSprite.h"

// The header declares sqlite3_key only when this is defined, so it has to come before the include.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

namespace {

class GateGameOverLayerTest : public GameFixture {
protected:
    void TearDown() override {
        GameFixture::TearDown();
        // The base fixture takes the game down first, and the stage data that its pages use goes
        // afterwards.
        StageMgr::shared().clear();
    }

    SceneMgr& scenes() { return SceneMgr::shared(); }
    StageMgr& stages() { return StageMgr::shared(); }

    /// The stage map of a player who has opened stages 0 .. stars.size() - 1 of the hard
    /// difficulty with those stars. Its star awards are coins for one and two stars and
    /// gems for three.
    void startCampaign(const std::vector<int>& stars, int width = 1280, int height = 720) {
        // The file is removed before the page opens, so the game starts on an empty store and no
        // stars or coins come over from an earlier case.
        std::filesystem::remove(dataDir + "/gamedatabin");  // a new player each time
        openPage(GatePage, width, height);
        seconds(0.6f);
        ASSERT_GE(stages().getStagesCount(), 3);
        // Chosen before the stages are loaded again below, so that the records read belong to this
        // difficulty.
        ResMgr::shared().setPlayingStageHard(StageHardInfo::Hard);
        // The campaign is loaded once a process: read it again with this player's records.
        stages().clear();
        stages().loadStageRes();
        ASSERT_EQ(stages().getStageRecordMax(), 0);
        const StageHardInfo& hard = stages().getStageInfo(0).getHardInfo(StageHardInfo::Hard);
        // The sums expected in the tests rest on these award types. If the campaign data changes,
        // the failure shows here and not as a wrong balance later.
        ASSERT_EQ(hard.getAwardType1(), StageAwardInfo::Coin);
        ASSERT_EQ(hard.getAwardType2(), StageAwardInfo::Coin);
        ASSERT_EQ(hard.getAwardType3(), StageAwardInfo::Gem);
        coins1 = hard.getAwardAmount1();
        coins2 = hard.getAwardAmount2();
        gems3 = hard.getAwardAmount3();
        // One record for each entry, in stage order. A final 0 stands for a stage that is open but
        // not yet passed: {1, 0} is stage 0 with one star and stage 1 as the newest.
        for (int k = 0; k < static_cast<int>(stars.size()); ++k) {
            StageRecord record;
            record.setStageNum(k);
            record.setStars(stars[static_cast<size_t>(k)]);
            stages().updateGateRecord(record);
        }
        // Known balances, flushed at once, because the tests compare the stored amounts: a payment
        // of coins2 must read 1000 + coins2 in the database.
        ResMgr::shared().setCoinTotalNum(1000);
        ResMgr::shared().setGemTotalNum(0);
        ASSERT_TRUE(ResMgr::shared().flushUserInfo());
    }
    GateGameOverLayer* showResult(int stage, bool passed, int stars) {
        // Opening the page passes on only the outcome and the stars, so the stage has to be set
        // beforehand.
        stages().setPlayingStageNum(stage);
        scenes().runGateGameOverPage(passed, stars);
        frames(1);
        GateGameOverLayer* layer = scenes().getGateGameOverPage();
        EXPECT_NE(layer, nullptr);
        return layer;
    }

    // Reads the database and not the amounts in memory, so a payment that was never written is
    // noticed.
    std::string stored(const std::string& key) {
        DBMgr::SettingsMap settings;
        DBMgr::shared().querySettings(settings);
        return settings[key];
    }
    std::vector<int> storedStars() {
        std::vector<StageRecord> records;
        DBMgr::shared().queryGateRecord(StageHardInfo::Hard, records);
        std::vector<int> out;
        for (const StageRecord& r : records) out.push_back(r.getStars());
        return out;
    }
    static bool tickShown(GateGameOverLayer* layer, int band) {
        // A row may have no tick at all, which counts as not shown. Bands run from 1 to 3, one for
        // each number of stars.
        eng::Node* tick = layer->getAwardRow(band)->getChildByTag(GateGameOverLayer::kTickTag);
        return tick && tick->isVisible();
    }
    static eng::Vec2 centreOf(eng::Node* node) { return BaseNode::absCenterWorldPos(*node); }
    std::string coinsAfter(int paid) const { return std::to_string(1000 + paid); }

    int coins1 = 0;
    int coins2 = 0;
    int gems3 = 0;
};

TEST_F(GateGameOverLayerTest, TwoStarsOverOneStarPayTheTwoStarAwardOnly) {
    startCampaign({1, 0});
    GateGameOverLayer* layer = showResult(0, true, 2);
    EXPECT_EQ(layer->getActiveStars(), 2);
    // Paid and recorded at once, before any animation.
    EXPECT_EQ(stored("configCoinTotalNum"), coinsAfter(coins2));
    EXPECT_EQ(storedStars(), (std::vector<int>{2, 0}));
    // The counter grows by the stars gained, 2 - 1 = 1, and not by the stars of this run.
    EXPECT_EQ(ResMgr::shared().getUserAchieveInfo().getAchieveStar(), 1);
    seconds(2.5f);
    EXPECT_TRUE(tickShown(layer, 1));
    EXPECT_TRUE(tickShown(layer, 2));
    EXPECT_FALSE(tickShown(layer, 3));
}

TEST_F(GateGameOverLayerTest, AWorseReplayPaysNothingAndKeepsEveryCheckMark) {
    startCampaign({3, 0});
    GateGameOverLayer* layer = showResult(0, true, 1);
    EXPECT_EQ(stored("configCoinTotalNum"), "1000");
    EXPECT_EQ(stored("configGemTotalNum"), "0");
    EXPECT_EQ(storedStars(), (std::vector<int>{3, 0}));
    seconds(3);
    // The ticks follow the best result on record, three stars, although this run earned one.
    for (int band = 1; band <= 3; ++band) EXPECT_TRUE(tickShown(layer, band)) << band;
}

TEST_F(GateGameOverLayerTest, ThreeStarsOnTheNewestStagePayGemsTooAndOpenTheNextStage) {
    startCampaign({0});
    showResult(0, true, 3);
    EXPECT_EQ(stored("configCoinTotalNum"), coinsAfter(coins1 + coins2));
    EXPECT_EQ(stored("configGemTotalNum"), std::to_string(gems3)) << "a gem award shown must be paid";
    // The second entry is the record of stage 1, created with no stars when stage 0 was passed.
    EXPECT_EQ(storedStars(), (std::vector<int>{3, 0}));
    EXPECT_EQ(ResMgr::shared().getMaxReachStage(), 1);
    EXPECT_EQ(stored("configMaxReachStage"), "1");
    // The kept stage map already shows the passed stage and the newly opened one.
    GateLayer* map = scenes().getGatePage();
    ASSERT_NE(map, nullptr);
    ASSERT_GE(map->getStageBtns().size(), 2u);
    EXPECT_EQ(map->getStageBtns()[0]->getStatus(), StageButton::Passed);
    EXPECT_EQ(map->getStageBtns()[1]->getStatus(), StageButton::Current);
}

TEST_F(GateGameOverLayerTest, AStageRecordThatCannotBeWrittenTakesItsAwardsBackWithIt) {
    startCampaign({0});
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir + "/gamedatabin").c_str(), &raw), SQLITE_OK);
    const std::string& phrase = ConfigValues::shared().getDbKeyPhrase();
    // The key has to be given before the first statement touches the file, or the encrypted pages
    // cannot be read.
    ASSERT_EQ(sqlite3_key(raw, phrase.data(), 32), SQLITE_OK);
    // The trigger makes every insert into StageRecord fail and leaves the other tables writable.
    // The coins could therefore be stored without the record, unless both are written as one unit.
    // It lives in the database file, so it still acts after this connection is closed.
    ASSERT_EQ(sqlite3_exec(raw,
                           "CREATE TRIGGER blockInsert BEFORE INSERT ON StageRecord "
                           "BEGIN SELECT RAISE(ABORT, 'blocked'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    showResult(0, true, 2);
    EXPECT_EQ(stored("configCoinTotalNum"), "1000") << "awards stored without the record would be paid again";
    EXPECT_EQ(storedStars(), (std::vector<int>{0}));
}

TEST_F(GateGameOverLayerTest, AFailedStoreLeavesNoAwardForALaterFlushAndTheStagePaysOnceLater) {
    startCampaign({0});
    // Runs one statement on a connection of its own and closes it, so the game has the file to
    // itself again before the next step.
    auto trigger = [&](const char* sql) {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open((dataDir + "/gamedatabin").c_str(), &raw), SQLITE_OK);
        const std::string& phrase = ConfigValues::shared().getDbKeyPhrase();
        ASSERT_EQ(sqlite3_key(raw, phrase.data(), 32), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
    };
    trigger("CREATE TRIGGER blockUpdate BEFORE INSERT ON StageRecord BEGIN SELECT RAISE(ABORT, 'full'); END;");
    showResult(0, true, 2);
    trigger("DROP TRIGGER blockUpdate;");
    // Going to the background flushes: the unpaid awards must not be stored now.
    ASSERT_TRUE(ResMgr::shared().flushUserInfo());
    EXPECT_EQ(stored("configCoinTotalNum"), "1000");
    // The balance in memory has to go back as well; otherwise the flush above would have written
    // the unpaid coins.
    EXPECT_EQ(ResMgr::shared().getCoinTotalNum(), 1000);
    EXPECT_EQ(stages().getStageRecord(0).getStars(), 0);
    // Passing again pays the two-star awards once, with the record.
    showResult(0, true, 2);
    // The failed attempt left no stars behind, so this pass starts from none and pays for both
    // bands: 1000 + coins1 + coins2.
    EXPECT_EQ(stored("configCoinTotalNum"), coinsAfter(coins1 + coins2));
    EXPECT_EQ(storedStars(), (std::vector<int>{2, 0})); // and the next stage opened
    showResult(0, true, 2);
    // The third pass brings the same two stars as the record and pays nothing more.
    EXPECT_EQ(stored("configCoinTotalNum"), coinsAfter(coins1 + coins2));
}

TEST_F(GateGameOverLayerTest, FailuresAreCountedUntilAPass) {
    startCampaign({0});
    showResult(0, false, 0);
    showResult(0, false, 0);
    EXPECT_EQ(ResMgr::shared().getUserAchieveInfo().getAchieveGateFailed(), 2);
    EXPECT_EQ(storedStars(), (std::vector<int>{0}));
    showResult(0, true, 1);
    // A pass sets the counter back to 0, so it holds failures in a row and not a total.
    EXPECT_EQ(ResMgr::shared().getUserAchieveInfo().getAchieveGateFailed(), 0);
}

TEST_F(GateGameOverLayerTest, TheButtonsOfferWhatIsOpen) {
    struct Case {
        const char* name;
        std::vector<int> records;
        // A stage of -1 stands for the last one, whose number is known only once the campaign is
        // loaded; its records are then filled in by the loop below.
        int stage;
        bool passed;
        bool next;
        // True when there is no next stage at all and the again button takes the middle. When a
        // next stage exists but is still locked, its button is hidden and the again button keeps
        // its place on the left.
        bool centred;
    };
    const Case cases[] = {
        {"failing the newest stage", {1, 0}, 1, false, false, false},
        {"failing an earlier stage", {1, 0}, 0, false, true, false},
        {"passing the newest stage", {0}, 0, true, true, false},
        {"the last stage", {}, -1, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startCampaign(c.records);
        const int last = stages().getStagesCount() - 1;
        if (c.stage < 0) {
            for (int k = 0; k <= last; ++k) {
                StageRecord record;
                record.setStageNum(k);
                // The stages before the last are passed with three stars, and the last one is open
                // and still unpassed.
                record.setStars(k < last ? 3 : 0);
                stages().updateGateRecord(record);
            }
        }
        GateGameOverLayer* layer = showResult(c.stage < 0 ? last : c.stage, c.passed, c.passed ? 1 : 0);
        seconds(3);
        EXPECT_TRUE(layer->getBackBtn()->isVisible());
        EXPECT_TRUE(layer->getAgainBtn()->isVisible());
        EXPECT_EQ(layer->getNextBtn()->isVisible(), c.next);
        // Half the button's width: the two buttons stand 20 to either side of the middle at 640,
        // which leaves a gap of 40 between them.
        const float a = layer->getAgainBtn()->getContentSize().width / 2;
        const float y = layer->getAgainBtn()->getContentSize().height / 2 + 10;
        EXPECT_EQ(layer->getAgainBtn()->getPosition(), c.centred ? eng::Vec2(640, y) : eng::Vec2(640 - a - 20, y));
        if (c.next) {
            EXPECT_EQ(layer->getNextBtn()->getPosition(), eng::Vec2(640 + a + 20, y));
        }
        stopGame();
    }
}

TEST_F(GateGameOverLayerTest, BackAgainAndNextLeadWhereTheySay) {
    struct Case {
        const char* name;
        int button;  // 0 back, 1 again, 2 next
        PageIds page;
        int playing;
    };
    for (const Case c : {Case{"back", 0, GatePage, 0}, Case{"again", 1, GatePropPage, 0},
                         Case{"next", 2, GatePropPage, 1}}) {
        SCOPED_TRACE(c.name);
        // A new player for each case, so that passing stage 0 opens stage 1 anew and the next
        // button is there to be tapped.
        startCampaign({0});
        GateGameOverLayer* layer = showResult(0, true, 1);
        seconds(3);
        BaseButton* buttons[] = {layer->getBackBtn(), layer->getAgainBtn(), layer->getNextBtn()};
        tap(centreOf(buttons[c.button]));
        seconds(0.5f);
        EXPECT_EQ(scenes().getCurrentPageId(), c.page);
        EXPECT_EQ(stages().getPlayingStageNum(), c.playing);
        stopGame();
    }
}

TEST_F(GateGameOverLayerTest, RenderedTheEarnedStarsLightUpAndAFailShowsTheCat) {
    startCampaign({0, 0});
    GateGameOverLayer* layer = showResult(1, true, 2);
    // The title names the stage as the board and the prop screen do, with a space before its number.
    EXPECT_EQ(layer->getTitleLabel()->getString(), LangUtils::shared().getText("stage") + " 2");
    seconds(0.5f);  // through the fade, before the second star lands
    const eng::Image before = shot();
    seconds(2.5f);
    const eng::Image after = shot();
    save(after, "gate-over-passed.png");
    const std::vector<std::string> played = effects();
    EXPECT_NE(std::find(played.begin(), played.end(), "playEffect sound/gatePassed.wav"), played.end());
    // Red over blue, averaged over the middle of a star: gold when lit, grey when not.
    auto goldness = [](const eng::Image& image, eng::Vec2 at) {
        // The square is 40 by 40 pixels, and its sum is divided by those 1600 samples below. The
        // average keeps a single highlight or edge pixel from deciding the result.
        long sum = 0;
        for (int dy = -20; dy < 20; ++dy) {
            for (int dx = -20; dx < 20; ++dx) {
                const uint8_t* p = image.pixel(static_cast<int>(at.x) + dx, 719 - static_cast<int>(at.y) - dy);
                sum += p[0] - p[2];
            }
        }
        return static_cast<int>(sum / 1600);
    };
    // The third star was not earned. Taken from the same picture, it serves as the grey that the
    // others are measured against, so no fixed colour is needed.
    const int unearned = goldness(after, centreOf(layer->getStar(2)));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(goldness(after, centreOf(layer->getStar(i))), unearned + 50) << "an earned star did not light up";
    }
    // Star 1 lands 0.8 s in: grey in the first picture like the unearned one.
    EXPECT_LT(std::abs(goldness(before, centreOf(layer->getStar(1))) - unearned), 25);
    EXPECT_LT(std::abs(goldness(before, centreOf(layer->getStar(2))) - unearned), 25);
    EXPECT_EQ(missingAssets(), std::vector<std::string>{});
    stopGame();

    // A second game with a new player follows, because the failed page has to be opened without
    // the first one's records and sounds.
    startCampaign({0});
    GateGameOverLayer* failed = showResult(0, false, 0);
    seconds(1);
    ASSERT_NE(failed->getFailArea(), nullptr);
    EXPECT_TRUE(failed->getFailArea()->isVisible());
    // The fail area takes the place of the stars, so the two are not shown together.
    EXPECT_FALSE(failed->getStarsNode()->isVisible());
    const std::vector<std::string> failSounds = effects();
    EXPECT_NE(std::find(failSounds.begin(), failSounds.end(), "playEffect sound/gateFailed.wav"), failSounds.end());
    const eng::Image fail = shot();
    save(fail, "gate-over-failed.png");
    EXPECT_EQ(missingAssets(), std::vector<std::string>{});
}

} // namespace

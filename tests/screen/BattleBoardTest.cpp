// The battle page in the whole game, opened as `--open` opens it: the HUD as
// drawn, the pause button and panel, pause and background holding the clock
// and the hatching, the low-time warning, and the end of a battle with its
// coins paid, its record stored and the result page opened.

#include "app/GameOverLayer.h"
#include "app/GamePausePanel.h"
#include "app/ScriptProbe.h"
#include "battle/BattleBlock.h"
#include "battle/BattleMode.h"
#include "battle/screen/BattleBarClock.h"
#include "battle/screen/BattleBarCoin.h"
#include "battle/screen/BattleBoard.h"
#include "battle/screen/BattleCountDown.h"
#include "battle/screen/BattleLayer.h"
#include "battle/screen/BattleScore.h"
#include "support/GameFixture.h"
#include "ui/BaseSprite.h"

#include <algorithm>
#include <string>
#include <vector>

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

namespace {

/// Pixels of the green clock fill on the row through the bar.
int greenBarPixels(const eng::Image& shot)
{
    int n = 0;
    const int row = 30;
    for (int x = 44; x < 330; ++x) {
        const uint8_t* p = shot.pixel(x, row);
        n += p[1] > p[0] + 40 && p[1] > p[2] + 20 ? 1 : 0;
    }
    return n;
}

/// Pixels that differ clearly between two shots inside a rectangle (top-left origin).
int changedPixels(const eng::Image& a, const eng::Image& b, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = a.pixel(x, y);
            const uint8_t* q = b.pixel(x, y);
            n += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60 ? 1 : 0;
        }
    }
    return n;
}

int hatchingBlocks(BattleMode* mode)
{
    int n = 0;
    for (BattleBlock* block : mode->getAllBlocks())
        n += block->getHatch() ? 1 : 0;
    return n;
}

} // namespace

class BattleBoardTest : public GameFixture {
protected:
    void openBattle(int pageId, int width = 1280, int height = 720)
    {
        openPage(pageId, width, height);
        ASSERT_NE(page(), nullptr);
        ASSERT_NE(board(), nullptr);
    }
    static BattleLayer* page() { return SceneMgr::shared().getBattlePage(); }
    static BattleBoard* board() { return page() ? dynamic_cast<BattleBoard*>(page()->getBoard()) : nullptr; }
    static BattleMode* mode() { return board()->getBattleMode(); }
    static BattleBarClock* barClock() { return static_cast<BattleBarClock*>(board()->getBattleBarClock()); }

    /// Undrawn frames: drawing every frame in software would make a battle slow.
    void run(float s)
    {
        eng::Director& director = eng::Director::shared();
        director.setRenderer(nullptr);
        seconds(s);
        director.setRenderer(renderer.get());
    }
    /// Taps the hinted pair (as the script's tap-hint does); false when there is none.
    bool playHint()
    {
        eng::Vec2 a, b;
        if (!ScriptProbe::hintPair(a, b))
            return false;
        tap(a);
        tap(b);
        return true;
    }
    int panels() const
    {
        int n = 0;
        for (eng::Node* child : page()->getChildren())
            n += dynamic_cast<GamePausePanel*>(child) != nullptr;
        return n;
    }
    void tapPauseButton() { tap(eng::Vec2(1280 - 40, 720 - 40)); }

    /// Plays the hinted pairs for a while, then lets the clock run out and the result page open.
    void playToTheResult()
    {
        run(1.3f);
        for (int i = 0; i < 20; ++i) {
            playHint();
            run(0.4f);
        }
        for (int i = 0; i < 120 * 60 && SceneMgr::shared().getCurrentPageId() != GameOverPage; ++i)
            run(1.0f / 60);
    }
    /// Runs `sql` on the player's file from a connection of its own, as another program would.
    void onTheFile(const char* sql)
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open((dataDir + "/gamedatabin").c_str(), &raw), SQLITE_OK);
        const std::string& phrase = ConfigValues::shared().getDbKeyPhrase();
        ASSERT_EQ(sqlite3_key(raw, phrase.data(), 32), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(raw);
    }
    static int storedRows(const char* table)
    {
        return DBMgr::shared().getRecordCount(std::string("SELECT COUNT(*) FROM ") + table);
    }
};

TEST_F(BattleBoardTest, TheHudShowsAndMovesWithThePlay)
{
    openBattle(MainClassicBattlePage);
    run(1.5f);
    ASSERT_EQ(mode()->getGameStatus(), BattleMode::StatusRunning);
    const eng::Image first = shot();
    save(first, "battle-hud-1.png");
    EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
    // The pause button's orange disc in the top-right corner.
    const uint8_t* pause = first.pixel(1280 - 42, 42);
    EXPECT_GT(pause[0], 200);
    EXPECT_LT(pause[2], 120);
    const int fullBar = greenBarPixels(first);
    EXPECT_GT(fullBar, 150);

    // An elimination changes the score's digits and nothing else of the top bar but the clock.
    for (int i = 0; i < 4 && mode()->getAliveBlocksCount() == 50; ++i) {
        run(1.0f);
        playHint();
    }
    ASSERT_LT(mode()->getAliveBlocksCount(), 50);
    run(0.5f);
    ASSERT_GT(board()->getBattleScore()->getScore(), 0);
    const eng::Image second = shot();
    EXPECT_GT(changedPixels(first, second, 640 - 125, 20, 640 + 125, 60), 40);
    EXPECT_EQ(changedPixels(first, second, 1280 - 84, 0, 1280, 84), 0);

    run(12);
    const eng::Image third = shot();
    save(third, "battle-hud-2.png");
    EXPECT_LT(greenBarPixels(third), fullBar - 25);
}

TEST_F(BattleBoardTest, ThePauseButtonWorksOnlyWhilePlayingAndShowsOnePanel)
{
    openBattle(MainThunderBattlePage);
    run(0.5f);
    tapPauseButton();
    EXPECT_EQ(panels(), 0);
    EXPECT_FALSE(page()->isPaused());
    run(1.0f);
    ASSERT_EQ(mode()->getGameStatus(), BattleMode::StatusRunning);
    effects();
    tapPauseButton();
    EXPECT_EQ(panels(), 1);
    EXPECT_TRUE(page()->isPaused());
    EXPECT_EQ(effects(), std::vector<std::string>{"playEffect sound/btnClick.wav"});
    board()->onPauseBtnClicked(board()->getPauseButton());
    page()->pauseShowDialog();
    EXPECT_EQ(panels(), 1);
    const eng::Image covered = shot();
    save(covered, "battle-paused.png");
}

TEST_F(BattleBoardTest, PauseHoldsTheClockAndTheHatchingAndContinueGoesOnExactly)
{
    openBattle(MainThunderBattlePage);
    run(4.2f);
    ASSERT_EQ(mode()->getGameStatus(), BattleMode::StatusRunning);
    tapPauseButton();
    ASSERT_EQ(panels(), 1);
    const float held = barClock()->getRemainTime();
    const int alive = mode()->getAliveBlocksCount();
    const int hatching = hatchingBlocks(mode());
    run(8);
    EXPECT_EQ(barClock()->getRemainTime(), held);
    EXPECT_EQ(mode()->getAliveBlocksCount(), alive);
    EXPECT_EQ(hatchingBlocks(mode()), hatching);
    EXPECT_EQ(mode()->getGameStatus(), BattleMode::StatusPaused);

    GamePausePanel* panel = page()->getPausePanel();
    ASSERT_NE(panel, nullptr);
    panel->onContinueClicked(panel);
    EXPECT_EQ(panels(), 0);
    EXPECT_EQ(mode()->getGameStatus(), BattleMode::StatusRunning);
    run(2);
    EXPECT_NEAR(barClock()->getRemainTime(), held - 2, 1.5f / 60);
    run(3);
    EXPECT_NE(mode()->getAliveBlocksCount() + hatchingBlocks(mode()), alive + hatching);
}

TEST_F(BattleBoardTest, BackgroundHoldsTheBattleAndForegroundGoesOnExactly)
{
    openBattle(MainThunderBattlePage);
    run(3);
    const float held = barClock()->getRemainTime();
    const int alive = mode()->getAliveBlocksCount();
    app->didEnterBackground();
    run(20);
    app->willEnterForeground();
    run(1.0f / 60);
    EXPECT_EQ(barClock()->getRemainTime(), held);
    EXPECT_EQ(mode()->getAliveBlocksCount(), alive);
    run(1);
    EXPECT_NEAR(barClock()->getRemainTime(), held + 1.0f / 60 - 1, 1.5f / 60);
}

// A pause taken during the count-down (the device key's quit panel) holds the
// count-down too, and resuming goes back to the count-down, not into play.
TEST_F(BattleBoardTest, APauseDuringTheCountDownHoldsItAndResumesIntoIt)
{
    openBattle(MainClassicBattlePage);
    run(0.5f);
    page()->pauseGame();
    run(3);
    EXPECT_NE(board()->getCountDown(), nullptr);
    EXPECT_EQ(barClock()->getRemainTime(), 60);
    page()->resumeGame();
    EXPECT_EQ(mode()->getGameStatus(), BattleMode::StatusFrozen);
    run(0.6f);
    EXPECT_EQ(mode()->getGameStatus(), BattleMode::StatusFrozen);
    run(0.2f);
    EXPECT_EQ(board()->getCountDown(), nullptr);
    EXPECT_EQ(mode()->getGameStatus(), BattleMode::StatusRunning);
}

TEST_F(BattleBoardTest, TheWarningShowsOnceBelowFiveAndAHalfSecondsAndGoesWithAddedTime)
{
    openBattle(MainClassicBattlePage);
    run(1.3f);
    while (barClock()->getRemainTime() > 5.6f)
        run(1.0f / 60);
    EXPECT_EQ(board()->getWarningOverlay(), nullptr);
    effects();
    while (barClock()->getRemainTime() > 5.5f)
        run(1.0f / 60);
    eng::Node* overlay = board()->getWarningOverlay();
    ASSERT_NE(overlay, nullptr);
    // One warning sound as it shows, then one every 0.8 s.
    auto warnings = [this] {
        const std::vector<std::string> played = effects();
        return std::count_if(played.begin(), played.end(),
            [](const std::string& e) { return e.find("screenWarn") != std::string::npos; });
    };
    run(1.5f);
    EXPECT_EQ(board()->getWarningOverlay(), overlay);
    EXPECT_EQ(warnings(), 2);
    run(0.8f);
    EXPECT_EQ(warnings(), 1);
    const eng::Image warned = shot();
    save(warned, "battle-warning.png");

    mode()->notifyAddDelayTime(1, 5);
    run(0.1f);
    EXPECT_EQ(board()->getWarningOverlay(), nullptr);
    EXPECT_GT(barClock()->getRemainTime(), 5.5f);
}

TEST_F(BattleBoardTest, TimeUpExplodesTheRestPaysTheCoinsStoresTheRecordAndOpensTheResult)
{
    openBattle(MainThunderBattlePage);
    const int coinsBefore = ResMgr::shared().getCoinTotalNum();
    ASSERT_TRUE(ResMgr::shared().hasMissionToDraw());
    ResMgr::shared().setMissionScores(1000);
    run(1.3f);
    for (int i = 0; i < 40; ++i) {
        playHint();
        run(0.4f);
    }
    while (barClock()->getRemainPercentage() > 0)
        run(1.0f / 60);
    const int score = board()->getBattleScore()->getScore();
    ASSERT_GT(score, 0);
    EXPECT_TRUE(board()->isTimeUp());
    EXPECT_EQ(mode()->getGameStatus(), BattleMode::StatusFrozen);
    tapPauseButton();
    EXPECT_EQ(panels(), 0);

    // Blocks are left, so they explode 2 s after the end and the page opens 1.2 s later.
    run(2.05f);
    EXPECT_EQ(mode()->getGameStatus(), BattleMode::StatusSettling);
    run(1.1f);
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), MainThunderBattlePage);
    const int coins = board()->getBattleBarCoin()->getCoinNumBulking();
    const int finalScore = board()->getBattleScore()->getScore();
    EXPECT_GE(finalScore, score);
    ASSERT_GT(coins, 0);
    run(0.1f);
    ASSERT_EQ(SceneMgr::shared().getCurrentPageId(), GameOverPage);
    EXPECT_EQ(ResMgr::shared().getCoinTotalNum(), coinsBefore + coins);
    // The score counts towards the day's mission, which is not yet collected.
    EXPECT_EQ(ResMgr::shared().getMissionScores(), 1000 + finalScore);

    GameOverLayer* result = SceneMgr::shared().getGameOverPage();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getPrevPage(), MainThunderBattlePage);
    const GameHistoryInfoMessage& record = result->getGameHistoryInfoMessage();
    EXPECT_GT(record.getRecId(), 0);
    EXPECT_EQ(record.getScore(), finalScore);
    EXPECT_EQ(record.getCoinNumPlus(), coins);
    EXPECT_EQ(record.getGameSubMode(), Thunder);
    EXPECT_GE(record.getGameTime(), 60);
    const auto& stored = DBMgr::shared().getGameHistoryThunder();
    ASSERT_FALSE(stored.empty());
    EXPECT_TRUE(std::any_of(stored.begin(), stored.end(),
        [&](const GameHistoryInfoMessage& r) { return r.getRecId() == record.getRecId() && r.getScore() == finalScore; }));
    EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
}

TEST_F(BattleBoardTest, QuitFromThePauseGoesToTheMainScreenWithoutALevelEvent)
{
    openBattle(MainClassicBattlePage);
    run(1.5f);
    tapPauseButton();
    GamePausePanel* panel = page()->getPausePanel();
    ASSERT_NE(panel, nullptr);
    UsageReporter::shared().clearCalls();
    panel->onQuitClicked(panel);
    run(1);
    EXPECT_EQ(SceneMgr::shared().getCurrentPageId(), MainPage);
    EXPECT_TRUE(UsageReporter::shared().calls().empty());
}

TEST_F(BattleBoardTest, TheCoinsTheMissionScoreTheRecordAndItsTitlesAreStoredTogetherOrNotAtAll)
{
    struct Case {
        const char* name;
        const char* block; ///< a trigger that makes one of the writes fail, or none
    };
    const Case cases[] = {
        {"every write goes through", nullptr},
        {"the record cannot be written", "CREATE TRIGGER blocked BEFORE INSERT ON GameHistory "
                                         "BEGIN SELECT RAISE(ABORT, 'full'); END;"},
        // Written after the record: the record written before it must go back too.
        {"the titles cannot be written", "CREATE TRIGGER blocked BEFORE INSERT ON GameChampion "
                                         "BEGIN SELECT RAISE(ABORT, 'full'); END;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openBattle(MainThunderBattlePage);
        ASSERT_TRUE(ResMgr::shared().hasMissionToDraw());
        ResMgr::shared().setMissionScores(1000);
        ASSERT_TRUE(ResMgr::shared().flushUserInfo());
        const int coinsBefore = ResMgr::shared().getCoinTotalNum();
        const std::string storedCoinsBefore = storedSetting("configCoinTotalNum");
        if (c.block)
            onTheFile(c.block);
        log.clear();
        playToTheResult();
        ASSERT_EQ(SceneMgr::shared().getCurrentPageId(), GameOverPage);
        const GameHistoryInfoMessage& record = SceneMgr::shared().getGameOverPage()->getGameHistoryInfoMessage();
        const int coins = record.getCoinNumPlus();
        ASSERT_GT(coins, 0);
        ASSERT_GT(record.getScore(), 0);
        if (!c.block) {
            EXPECT_EQ(storedSetting("configCoinTotalNum"), std::to_string(coinsBefore + coins));
            EXPECT_EQ(storedSetting("missionScores"), std::to_string(1000 + record.getScore()));
            EXPECT_EQ(storedRows("GameHistory"), 1);
            EXPECT_EQ(storedRows("GameChampion"), 4) << "a first record holds every title";
            EXPECT_EQ(record.getChampionRank(), 15);
            EXPECT_GT(record.getRecId(), 0);
            EXPECT_EQ(record.getCoinNumTotal(), coinsBefore + coins);
        } else {
            EXPECT_EQ(storedSetting("configCoinTotalNum"), storedCoinsBefore) << "coins paid without their record";
            EXPECT_EQ(storedSetting("missionScores"), "1000");
            EXPECT_EQ(storedRows("GameHistory"), 0);
            EXPECT_EQ(storedRows("GameChampion"), 0);
            // Memory is as the file: a later flush stores no coins alone.
            EXPECT_EQ(ResMgr::shared().getCoinTotalNum(), coinsBefore);
            EXPECT_EQ(ResMgr::shared().getMissionScores(), 1000);
            ASSERT_TRUE(ResMgr::shared().flushUserInfo());
            EXPECT_EQ(storedSetting("configCoinTotalNum"), storedCoinsBefore);
            // The page still opens, with a record that has no id, no title and the wallet as it is.
            EXPECT_EQ(record.getRecId(), -1);
            EXPECT_EQ(record.getChampionRank(), 0);
            EXPECT_EQ(record.getCoinNumTotal(), coinsBefore);
            EXPECT_TRUE(DBMgr::shared().getGameHistoryThunder().empty());
            const std::vector<std::string>& lines = log.lines();
            EXPECT_NE(std::find(lines.begin(), lines.end(), "BattleBoard::showGameOverPage insert record error!"),
                lines.end());
        }
        EXPECT_FALSE(DBMgr::shared().inTransaction());
        stopGame();
        std::filesystem::remove(dataDir + "/gamedatabin"); // a new player for the next case
    }
}

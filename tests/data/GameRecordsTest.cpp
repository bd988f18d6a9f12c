/*
 * Checks how finished battles are kept: the best forty per sub-mode in a history table, and one
 * holder per title in a champion table. The usual path is store(), which stamps a record from the
 * fixture's clock, inserts and prunes it, claims titles, then reloads the chart that the
 * assertions read. Titles are bits that add up: 1 for all time, 2 for the month, 4 for the week, 8
 * for the day. Later tests block deletes or kill the writing process to show that insert and prune
 * succeed or fail together.
 */
#include "support/PlayerDataFixture.h"

#include "engine/core/Log.h"

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

class GameRecordsTest : public PlayerDataFixture {
protected:
    void SetUp() override {
        PlayerDataFixture::SetUp();
        // These tests call DBMgr directly instead of going through a resource load, so the
        // database has to be opened here.
        openDatabase();
    }

    void setNow(const char* gmt) { m_clock.setNowSeconds(ClientUtils::dateTimeToSec(gmt)); }

    // The three start fields are read from the clock during this call, so move the clock before
    // it, not after. The game mode stays 1 whatever the sub-mode is.
    GameHistoryInfoMessage record(int subMode, int score) {
        GameHistoryInfoMessage r;
        r.setGameMode(1);
        r.setGameSubMode(subMode);
        r.setScore(score);
        std::string gmt, local;
        ClientUtils::getCurrGMTDateTime(gmt);
        ClientUtils::getCurrLocalDateTime(local);
        r.setStartDateTimeGMT(gmt);
        r.setStartDateTimeLocal(local);
        r.setStartSecGMT(ClientUtils::getSinceSec());
        return r;
    }

    /// What the free-play board does with a finished battle.
    GameHistoryInfoMessage store(int subMode, int score) {
        DBMgr& db = DBMgr::shared();
        GameHistoryInfoMessage r = record(subMode, score);
        const int id = db.storeGameHistory(r);
        EXPECT_NE(id, -1);
        // The title update gets the id of the stored row, so it has to follow the insert. It
        // returns the sum of the title bits just won, or 0 for none.
        r.setRecId(id);
        r.setChampionRank(db.updateChampionRank(r));
        // The chart getters return a list held in memory; without this reload they would still
        // show the state before this record.
        db.reloadChartsData(subMode);
        return r;
    }

    // Despite its name, the gameMode column is matched against the sub-mode: record() sets the
    // game mode to 1 throughout, yet rows of sub-mode 2 are found under gameMode=2.
    int champions(int subMode, int rank) {
        return DBMgr::shared().getRecordCount("SELECT COUNT(1) FROM GameChampion WHERE gameMode=" +
                                              std::to_string(subMode) + " AND championRank=" + std::to_string(rank) +
                                              ";");
    }
    // getRecordCount gives back the single number a query yields, so it can read a score as well
    // as a count.
    int championScore(int subMode, int rank) {
        return DBMgr::shared().getRecordCount("SELECT score FROM GameChampion WHERE gameMode=" +
                                              std::to_string(subMode) + " AND championRank=" + std::to_string(rank) +
                                              ";");
    }
};

TEST_F(GameRecordsTest, FirstRecordWinsAllFourTitles) {
    const GameHistoryInfoMessage r = store(1, 500);
    // 15 is 1 + 2 + 4 + 8: with an empty champion table there is nobody to beat for any title.
    EXPECT_EQ(r.getChampionRank(), 15);
    EXPECT_EQ(DBMgr::shared().getRecordCount("SELECT COUNT(1) FROM GameChampion;"), 4);
    for (int rank : {1, 2, 4, 8}) EXPECT_EQ(champions(1, rank), 1);
    ASSERT_EQ(DBMgr::shared().getGameHistoryClassic().size(), 1u);
    EXPECT_EQ(DBMgr::shared().getGameHistoryClassic()[0].getScore(), 500);
    EXPECT_EQ(DBMgr::shared().getGameHistoryClassic()[0].getRecId(), r.getRecId());
}

TEST_F(GameRecordsTest, ChartKeepsTheBestFortyPerSubMode) {
    // Sub-mode 1 gets 10 to 400 and is exactly full. Sub-mode 2 gets 1 to 45 and loses 1 to 5,
    // which must not cost sub-mode 1 a row.
    for (int i = 1; i <= 40; ++i) store(1, i * 10);
    for (int i = 1; i <= 45; ++i) store(2, i);
    // store() still expects a valid id here: the row goes in and is then pruned as the lowest of
    // 41, which does not count as a failure.
    const GameHistoryInfoMessage low = store(1, 1); // the 41st, lowest of all
    EXPECT_EQ(low.getChampionRank(), 0);
    const auto& classic = DBMgr::shared().getGameHistoryClassic();
    ASSERT_EQ(classic.size(), 40u);
    EXPECT_EQ(classic.front().getScore(), 400);
    EXPECT_EQ(classic.back().getScore(), 10);
    for (const auto& r : classic) EXPECT_NE(r.getRecId(), low.getRecId());
    EXPECT_EQ(DBMgr::shared().getRecordCount("SELECT COUNT(1) FROM GameHistory WHERE gameMode=1;"), 40);
    EXPECT_EQ(DBMgr::shared().getRecordCount("SELECT COUNT(1) FROM GameHistory WHERE gameMode=2;"), 40);
    EXPECT_EQ(DBMgr::shared().getGameHistoryThunder().front().getScore(), 45);

    // The 41st can still take a title when the day has passed.
    setNow("2026-01-03 08:00:00"); // a Saturday
    // 8 is the day title alone, as the other three stay with 400. Titles do not depend on a place
    // in the chart, since this score of 2 is pruned again.
    EXPECT_EQ(store(1, 2).getChampionRank(), 8);
    DBMgr::shared().reloadChartsData();
    EXPECT_EQ(DBMgr::shared().getGameHistoryClassic().back().getScore(), 10);
}

TEST_F(GameRecordsTest, DayTitleNeedsAHigherScoreOnTheSameGmtDay) {
    store(1, 500);
    // The clock starts at midnight GMT, so an hour later it is still the same day and all titles
    // are still held.
    m_clock.advanceSeconds(3600);
    EXPECT_EQ(store(1, 500).getChampionRank(), 0); // equal does not take it
    EXPECT_EQ(store(1, 501).getChampionRank(), 15);
    EXPECT_EQ(championScore(1, 8), 501);
    // A new winner replaces the former holder's row, so the count per title stays at one.
    for (int rank : {1, 2, 4, 8}) EXPECT_EQ(champions(1, rank), 1);
    // Titles of the other sub-mode are separate.
    EXPECT_EQ(store(2, 1).getChampionRank(), 15);
}

TEST_F(GameRecordsTest, PeriodsExpireOnTheGmtCalendar) {
    setNow("2026-01-28 12:00:00"); // a Wednesday
    store(1, 900);
    setNow("2026-01-29 00:00:05"); // Thursday: the day title is free, the week title holds
    EXPECT_EQ(store(1, 100).getChampionRank(), 8);
    setNow("2026-01-30 10:00:00"); // Friday: the week title goes to a lower score too
    EXPECT_EQ(store(1, 50).getChampionRank(), 8 | 4);
    EXPECT_EQ(championScore(1, 4), 50);
    setNow("2026-02-01 00:00:00"); // first day of the next month
    // The new month frees the title that 900 held, while the week title stays with the 50 stored
    // two days before.
    EXPECT_EQ(store(1, 10).getChampionRank(), 8 | 2);
    EXPECT_EQ(championScore(1, 2), 10);
    EXPECT_EQ(championScore(1, 1), 900); // the all-time title never expires
    setNow("2027-02-01 00:00:00"); // a year on
    // It is February again, yet the month title is free: the year counts too, not just the month
    // number.
    EXPECT_EQ(store(1, 5).getChampionRank(), 8 | 2);
    EXPECT_EQ(DBMgr::shared().getRecordCount("SELECT COUNT(1) FROM GameChampion;"), 4);
}

TEST_F(GameRecordsTest, RecordFieldsRoundTripAndDump) {
    GameHistoryInfoMessage r = record(2, 1234);
    r.setGameTime(75);
    r.setCoinNumPlus(12);
    r.setCoinNumTotal(3456);
    r.setMaxHit(9);
    // The plain insert neither prunes nor claims titles, which is enough for comparing columns.
    ASSERT_GT(DBMgr::shared().insertGameHistory(r), 0);
    DBMgr::shared().reloadChartsData(2);
    const GameHistoryInfoMessage& back = DBMgr::shared().getGameHistoryThunder().at(0);
    EXPECT_EQ(back.getGameSubMode(), 2);
    EXPECT_EQ(back.getGameTime(), 75);
    EXPECT_EQ(back.getCoinNumPlus(), 12);
    EXPECT_EQ(back.getCoinNumTotal(), 3456);
    EXPECT_EQ(back.getMaxHit(), 9);
    EXPECT_EQ(back.getStartDateTimeGMT(), "2026-01-01 00:00:00");
    EXPECT_EQ(back.getStartSecGMT(), kStart);

    GameHistoryInfoMessage cleared;
    EXPECT_EQ(cleared.getRecId(), -1);
    eng::LogCapture log;
    cleared.dumpInfo();
    EXPECT_EQ(log.lines().at(0),
              "GameHistoryInfoMessage::dumpInfo m_recId=-1, m_championRank=0, m_gameMode=0, m_gameSubMode=0, "
              "m_gameTime=0, m_score=0, m_topScore=0, m_coinNumPlus=0, m_coinNumTotal=0, m_maxHit=0, "
              "m_startDateTimeGMT=, m_startDateTimeLocal=, m_startSecGMT=0, m_uploaded=0");
}

TEST_F(GameRecordsTest, FailedChartReloadKeepsTheOldList) {
    store(1, 10);
    // With the connection gone the reload cannot query, and it must give up before clearing the
    // list it already has.
    DBMgr::shared().closeDB();
    eng::LogCapture log;
    DBMgr::shared().reloadChartsData(1);
    EXPECT_EQ(DBMgr::shared().getGameHistoryClassic().size(), 1u);
    EXPECT_TRUE(log.contains("DBMgr::reloadChartsDataLocal db null error!"));
}

int rowsOf(int subMode) {
    return DBMgr::shared().getRecordCount("SELECT COUNT(1) FROM GameHistory WHERE gameMode=" +
                                          std::to_string(subMode) + ";");
}

TEST_F(GameRecordsTest, ARecordWhosePruneFailsIsNotStored) {
    // Scores 100 to 139 fill the chart, so the next store has to delete a row.
    for (int i = 0; i < 40; ++i) store(1, 100 + i);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &other), SQLITE_OK);
    // The key has to be set before the first statement on this second connection, or the encrypted
    // file cannot be read.
    sqlite3_key(other, ConfigValues::shared().getDbKeyPhrase().data(), 32);
    // The trigger aborts deletes, so the insert works and the prune after it fails, as on a full
    // disk.
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TRIGGER noDelete BEFORE DELETE ON GameHistory "
                           "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        eng::LogCapture log;
        EXPECT_EQ(DBMgr::shared().storeGameHistory(record(1, 5000)), -1);
    }
    // The insert was rolled back with the failed prune: still 40 rows, and the best score is 139,
    // not 5000.
    EXPECT_EQ(rowsOf(1), 40);
    EXPECT_EQ(DBMgr::shared().getRecordCount("SELECT MAX(score) FROM GameHistory;"), 139);
    sqlite3_exec(other, "DROP TRIGGER noDelete;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_NE(DBMgr::shared().storeGameHistory(record(1, 5000)), -1);
    EXPECT_EQ(rowsOf(1), 40);
    // With deletes working again, 5000 goes in and the lowest score, 100, goes out.
    EXPECT_EQ(DBMgr::shared().getRecordCount("SELECT MIN(score) FROM GameHistory;"), 101);
}

TEST_F(GameRecordsTest, ExtraRowsLeftByAnOlderBuildArePrunedByTheNextRecord) {
    // insertGameHistory does not prune, so this leaves 43 rows with scores 0 to 420.
    for (int i = 0; i < 43; ++i) ASSERT_NE(DBMgr::shared().insertGameHistory(record(2, 10 * i)), -1);
    EXPECT_NE(DBMgr::shared().storeGameHistory(record(2, 1)), -1);
    EXPECT_EQ(rowsOf(2), 40);
    // The new score makes 44 rows, so four must go: 0, 1, 10 and 20. One store removes the whole
    // excess, not just one row.
    EXPECT_EQ(DBMgr::shared().getRecordCount("SELECT MIN(score) FROM GameHistory;"), 30);
}

TEST_F(GameRecordsTest, NoKillLeavesMoreThanTheLimit) {
    // An SQLite connection must not be carried across a fork, so the parent closes its own before
    // each child starts.
    DBMgr::shared().closeDB();
    // A fixed seed gives the same series of delays on each run.
    srand48(7);
    for (int round = 0; round < 25; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            eng::Log::setSink([](std::string_view) {});
            ::alarm(30);
            ResMgr::shared().loadDBPath();
            // The charts are full before the kill can land, however slow the machine.
            int score = 0;
            // 82 stores are 41 per sub-mode, one above the limit, so from here on each store has
            // to prune as well as insert.
            for (; score < 82; ++score) DBMgr::shared().storeGameHistory(record(1 + score % 2, score % 97));
            // _exit leaves without running the test program's own clean-up in the child.
            if (::write(ready[1], "r", 1) != 1) ::_exit(2);
            for (;; ++score) DBMgr::shared().storeGameHistory(record(1 + score % 2, score % 97));
        }
        char byte = 0;
        // Blocks until the child reports full charts, so the random delay is not spent on its
        // start-up.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
        // Kills land while storing: a store takes about a millisecond.
        std::this_thread::sleep_for(std::chrono::microseconds(lrand48() % 30000));
        ::kill(pid, SIGKILL);
        // The child must be gone before the file is opened again, so that its locks are released.
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));
        openDatabase();
        ASSERT_TRUE(DBMgr::shared().isOpen());
        // A kill between insert and prune would show 41 rows here if the two were not one
        // transaction.
        EXPECT_LE(rowsOf(1), 40) << "round " << round;
        EXPECT_LE(rowsOf(2), 40) << "round " << round;
        DBMgr::shared().closeDB();
        if (HasFailure()) return;
    }
    openDatabase();
    // The exact count shows that the kills did not cost any rows either.
    EXPECT_EQ(rowsOf(1), 40);
}

} // namespace

/*
 * Runs DBMgr against a real keyed SQLite file: making tables, storing and replacing rows, reading
 * them back in order, and reporting failures. DBMgr is a shared instance, so a test that needs a
 * connection calls openDatabase() from the fixture first; without it the methods fall back to
 * neutral answers. Stored state is read back through the query methods or through getRecordCount
 * with plain SQL, and errors are checked through captured log lines, since many methods return no
 * error code.
 */
#include "support/PlayerDataFixture.h"

#include "engine/core/Log.h"

// Must come before the include: the SQLCipher header declares sqlite3_key only when this is
// defined.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

namespace {

class DBMgrTest : public PlayerDataFixture {
protected:
    DBMgr& db() { return DBMgr::shared(); }

    // A history record of game mode 1 that starts at the current clock time. Coins are a
    // whole-number division of the score, so 900 gives 9 and 10 gives 0. The local text is simply
    // the GMT text again, so it says nothing about zones.
    GameHistoryInfoMessage record(int subMode, int score) {
        GameHistoryInfoMessage r;
        r.setGameMode(1);
        r.setGameSubMode(subMode);
        r.setScore(score);
        r.setGameTime(60);
        r.setCoinNumPlus(score / 100);
        std::string now;
        ClientUtils::getCurrGMTDateTime(now);
        r.setStartDateTimeGMT(now);
        r.setStartDateTimeLocal(now);
        r.setStartSecGMT(ClientUtils::getSinceSec());
        return r;
    }
};

TEST_F(DBMgrTest, CreatesEightTablesInOrderAndKeepsRowsOnRestart) {
    openDatabase();
    ASSERT_TRUE(db().isOpen());
    EXPECT_EQ(db().getDBPath(), dbPath());
    // sqlite_master also lists indexes, hence the filter on type.
    EXPECT_EQ(db().getRecordCount("SELECT COUNT(1) FROM sqlite_master WHERE type='table';"), 8);
    ASSERT_TRUE(db().updateSettings("configCoinTotalNum", "42"));
    // No such row exists yet, so the update has to insert it; the count of 1 after the restart
    // shows that it did.
    ASSERT_TRUE(db().updateGateRecord(StageRecord()));

    eng::LogCapture log;
    openDatabase(); // a second start on the same file
    EXPECT_TRUE(log.contains("DBHelper close old db"));
    DBMgr::SettingsMap map;
    db().loadSettings(map);
    EXPECT_EQ(map.at("configCoinTotalNum"), "42");
    EXPECT_EQ(db().getRecordCount("SELECT COUNT(1) FROM StageRecord;"), 1);
    EXPECT_TRUE(db().hasRecord("SELECT COUNT(1) FROM UserSettingsInfo;"));
    // COUNT(1) returns a row even for an empty table, so hasRecord must look at the number in it
    // and not at whether a row came back.
    EXPECT_FALSE(db().hasRecord("SELECT COUNT(1) FROM GiftCode;"));
}

TEST_F(DBMgrTest, AFailingTableIsLoggedAndTheOthersAreStillMade) {
    openDatabase();
    ASSERT_TRUE(db().updateSettings("kept", "1"));
    // Closed before the file is changed from outside, so that the next openDatabase() runs the
    // table creation on the altered schema.
    db().closeDB();
    // An index may not share a table's name, even under "IF NOT EXISTS".
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &raw), SQLITE_OK);
    const std::string& phrase = ConfigValues::shared().getDbKeyPhrase();
    // The key has to be set before the first statement touches the file. The length is passed
    // explicitly: 32 bytes, without the terminator.
    ASSERT_EQ(sqlite3_key(raw, phrase.data(), 32), SQLITE_OK);
    // Each table is dropped before an index takes its name, as the two can't coexist. StageRecord
    // gets no such index, so its creation must succeed again on the next start.
    ASSERT_EQ(sqlite3_exec(raw,
                           "DROP TABLE GameHistory; CREATE INDEX GameHistory ON PropItems(itemCount);"
                           "DROP TABLE GiftCode; CREATE INDEX GiftCode ON PropItems(itemType);"
                           "DROP TABLE StageRecord;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);

    eng::LogCapture log;
    openDatabase();
    ASSERT_TRUE(db().isOpen());
    // The whole log is compared, so the tables that succeed must log nothing. errorid=1 is
    // SQLITE_ERROR, and the two methods word their messages differently.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "DBMgr::createGameHistoryTable: failed!! errorid=1,info=there is already an index named "
                               "GameHistory,cmd=CREATE TABLE IF NOT EXISTS GameHistory (id INTEGER PRIMARY KEY, "
                               "gameMode INTEGER DEFAULT 0, gameTime INTEGER DEFAULT 0, score INTEGER DEFAULT 0, "
                               "coinNumPlus INTEGER DEFAULT 0, coinNumTotal INTEGER DEFAULT 0, maxHit INTEGER "
                               "DEFAULT 0, startDateTimeGMT TEXT, startDateTimeLocal TEXT, startSecGMT INTEGER "
                               "DEFAULT 0);",
                               "DBMgr::createGiftCodeTable: failed,errorid=1,info=there is already an index named "
                               "GiftCode"}));
    // A table after the failing one is still made, and the rows stay.
    EXPECT_EQ(db().getRecordCount("SELECT COUNT(1) FROM sqlite_master WHERE type='table' AND name='StageRecord';"), 1);
    // getRecordCount returns the first column as a number whatever the query is, so the stored
    // text '1' reads as 1.
    EXPECT_EQ(db().getRecordCount("SELECT configValue FROM UserSettingsInfo WHERE configKey='kept';"), 1);
}

TEST_F(DBMgrTest, ReplacingASettingKeepsOneRowWithANewId) {
    openDatabase();
    ASSERT_TRUE(db().updateSettings("k", "1"));
    const int firstId = db().getRecordCount("SELECT id FROM UserSettingsInfo WHERE configKey='k';");
    // With another row written in between, the old id of "k" is no longer the highest, so a
    // highest-plus-one id can't hand it out again.
    ASSERT_TRUE(db().updateSettings("other", "x"));
    ASSERT_TRUE(db().updateSettings("k", "2"));
    EXPECT_EQ(db().getRecordCount("SELECT COUNT(1) FROM UserSettingsInfo WHERE configKey='k';"), 1);
    EXPECT_NE(db().getRecordCount("SELECT id FROM UserSettingsInfo WHERE configKey='k';"), firstId);
    // Stored values overwrite entries of the same key, while keys the table lacks keep what the
    // caller put in. That lets a caller fill the map with defaults first.
    DBMgr::SettingsMap map{{"kept", "yes"}, {"k", "old"}};
    ASSERT_TRUE(db().querySettings(map));
    EXPECT_EQ(map.at("k"), "2");
    EXPECT_EQ(map.at("kept"), "yes");
}

TEST_F(DBMgrTest, HostileKeysAndValuesRoundTripUnchanged) {
    openDatabase();
    const DBMgr::SettingsMap hostile{
        {"it's", "O'Brien"},
        {"quote\"d", "say \"hi\""},
        {"semi;colon", "1; DROP TABLE UserSettingsInfo; --"},
        {"'); DELETE FROM UserSettingsInfo; --", "x' OR '1'='1"},
        {"unicode", "\xE4\xBD\xA0\xE5\xA5\xBD"},
        {"empty", ""},
    };
    ASSERT_TRUE(db().flushSettings(hostile));
    DBMgr::SettingsMap back;
    db().loadSettings(back);
    // Comparing whole maps also shows that no key was split, merged or added on the way.
    EXPECT_EQ(back, hostile);
    EXPECT_EQ(db().getRecordCount("SELECT COUNT(1) FROM sqlite_master WHERE type='table';"), 8);

    GameHistoryInfoMessage r = record(1, 10);
    r.setStartDateTimeLocal("2014-01-01 00:00:00'; DROP TABLE GameHistory; --");
    ASSERT_GT(db().insertGameHistory(r), 0);
    // The first argument is the sub mode; sub mode 1 fills the list that getGameHistoryClassic()
    // returns.
    db().reloadChartsData(1);
    ASSERT_EQ(db().getGameHistoryClassic().size(), 1u);
    EXPECT_EQ(db().getGameHistoryClassic()[0].getStartDateTimeLocal(), r.getStartDateTimeLocal());
}

TEST_F(DBMgrTest, PropInventorySeedsThirteenZeroRowsOnce) {
    openDatabase();
    db().loadPropItemsData();
    PropItemsMessage items;
    ASSERT_TRUE(db().queryPropItems(items));
    ASSERT_EQ(items.getItems().size(), 13u);
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(items.getItems()[i].getItemType(), i);
        EXPECT_EQ(items.getItems()[i].getItemCount(), 0);
    }
    ASSERT_TRUE(db().updatePropItem(PropItemMessage(3, 7)));
    // Seeding must be skipped once rows exist; a second seeding would double the 13 rows or reset
    // the 7 of type 3 to zero.
    db().loadPropItemsData();
    EXPECT_EQ(db().getRecordCount("SELECT COUNT(1) FROM PropItems;"), 13);
    EXPECT_EQ(db().getRecordCount("SELECT itemCount FROM PropItems WHERE itemType=3;"), 7);
    // The list is appended to, not emptied.
    ASSERT_TRUE(db().queryPropItems(items));
    EXPECT_EQ(items.getItems().size(), 26u);
}

TEST_F(DBMgrTest, GateRecordsOfOneDifficultyInStageOrder) {
    openDatabase();
    // Inserted out of order, so the ascending result below can't come from insertion order.
    for (int num : {2, 0, 1}) {
        StageRecord r;
        r.setStageHard(1);
        r.setStageNum(num);
        r.setStars(num);
        ASSERT_TRUE(db().insertGateRecord(r));
    }
    StageRecord other;
    other.setStageHard(0);
    ASSERT_TRUE(db().insertGateRecord(other));
    {
        eng::LogCapture log;
        EXPECT_FALSE(db().insertGateRecord(other)); // the pair is unique
        // 19 is SQLITE_CONSTRAINT, raised by the unique pair of difficulty and stage number.
        EXPECT_TRUE(log.contains("DBMgr::insertGateRecord: insert rec execute!! ret=19 sql=INSERT INTO StageRecord"));
    }
    StageRecord better;
    better.setStageHard(1);
    better.setStageNum(1);
    better.setStars(3);
    ASSERT_TRUE(db().updateGateRecord(better));

    // Starts with five dummy entries to show that queryGateRecord replaces the list, whereas
    // queryPropItems appends to its own.
    std::vector<StageRecord> records(5);
    ASSERT_TRUE(db().queryGateRecord(1, records));
    ASSERT_EQ(records.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(records[i].getStageNum(), i);
    EXPECT_EQ(records[1].getStars(), 3);
    EXPECT_EQ(records[2].getStars(), 2);
}

// The limit is 40 rows per sub mode. Up to that the answer is -1, also for an empty table; beyond
// it, the id of the row with the lowest score.
TEST_F(DBMgrTest, OverflowCountsOnlyItsSubMode) {
    openDatabase();
    EXPECT_EQ(db().queryOverflowGameHistory(1), -1);
    int lowestId = -1;
    for (int i = 0; i < 40; ++i) {
        const int id = db().insertGameHistory(record(1, 1000 + i));
        if (i == 5) lowestId = id;
    }
    // Swaps the row scoring 1005 for one scoring 3, so the count stays at 40 while the lowest
    // score now sits in the newest row. Picking the oldest row would then give the wrong id.
    db().deleteGameHistory(lowestId);
    lowestId = db().insertGameHistory(record(1, 3));
    for (int i = 0; i < 50; ++i) db().insertGameHistory(record(2, 1));
    EXPECT_EQ(db().queryOverflowGameHistory(1), -1); // exactly 40
    db().insertGameHistory(record(1, 5000));
    EXPECT_EQ(db().queryOverflowGameHistory(1), lowestId);
    EXPECT_NE(db().queryOverflowGameHistory(2), -1);
}

TEST_F(DBMgrTest, WithoutConnectionEverythingAnswersNeutrally) {
    eng::LogCapture log;
    EXPECT_FALSE(db().isOpen());
    EXPECT_FALSE(db().updateSettings("a", "b"));
    EXPECT_FALSE(db().flushSettings({{"a", "b"}}));
    // Without a connection the caller's values stay as they are, so defaults remain usable.
    DBMgr::SettingsMap map{{"a", "default"}};
    db().loadSettings(map);
    EXPECT_EQ(map.at("a"), "default");
    EXPECT_TRUE(log.contains("DBMgr::loadSettings tabel empty!!"));
    PropItemsMessage items;
    EXPECT_FALSE(db().queryPropItems(items));
    EXPECT_FALSE(db().updatePropItems(items));
    std::vector<StageRecord> records;
    EXPECT_FALSE(db().queryGateRecord(0, records));
    EXPECT_EQ(db().getRecordCount("SELECT 1;"), 0);
    EXPECT_EQ(db().insertGameHistory(record(1, 1)), -1);
    EXPECT_EQ(db().updateChampionRank(record(1, 1)), 0);
    db().reloadChartsData();
    EXPECT_TRUE(log.contains("DBMgr::reloadChartsDataLocal db null error!"));
    EXPECT_TRUE(db().getGameHistoryClassic().empty());
}

TEST_F(DBMgrTest, FailedQueriesLogCodeAndStatement) {
    openDatabase();
    eng::LogCapture log;
    // A failed query also returns 0, just like a true count of zero; the log is what tells them
    // apart.
    EXPECT_EQ(db().getRecordCount("SELECT COUNT(1) FROM NoSuchTable;"), 0);
    EXPECT_TRUE(log.contains("DBMgr::getRecordCount error m_dbResult=1 sql=SELECT COUNT(1) FROM NoSuchTable;"));
    log.clear();
    // Sub mode 3 is refused before any list is loaded. The log was cleared first, so this must be
    // the one line written.
    db().reloadChartsData(3, 1);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"DBMgr::reloadChartsData: gameMode error! gameSubMode=3"});
}

TEST_F(DBMgrTest, IsDirLooksAtTheLinkItself) {
    EXPECT_TRUE(DBMgr::isDir(m_dir));
    EXPECT_FALSE(DBMgr::isDir(m_dir + "/missing"));
    const std::string link = m_dir + "/link";
    ASSERT_EQ(::symlink(m_dir.c_str(), link.c_str()), 0);
    // The link points to an existing directory but still gives false, as lstat would report and
    // stat would not.
    EXPECT_FALSE(DBMgr::isDir(link));
}

TEST_F(DBMgrTest, UploadBookkeeping) {
    openDatabase();
    GameHistoryInfoMessage r = record(2, 900);
    r.setChampionRank(4);
    db().insertGameChampion(r);
    r.setChampionRank(1);
    db().insertGameChampion(r);
    EXPECT_TRUE(db().needUploadScore());
    DBMgr::HistoryList list;
    EXPECT_TRUE(db().queryUploadChampionRecords(list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].getGameSubMode(), 2);
    // The arguments are rank, sub mode and score. Both records share sub mode 2 and score 900, so
    // the rank alone picks which one is marked as done.
    db().uploadChampionRecordDone(4, 2, 900);
    // This answer and the pending list differ: with rank 4 done it is false, though the rank 1
    // record is still listed below.
    EXPECT_FALSE(db().needUploadScore());
    list.clear();
    EXPECT_TRUE(db().queryUploadChampionRecords(list));
    EXPECT_EQ(list.size(), 1u);
}

} // namespace

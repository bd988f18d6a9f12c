#include "support/PlayerDataFixture.h"

#include "engine/core/Log.h"

namespace {

/// Several writes that must be stored together: the wallet in the settings and
/// a stage record, as a stage result writes them.
class DBMgrTransactionTest : public PlayerDataFixture {
protected:
    void SetUp() override {
        PlayerDataFixture::SetUp();
        openDatabase();
        ASSERT_TRUE(db().isOpen());
        ASSERT_TRUE(db().flushSettings({{"configCoinTotal", "100"}}));
    }
    static DBMgr& db() { return DBMgr::shared(); }

    /// Makes every later write of a stage record fail, from another connection.
    void blockStageRecords() {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath().c_str(), &raw), SQLITE_OK);
        const std::string& phrase = ConfigValues::shared().getDbKeyPhrase();
        ASSERT_EQ(sqlite3_key(raw, phrase.data(), 32), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw,
                               "CREATE TRIGGER blockInsert BEFORE INSERT ON StageRecord "
                               "BEGIN SELECT RAISE(ABORT, 'blocked'); END;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    std::string storedCoins() {
        DBMgr::SettingsMap stored;
        db().querySettings(stored);
        return stored["configCoinTotal"];
    }
    int storedStages() {
        std::vector<StageRecord> records;
        db().queryGateRecord(0, records);
        return static_cast<int>(records.size());
    }
    /// Answers the settings flush only, as a caller that does not check the record write.
    bool payAndRecord() {
        StageRecord record;
        record.setStars(2);
        const bool ok = db().flushSettings({{"configCoinTotal", "300"}});
        db().insertGateRecord(record);
        return ok;
    }
};

TEST_F(DBMgrTransactionTest, JoinedWritesAreStoredTogetherOrNotAtAll) {
    EXPECT_TRUE(db().runInTransaction([&] { return payAndRecord(); }));
    EXPECT_EQ(storedCoins(), "300");
    EXPECT_EQ(storedStages(), 1);
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(DBMgrTransactionTest, AWorkThatGivesUpStoresNothing) {
    EXPECT_FALSE(db().runInTransaction([&] {
        payAndRecord();
        return false;
    }));
    EXPECT_EQ(storedCoins(), "100");
    EXPECT_EQ(storedStages(), 0);
}

TEST_F(DBMgrTransactionTest, AFailedRecordTakesThePaymentBackWithIt) {
    blockStageRecords();
    eng::LogCapture log;
    EXPECT_FALSE(db().runInTransaction([&] { return payAndRecord(); }));
    EXPECT_EQ(storedCoins(), "100") << "paid without the record: the next pass would pay again";
    EXPECT_EQ(storedStages(), 0);
    // The connection is usable afterwards, outside any transaction.
    EXPECT_FALSE(db().inTransaction());
    EXPECT_TRUE(db().flushSettings({{"configCoinTotal", "150"}}));
    EXPECT_EQ(storedCoins(), "150");
}

TEST_F(DBMgrTransactionTest, AnInnerTransactionFailingOnItsOwnFailsTheOuterOne) {
    // A nested run joins the outer one; its failure rolls back the outer writes too.
    EXPECT_FALSE(db().runInTransaction([&] {
        db().flushSettings({{"configCoinTotal", "500"}});
        db().runInTransaction([] { return false; });
        return true;
    }));
    EXPECT_EQ(storedCoins(), "100");
}

} // namespace

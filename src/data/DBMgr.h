#pragma once

#include "data/GameHistoryInfoMessage.h"
#include "data/PropItemsMessage.h"
#include "data/SqlStatement.h"
#include "stage/StageRecord.h"

#include <functional>
#include <memory>
#include <map>
#include <string>
#include <vector>

struct sqlite3;

/// The player's encrypted database: one SQLCipher file keyed with the configured
/// phrase (ConfigValues). Every operation runs synchronously on the main thread
/// (only `openInBackground` hands its work to a worker),
/// binds every value as a parameter, logs a failure in one line and answers a
/// neutral result; nothing is thrown or retried.
///
/// A file that cannot be read with the phrase (another phrase, truncated, not a
/// database) is closed again at once and never written: the game then runs on
/// defaults and the file stays byte for byte as it was.
class DBMgr final {
public:
    using SettingsMap = std::map<std::string, std::string>;
    using HistoryList = std::vector<GameHistoryInfoMessage>;

    static DBMgr& shared();
    ~DBMgr();
    DBMgr(const DBMgr&) = delete;
    DBMgr& operator=(const DBMgr&) = delete;

    /// Stores the path, opens and keys the file and creates the missing tables.
    /// Takes over the connection of an `openInBackground` of the same path,
    /// waiting for it if need be, with the same log lines and results.
    void setDBPath(const std::string& path);
    /// Starts the open, keying, check and table creation of `path` on a worker
    /// thread (the key derivation is most of a start's database time), for the
    /// next `setDBPath` of that path to take over. No one else touches that
    /// connection before the hand-over. Another path, `openDB` or `closeDB`
    /// first waits for the worker and drops its connection, unused.
    void openInBackground(const std::string& path);
    bool isOpeningInBackground() const { return m_opening != nullptr; }
    const std::string& getDBPath() const { return m_dbPath; }
    /// Answers whether a verified connection is open afterwards.
    bool openDB();
    void closeDB();
    bool isOpen() const { return m_db != nullptr; }
    int getLastResult() const { return m_dbResult; }

    // Settings (UserSettingsInfo).
    bool updateSettings(const std::string& key, const std::string& value);
    /// Writes every entry in one transaction: all or nothing. False when anything
    /// failed; the file then keeps the previous flush.
    bool flushSettings(const SettingsMap& settings);
    /// The settings and the whole inventory in one transaction: a payment that
    /// touches both is stored whole or not at all.
    bool flushSettingsAndProps(const SettingsMap& settings, const PropItemsMessage& items);
    void loadSettings(SettingsMap& settings);
    bool querySettings(SettingsMap& settings);

    // Game records and champions.
    int insertGameHistory(const GameHistoryInfoMessage& record);
    /// Stores a finished battle's record and drops its sub-mode's lowest scores
    /// beyond the limit of 40, in one transaction: a kill or a failed write
    /// leaves the table as before or as after, never over the limit. Answers the
    /// new row id (the row may be the one dropped), or -1 when nothing was stored.
    int storeGameHistory(const GameHistoryInfoMessage& record);
    bool deleteGameHistory(int id);
    int queryOverflowGameHistory(int subMode);
    void reloadChartsData();
    void reloadChartsData(int subMode);
    void reloadChartsData(int subMode, int netType);
    void reloadChartsDataLocal(int subMode, int limit, HistoryList& list);
    HistoryList& getGameHistoryClassic() { return m_gameHistoryClassic; }
    HistoryList& getGameHistoryThunder() { return m_gameHistoryThunder; }
    /// Decides the day, week, month and all-time titles of a stored record and
    /// answers the bits won (8, 4, 2, 1).
    int updateChampionRank(const GameHistoryInfoMessage& record);
    int insertGameChampion(const GameHistoryInfoMessage& record);
    bool deleteGameChampion(int id);
    bool needUploadScore();
    bool queryUploadChampionRecords(HistoryList& list);
    void uploadChampionRecordDone(int rank, int subMode, int score);

    // Prop inventory.
    void loadPropItemsData();
    bool queryPropItems(PropItemsMessage& items);
    bool updatePropItem(const PropItemMessage& item);
    /// Writes every item in one transaction: all or nothing.
    bool updatePropItems(const PropItemsMessage& items);

    // Stage records.
    bool insertGateRecord(const StageRecord& record);
    bool updateGateRecord(const StageRecord& record);
    bool queryGateRecord(int hard, std::vector<StageRecord>& records);

    /// Runs `work` as one transaction: the transactions of the operations it calls
    /// join this one, so whatever they write is stored together or not at all.
    /// Commits when `work` answers true and every joined operation succeeded;
    /// otherwise rolls everything back. Answers whether it committed.
    bool runInTransaction(const std::function<bool()>& work);
    bool inTransaction() const { return m_joinDepth > 0; }

    /// First cell of a one-value query of fixed text; 0 when there is none.
    int getRecordCount(const std::string& query);
    bool hasRecord(const std::string& query) { return getRecordCount(query) > 0; }
    static bool isDir(const std::string& path);

private:
    DBMgr() = default;

    struct PendingOpen;
    void createTables();
    void dropBackgroundOpen();
    int countRows(const char* sql, std::initializer_list<SqlValue> values);
    int run(const char* sql, std::initializer_list<SqlValue> values = {});
    bool beginTransaction();
    bool endTransaction(bool commit);
    bool replaceChampion(const GameHistoryInfoMessage& record, int rank, int oldId);

    std::string m_dbPath;
    sqlite3* m_db = nullptr;
    std::string m_errMsg;
    int m_dbResult = 0;
    int m_joinDepth = 0;        ///< > 0 while runInTransaction runs: inner transactions join it
    bool m_joinFailed = false;  ///< a joined operation asked for a rollback
    HistoryList m_gameHistoryClassic;
    HistoryList m_gameHistoryThunder;
    std::unique_ptr<PendingOpen> m_opening;  ///< a background open not yet handed over
};

#include "data/DBMgr.h"

#include "data/ConfigValues.h"
#include "engine/core/Log.h"

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <openssl/crypto.h>
#include <sys/stat.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <future>

namespace {

struct TableSpec {
    const char* name; ///< used in the log line only
    bool longLog;     ///< the log form that also names the statement
    const char* sql;
};

// Created in this order on every start; existing tables and rows stay.
const TableSpec kTables[] = {
    {"createUserSettingsTable", true,
     "CREATE TABLE IF NOT EXISTS UserSettingsInfo (id INTEGER PRIMARY KEY, configKey TEXT UNIQUE, "
     "configValue TEXT);"},
    {"createGameHistoryTable", true,
     "CREATE TABLE IF NOT EXISTS GameHistory (id INTEGER PRIMARY KEY, gameMode INTEGER DEFAULT 0, "
     "gameTime INTEGER DEFAULT 0, score INTEGER DEFAULT 0, coinNumPlus INTEGER DEFAULT 0, "
     "coinNumTotal INTEGER DEFAULT 0, maxHit INTEGER DEFAULT 0, startDateTimeGMT TEXT, "
     "startDateTimeLocal TEXT, startSecGMT INTEGER DEFAULT 0);"},
    {"createGameChampionTable", true,
     "CREATE TABLE IF NOT EXISTS GameChampion (id INTEGER PRIMARY KEY, championRank INTEGER DEFAULT 0, "
     "gameMode INTEGER DEFAULT 0, gameTime INTEGER DEFAULT 0, score INTEGER DEFAULT 0, "
     "coinNumPlus INTEGER DEFAULT 0, coinNumTotal INTEGER DEFAULT 0, maxHit INTEGER DEFAULT 0, "
     "startDateTimeGMT TEXT, startDateTimeLocal TEXT, startSecGMT INTEGER DEFAULT 0, "
     "uploaded INTEGER DEFAULT 0);"},
    {"createAccountInfoTable", true,
     "CREATE TABLE IF NOT EXISTS SocialNetAccountInfo (id INTEGER PRIMARY KEY, topUid INTEGER DEFAULT -1, "
     "socialType INTEGER DEFAULT 0, valid INTEGER DEFAULT 0, uid TEXT, name TEXT, screenName TEXT, "
     "avatarLarge TEXT, avatarHd TEXT, accessToken TEXT, refreshToken TEXT, expirationSec TEXT, "
     "updateSec INTEGER DEFAULT 0);"},
    {"createFriendsInfoTable", true,
     "CREATE TABLE IF NOT EXISTS SocialNetFriendsInfo (id INTEGER PRIMARY KEY, socialType INTEGER DEFAULT 0, "
     "uid TEXT, name TEXT, screenName TEXT, avatarLarge TEXT, avatarHd TEXT, followMe INTEGER DEFAULT 0, "
     "isVip INTEGER DEFAULT 0, gameMode INTEGER DEFAULT 0, gameTime INTEGER DEFAULT 0, "
     "score INTEGER DEFAULT 0, topScore INTEGER DEFAULT 0, coinNumPlus INTEGER DEFAULT 0, "
     "coinNumTotal INTEGER DEFAULT 0, maxHit INTEGER DEFAULT 0, startDateTimeGMT TEXT, "
     "startDateTimeLocal TEXT, startSecGMT INTEGER DEFAULT 0);"},
    {"createPropItemsTable", false,
     "CREATE TABLE IF NOT EXISTS PropItems (id INTEGER PRIMARY KEY, itemType INTEGER UNIQUE, "
     "itemCount INTEGER DEFAULT 0);"},
    {"createStageRecordTable", false,
     "CREATE TABLE IF NOT EXISTS StageRecord (id INTEGER PRIMARY KEY, stageHard INTEGER DEFAULT 0, "
     "stageNum INTEGER DEFAULT 0, stars INTEGER DEFAULT 0, costTime INTEGER DEFAULT 0, "
     "UNIQUE(stageHard, stageNum));"},
    {"createGiftCodeTable", false,
     "CREATE TABLE IF NOT EXISTS GiftCode (id INTEGER PRIMARY KEY, eventType INTEGER UNIQUE, code TEXT);"},
};

const char* const kUpdateSettings =
    "INSERT OR REPLACE INTO UserSettingsInfo (id, configKey, configValue) VALUES (NULL, ?, ?);";
const char* const kQuerySettings = "SELECT configKey, configValue FROM UserSettingsInfo;";
const char* const kCountSettings = "SELECT COUNT(1) FROM UserSettingsInfo;";
const char* const kCountPropItems = "SELECT COUNT(1) FROM PropItems;";
const char* const kQueryPropItems = "SELECT itemType, itemCount FROM PropItems;";
const char* const kUpdatePropItem = "INSERT OR REPLACE INTO PropItems (id, itemType, itemCount) VALUES (NULL, ?, ?);";
const char* const kInsertGateRecord =
    "INSERT INTO StageRecord (stageHard, stageNum, stars, costTime) VALUES (?, ?, ?, ?);";
const char* const kUpdateGateRecord =
    "INSERT OR REPLACE INTO StageRecord (id, stageHard, stageNum, stars, costTime) VALUES (NULL, ?, ?, ?, ?);";
const char* const kQueryGateRecord =
    "SELECT stageHard, stageNum, stars, costTime FROM StageRecord WHERE stageHard = ? "
    "ORDER BY stageHard ASC, stageNum ASC;";

constexpr int kBusyTimeoutMs = 2000;

const char* const kBegin = "BEGIN TRANSACTION;";
const char* const kCommit = "COMMIT TRANSACTION;";
const char* const kRollback = "ROLLBACK TRANSACTION;";

// There is one instance per process; a test can close and reopen it as often as it likes.
DBMgr* g_instance = nullptr;

} // namespace

DBMgr& DBMgr::shared() {
    if (!g_instance) g_instance = new DBMgr();
    return *g_instance;
}

DBMgr::~DBMgr() { closeDB(); }

namespace {

// The log lines of an open are kept and written by the main thread, in order,
// when the connection is handed over: a worker writes no log.
struct OpenedConnection {
    sqlite3* db = nullptr;
    int result = SQLITE_OK;
    std::string errMsg;
    std::vector<std::string> log;

    void note(const char* format, ...) __attribute__((format(printf, 2, 3)));
};

void OpenedConnection::note(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (n >= 0) {
        std::string line(static_cast<size_t>(n) + 1, '\0');
        std::vsnprintf(line.data(), line.size(), format, copy);
        line.resize(static_cast<size_t>(n));
        log.push_back(std::move(line));
    }
    va_end(copy);
}

int countOn(sqlite3* db, const char* sql, OpenedConnection& out) {
    std::vector<std::vector<std::string>> rows;
    SqlStatement stmt(db, sql);
    out.result = stmt.query(rows);
    if (out.result != SQLITE_OK) {
        out.errMsg = stmt.errorText();
        out.note("DBMgr::getRecordCount error m_dbResult=%d sql=%s", out.result, sql);
        return 0;
    }
    if (rows.empty() || rows[0].empty()) return 0;
    return textToInt(rows[0][0]);
}

// The key is only tried when a page is read: read every page now, so that a file
// of another phrase, a truncated file or a file of noise is found before any
// statement could write to it.
bool verifyOn(sqlite3* db, const std::string& path, OpenedConnection& out) {
    const char* const sql = "PRAGMA quick_check;";
    std::vector<std::vector<std::string>> rows;
    SqlStatement check(db, sql);
    out.result = check.query(rows);
    const bool ok = out.result == SQLITE_OK && rows.size() == 1 && !rows[0].empty() && rows[0][0] == "ok";
    if (!ok) {
        out.errMsg = check.errorText();
        out.note("DBHelper check local db failed! ret=%d path=%s error=%s", out.result, path.c_str(),
                 out.errMsg.c_str());
        return false;
    }
    // The library reads a file cut down to a byte as an empty database and would
    // write a new one over it. Opening creates an empty file, and a first start
    // killed while writing leaves a journal that the check above has already
    // rolled back to empty: only a file of no bytes is a new database.
    if (countOn(db, "PRAGMA page_count;", out) == 0) {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && st.st_size > 0) {
            out.result = SQLITE_NOTADB;
            out.errMsg = "file holds no page";
            out.note("DBHelper check local db failed! ret=%d path=%s error=%s", out.result, path.c_str(),
                     out.errMsg.c_str());
            return false;
        }
    }
    return true;
}

// Opens, keys and checks; touches nothing but its own connection, so it may
// run on any thread. `out.db` is the verified connection or null.
void connect(const std::string& path, const std::string& phrase, OpenedConnection& out) {
    sqlite3* db = nullptr;
    out.result = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (out.result != SQLITE_OK) {
        out.note("DBHelper open local db failed! path=%s", path.c_str());
        sqlite3_close(db);
        return;
    }
    // Another connection's short write (a tool, a copy quitting) waits its turn
    // instead of failing this one's flush.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    out.result = sqlite3_key(db, phrase.data(), 32);
    if (out.result != SQLITE_OK || !verifyOn(db, path, out)) {
        sqlite3_close(db);
        return;
    }
    out.db = db;
}

// Without a connection every statement fails and is logged, as on the main path.
void createTablesOn(sqlite3* db, OpenedConnection& out) {
    for (const TableSpec& table : kTables) {
        SqlStatement stmt(db, table.sql);
        out.result = stmt.execute();
        if (out.result == SQLITE_OK) continue;
        out.errMsg = stmt.errorText();
        if (table.longLog) {
            out.note("DBMgr::%s: failed!! errorid=%d,info=%s,cmd=%s", table.name, out.result, out.errMsg.c_str(),
                     table.sql);
        } else {
            out.note("DBMgr::%s: failed,errorid=%d,info=%s", table.name, out.result, out.errMsg.c_str());
        }
    }
}

} // namespace

struct DBMgr::PendingOpen {
    std::string path;
    std::string phrase;
    std::future<OpenedConnection> connection;
};

void DBMgr::setDBPath(const std::string& path) {
    m_dbPath = path;
    if (m_opening && m_opening->path == path && m_opening->phrase == ConfigValues::shared().getDbKeyPhrase()) {
        // get() is the hand-over: the worker's writes to the connection happen before it returns.
        OpenedConnection opened = m_opening->connection.get();
        m_opening.reset();
        if (m_db) {
            closeDB();
            eng::Log::printf("DBHelper close old db");
        }
        for (const std::string& line : opened.log) eng::Log::printf("%s", line.c_str());
        m_db = opened.db;
        m_dbResult = opened.result;
        m_errMsg = std::move(opened.errMsg);
        return;
    }
    dropBackgroundOpen();
    openDB();
    createTables();
}

void DBMgr::openInBackground(const std::string& path) {
    dropBackgroundOpen();
    ConfigValues& config = ConfigValues::shared();
    if (!config.isLoaded()) config.load();
    const std::string phrase = config.getDbKeyPhrase();
    // Without a valid phrase the main path refuses and says so.
    if (!ConfigValues::isValidKeyPhrase(phrase)) return;
    // A process that ends before the hand-over waits for the worker at exit,
    // before the crypto library's clean-up: freed under the key derivation,
    // the library would crash it or let it write a new file under a broken key.
    // Exit handlers run last-registered first, so the library's own is made to
    // register now (an init that asks for nothing does nothing), before ours.
    OPENSSL_init_crypto(OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS, nullptr);
    static const bool joinAtExit = std::atexit([] { shared().dropBackgroundOpen(); }) == 0;
    (void)joinAtExit;
    m_opening = std::make_unique<PendingOpen>();
    m_opening->path = path;
    m_opening->phrase = phrase;
    m_opening->connection = std::async(std::launch::async, [path, phrase] {
        OpenedConnection opened;
        connect(path, phrase, opened);
        createTablesOn(opened.db, opened);
        return opened;
    });
}

void DBMgr::dropBackgroundOpen() {
    if (!m_opening) return;
    OpenedConnection opened = m_opening->connection.get();
    m_opening.reset();
    if (opened.db) sqlite3_close(opened.db);
}

void DBMgr::closeDB() {
    dropBackgroundOpen();
    if (!m_db) return;
    sqlite3_close(m_db);
    m_db = nullptr;
}

bool DBMgr::openDB() {
    if (m_db) {
        closeDB();
        eng::Log::printf("DBHelper close old db");
    }
    m_errMsg.clear();
    ConfigValues& config = ConfigValues::shared();
    if (!config.isLoaded()) config.load();
    const std::string& phrase = config.getDbKeyPhrase();
    if (!ConfigValues::isValidKeyPhrase(phrase)) {
        // Never fall back to an unencrypted file.
        eng::Log::printf("DBHelper open local db failed! no key phrase path=%s", m_dbPath.c_str());
        return false;
    }
    OpenedConnection opened;
    connect(m_dbPath, phrase, opened);
    for (const std::string& line : opened.log) eng::Log::printf("%s", line.c_str());
    m_db = opened.db;
    m_dbResult = opened.result;
    m_errMsg = std::move(opened.errMsg);
    return m_db != nullptr;
}

void DBMgr::createTables() {
    OpenedConnection tables;
    createTablesOn(m_db, tables);
    for (const std::string& line : tables.log) eng::Log::printf("%s", line.c_str());
    m_dbResult = tables.result;
    if (!tables.errMsg.empty()) m_errMsg = std::move(tables.errMsg);
}

int DBMgr::run(const char* sql, std::initializer_list<SqlValue> values) {
    SqlStatement stmt(m_db, sql, values);
    m_dbResult = stmt.execute();
    if (m_dbResult != SQLITE_OK) {
        m_errMsg = stmt.errorText();
        // Inside runInTransaction a failed write fails the whole, whether or not its caller checks.
        if (m_joinDepth > 0) m_joinFailed = true;
    }
    return m_dbResult;
}

int DBMgr::countRows(const char* sql, std::initializer_list<SqlValue> values) {
    if (!m_db) return 0;
    std::vector<std::vector<std::string>> rows;
    SqlStatement stmt(m_db, sql, values);
    m_dbResult = stmt.query(rows);
    if (m_dbResult != SQLITE_OK) {
        m_errMsg = stmt.errorText();
        eng::Log::printf("DBMgr::getRecordCount error m_dbResult=%d sql=%s", m_dbResult, sql);
        return 0;
    }
    if (rows.empty() || rows[0].empty()) return 0;
    return textToInt(rows[0][0]);
}

int DBMgr::getRecordCount(const std::string& query) { return countRows(query.c_str(), {}); }

bool DBMgr::isDir(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool DBMgr::beginTransaction() {
    if (m_joinDepth > 0) return true;
    if (run(kBegin) == SQLITE_OK) return true;
    eng::Log::printf("DBMgr::beginTransaction failed!! ret=%d sql=%s", m_dbResult, kBegin);
    return false;
}

bool DBMgr::endTransaction(bool commit) {
    if (m_joinDepth > 0) {
        // Joined: the outer transaction decides, and a failure here fails it.
        if (!commit) m_joinFailed = true;
        return commit;
    }
    if (commit) {
        if (run(kCommit) == SQLITE_OK) return true;
        eng::Log::printf("DBMgr::commitTransaction failed!! ret=%d sql=%s", m_dbResult, kCommit);
    }
    // The library may already have rolled back on its own after an I/O failure.
    if (m_db && !sqlite3_get_autocommit(m_db)) {
        const int failure = m_dbResult;
        if (run(kRollback) != SQLITE_OK) {
            eng::Log::printf("DBMgr::rollbackTransaction failed!! ret=%d sql=%s", m_dbResult, kRollback);
        }
        m_dbResult = failure;
    }
    return false;
}

bool DBMgr::runInTransaction(const std::function<bool()>& work) {
    if (m_joinDepth > 0) {
        // Already inside one: join it.
        const bool ok = work();
        if (!ok) m_joinFailed = true;
        return ok;
    }
    if (!m_db || !beginTransaction()) {
        work();  // its writes fail on their own without a connection, or are logged
        return false;
    }
    m_joinDepth = 1;
    m_joinFailed = false;
    const bool ok = work();
    m_joinDepth = 0;
    const bool commit = ok && !m_joinFailed;
    m_joinFailed = false;
    return endTransaction(commit);
}

// ---- settings

bool DBMgr::updateSettings(const std::string& key, const std::string& value) {
    if (!m_db) return false;
    if (run(kUpdateSettings, {key, value}) == SQLITE_OK) return true;
    eng::Log::printf("DBMgr::updateUserSettings: sqlite3_exec failed!! ret=%d sql=%s", m_dbResult, kUpdateSettings);
    return false;
}

bool DBMgr::flushSettings(const SettingsMap& settings) {
    if (!beginTransaction()) return false;
    bool ok = true;
    for (const auto& [key, value] : settings) {
        // Keep going after a failure so that every failing entry is logged; the
        // transaction is rolled back below, so a flush is never stored in part.
        if (!updateSettings(key, value)) ok = false;
    }
    return endTransaction(ok);
}

bool DBMgr::flushSettingsAndProps(const SettingsMap& settings, const PropItemsMessage& items) {
    if (!m_db) return false;
    if (!beginTransaction()) return false;
    bool ok = true;
    for (const auto& [key, value] : settings) {
        if (!updateSettings(key, value)) ok = false;
    }
    for (const PropItemMessage& item : items.getItems()) {
        if (!updatePropItem(item)) ok = false;
    }
    return endTransaction(ok);
}

void DBMgr::loadSettings(SettingsMap& settings) {
    if (countRows(kCountSettings, {}) == 0) {
        eng::Log::printf("DBMgr::loadSettings tabel empty!!");
        return;
    }
    querySettings(settings);
}

bool DBMgr::querySettings(SettingsMap& settings) {
    std::vector<std::vector<std::string>> rows;
    SqlStatement stmt(m_db, kQuerySettings);
    m_dbResult = stmt.query(rows);
    if (m_dbResult != SQLITE_OK) {
        m_errMsg = stmt.errorText();
        eng::Log::printf("DBMgr::querySettings: query data error! ret=%d sql=%s", m_dbResult, kQuerySettings);
        return false;
    }
    for (auto& row : rows) settings[row[0]] = row[1];
    return true;
}

// ---- prop inventory

void DBMgr::loadPropItemsData() {
    if (countRows(kCountPropItems, {}) == 0) {
        PropItemsMessage items;
        for (int type = 0; type <= 12; ++type) items.getItems().emplace_back(type, 0);
        updatePropItems(items);
        return;
    }
    PropItemsMessage scratch;
    queryPropItems(scratch);
}

bool DBMgr::queryPropItems(PropItemsMessage& items) {
    if (!m_db) return false;
    std::vector<std::vector<std::string>> rows;
    SqlStatement stmt(m_db, kQueryPropItems);
    m_dbResult = stmt.query(rows);
    if (m_dbResult != SQLITE_OK) {
        m_errMsg = stmt.errorText();
        eng::Log::printf("DBMgr::queryPropItems: query data error! ret=%d sql=%s", m_dbResult, kQueryPropItems);
        return false;
    }
    for (const auto& row : rows) items.getItems().emplace_back(textToInt(row[0]), textToInt(row[1]));
    return true;
}

bool DBMgr::updatePropItem(const PropItemMessage& item) {
    if (run(kUpdatePropItem, {int64_t{item.getItemType()}, int64_t{item.getItemCount()}}) == SQLITE_OK) return true;
    eng::Log::printf("DBMgr::updatePropItem: update execute!! ret=%d sql=%s", m_dbResult, kUpdatePropItem);
    return false;
}

bool DBMgr::updatePropItems(const PropItemsMessage& items) {
    if (!m_db) return false;
    if (!beginTransaction()) return false;
    bool ok = true;
    for (const PropItemMessage& item : items.getItems()) {
        if (!updatePropItem(item)) ok = false;
    }
    return endTransaction(ok);
}

// ---- stage records

bool DBMgr::insertGateRecord(const StageRecord& r) {
    if (run(kInsertGateRecord, {int64_t{r.getStageHard()}, int64_t{r.getStageNum()}, int64_t{r.getStars()},
                                int64_t{r.getCostTime()}}) == SQLITE_OK) {
        return true;
    }
    eng::Log::printf("DBMgr::insertGateRecord: insert rec execute!! ret=%d sql=%s", m_dbResult, kInsertGateRecord);
    return false;
}

bool DBMgr::updateGateRecord(const StageRecord& r) {
    if (run(kUpdateGateRecord, {int64_t{r.getStageHard()}, int64_t{r.getStageNum()}, int64_t{r.getStars()},
                                int64_t{r.getCostTime()}}) == SQLITE_OK) {
        return true;
    }
    eng::Log::printf("DBMgr::updateGateRecord: update execute!! ret=%d sql=%s", m_dbResult, kUpdateGateRecord);
    return false;
}

bool DBMgr::queryGateRecord(int hard, std::vector<StageRecord>& records) {
    if (!m_db) return false;
    std::vector<std::vector<std::string>> rows;
    SqlStatement stmt(m_db, kQueryGateRecord, {int64_t{hard}});
    m_dbResult = stmt.query(rows);
    if (m_dbResult != SQLITE_OK) {
        m_errMsg = stmt.errorText();
        eng::Log::printf("DBMgr::queryGateRecord: query data error! ret=%d sql=%s", m_dbResult, kQueryGateRecord);
        return false;
    }
    records.clear();
    for (const auto& row : rows) {
        StageRecord& r = records.emplace_back();
        r.setStageHard(textToInt(row[0]));
        r.setStageNum(textToInt(row[1]));
        r.setStars(textToInt(row[2]));
        r.setCostTime(textToInt(row[3]));
    }
    return true;
}

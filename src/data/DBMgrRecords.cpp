// The game-record and champion operations of DBMgr.
#include "data/ClientUtils.h"
#include "data/DBMgr.h"
#include "engine/core/Log.h"

#include <sqlite3.h>

namespace {

// These two numbers are stored in the gameMode column, so changing one would cut existing rows off
// from their mode.
constexpr int kClassic = 1;
constexpr int kThunder = 2;
// Shared by the trimming after a store and by the chart query, so a chart loads as many rows per
// mode as the trimming keeps.
constexpr int kChartLimit = 40;
constexpr int kNetTypeRemote = 2;

// Each title is a separate power of two so that updateChampionRank can OR the ones won into one
// int. The same values are stored in the championRank column, so they must stay stable for
// existing files.
constexpr int kRankGrand = 1;
constexpr int kRankMonth = 2;
constexpr int kRankWeek = 4;
constexpr int kRankDay = 8;

const char* const kInsertHistory =
    "INSERT INTO GameHistory (gameMode, gameTime, score, coinNumPlus, coinNumTotal, maxHit, startDateTimeGMT, "
    "startDateTimeLocal, startSecGMT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?);";
const char* const kDeleteHistory = "DELETE FROM GameHistory WHERE id = ?;";
const char* const kCountHistory = "SELECT COUNT(1) FROM GameHistory WHERE gameMode = ?;";
// Among rows that share the lowest score, SQL leaves open which one comes back.
const char* const kLowestHistory = "SELECT id FROM GameHistory WHERE gameMode = ? ORDER BY score ASC LIMIT 1;";
// reloadChartsDataLocal reads these columns by position, so a change to their order has to be made
// there too.
const char* const kChartHistory =
    "SELECT id, gameMode, gameTime, score, coinNumPlus, coinNumTotal, maxHit, startDateTimeGMT, "
    "startDateTimeLocal, startSecGMT FROM GameHistory WHERE gameMode = ? ORDER BY score DESC LIMIT ?;";
const char* const kChampionRows =
    "SELECT id, championRank, score, startDateTimeGMT, uploaded FROM GameChampion WHERE gameMode = ?;";
const char* const kInsertChampion =
    "INSERT INTO GameChampion (championRank, gameMode, gameTime, score, coinNumPlus, coinNumTotal, maxHit, "
    "startDateTimeGMT, startDateTimeLocal, startSecGMT, uploaded) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);";
const char* const kDeleteChampion = "DELETE FROM GameChampion WHERE id = ?;";
const char* const kNeedUpload = "SELECT id FROM GameChampion WHERE championRank = ? AND uploaded = ?;";
const char* const kUploadRecords =
    "SELECT id, championRank, gameMode, gameTime, score, coinNumPlus, coinNumTotal, maxHit, startDateTimeGMT, "
    "startDateTimeLocal, startSecGMT, uploaded FROM GameChampion WHERE (championRank = ? OR championRank = ?) "
    "AND uploaded = ?;";
const char* const kUploadDone =
    "UPDATE GameChampion SET uploaded = ? WHERE championRank = ? AND gameMode = ? AND score = ?;";

// The columns of a title holder that decide whether a new record takes the title from it.
struct ChampionRow {
    int id;
    int rank;
    int score;
    std::string startGMT;
};

// Takes the start time of the current holder, not of the new record. When it answers true, the
// holder loses the title even to a lower score.
bool periodOver(int rank, const std::string& startGMT) {
    switch (rank) {
    case kRankDay:
        return ClientUtils::passedAtLeastOneDay(startGMT);
    case kRankWeek:
        return ClientUtils::passedToSat(startGMT);
    case kRankMonth:
        return ClientUtils::passedAtLeastOneMonth(startGMT);
    default:
        return false; // the all-time title never expires
    }
}

} // namespace

// Values are bound by position and must follow the column list of kInsertHistory. Opens no
// transaction of its own, so it can run alone or inside storeGameHistory.
int DBMgr::insertGameHistory(const GameHistoryInfoMessage& r) {
    if (run(kInsertHistory, {int64_t{r.getGameSubMode()}, int64_t{r.getGameTime()}, int64_t{r.getScore()},
                             int64_t{r.getCoinNumPlus()}, int64_t{r.getCoinNumTotal()}, int64_t{r.getMaxHit()},
                             r.getStartDateTimeGMT(), r.getStartDateTimeLocal(), r.getStartSecGMT()}) != SQLITE_OK) {
        eng::Log::printf("DBMgr::insertGameHistory: insert rec execute!! ret=%d sql=%s", m_dbResult, kInsertHistory);
        return -1;
    }
    // The id column is an INTEGER PRIMARY KEY, hence the rowid itself. It has to be read before
    // another insert on this connection changes it.
    return static_cast<int>(sqlite3_last_insert_rowid(m_db));
}

// Inside runInTransaction the begin and end only join the outer transaction, so the id answered
// there is provisional until that one commits.
int DBMgr::storeGameHistory(const GameHistoryInfoMessage& record) {
    if (!m_db || !beginTransaction()) return -1;
    const int id = insertGameHistory(record);
    bool ok = id != -1;
    // A loop, not one delete: a file from a build that could leave extra rows heals here.
    for (int guard = 0; ok && guard < 1000; ++guard) {
        const int overflow = queryOverflowGameHistory(record.getGameSubMode());
        // The answer -1 means either "within the limit" or "query failed", and only m_dbResult
        // tells them apart. With 41 rows the first pass deletes one, the second counts 40, gets -1
        // with SQLITE_OK and the store commits; after a failed query it rolls back.
        if (overflow == -1) {
            ok = m_dbResult == SQLITE_OK;
            break;
        }
        ok = deleteGameHistory(overflow);
    }
    return endTransaction(ok) ? id : -1;
}

bool DBMgr::deleteGameHistory(int id) {
    if (run(kDeleteHistory, {int64_t{id}}) == SQLITE_OK) return true;
    eng::Log::printf("DBMgr::deleteGameHistory: delete rec execute!! ret=%d sql=%s", m_dbResult, kDeleteHistory);
    return false;
}

// Answers the id of the mode's lowest score once it has more than 40 rows, else -1. A failed count
// comes back from countRows as 0 and so also ends in -1, with the error left in m_dbResult.
int DBMgr::queryOverflowGameHistory(int subMode) {
    if (countRows(kCountHistory, {int64_t{subMode}}) <= kChartLimit) return -1;
    std::vector<std::vector<std::string>> rows;
    SqlStatement stmt(m_db, kLowestHistory, {int64_t{subMode}});
    m_dbResult = stmt.query(rows);
    if (m_dbResult != SQLITE_OK || rows.empty()) {
        m_errMsg = stmt.errorText();
        eng::Log::printf("DBMgr::queryOverflowGameHistory: query data error! ret=%d sql=%s", m_dbResult,
                         kLowestHistory);
        return -1;
    }
    return textToInt(rows[0][0]);
}

void DBMgr::reloadChartsData() {
    reloadChartsData(kClassic);
    reloadChartsData(kThunder);
}

void DBMgr::reloadChartsData(int subMode) {
    reloadChartsData(subMode, 2);
    reloadChartsData(subMode, 1);
}

// The mode is checked before the net type, so an unknown mode is logged for either type. The
// remote type then returns without touching the list, which leaves the local pass to fill it.
void DBMgr::reloadChartsData(int subMode, int netType) {
    HistoryList* list = nullptr;
    if (subMode == kClassic) {
        list = &m_gameHistoryClassic;
    } else if (subMode == kThunder) {
        list = &m_gameHistoryThunder;
    } else {
        eng::Log::printf("DBMgr::reloadChartsData: gameMode error! gameSubMode=%d", subMode);
        return;
    }
    if (netType == kNetTypeRemote) return;
    reloadChartsDataLocal(subMode, kChartLimit, *list);
}

void DBMgr::reloadChartsDataLocal(int subMode, int limit, HistoryList& list) {
    if (!m_db) {
        eng::Log::printf("DBMgr::reloadChartsDataLocal db null error!");
        return;
    }
    std::vector<std::vector<std::string>> rows;
    SqlStatement stmt(m_db, kChartHistory, {int64_t{subMode}, int64_t{limit}});
    m_dbResult = stmt.query(rows);
    if (m_dbResult != SQLITE_OK) {
        m_errMsg = stmt.errorText();
        eng::Log::printf("DBMgr::reloadChartsDataLocal: query data error2! ret=%d sql=%s error=%s", m_dbResult,
                         kChartHistory, m_errMsg.c_str());
        return;
    }
    // Cleared only once the query has succeeded, so a failure leaves the previously loaded chart
    // in place.
    list.clear();
    for (const auto& row : rows) {
        GameHistoryInfoMessage& r = list.emplace_back();
        r.setRecId(textToInt(row[0]));
        r.setGameSubMode(textToInt(row[1]));
        r.setGameTime(textToInt(row[2]));
        r.setScore(textToInt(row[3]));
        r.setCoinNumPlus(textToInt(row[4]));
        r.setCoinNumTotal(textToInt(row[5]));
        r.setMaxHit(textToInt(row[6]));
        r.setStartDateTimeGMT(row[7]);
        r.setStartDateTimeLocal(row[8]);
        // Read as 64 bits, unlike the other numbers, to match the width it is bound with on
        // insert.
        r.setStartSecGMT(textToInt64(row[9]));
    }
}

int DBMgr::insertGameChampion(const GameHistoryInfoMessage& r) {
    if (run(kInsertChampion, {int64_t{r.getChampionRank()}, int64_t{r.getGameSubMode()}, int64_t{r.getGameTime()},
                              int64_t{r.getScore()}, int64_t{r.getCoinNumPlus()}, int64_t{r.getCoinNumTotal()},
                              int64_t{r.getMaxHit()}, r.getStartDateTimeGMT(), r.getStartDateTimeLocal(),
                              r.getStartSecGMT(), int64_t{r.getUploaded()}}) != SQLITE_OK) {
        eng::Log::printf("DBMgr::insertGameChampion: insert rec execute!! ret=%d sql=%s", m_dbResult,
                         kInsertChampion);
        return -1;
    }
    return static_cast<int>(sqlite3_last_insert_rowid(m_db));
}

bool DBMgr::deleteGameChampion(int id) {
    if (run(kDeleteChampion, {int64_t{id}}) == SQLITE_OK) return true;
    eng::Log::printf("DBMgr::deleteGameChampion: delete rec execute!! ret=%d sql=%s", m_dbResult, kDeleteChampion);
    return false;
}

// The old holder is removed and the new one stored in one transaction, so that a
// crash between the two never leaves a title without its holder.
bool DBMgr::replaceChampion(const GameHistoryInfoMessage& record, int rank, int oldId) {
    // A copy, because the same record may be stored under up to four ranks, one row for each title
    // it wins.
    GameHistoryInfoMessage holder = record;
    holder.setChampionRank(rank);
    // A negative oldId means the title has no holder. A single insert is atomic by itself and
    // needs no transaction.
    if (oldId < 0) return insertGameChampion(holder) != -1;
    if (!beginTransaction()) return false;
    // If the delete fails the insert is skipped, and if the insert fails the rollback brings the
    // old holder back.
    const bool ok = deleteGameChampion(oldId) && insertGameChampion(holder) != -1;
    return endTransaction(ok);
}

// Each title is decided and stored on its own, so one can fail while the others stand, and only
// stored ones are reported. For example, a score of 300 against unexpired holders of day 200, week
// 250, month 400 and all-time 900 wins day and week: 8 | 4 = 12.
int DBMgr::updateChampionRank(const GameHistoryInfoMessage& record) {
    std::vector<std::vector<std::string>> rows;
    SqlStatement stmt(m_db, kChampionRows, {int64_t{record.getGameSubMode()}});
    m_dbResult = stmt.query(rows);
    if (m_dbResult != SQLITE_OK) {
        m_errMsg = stmt.errorText();
        eng::Log::printf("DBMgr::updateChampionRank: query data error! ret=%d sql=%s", m_dbResult, kChampionRows);
        return 0;
    }
    // Read once before anything is replaced. That is enough, because each pass below looks only at
    // rows of its own rank and writes only that rank.
    std::vector<ChampionRow> champions;
    for (const auto& row : rows) champions.push_back({textToInt(row[0]), textToInt(row[1]), textToInt(row[2]), row[3]});

    int won = 0;
    for (int rank : {kRankDay, kRankWeek, kRankMonth, kRankGrand}) {
        bool held = false;
        int replaced = -1;
        for (const ChampionRow& c : champions) {
            if (c.rank != rank) continue;
            // The comparison is strict, so an equal score leaves an unexpired holder in place: 500
            // against 500 changes nothing, 501 takes the title.
            if (c.score < record.getScore() || periodOver(rank, c.startGMT)) {
                replaced = c.id;
                break;
            }
            held = true;
        }
        if (replaced >= 0) {
            if (replaceChampion(record, rank, replaced)) won |= rank;
        } else if (!held) {
            // No row carries this rank for the mode yet, so the record takes the title whatever
            // its score.
            if (replaceChampion(record, rank, -1)) won |= rank;
        }
    }
    return won;
}

// Looks for weekly titles whose uploaded flag is still 0. A failed query answers false, the same
// as nothing to upload.
bool DBMgr::needUploadScore() {
    std::vector<std::vector<std::string>> rows;
    SqlStatement stmt(m_db, kNeedUpload, {int64_t{kRankWeek}, int64_t{0}});
    m_dbResult = stmt.query(rows);
    if (m_dbResult != SQLITE_OK) {
        m_errMsg = stmt.errorText();
        eng::Log::printf("DBMgr::needUploadScore: query data error! ret=%d sql=%s", m_dbResult, kNeedUpload);
        return false;
    }
    return !rows.empty();
}

// Rows are appended and the list is not cleared first. The result tests the whole list, so pass it
// empty if true is to mean that records were found.
bool DBMgr::queryUploadChampionRecords(HistoryList& list) {
    std::vector<std::vector<std::string>> rows;
    SqlStatement stmt(m_db, kUploadRecords, {int64_t{kRankGrand}, int64_t{kRankWeek}, int64_t{0}});
    m_dbResult = stmt.query(rows);
    if (m_dbResult != SQLITE_OK) {
        m_errMsg = stmt.errorText();
        eng::Log::printf("DBMgr::queryUploadChampionRecords: query data error! ret=%d sql=%s", m_dbResult,
                         kUploadRecords);
        return false;
    }
    for (const auto& row : rows) {
        GameHistoryInfoMessage& r = list.emplace_back();
        r.setRecId(textToInt(row[0]));
        r.setChampionRank(textToInt(row[1]));
        r.setGameSubMode(textToInt(row[2]));
        r.setGameTime(textToInt(row[3]));
        r.setScore(textToInt(row[4]));
        r.setCoinNumPlus(textToInt(row[5]));
        r.setCoinNumTotal(textToInt(row[6]));
        r.setMaxHit(textToInt(row[7]));
        r.setStartDateTimeGMT(row[8]);
        r.setStartDateTimeLocal(row[9]);
        r.setStartSecGMT(textToInt64(row[10]));
        r.setUploaded(textToInt(row[11]));
    }
    return !list.empty();
}

// The row is matched by rank, mode and score rather than by id. If a holder with another score has
// taken the title since the upload was read, the update matches no row and the new holder stays
// marked as not uploaded.
void DBMgr::uploadChampionRecordDone(int rank, int subMode, int score) {
    if (run(kUploadDone, {int64_t{1}, int64_t{rank}, int64_t{subMode}, int64_t{score}}) != SQLITE_OK) {
        eng::Log::printf("DBMgr::uploadChampionRecordDone: update execute!! ret=%d sql=%s", m_dbResult, kUploadDone);
    }
}

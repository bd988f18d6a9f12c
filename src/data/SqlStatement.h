#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

/// A value bound to a statement parameter: integers as integers, text as text.
using SqlValue = std::variant<int64_t, std::string>;

/// One prepared statement with its parameters bound, finalized on destruction.
/// Values never become part of the statement text.
class SqlStatement final {
public:
    /// Prepares `sql` on `db` (which may be null: the statement then fails with
    /// SQLITE_MISUSE) and binds `values` to its parameters in order.
    SqlStatement(sqlite3* db, const char* sql, std::initializer_list<SqlValue> values = {});
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    /// Runs the statement to its end; answers SQLITE_OK or the failing code.
    int execute();
    /// Runs a select and reads the whole result as rows of text cells (NULL reads
    /// as empty). Answers SQLITE_OK or the failing code; on failure `rows` holds
    /// the rows read before the failure.
    int query(std::vector<std::vector<std::string>>& rows);

    /// The code of preparing and binding; SQLITE_OK when the statement is ready.
    int prepareResult() const { return m_rc; }
    /// The library's text for the last failure on this statement's connection.
    std::string errorText() const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    int m_rc;
};

/// Reads leading decimal digits (after an optional sign) as an integer; a missing
/// or non-numeric text gives 0. Values beyond the int range are clamped.
int textToInt(const std::string& text);
int64_t textToInt64(const std::string& text);

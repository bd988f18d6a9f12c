/*
 * Runs one SQL statement from prepare to finalize and reads decimal text back as clamped integers.
 * The constructor prepares and binds, keeping the first failing code in m_rc; execute and query
 * return that code at once instead of stepping. Query results come out as text cells, a form the
 * two text readers accept.
 */
#include "data/SqlStatement.h"

#include <sqlite3.h>

#include <climits>

SqlStatement::SqlStatement(sqlite3* db, const char* sql, std::initializer_list<SqlValue> values) : m_db(db) {
    if (!db) {
        m_rc = SQLITE_MISUSE;
        return;
    }
    m_rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr);
    if (m_rc != SQLITE_OK) return;
    int index = 1;
    for (const SqlValue& v : values) {
        if (const int64_t* i = std::get_if<int64_t>(&v)) {
            m_rc = sqlite3_bind_int64(m_stmt, index, *i);
        } else {
            const std::string& s = std::get<std::string>(v);
            // SQLITE_TRANSIENT makes SQLite copy the bytes, because the caller's list may be gone
            // before the statement is stepped.
            m_rc = sqlite3_bind_text(m_stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        if (m_rc != SQLITE_OK) return;
        ++index;
    }
}

// Finalizing a null handle does nothing, so a statement that never prepared needs no check.
SqlStatement::~SqlStatement() { sqlite3_finalize(m_stmt); }

int SqlStatement::execute() {
    if (m_rc != SQLITE_OK) return m_rc;
    int rc;
    while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int SqlStatement::query(std::vector<std::vector<std::string>>& rows) {
    if (m_rc != SQLITE_OK) return m_rc;
    int rc;
    const int columns = sqlite3_column_count(m_stmt);
    while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
        std::vector<std::string>& row = rows.emplace_back();
        row.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            const unsigned char* text = sqlite3_column_text(m_stmt, c);
            // Asked after the text, so the count belongs to the UTF-8 form; a cell with embedded
            // zero bytes keeps its full length.
            const int bytes = sqlite3_column_bytes(m_stmt, c);
            row.emplace_back(text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes))
                                  : std::string());
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string SqlStatement::errorText() const {
    if (!m_db) return "no database connection";
    const char* msg = sqlite3_errmsg(m_db);
    return msg ? msg : "";
}

int64_t textToInt64(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // Tests before multiplying, so the product cannot overflow: after 922337203685477580 a 7
        // still fits and gives INT64_MAX, while an 8 clamps.
        if (value > (INT64_MAX - digit) / 10) {
            value = INT64_MAX;
            break;
        }
        value = value * 10 + digit;
    }
    // The clamp stops at INT64_MAX for either sign, so the negation cannot overflow.
    return negative ? -value : value;
}

int textToInt(const std::string& text) {
    const int64_t v = textToInt64(text);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

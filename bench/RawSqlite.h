// bench/RawSqlite.h
// The bare SQLite C API as the benchmarks' baseline: statements prepared once
// and kept by their text, values bound, rows handed back as values.
#pragma once

#include "foundation/db/JetFunctions.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace bench {

using Value = std::variant<std::nullptr_t, long long, double, std::string>;

// Owns one connection and the statements prepared on it: exec finds a statement by its text or
// prepares it on first use, and the destructor frees them together.
class Raw
{
public:
    explicit Raw(const std::string &file)
    {
        sqlite3_open(file.c_str(), &m_db);
        // The schema's text columns are declared with the program's collation.
        JetFunctions::registerTextCollation(m_db);
        // SQLite keeps this check as a setting of the connection, so it has to be switched on for
        // each Raw.
        exec("PRAGMA foreign_keys = ON");
        exec("PRAGMA journal_mode = WAL");
        exec("PRAGMA synchronous = NORMAL");
    }
    ~Raw()
    {
        // Statements go first: sqlite3_close refuses with SQLITE_BUSY while one is not finalized,
        // and the connection would stay open.
        for (auto &[sql, st] : m_statements)
            sqlite3_finalize(st);
        sqlite3_close(m_db);
    }
    // Runs several statements parted by semicolons, where exec compiles just the first one of its
    // text; nothing is kept in m_statements.
    void script(const char *sql) { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

    // Runs a statement; rows come back as values.
    std::vector<std::vector<Value>> exec(const std::string &sql, const std::vector<Value> &binds = {})
    {
        // A new text gets a null entry here, and st refers to that entry, so the prepare below
        // fills the map itself.
        sqlite3_stmt *&st = m_statements[sql];
        if (!st && sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "raw: %s: %s\n", sql.c_str(), sqlite3_errmsg(m_db));
        for (size_t i = 0; i < binds.size(); ++i)
            std::visit(
                [&](auto &&v) {
                    using T = std::decay_t<decltype(v)>;
                    // SQLite counts parameters from 1, the vector from 0: binds[0] goes to ?1.
                    const int at = int(i) + 1;
                    if constexpr (std::is_same_v<T, std::nullptr_t>)
                        sqlite3_bind_null(st, at);
                    else if constexpr (std::is_same_v<T, long long>)
                        sqlite3_bind_int64(st, at, v);
                    else if constexpr (std::is_same_v<T, double>)
                        sqlite3_bind_double(st, at, v);
                    else
                        sqlite3_bind_text(st, at, v.c_str(), int(v.size()), SQLITE_TRANSIENT);
                },
                binds[i]);
        std::vector<std::vector<Value>> rows;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            std::vector<Value> row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER: row.emplace_back((long long)sqlite3_column_int64(st, c)); break;
                case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(st, c)); break;
                case SQLITE_NULL: row.emplace_back(nullptr); break;
                default: row.emplace_back(std::string(reinterpret_cast<const char *>(sqlite3_column_text(st, c))));
                }
            }
            rows.push_back(std::move(row));
        }
        if (rc != SQLITE_DONE)
            std::fprintf(stderr, "raw: %s: %s\n", sql.c_str(), sqlite3_errmsg(m_db));
        // The reset readies the kept statement for another run but leaves its values bound;
        // clearing them makes a parameter the next call does not bind NULL, not the last call's
        // value.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return rows;
    }

private:
    sqlite3 *m_db = nullptr;
    std::map<std::string, sqlite3_stmt *> m_statements;
};

// Converts nothing: the integer 7 gives 7, but 7.0 and the text "7" give 0.
inline long long integer(const Value &v) { return std::holds_alternative<long long>(v) ? std::get<long long>(v) : 0; }
// Text is read as far as it is a number: "12.5" gives 12.5, "abc" gives 0, as does NULL.
inline double number(const Value &v)
{
    if (std::holds_alternative<double>(v))
        return std::get<double>(v);
    if (std::holds_alternative<long long>(v))
        return double(std::get<long long>(v));
    if (std::holds_alternative<std::string>(v))
        return std::atof(std::get<std::string>(v).c_str());
    return 0;
}
// NULL and numbers give an empty string, so the result does not tell NULL from an empty text.
inline std::string text(const Value &v) { return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string(); }

} // namespace bench

#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement on a connection. Failures set the pending failure.
// A statement that is no query lets the recordsets still reading through the
// connection read to their end before it runs (see RecordsetReaders).
class SqliteStatement
{
public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3 *db, const QString &sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement &&other) noexcept;
    SqliteStatement &operator=(SqliteStatement &&other) noexcept;
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    bool isValid() const { return m_stmt != nullptr; }
    // The text after the first statement, when the SQL held several.
    QString tail() const { return m_tail; }

    bool bind(int index, const QVariant &value); // 1-based
    // Binds the values in order, at most `count` of them when count >= 0.
    bool bindAll(const QVariantList &values, qsizetype count = -1);
    // Next row: true while a row stands; false at the end or on a failure (see failed()).
    bool step();
    bool failed() const { return m_failed; }
    bool reset();
    // Ready to run again with its values still bound, for a caller that binds
    // every value anew before each run.
    bool rewind();
    void unbindAll();

    int columnCount() const;
    QString columnName(int column) const;
    QString declaredType(int column) const;
    QString tableName(int column) const;   // the table a column comes from, empty for expressions
    QString originName(int column) const;  // the column's name in that table
    QVariant value(int column) const; // stored form; Null as DbTypes::null()
    bool isReadOnly() const;

    // Something worked out once from the statement's columns, kept with the
    // statement for its next run; null when none was kept or when SQLite has
    // compiled the statement again since (after a change of the schema).
    std::shared_ptr<const void> columnData() const;
    void setColumnData(std::shared_ptr<const void> data);

    // A name as an SQLite identifier: in double quotes, inner quotes doubled.
    static QString quotedName(const QString &name);

    sqlite3_stmt *handle() const { return m_stmt; }
    sqlite3 *connection() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_tail;
    bool m_failed = false;
    bool m_query = false; // only reads rows: recordsets still reading need not end first
    std::shared_ptr<const void> m_columnData;
    int m_columnDataCompiles = 0; // SQLite's count of recompiles when it was set
    // The bound texts encoded, one buffer for each parameter, kept from one
    // run to the next: SQLite reads them where they are.
    std::vector<QByteArray> m_texts;

    int bindText(int index, const QString &text);
    int bindStored(int index, const QVariant &value);
};

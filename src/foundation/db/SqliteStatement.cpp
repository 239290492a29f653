/*
 * Runs one SQLite statement from text to result: the constructor compiles it, the bind methods
 * hand over values in their stored form, step moves from row to row, and value reads the row that
 * stands. Bound texts are not copied by SQLite but read from buffers the object owns, so these
 * must live and stay unchanged as long as the binding does. Errors of compiling, binding and
 * stepping go to DbFailure, and the caller sees false or failed(). Between runs the statement is
 * rewound, which keeps the values, or reset, which drops them too.
 */
#include "foundation/db/SqliteStatement.h"

#include "foundation/db/DbFailure.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/RecordsetReaders.h"

#include <sqlite3.h>

#include <QStringEncoder>

#include <algorithm>

namespace {

// A statement that only reads rows (SELECT, WITH ... SELECT, VALUES, and the
// reading of the file's change counters); BEGIN, ATTACH and the like count as
// read-only for SQLite but are no queries.
bool isQuery(sqlite3_stmt *st)
{
    // The statement is null without an error when the text holds nothing but blanks or comments;
    // it then counts as no query.
    if (!st || !sqlite3_stmt_readonly(st))
        return false;
    const char *sql = sqlite3_sql(st);
    // A text that opens with a comment matches no word below and so counts as no query, which
    // costs at most some reading ahead in step.
    while (*sql == ' ' || *sql == '\t' || *sql == '\n' || *sql == '\r' || *sql == '(')
        ++sql;
    // WITH can also introduce an INSERT, UPDATE or DELETE; the read-only test above has already
    // turned those away.
    for (const char *word : {"SELECT", "WITH", "VALUES"})
        if (sqlite3_strnicmp(sql, word, int(qstrlen(word))) == 0)
            return true;
    for (const char *counter : {"PRAGMA data_version", "PRAGMA schema_version"})
        if (sqlite3_stricmp(sql, counter) == 0)
            return true;
    return false;
}

} // namespace

SqliteStatement::SqliteStatement(sqlite3 *db, const QString &sql) : m_db(db)
{
    // The text is encoded into a buffer kept from one statement to the next,
    // its end marked, which spares SQLite a copy of its own.
    static thread_local QByteArray buffer;
    QStringEncoder encoder(QStringEncoder::Utf8);
    // The encoder's figure is an upper bound, so the length used below comes from where it
    // stopped; the one more is for the end mark.
    const qsizetype needed = encoder.requiredSpace(sql.size()) + 1;
    if (buffer.size() < needed)
        buffer.resize(needed);
    char *const utf8 = buffer.data();
    char *const end = encoder.appendToBuffer(utf8, sql);
    *end = '\0';
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, utf8, int(end - utf8) + 1, &m_stmt, &tail);
    // The tail points into the shared buffer, so it is copied before the buffer can be dropped or
    // used by the next statement.
    if (rc == SQLITE_OK && tail && *tail)
        m_tail = QString::fromUtf8(tail).trimmed();
    if (buffer.size() > 64 * 1024)
        buffer = QByteArray(); // a long script's text is not kept
    if (rc != SQLITE_OK) {
        DbFailure::raise(db, rc, sql);
        m_failed = true;
        m_stmt = nullptr;
        return;
    }
    m_query = isQuery(m_stmt);
}

SqliteStatement::~SqliteStatement()
{
    // Finalized here, before the members go, so the text buffers outlive the bindings that point
    // into them.
    if (m_stmt)
        sqlite3_finalize(m_stmt);
}

// Moving the vector hands over its buffers without moving their characters, so texts already bound
// stay valid. The source loses its handle, or both objects would finalize it.
SqliteStatement::SqliteStatement(SqliteStatement &&other) noexcept
    : m_db(other.m_db), m_stmt(other.m_stmt), m_tail(std::move(other.m_tail)), m_failed(other.m_failed),
      m_query(other.m_query), m_columnData(std::move(other.m_columnData)),
      m_columnDataCompiles(other.m_columnDataCompiles), m_texts(std::move(other.m_texts))
{
    other.m_stmt = nullptr;
}

SqliteStatement &SqliteStatement::operator=(SqliteStatement &&other) noexcept
{
    if (this != &other) {
        // The old statement ends before m_texts is replaced, as its bindings point into those
        // buffers.
        if (m_stmt)
            sqlite3_finalize(m_stmt);
        m_db = other.m_db;
        m_stmt = other.m_stmt;
        m_tail = std::move(other.m_tail);
        m_failed = other.m_failed;
        m_query = other.m_query;
        m_columnData = std::move(other.m_columnData);
        m_columnDataCompiles = other.m_columnDataCompiles;
        m_texts = std::move(other.m_texts);
        other.m_stmt = nullptr;
    }
    return *this;
}

// The text is encoded straight into the parameter's own buffer, which SQLite
// reads in place: no memory is taken and given back for each value.
int SqliteStatement::bindText(int index, const QString &text)
{
    // A null text is bound as an empty one too, not as NULL; the literal lasts for ever and needs
    // no buffer.
    if (text.isEmpty())
        return sqlite3_bind_text(m_stmt, index, "", 0, SQLITE_STATIC);
    // Tested before the index picks a buffer: parameters count from 1, buffers from 0.
    if (index < 1 || index > sqlite3_bind_parameter_count(m_stmt))
        return SQLITE_RANGE;
    // Growing the vector moves the QByteArray objects but not their characters, so parameters
    // bound earlier still point to the right place.
    if (size_t(index) > m_texts.size())
        m_texts.resize(size_t(index));
    QByteArray &buffer = m_texts[size_t(index - 1)];
    QStringEncoder encoder(QStringEncoder::Utf8);
    const qsizetype needed = encoder.requiredSpace(text.size());
    if (buffer.size() < needed)
        buffer.resize(needed);
    char *const utf8 = buffer.data();
    const char *end = encoder.appendToBuffer(utf8, text);
    return sqlite3_bind_text64(m_stmt, index, utf8, sqlite3_uint64(end - utf8), SQLITE_STATIC, SQLITE_UTF8);
}

// A value in its stored form: Booleans -1/0, dates as text, the rest as they are.
int SqliteStatement::bindStored(int index, const QVariant &v)
{
    sqlite3_stmt *st = m_stmt;
    if (!v.isValid() || v.isNull())
        return sqlite3_bind_null(st, index);
    switch (v.typeId()) {
    case QMetaType::QString:
        return bindText(index, *static_cast<const QString *>(v.constData()));
    case QMetaType::Bool:
        return sqlite3_bind_int64(st, index, v.toBool() ? -1 : 0);
    case QMetaType::QDateTime: case QMetaType::QDate:
        return bindText(index, DbTypes::toStored(v).toString());
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Char: case QMetaType::UChar:
    case QMetaType::Long: case QMetaType::ULong:
        return sqlite3_bind_int64(st, index, v.toLongLong());
    case QMetaType::Double: case QMetaType::Float:
        return sqlite3_bind_double(st, index, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        // The byte array is local and gone on return, so SQLite has to take its own copy, unlike
        // with texts.
        return sqlite3_bind_blob(st, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    default:
        return bindText(index, v.toString());
    }
}

// SQLite refuses a value while a run is under way, so a statement that was stepped is rewound or
// reset first.
bool SqliteStatement::bind(int index, const QVariant &value)
{
    if (!m_stmt)
        return false;
    const int rc = bindStored(index, value);
    if (rc != SQLITE_OK) {
        DbFailure::raise(m_db, rc);
        return false;
    }
    return true;
}

bool SqliteStatement::bindAll(const QVariantList &values, qsizetype count)
{
    // With three values, a count of 5 binds three, 2 binds two and -1 all three. Parameters beyond
    // them keep what they had.
    const qsizetype n = count < 0 ? values.size() : std::min(count, values.size());
    for (qsizetype i = 0; i < n; ++i)
        if (!bind(int(i) + 1, values.at(i)))
            return false;
    return true;
}

bool SqliteStatement::step()
{
    if (!m_stmt)
        return false;
    // Has to come before the step: recordsets still reading on this connection must take their
    // rows before this statement can change them.
    if (!m_query)
        RecordsetReaders::finish(m_db);
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    // False alone does not tell the end from a failure; m_failed does, and it stands until the
    // next rewind.
    if (rc != SQLITE_DONE) {
        m_failed = true;
        DbFailure::raise(m_db, sqlite3_extended_errcode(m_db));
    }
    return false;
}

bool SqliteStatement::reset()
{
    return rewind() && sqlite3_clear_bindings(m_stmt) == SQLITE_OK;
}

// sqlite3_reset repeats the error of the last step, so this is false after a failed run even
// though the statement has been rewound.
bool SqliteStatement::rewind()
{
    m_failed = false;
    return m_stmt && sqlite3_reset(m_stmt) == SQLITE_OK;
}

void SqliteStatement::unbindAll()
{
    if (m_stmt)
        sqlite3_clear_bindings(m_stmt);
}

int SqliteStatement::columnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

QString SqliteStatement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

QString SqliteStatement::declaredType(int column) const
{
    const char *t = sqlite3_column_decltype(m_stmt, column);
    return t ? QString::fromUtf8(t) : QString();
}

QString SqliteStatement::tableName(int column) const
{
    const char *t = sqlite3_column_table_name(m_stmt, column);
    return t ? QString::fromUtf8(t) : QString();
}

QString SqliteStatement::originName(int column) const
{
    const char *t = sqlite3_column_origin_name(m_stmt, column);
    return t ? QString::fromUtf8(t) : QString();
}

QVariant SqliteStatement::value(int column) const
{
    // Goes by how this row's value is stored, not by the column's declared type, so one column can
    // give different types from row to row.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_TEXT: {
        // The text is asked for before its length, since that call may convert the value and the
        // length must be that of the UTF-8 form.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column)));
    }
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(m_stmt, column)));
    }
    default:
        return DbTypes::null();
    }
}

bool SqliteStatement::isReadOnly() const
{
    return m_stmt && sqlite3_stmt_readonly(m_stmt);
}

// Compares SQLite's count of recompiles with the one noted by setColumnData: noted at 2 and now 3,
// the columns may have changed and null is returned. The 0 reads the count without setting it
// back.
std::shared_ptr<const void> SqliteStatement::columnData() const
{
    if (!m_stmt || !m_columnData
        || sqlite3_stmt_status(m_stmt, SQLITE_STMTSTATUS_REPREPARE, 0) != m_columnDataCompiles)
        return nullptr;
    return m_columnData;
}

void SqliteStatement::setColumnData(std::shared_ptr<const void> data)
{
    m_columnData = std::move(data);
    m_columnDataCompiles = m_stmt ? sqlite3_stmt_status(m_stmt, SQLITE_STMTSTATUS_REPREPARE, 0) : 0;
}

// A name such as a"b becomes "a""b", so a quote inside cannot end the identifier.
QString SqliteStatement::quotedName(const QString &name)
{
    QString doubled = name;
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

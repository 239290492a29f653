#include "foundation/db/Recordset.h"

#include "foundation/db/Database.h"
#include "foundation/db/DbFailure.h"
#include "foundation/db/JetSqlTokenizer.h"
#include "foundation/db/JetSqlTranslator.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/errors/PendingError.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>

using DbTypes::FieldInfo;

struct Recordset::Store
{
    Database *db = nullptr;
    quint64 dbSerial = 0;
    QString source;        // as the caller gave it
    QString sql;           // what ran, translated
    QStringList externalFiles; // attached while it runs
    QVariantList values;
    QString baseTable;     // the one table the records come from, when updatable
    QString baseAlias;
    QList<FieldInfo> fields;
    QStringList origins;   // column of the base table behind each field, or empty
    QHash<QString, int> byName;      // by the name in capitals
    QHash<QString, int> byExactName; // the same answers, by the name as the query spells it
    QVector<QVector<QVariant>> rows;
    QVector<qint64> rowids;
    QVector<bool> deleted;
    int deletedCount = 0;
    QHash<qint64, int> byRowid;
    bool readOnly = true;
    // The texts of the last insert and of the read-back, built once.
    QVector<bool> insertWritten;
    QString insertSql;
    QString readBackSql;
    QList<int> readBackFields;
    // The last date read in each field, as stored and as a value: dates repeat
    // from row to row, and turning one into a local time is dear.
    QVector<QString> lastDateText;
    QVector<QVariant> lastDate;

    // A stored value of a field as a value of the field's type.
    QVariant valueOf(int field, const QVariant &stored);
    // The same for a column of the current row of a statement, read straight
    // into the value for the common types.
    QVariant readValue(const SqliteStatement &st, int column, int field);
    // Row index of each live record by position, built when first asked for
    // after a delete; emptied by every delete and append.
    mutable QVector<int> livePositions;

    void positionsChanged() { livePositions.clear(); }
    int rowAt(int position) const;
};

QVariant Recordset::Store::readValue(const SqliteStatement &st, int column, int field)
{
    sqlite3_stmt *h = st.handle();
    switch (sqlite3_column_type(h, column)) {
    case SQLITE_NULL:
        return DbTypes::null();
    case SQLITE_TEXT:
        switch (fields.at(field).type) {
        case DbTypes::Text: case DbTypes::Memo: case DbTypes::Char:
        case DbTypes::Byte: case DbTypes::Integer: case DbTypes::Long:
        case DbTypes::Currency: case DbTypes::Single: case DbTypes::Double:
        case DbTypes::Numeric: case DbTypes::Decimal: case DbTypes::Float:
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(h, column)),
                                     sqlite3_column_bytes(h, column));
        default:
            break;
        }
        break;
    case SQLITE_INTEGER: {
        const int type = fields.at(field).type;
        const qint64 n = sqlite3_column_int64(h, column);
        if ((type == DbTypes::Byte || type == DbTypes::Integer || type == DbTypes::Long)
            && n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return int(n);
        break;
    }
    case SQLITE_FLOAT:
        if (const int type = fields.at(field).type; type >= DbTypes::Currency && type <= DbTypes::Double)
            return sqlite3_column_double(h, column);
        break;
    default:
        break;
    }
    return valueOf(field, st.value(column));
}

QVariant Recordset::Store::valueOf(int field, const QVariant &stored)
{
    const int type = fields.at(field).type;
    if (type != DbTypes::Date || stored.typeId() != QMetaType::QString)
        return DbTypes::fromStored(stored, type);
    if (lastDate.size() != fields.size()) {
        lastDate.resize(fields.size());
        lastDateText.resize(fields.size());
    }
    const QString &text = *static_cast<const QString *>(stored.constData());
    if (!lastDate.at(field).isValid() || text != lastDateText.at(field)) {
        lastDateText[field] = text;
        lastDate[field] = DbTypes::fromStored(stored, type);
    }
    return lastDate.at(field);
}

int Recordset::Store::rowAt(int position) const
{
    if (deletedCount == 0)
        return position < rows.size() ? position : -1;
    if (livePositions.isEmpty()) {
        livePositions.reserve(rows.size() - deletedCount);
        for (int i = 0; i < rows.size(); ++i)
            if (!deleted.at(i))
                livePositions << i;
    }
    return position < livePositions.size() ? livePositions.at(position) : -1;
}

namespace {

const QString rowidColumn = QStringLiteral("__rowid__");

struct BaseTable
{
    QString table;
    QString alias;
};

bool isKeyword(const JetSqlTokenizer::Token &t, const char *word)
{
    return t.kind == JetSqlTokenizer::Kind::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// The single table of a plain SELECT over one table, whose rows can be written back.
std::optional<BaseTable> baseTableOf(const QString &jetSql)
{
    using JetSqlTokenizer::Kind;
    QList<JetSqlTokenizer::Token> tokens;
    for (const auto &t : JetSqlTokenizer::tokenize(jetSql))
        if (t.kind != Kind::Space)
            tokens << t;
    if (tokens.isEmpty() || !isKeyword(tokens.first(), "SELECT"))
        return std::nullopt;
    int depth = 0;
    qsizetype from = -1;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const auto &t = tokens.at(i);
        if (from < 0 && depth == 0 && i + 1 < tokens.size() && tokens.at(i + 1).kind == Kind::LParen)
            for (const char *w : {"COUNT", "SUM", "AVG", "MIN", "MAX", "FIRST", "LAST", "STDEV", "VAR"})
                if (isKeyword(t, w))
                    return std::nullopt; // one row made of many
        if (t.kind == Kind::LParen)
            ++depth;
        else if (t.kind == Kind::RParen)
            --depth;
        else if (depth == 0) {
            for (const char *w : {"DISTINCT", "GROUP", "HAVING", "UNION", "JOIN", "INTO", "PARAMETERS"})
                if (isKeyword(t, w))
                    return std::nullopt;
            if (from < 0 && isKeyword(t, "FROM"))
                from = i;
        }
    }
    if (from < 0 || from + 1 >= tokens.size())
        return std::nullopt;
    qsizetype i = from + 1;
    const auto &name = tokens.at(i);
    if (name.kind != Kind::Word && name.kind != Kind::Bracketed)
        return std::nullopt;
    BaseTable base {name.text, name.text};
    ++i;
    auto atEnd = [&] { return i >= tokens.size() || tokens.at(i).kind == Kind::Semicolon; };
    if (!atEnd() && isKeyword(tokens.at(i), "AS"))
        ++i;
    if (!atEnd() && (tokens.at(i).kind == Kind::Bracketed
                     || (tokens.at(i).kind == Kind::Word && !isKeyword(tokens.at(i), "WHERE")
                         && !isKeyword(tokens.at(i), "ORDER")))) {
        base.alias = tokens.at(i).text;
        ++i;
    }
    if (atEnd() || isKeyword(tokens.at(i), "WHERE") || isKeyword(tokens.at(i), "ORDER"))
        return base;
    return std::nullopt;
}

bool isPlainTable(Database &db, const QString &table)
{
    SqliteStatement st(db.handle(), QStringLiteral(
        "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
    st.bind(1, table);
    return st.step();
}

// The translated tail of a text that follows "SELECT 1 FROM q": a WHERE / ORDER BY part.
std::optional<QString> translatedTail(const QString &jetTail)
{
    static const QString head = QStringLiteral("SELECT 1 FROM q ");
    const JetSql::Translation t = JetSql::translate(head + jetTail);
    if (!t.ok || !t.sql.startsWith(head) || !t.externalFiles.isEmpty())
        return std::nullopt;
    return t.sql.mid(head.size());
}

int typeOfStoredValue(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong: return DbTypes::Long;
    case QMetaType::Double: return DbTypes::Double;
    default: return DbTypes::Text;
    }
}

// The INSERT of the fields written (each true field of `written`), kept for the next record.
const QString &insertSql(Recordset::Store &s, const QVector<bool> &written)
{
    if (!s.insertSql.isEmpty() && s.insertWritten == written)
        return s.insertSql;
    QStringList names, params;
    for (int i = 0; i < written.size(); ++i) {
        if (!written.at(i))
            continue;
        names << SqliteStatement::quotedName(s.origins.at(i));
        params << QStringLiteral("?") + QString::number(names.size());
    }
    s.insertSql = names.isEmpty()
        ? QStringLiteral("INSERT INTO ") + SqliteStatement::quotedName(s.baseTable) + QStringLiteral(" DEFAULT VALUES")
        : QStringLiteral("INSERT INTO ") + SqliteStatement::quotedName(s.baseTable) + QStringLiteral(" (") + names.join(QStringLiteral(", "))
            + QStringLiteral(") VALUES (") + params.join(QStringLiteral(", ")) + QLatin1Char(')');
    s.insertWritten = written;
    return s.insertSql;
}

// The SELECT that reads a new record back by its rowid; empty when no field comes from the table.
const QString &readBackSql(Recordset::Store &s)
{
    if (!s.readBackSql.isEmpty() || s.readBackFields.size() > 0)
        return s.readBackSql;
    QStringList columns;
    for (int i = 0; i < s.origins.size(); ++i) {
        if (!s.origins.at(i).isEmpty()) {
            columns << SqliteStatement::quotedName(s.origins.at(i));
            s.readBackFields << i;
        }
    }
    if (!columns.isEmpty())
        s.readBackSql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
            + SqliteStatement::quotedName(s.baseTable) + QStringLiteral(" WHERE rowid = ?1");
    return s.readBackSql;
}

} // namespace

std::unique_ptr<Recordset> Recordset::open(Database &db, const QString &source, int type, const QVariantList &values)
{
    if (!db.isOpen()) {
        DbFailure::raise(3420, QStringLiteral("База данных не открыта."));
        return nullptr;
    }
    QString jet = source.trimmed();
    const bool oneWord = !jet.contains(QLatin1Char(' ')) && !jet.contains(QLatin1Char('\n'));
    if (oneWord && db.queryExists(jet))
        jet = db.querySql(jet);
    else if (oneWord || type == Table)
        jet = QStringLiteral("SELECT * FROM [") + QString(jet).remove(QLatin1Char('[')).remove(QLatin1Char(']'))
            + QLatin1Char(']');
    const JetSql::Translation t = JetSql::translate(jet);
    if (!t.ok) {
        DbFailure::raise(3075, QStringLiteral("Синтаксическая ошибка в выражении запроса '%1': %2").arg(jet, t.error));
        return nullptr;
    }
    std::unique_ptr<Recordset> rs(new Recordset);
    rs->m_type = type;
    auto store = std::make_shared<Store>();
    store->db = &db;
    store->dbSerial = db.serial();
    store->source = source;
    store->values = values;
    QString sql = t.sql;
    if (type != Snapshot && !db.isReadOnly() && t.externalFiles.isEmpty()) {
        if (const auto base = baseTableOf(jet); base && isPlainTable(db, base->table)) {
            store->baseTable = base->table;
            store->baseAlias = base->alias;
            store->readOnly = false;
            sql = QStringLiteral("SELECT ") + SqliteStatement::quotedName(base->alias) + QStringLiteral(".rowid AS ") + rowidColumn
                + QStringLiteral(", ") + sql.mid(7);
        }
    }
    store->sql = sql;
    store->externalFiles = t.externalFiles;
    rs->m_store = store;
    if (!rs->load(db, sql, values))
        return nullptr;
    return rs;
}

Recordset::~Recordset() = default;

bool Recordset::load(Database &db, const QString &sql, const QVariantList &values)
{
    Store &s = *m_store;
    // The files of IN clauses are attached while the rows are read (at every requery too).
    const bool external = !s.externalFiles.isEmpty();
    if (external && !db.attach(s.externalFiles))
        return false;
    struct Detach
    {
        Database *db;
        ~Detach()
        {
            if (db)
                db->detachAll();
        }
    } detach {external ? &db : nullptr};
    StatementCache::Lease st(db.statements(), db.handle(), sql, !external);
    if (!st->isValid())
        return false;
    if (!values.isEmpty() && !st->bindAll(values, sqlite3_bind_parameter_count(st->handle())))
        return false;
    const int columns = st->columnCount();
    const int first = s.readOnly ? 0 : 1;
    const QList<FieldInfo> baseColumns = s.readOnly ? QList<FieldInfo>() : db.columns(s.baseTable);
    QVector<bool> typed(columns, false);
    for (int c = first; c < columns; ++c) {
        const QString origin = st->originName(c);
        const QString table = st->tableName(c);
        FieldInfo f = DbTypes::fromDeclaredType(st->columnName(c), st->declaredType(c));
        typed[c] = !st->declaredType(c).isEmpty();
        f.table = table;
        const bool fromBase = !s.readOnly && table.compare(s.baseTable, Qt::CaseInsensitive) == 0;
        if (fromBase) {
            for (const FieldInfo &b : baseColumns) {
                if (b.name.compare(origin, Qt::CaseInsensitive) == 0) {
                    f.autoIncrement = b.autoIncrement;
                    f.required = b.required;
                    f.defaultValue = b.defaultValue;
                }
            }
        }
        s.origins << (fromBase ? origin : QString());
        s.byName.insert(f.name.toUpper(), int(s.fields.size()));
        s.fields << f;
    }
    for (const FieldInfo &f : s.fields)
        s.byExactName.insert(f.name, s.byName.value(f.name.toUpper()));
    while (st->step()) {
        QVector<QVariant> row(columns - first);
        for (int c = first; c < columns; ++c) {
            if (!typed[c] && sqlite3_column_type(st->handle(), c) != SQLITE_NULL) {
                FieldInfo &f = s.fields[c - first];
                f.type = typeOfStoredValue(st->value(c));
                if (f.type != DbTypes::Text)
                    f.size = DbTypes::numberSize(f.type);
                typed[c] = true;
            }
            row[c - first] = s.readValue(*st, c, c - first);
        }
        if (first) {
            const qint64 rowid = st->value(0).toLongLong();
            s.byRowid.insert(rowid, int(s.rows.size()));
            s.rowids << rowid;
        }
        s.rows << row;
    }
    if (st->failed())
        return false;
    s.deleted = QVector<bool>(s.rows.size(), false);
    m_pos = s.rows.isEmpty() ? -1 : 0;
    return true;
}

void Recordset::close()
{
    m_store.reset();
    m_pos = -1;
    m_editMode = EditNone;
}

Database *Recordset::database() const
{
    return m_store ? Database::ifStillOpen(m_store->db, m_store->dbSerial) : nullptr;
}

Database *Recordset::liveDatabase() const
{
    Database *db = database();
    if (!db)
        DbFailure::raise(3420, QStringLiteral("Объект недействителен или не задан."));
    return db;
}

QString Recordset::source() const
{
    return m_store ? m_store->source : QString();
}

bool Recordset::isUpdatable() const
{
    return m_store && !m_store->readOnly;
}

int Recordset::fieldCount() const
{
    return m_store ? int(m_store->fields.size()) : 0;
}

const FieldInfo &Recordset::fieldInfo(int index) const
{
    return m_store->fields.at(index);
}

int Recordset::fieldIndex(const QString &name) const
{
    if (!m_store)
        return -1;
    if (const auto it = m_store->byExactName.constFind(name); it != m_store->byExactName.constEnd())
        return *it;
    return m_store->byName.value(name.toUpper(), -1);
}

QStringList Recordset::fieldNames() const
{
    QStringList names;
    if (m_store)
        for (const auto &f : m_store->fields)
            names << f.name;
    return names;
}

bool Recordset::requireCurrent() const
{
    if (!m_store) {
        DbFailure::raise(3420, QStringLiteral("Объект недействителен или не задан."));
        return false;
    }
    if (m_editMode == EditAdd)
        return true;
    if (m_pos < 0 || m_pos >= m_store->rows.size()) {
        DbFailure::raise(3021, QStringLiteral("Нет текущей записи."));
        return false;
    }
    if (m_store->deleted.at(m_pos)) {
        DbFailure::raise(3167, QStringLiteral("Запись удалена."));
        return false;
    }
    return true;
}

QVariant Recordset::value(int index) const
{
    if (!requireCurrent())
        return QVariant();
    if (index < 0 || index >= fieldCount()) {
        DbFailure::raise(3265, QStringLiteral("Элемент не найден в этой коллекции."));
        return QVariant();
    }
    if (m_editMode != EditNone)
        return m_buffer.at(index);
    return m_store->rows.at(m_pos).at(index);
}

QVariant Recordset::value(const QString &name) const
{
    const int index = fieldIndex(name);
    if (index < 0 && m_store) {
        DbFailure::raise(3265, QStringLiteral("Элемент '%1' не найден в этой коллекции.").arg(name));
        return QVariant();
    }
    return value(index);
}

bool Recordset::fits(int index, const QVariant &value) const
{
    if (DbTypes::isNullOrUnset(value))
        return true;
    const FieldInfo &f = m_store->fields.at(index);
    bool ok = true;
    switch (f.type) {
    case DbTypes::Text: case DbTypes::Char:
        return f.size <= 0 || value.toString().size() <= f.size;
    case DbTypes::Byte: {
        const double d = value.toDouble(&ok);
        return ok && d >= 0 && d < 255.5;
    }
    case DbTypes::Integer: {
        const double d = value.toDouble(&ok);
        return ok && d >= -32768.5 && d < 32767.5;
    }
    case DbTypes::Long: {
        const double d = value.toDouble(&ok);
        return ok && d >= -2147483648.5 && d < 2147483647.5;
    }
    case DbTypes::Currency: case DbTypes::Single: case DbTypes::Double:
    case DbTypes::Numeric: case DbTypes::Decimal: case DbTypes::Float:
        if (value.typeId() == QMetaType::QString)
            value.toString().toDouble(&ok);
        return ok;
    case DbTypes::Date:
        return value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate
            || DbTypes::dateFromStored(value.toString()).isValid();
    default:
        return true;
    }
}

bool Recordset::setValue(int index, const QVariant &value)
{
    if (!m_store)
        return requireCurrent();
    if (m_editMode == EditNone) {
        DbFailure::raise(3020, QStringLiteral("Update или CancelUpdate без AddNew или Edit."));
        return false;
    }
    if (index < 0 || index >= fieldCount()) {
        DbFailure::raise(3265, QStringLiteral("Элемент не найден в этой коллекции."));
        return false;
    }
    if (!fits(index, value)) {
        DbFailure::raise(3016, QStringLiteral("Значение не помещается в поле '%1'.").arg(fieldInfo(index).name));
        return false;
    }
    const int type = fieldInfo(index).type;
    QVariant v = DbTypes::isNullOrUnset(value) ? DbTypes::null() : value;
    if (!DbTypes::isNull(v)) {
        if (type == DbTypes::Date && v.typeId() == QMetaType::QString)
            v = DbTypes::dateFromStored(v.toString());
        else if (type == DbTypes::Date && v.typeId() == QMetaType::QDate)
            v = QDateTime(v.toDate(), QTime(0, 0));
        else if (type == DbTypes::Boolean)
            v = v.typeId() == QMetaType::QString ? QVariant(v.toString().toDouble() != 0) : QVariant(v.toBool());
        else if (type == DbTypes::Byte || type == DbTypes::Integer || type == DbTypes::Long)
            v = int(qRound64(v.toDouble()));
        else if (type >= DbTypes::Currency && type <= DbTypes::Double)
            v = v.toDouble();
        else if (type == DbTypes::Text || type == DbTypes::Memo || type == DbTypes::Char)
            v = v.toString();
    }
    m_buffer[index] = v;
    m_dirty[index] = true;
    return true;
}

bool Recordset::setValue(const QString &name, const QVariant &value)
{
    const int index = fieldIndex(name);
    if (index < 0) {
        DbFailure::raise(3265, QStringLiteral("Элемент '%1' не найден в этой коллекции.").arg(name));
        return false;
    }
    return setValue(index, value);
}

int Recordset::step(int from, int direction) const
{
    const int n = int(m_store->rows.size());
    int i = from + direction;
    while (i >= 0 && i < n && m_store->deleted.at(i))
        i += direction;
    return std::clamp(i, -1, n);
}

bool Recordset::isEOF() const
{
    return !m_store || m_store->rows.size() == m_store->deletedCount || m_pos >= m_store->rows.size();
}

bool Recordset::isBOF() const
{
    return !m_store || m_store->rows.size() == m_store->deletedCount || m_pos < 0;
}

bool Recordset::hasCurrent() const
{
    return m_store && m_pos >= 0 && m_pos < m_store->rows.size() && !m_store->deleted.at(m_pos);
}

bool Recordset::moveFirst()
{
    if (!m_store)
        return requireCurrent();
    cancelUpdate();
    m_pos = step(-1, 1);
    if (m_pos >= m_store->rows.size()) {
        DbFailure::raise(3021, QStringLiteral("Нет текущей записи."));
        return false;
    }
    return true;
}

bool Recordset::moveLast()
{
    if (!m_store)
        return requireCurrent();
    cancelUpdate();
    m_pos = step(int(m_store->rows.size()), -1);
    if (m_pos < 0) {
        m_pos = int(m_store->rows.size());
        DbFailure::raise(3021, QStringLiteral("Нет текущей записи."));
        return false;
    }
    return true;
}

bool Recordset::moveNext()
{
    if (!m_store)
        return requireCurrent();
    if (isEOF()) {
        DbFailure::raise(3021, QStringLiteral("Нет текущей записи."));
        return false;
    }
    cancelUpdate();
    m_pos = step(m_pos, 1);
    return true;
}

bool Recordset::movePrevious()
{
    if (!m_store)
        return requireCurrent();
    if (isBOF()) {
        DbFailure::raise(3021, QStringLiteral("Нет текущей записи."));
        return false;
    }
    cancelUpdate();
    m_pos = step(m_pos, -1);
    return true;
}

bool Recordset::move(int rows, std::optional<Bookmark> from)
{
    if (from && !setBookmark(*from))
        return false;
    if (rows != 0 && !hasCurrent()) {
        DbFailure::raise(3021, QStringLiteral("Нет текущей записи."));
        return false;
    }
    cancelUpdate();
    const int direction = rows > 0 ? 1 : -1;
    for (int i = 0; i < std::abs(rows) && m_pos >= 0 && m_pos < m_store->rows.size(); ++i)
        m_pos = step(m_pos, direction);
    return true;
}

int Recordset::recordCount() const
{
    return m_store ? int(m_store->rows.size()) - m_store->deletedCount : 0;
}

int Recordset::absolutePosition() const
{
    if (!hasCurrent())
        return -1;
    if (m_store->deletedCount == 0)
        return m_pos;
    return int(std::count(m_store->deleted.cbegin(), m_store->deleted.cbegin() + m_pos, false));
}

bool Recordset::setAbsolutePosition(int position)
{
    if (!m_store || position < 0 || position >= recordCount()) {
        DbFailure::raise(3001, QStringLiteral("Недопустимый аргумент."));
        return false;
    }
    cancelUpdate();
    int seen = -1;
    for (int i = 0; i < m_store->rows.size(); ++i) {
        if (!m_store->deleted.at(i) && ++seen == position) {
            m_pos = i;
            return true;
        }
    }
    return false;
}

Recordset::Bookmark Recordset::bookmark() const
{
    if (!requireCurrent())
        return -1;
    return m_pos;
}

bool Recordset::setBookmark(Bookmark bookmark)
{
    if (!m_store || bookmark < 0 || bookmark >= m_store->rows.size()) {
        DbFailure::raise(3159, QStringLiteral("Недопустимая закладка."));
        return false;
    }
    cancelUpdate();
    m_pos = bookmark;
    if (m_store->deleted.at(bookmark)) {
        DbFailure::raise(3167, QStringLiteral("Запись удалена."));
        return false;
    }
    return true;
}

QVariant Recordset::valueAt(int position, int index) const
{
    if (!m_store || position < 0 || index < 0 || index >= m_store->fields.size())
        return QVariant();
    const int row = m_store->rowAt(position);
    return row < 0 ? QVariant() : m_store->rows.at(row).at(index);
}

Recordset::Bookmark Recordset::bookmarkAt(int position) const
{
    return m_store && position >= 0 ? m_store->rowAt(position) : -1;
}

int Recordset::positionOf(Bookmark bookmark) const
{
    if (!m_store || bookmark < 0 || bookmark >= m_store->rows.size() || m_store->deleted.at(bookmark))
        return -1;
    if (m_store->deletedCount == 0)
        return bookmark;
    return int(std::count(m_store->deleted.cbegin(), m_store->deleted.cbegin() + bookmark, false));
}

std::optional<QList<int>> Recordset::matchingRows(const QString &criteria) const
{
    const Store &s = *m_store;
    if (!liveDatabase())
        return std::nullopt;
    if (s.readOnly)
        return matchingRowsByEvaluation(criteria);
    const QString jet = QStringLiteral("SELECT [") + s.baseAlias + QStringLiteral("].rowid FROM [") + s.baseTable
        + QStringLiteral("] AS [") + s.baseAlias + QStringLiteral("] WHERE ") + criteria;
    const JetSql::Translation t = JetSql::translate(jet);
    if (!t.ok || !t.externalFiles.isEmpty())
        return matchingRowsByEvaluation(criteria);
    StatementCache::Lease st(s.db->statements(), s.db->handle(), t.sql);
    if (!st->isValid()) {
        PendingError::clear();
        return matchingRowsByEvaluation(criteria);
    }
    QList<int> rows;
    while (st->step())
        if (const auto it = s.byRowid.constFind(st->value(0).toLongLong()); it != s.byRowid.constEnd())
            rows << *it;
    if (st->failed())
        return std::nullopt;
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::optional<QList<int>> Recordset::matchingRowsByEvaluation(const QString &criteria) const
{
    const Store &s = *m_store;
    if (!liveDatabase())
        return std::nullopt;
    const auto where = translatedTail(QStringLiteral("WHERE ") + criteria);
    if (!where) {
        DbFailure::raise(3077, QStringLiteral("Синтаксическая ошибка в выражении '%1'.").arg(criteria));
        return std::nullopt;
    }
    QStringList names, params;
    for (int i = 0; i < s.fields.size(); ++i) {
        names << SqliteStatement::quotedName(s.fields.at(i).name);
        params << QStringLiteral("?%1").arg(i + 1);
    }
    const QString sql = QStringLiteral("WITH q(") + names.join(QLatin1Char(',')) + QStringLiteral(") AS (SELECT ")
        + params.join(QLatin1Char(',')) + QStringLiteral(") SELECT 1 FROM q ") + *where;
    SqliteStatement st(s.db->handle(), sql);
    if (!st.isValid())
        return std::nullopt;
    QList<int> rows;
    for (int r = 0; r < s.rows.size(); ++r) {
        if (s.deleted.at(r))
            continue;
        st.reset();
        const auto &row = s.rows.at(r);
        for (int i = 0; i < row.size(); ++i)
            st.bind(i + 1, row.at(i));
        if (st.step())
            rows << r;
        else if (st.failed())
            return std::nullopt;
    }
    return rows;
}

bool Recordset::find(const QString &criteria, int start, int direction)
{
    if (!m_store)
        return requireCurrent();
    const auto rows = matchingRows(criteria);
    if (!rows)
        return false;
    cancelUpdate();
    int found = -1;
    for (int r : *rows) {
        if (m_store->deleted.at(r))
            continue;
        if (direction > 0 && r >= start && (found < 0 || r < found))
            found = r;
        if (direction < 0 && r <= start && r > found)
            found = r;
    }
    m_noMatch = found < 0;
    if (!m_noMatch)
        m_pos = found;
    return true;
}

bool Recordset::findFirst(const QString &criteria)
{
    return find(criteria, 0, 1);
}

bool Recordset::findNext(const QString &criteria)
{
    return find(criteria, m_pos + 1, 1);
}

bool Recordset::findPrevious(const QString &criteria)
{
    return find(criteria, m_pos - 1, -1);
}

bool Recordset::findLast(const QString &criteria)
{
    return find(criteria, m_store ? int(m_store->rows.size()) : 0, -1);
}

bool Recordset::edit()
{
    if (!requireCurrent())
        return false;
    if (m_store->readOnly || m_type == Snapshot) {
        DbFailure::raise(3027, QStringLiteral("Не удается обновить. База данных или объект доступны только для чтения."));
        return false;
    }
    m_buffer = m_store->rows.at(m_pos);
    m_dirty = QVector<bool>(m_buffer.size(), false);
    m_editMode = EditInProgress;
    return true;
}

bool Recordset::addNew()
{
    if (!m_store)
        return requireCurrent();
    if (m_store->readOnly || m_type == Snapshot) {
        DbFailure::raise(3027, QStringLiteral("Не удается обновить. База данных или объект доступны только для чтения."));
        return false;
    }
    m_buffer = QVector<QVariant>(m_store->fields.size(), DbTypes::null());
    for (int i = 0; i < m_store->fields.size(); ++i)
        if (m_store->fields.at(i).defaultValue.isValid())
            m_buffer[i] = DbTypes::fromStored(m_store->fields.at(i).defaultValue, m_store->fields.at(i).type);
    m_dirty = QVector<bool>(m_buffer.size(), false);
    m_editMode = EditAdd;
    return true;
}

bool Recordset::cancelUpdate()
{
    m_editMode = EditNone;
    m_buffer.clear();
    m_dirty.clear();
    return true;
}

bool Recordset::update()
{
    if (!m_store || m_editMode == EditNone) {
        DbFailure::raise(3020, QStringLiteral("Update или CancelUpdate без AddNew или Edit."));
        return false;
    }
    if (!liveDatabase())
        return false;
    const bool ok = m_editMode == EditAdd ? writeAdd() : writeEdit();
    if (ok)
        cancelUpdate();
    return ok;
}

bool Recordset::writeEdit()
{
    Store &s = *m_store;
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < m_buffer.size(); ++i) {
        if (!m_dirty.at(i) || s.origins.at(i).isEmpty())
            continue;
        values << m_buffer.at(i);
        sets << SqliteStatement::quotedName(s.origins.at(i)) + QStringLiteral(" = ?") + QString::number(values.size());
    }
    if (!sets.isEmpty()) {
        values << s.rowids.at(m_pos);
        const QString sql = QStringLiteral("UPDATE ") + SqliteStatement::quotedName(s.baseTable) + QStringLiteral(" SET ")
            + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = ?") + QString::number(values.size());
        StatementCache::Lease st(s.db->statements(), s.db->handle(), sql);
        if (!st->isValid() || !st->bindAll(values))
            return false;
        st->step();
        if (st->failed())
            return false;
    }
    s.rows[m_pos] = m_buffer;
    m_lastModified = m_pos;
    return true;
}

bool Recordset::writeAdd()
{
    Store &s = *m_store;
    QVector<bool> written(m_buffer.size(), false);
    QVariantList values;
    for (int i = 0; i < m_buffer.size(); ++i) {
        written[i] = m_dirty.at(i) && !s.origins.at(i).isEmpty();
        if (written.at(i))
            values << m_buffer.at(i);
    }
    {
        StatementCache::Lease st(s.db->statements(), s.db->handle(), insertSql(s, written));
        if (!st->isValid() || !st->bindAll(values))
            return false;
        st->step();
        if (st->failed())
            return false;
    }
    const qint64 rowid = sqlite3_last_insert_rowid(s.db->handle());
    // Read back what the table filled in itself: counters and defaults.
    if (const QString &sql = readBackSql(s); !sql.isEmpty()) {
        StatementCache::Lease back(s.db->statements(), s.db->handle(), sql);
        back->bind(1, rowid);
        if (back->step())
            for (int c = 0; c < s.readBackFields.size(); ++c)
                m_buffer[s.readBackFields.at(c)] = s.valueOf(s.readBackFields.at(c), back->value(c));
    }
    s.byRowid.insert(rowid, int(s.rows.size()));
    s.rowids << rowid;
    s.rows << m_buffer;
    s.deleted << false;
    s.positionsChanged();
    m_lastModified = int(s.rows.size()) - 1;
    if (m_pos < 0 || m_pos >= s.rows.size() - 1)
        m_pos = m_pos < 0 ? m_pos : int(s.rows.size());
    return true;
}

bool Recordset::deleteRecord()
{
    if (!requireCurrent())
        return false;
    if (m_editMode == EditAdd) {
        DbFailure::raise(3020, QStringLiteral("Update или CancelUpdate без AddNew или Edit."));
        return false;
    }
    Store &s = *m_store;
    if (s.readOnly || m_type == Snapshot) {
        DbFailure::raise(3027, QStringLiteral("Не удается обновить. База данных или объект доступны только для чтения."));
        return false;
    }
    if (!liveDatabase())
        return false;
    StatementCache::Lease st(s.db->statements(), s.db->handle(), QStringLiteral("DELETE FROM ") + SqliteStatement::quotedName(s.baseTable) + QStringLiteral(" WHERE rowid = ?1"));
    st->bind(1, s.rowids.at(m_pos));
    st->step();
    if (st->failed())
        return false;
    cancelUpdate();
    s.deleted[m_pos] = true;
    ++s.deletedCount;
    s.positionsChanged();
    s.byRowid.remove(s.rowids.at(m_pos));
    return true;
}

std::unique_ptr<Recordset> Recordset::clone() const
{
    if (!m_store)
        return nullptr;
    std::unique_ptr<Recordset> rs(new Recordset);
    rs->m_store = m_store;
    rs->m_type = m_type;
    rs->m_pos = step(-1, 1);
    if (rs->m_pos >= m_store->rows.size())
        rs->m_pos = -1;
    return rs;
}

bool Recordset::requery()
{
    if (!m_store)
        return requireCurrent();
    cancelUpdate();
    auto fresh = std::make_shared<Store>();
    fresh->db = m_store->db;
    fresh->dbSerial = m_store->dbSerial;
    fresh->source = m_store->source;
    fresh->sql = m_store->sql;
    fresh->externalFiles = m_store->externalFiles;
    fresh->values = m_store->values;
    fresh->baseTable = m_store->baseTable;
    fresh->baseAlias = m_store->baseAlias;
    fresh->readOnly = m_store->readOnly;
    if (!liveDatabase())
        return false;
    const auto old = m_store;
    m_store = fresh;
    if (!load(*fresh->db, fresh->sql, fresh->values)) {
        m_store = old;
        return false;
    }
    m_noMatch = false;
    return true;
}

std::unique_ptr<Recordset> Recordset::openFiltered() const
{
    if (!m_store) {
        requireCurrent();
        return nullptr;
    }
    QString tail;
    if (!m_filter.trimmed().isEmpty())
        tail += QStringLiteral("WHERE ") + m_filter;
    if (!m_sort.trimmed().isEmpty())
        tail += QStringLiteral(" ORDER BY ") + m_sort;
    const auto translated = translatedTail(tail);
    if (!translated) {
        DbFailure::raise(3077, QStringLiteral("Синтаксическая ошибка в выражении '%1'.").arg(tail));
        return nullptr;
    }
    if (!liveDatabase())
        return nullptr;
    std::unique_ptr<Recordset> rs(new Recordset);
    rs->m_type = m_type;
    auto store = std::make_shared<Store>();
    store->db = m_store->db;
    store->dbSerial = m_store->dbSerial;
    store->source = m_store->source;
    store->values = m_store->values;
    store->externalFiles = m_store->externalFiles;
    store->baseTable = m_store->baseTable;
    store->baseAlias = m_store->baseAlias;
    store->readOnly = m_store->readOnly;
    store->sql = QStringLiteral("SELECT * FROM (") + m_store->sql + QStringLiteral(") ") + *translated;
    rs->m_store = store;
    if (!rs->load(*store->db, store->sql, store->values))
        return nullptr;
    return rs;
}

// The SQL shape of a recordset: the clauses of its text, the one table
// behind a plain SELECT (which makes it updatable), its columns as fields,
// and opening it.
#include "foundation/db/RecordsetStore.h"

#include "foundation/db/DbFailure.h"
#include "foundation/db/JetSqlTokenizer.h"
#include "foundation/db/JetSqlTranslator.h"

using DbTypes::FieldInfo;

namespace RecordsetParts {

const QString rowidColumn = QStringLiteral("__rowid__");

Clauses clausesOf(const QString &sql)
{
    Clauses out;
    int depth = 0;
    const qsizetype n = sql.size();
    auto isNamePart = [&](qsizetype i) { return sql.at(i).isLetterOrNumber() || sql.at(i) == QLatin1Char('_'); };
    auto wordAt = [&](qsizetype i, QLatin1StringView word) {
        const qsizetype end = i + word.size();
        return end <= n && QStringView(sql).mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0
            && (end == n || !isNamePart(end));
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            for (++i; i < n && sql.at(i) != close; ++i) {
            }
            continue; // a doubled quote is two quoted parts side by side
        }
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (depth == 0 && (i == 0 || !isNamePart(i - 1))) {
            if (out.from < 0 && wordAt(i, QLatin1StringView("FROM"))) {
                out.from = i;
            } else if (wordAt(i, QLatin1StringView("ORDER"))) {
                qsizetype j = i + 5;
                while (j < n && sql.at(j).isSpace())
                    ++j;
                if (j > i + 5 && wordAt(j, QLatin1StringView("BY"))) {
                    out.order = i;
                    out.limit = -1;
                }
            } else if (out.order >= 0 && wordAt(i, QLatin1StringView("LIMIT"))) {
                out.limit = i;
            }
        }
    }
    return out;
}

// An SQLite text without its ORDER BY (a LIMIT after it is kept): the order
// changes no count, and a query ordered by an index would be walked row by
// row to count it.
QString withoutOrder(const QString &sql)
{
    const Clauses c = clausesOf(sql);
    if (c.order < 0)
        return sql;
    return sql.left(c.order) + (c.limit >= 0 ? sql.mid(c.limit) : QString());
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

} // namespace RecordsetParts

using namespace RecordsetParts;

namespace {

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

// The same, worked out once for each text: a form opens its few texts again and again.
std::optional<BaseTable> keptBaseTableOf(const QString &jetSql)
{
    static QHash<QString, std::optional<BaseTable>> kept;
    if (const auto it = kept.constFind(jetSql); it != kept.constEnd())
        return *it;
    if (kept.size() >= 1024)
        kept.clear(); // texts built with their values in them are not kept for ever
    return *kept.insert(jetSql, baseTableOf(jetSql));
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
    // Over a read-only database too the rows are read with their rowids: a find
    // then asks the table's indexes, though nothing may be written.
    if (type != Snapshot && t.externalFiles.isEmpty()) {
        if (const auto base = keptBaseTableOf(jet); base && db.isTable(base->table)) {
            store->baseTable = base->table;
            store->baseAlias = base->alias;
            store->readOnly = false;
            store->databaseReadOnly = db.isReadOnly();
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


namespace {

// The fields of a statement's columns as a recordset sees them: worked out
// once for a kept statement (some 300 columns make it dear) and shared by
// every recordset that runs it again.
struct ColumnSetup
{
    QString baseTable;
    bool readOnly = true;
    QList<FieldInfo> fields;
    QStringList origins;
    QHash<QString, int> byName;
    QHash<QString, int> byExactName;
    QVector<bool> typed;
};

} // namespace

void Recordset::setUpColumns(Store &s, SqliteStatement &st)
{
    if (const auto kept = std::static_pointer_cast<const ColumnSetup>(st.columnData());
        kept && kept->readOnly == s.readOnly && kept->baseTable == s.baseTable) {
        s.fields = kept->fields;
        s.origins = kept->origins;
        s.byName = kept->byName;
        s.byExactName = kept->byExactName;
        s.typed = kept->typed;
        return;
    }
    Database &db = *s.db;
    const int columns = st.columnCount();
    const QList<FieldInfo> baseColumns = s.readOnly ? QList<FieldInfo>() : db.columns(s.baseTable);
    // The base table's columns by name, so that a wide table is not searched once for each column.
    QHash<QString, qsizetype> baseByName;
    for (qsizetype b = 0; b < baseColumns.size(); ++b)
        baseByName.insert(baseColumns.at(b).name.toUpper(), b);
    s.typed = QVector<bool>(columns, false);
    for (int c = s.firstColumn; c < columns; ++c) {
        const QString origin = st.originName(c);
        const QString table = st.tableName(c);
        FieldInfo f = DbTypes::fromDeclaredType(st.columnName(c), st.declaredType(c));
        s.typed[c] = !st.declaredType(c).isEmpty();
        f.table = table;
        const bool fromBase = !s.readOnly && table.compare(s.baseTable, Qt::CaseInsensitive) == 0;
        if (const auto b = fromBase ? baseByName.constFind(origin.toUpper()) : baseByName.cend(); b != baseByName.cend()) {
            const FieldInfo &base = baseColumns.at(*b);
            f.autoIncrement = base.autoIncrement;
            f.required = base.required;
            f.defaultValue = base.defaultValue;
        }
        s.origins << (fromBase ? origin : QString());
        s.byName.insert(f.name.toUpper(), int(s.fields.size()));
        s.fields << f;
    }
    for (const FieldInfo &f : s.fields)
        s.byExactName.insert(f.name, s.byName.value(f.name.toUpper()));
    auto setup = std::make_shared<ColumnSetup>();
    setup->baseTable = s.baseTable;
    setup->readOnly = s.readOnly;
    setup->fields = s.fields;
    setup->origins = s.origins;
    setup->byName = s.byName;
    setup->byExactName = s.byExactName;
    setup->typed = s.typed;
    st.setColumnData(std::move(setup));
}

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
    auto lease = std::make_unique<StatementCache::Lease>(db.statements(), db.handle(), sql, !external);
    SqliteStatement &st = **lease;
    if (!st.isValid())
        return false;
    if (!values.isEmpty() && !st.bindAll(values, sqlite3_bind_parameter_count(st.handle())))
        return false;
    s.firstColumn = s.readOnly ? 0 : 1;
    setUpColumns(s, st);
    s.untyped = int(std::count(s.typed.cbegin() + std::min<qsizetype>(s.firstColumn, s.typed.size()), s.typed.cend(), false));
    s.rows.setWidth(int(s.fields.size()));
    s.cursor = std::move(lease);
    s.connection = db.handle();
    // The rows are read as they are asked for. Over attached files, and on a
    // database shared on a network folder (where an open statement would hold
    // a lock that keeps the other workstations from writing), all are read now.
    if (external || Database::sharedOnNetwork()) {
        s.readToEnd();
    } else {
        RecordsetReaders::add(s.connection, &s);
        s.readRow();
    }
    if (s.readFailed)
        return false;
    m_pos = s.rows.isEmpty() ? -1 : 0;
    m_farRowid.reset();
    return true;
}

/*
 * Gives a converter access to declarations and their goods kept in a SQLite file, acting both as
 * the unit and as its database interface. Opened tables form a stack, and filtering, reading and
 * writing work on the one opened last. Its rows are read into memory as a whole; RowValues then
 * hands them out one by one, and SetFilter reads them again from the start. The usual order is
 * OpenTable, then filters, rows or updates, then CloseTable, which brings back the table opened
 * before. Failures return as ConvStatus values.
 */
#include "platform/kvarnis/KvarnisConvUnit.h"

#include "foundation/db/Database.h"
#include "foundation/db/SqliteStatement.h"
#include "platform/converter/ConvParamList.h"

namespace {

// Existing tables are left alone, so the script can run each time the file is opened. Goods belong
// to a declaration by ND and are told apart within it by G32.
const char *const kTables =
    "CREATE TABLE IF NOT EXISTS KVDECL (ND VARCHAR(50) PRIMARY KEY, G542 DATETIME, G022 VARCHAR(255), "
    "G082 VARCHAR(255), G15 VARCHAR(3), G17 VARCHAR(3), G221 VARCHAR(3), G222 DOUBLE);"
    "CREATE TABLE IF NOT EXISTS KVGOODS (ND VARCHAR(50) NOT NULL REFERENCES KVDECL (ND) ON DELETE CASCADE, "
    "G32 SMALLINT NOT NULL, G312 TEXT, G33 VARCHAR(10), G35 DOUBLE, G38 DOUBLE, G42 DOUBLE, PRIMARY KEY (ND, G32));";

// An invalid or null value and an empty text count as empty; the number 0 does not, since its text
// is "0".
bool isEmpty(const QVariant &value)
{
    return !value.isValid() || value.isNull() || value.toString().isEmpty();
}

} // namespace

struct KvarnisConvUnit::Table
{
    QString name;
    QStringList fields;
    // Columns and values are parallel lists: value i is bound to the condition made from column i.
    QStringList filterColumns;
    QVariantList filterValues;
    QList<QVariantList> rows;
    // Index in rows of the row RowValues gives next; equal to the row count when all have been
    // given.
    int next = 0;
};

KvarnisConvUnit::KvarnisConvUnit(const QString &databaseFile, const QString &schemesFolder)
    : m_db(std::make_unique<Database>()), m_schemesFolder(schemesFolder)
{
    // Started before the database is opened, so the waiting time in IsReady includes the opening.
    m_created.start();
    Database::Options options;
    options.create = true;
    // A file whose tables cannot be made is closed again, so isOpen answers for the opening and
    // the tables together.
    if (m_db->open(databaseFile, options) && !m_db->executeScript(QString::fromLatin1(kTables)))
        m_db->close();
}

KvarnisConvUnit::~KvarnisConvUnit() = default;

bool KvarnisConvUnit::isOpen() const
{
    return m_db->isOpen();
}

Database &KvarnisConvUnit::database()
{
    return *m_db;
}

ConvStatus KvarnisConvUnit::failure(const QString &description) const
{
    return ConvStatus::failure(ConvStatus::kUnitFailure, QString::fromLatin1(kProgId), description);
}

// The last opened table, or null when none is open; callers have to check.
KvarnisConvUnit::Table *KvarnisConvUnit::active()
{
    return m_tables.empty() ? nullptr : m_tables.back().get();
}

ConvStatus KvarnisConvUnit::GetUnitInfo(const QVariant &, QVariant &Results)
{
    Results = QVariantList {ConvList::row(QStringLiteral("unitName"), QStringLiteral("Кварнис")),
                            ConvList::row(QStringLiteral("schemesPath"), m_schemesFolder)};
    return ConvStatus::success();
}

ConvStatus KvarnisConvUnit::GetDBInterf(const QVariant &, QVariant &, IAppDB *&dbInterf)
{
    if (!isOpen())
        return failure(QStringLiteral("База данных деклараций недоступна"));
    // The interface is this very object, so the pointer is good only as long as the unit lives.
    dbInterf = this;
    return ConvStatus::success();
}

ConvStatus KvarnisConvUnit::SetParams(const QVariant &, QVariant &)
{
    return ConvStatus::success();
}

ConvStatus KvarnisConvUnit::IsReady()
{
    // Reports failure until the set time has passed since construction; with a time of 0 the unit
    // is ready at once.
    if (m_created.elapsed() < m_startingMsecs)
        return failure(QStringLiteral("Program is not yet loaded"));
    return ConvStatus::success();
}

ConvStatus KvarnisConvUnit::SelectDocument(const QVariant &Params, QVariant &Results)
{
    // With nothing marked, the answer is the same as when a user cancels the choice, and carries
    // no text.
    if (m_marked.isEmpty())
        return ConvStatus::failure(ConvStatus::kCancelled, QString::fromLatin1(kProgId), QString());
    QVariantList documents;
    // Each marked number becomes a row named by its position, holding an ID list with the key
    // column: the second mark "B" gives "1" with ID, ND = "B".
    for (int i = 0; i < m_marked.size(); ++i)
        documents << ConvList::row(
            QString::number(i),
            QVariantList {ConvList::row(QStringLiteral("ID"), QVariantList {ConvList::row(QStringLiteral("ND"), m_marked.at(i))})});
    // A direction that is zero or not a number means the source document.
    const bool toDestination = ConvList::valueNoCase(Params, QStringLiteral("direction")).toInt() != 0;
    Results = QVariantList {ConvList::row(toDestination ? QStringLiteral("destDocId") : QStringLiteral("srcDocId"), documents)};
    return ConvStatus::success();
}

ConvStatus KvarnisConvUnit::CustomAction(const QVariant &, QVariant &)
{
    return ConvStatus::success();
}

// Builds one "column = ?" condition for each filter, joined by AND, with names quoted and values
// bound. If the statement cannot be prepared, the table keeps its former fields and rows.
bool KvarnisConvUnit::readRows(Table &table)
{
    QStringList conditions;
    for (const QString &column : table.filterColumns)
        conditions << SqliteStatement::quotedName(column) + QStringLiteral(" = ?");
    QString sql = QStringLiteral("SELECT * FROM ") + SqliteStatement::quotedName(table.name);
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // A fixed order, so that reading the same rows again gives them in the same sequence.
    sql += QStringLiteral(" ORDER BY rowid");
    SqliteStatement st(m_db->handle(), sql);
    if (!st.isValid())
        return false;
    st.bindAll(table.filterValues);
    table.fields.clear();
    for (int i = 0; i < st.columnCount(); ++i)
        table.fields << st.columnName(i);
    table.rows.clear();
    table.next = 0;
    while (st.step()) {
        QVariantList row;
        for (int i = 0; i < st.columnCount(); ++i)
            row << st.value(i);
        table.rows << row;
    }
    // step() stops in the same way at the end and on an error; only failed() tells them apart.
    return !st.failed();
}

ConvStatus KvarnisConvUnit::OpenTable(const QString &TableName, const QVariant &, QVariant &)
{
    QString name;
    // The caller may write the name in any case; from here on the known spelling is used, which
    // UpdateRow compares exactly.
    for (const QString &known : {QStringLiteral("KVDECL"), QStringLiteral("KVGOODS")})
        if (known.compare(TableName, Qt::CaseInsensitive) == 0)
            name = known;
    if (name.isEmpty())
        return failure(QStringLiteral("Нет таблицы ") + TableName);
    auto table = std::make_unique<Table>();
    table->name = name;
    if (!readRows(*table))
        return failure(QStringLiteral("Таблица ") + name + QStringLiteral(" не читается"));
    // Pushed only after a successful read, so a failed opening leaves the former table active.
    m_tables.push_back(std::move(table));
    return ConvStatus::success();
}

// Conditions add to those of earlier calls. Columns the table lacks and empty values are passed
// over: ND = "KV/000001" with an empty G15 filters by ND alone. The rows are read again even if
// nothing was added.
ConvStatus KvarnisConvUnit::SetFilter(const QVariant &Filter, const QVariant &, QVariant &)
{
    Table *table = active();
    if (!table)
        return failure(QStringLiteral("Нет открытой таблицы"));
    for (int i = 0; i < ConvList::count(Filter); ++i) {
        const QString column = ConvList::nameAt(Filter, i);
        const QVariant value = ConvList::valueAt(Filter, i);
        if (!table->fields.contains(column, Qt::CaseInsensitive) || isEmpty(value))
            continue;
        table->filterColumns << column;
        table->filterValues << value;
    }
    return readRows(*table) ? ConvStatus::success() : failure(QStringLiteral("Ошибка отбора"));
}

ConvStatus KvarnisConvUnit::GetFields(QVariant &Fields, const QVariant &, QVariant &)
{
    Table *table = active();
    if (!table)
        return failure(QStringLiteral("Нет открытой таблицы"));
    QVariantList names;
    for (const QString &field : table->fields)
        names << field;
    Fields = names;
    return ConvStatus::success();
}

ConvStatus KvarnisConvUnit::RowValues(QVariant &Values, const QVariant &, QVariant &)
{
    Table *table = active();
    // The end of the rows is reported as a failure without text, as is a missing table; a reading
    // loop stops on it.
    if (!table || table->next >= table->rows.size())
        return failure(QString());
    Values = table->rows.at(table->next++);
    return ConvStatus::success();
}

ConvStatus KvarnisConvUnit::CloseTable(const QVariant &, QVariant &)
{
    // Closing with no table open still counts as success.
    if (!m_tables.empty())
        m_tables.pop_back();
    return ConvStatus::success();
}

QString KvarnisConvUnit::newNumber()
{
    SqliteStatement st(m_db->handle(), QStringLiteral("SELECT COUNT(*) FROM KVDECL"));
    const int count = st.step() ? st.value(0).toInt() : 0;
    // The number is padded with zeros to six digits: a count of 0 gives KV/000001 and 11 gives
    // KV/000012.
    return QStringLiteral("KV/%1").arg(count + 1, 6, 10, QLatin1Char('0'));
}

ConvStatus KvarnisConvUnit::UpdateRow(QVariant &Values, const QVariant &, QVariant &)
{
    Table *table = active();
    QVariantList values = Values.toList();
    // Values are matched to columns by position alone, so there must be exactly one for each
    // field, in the order GetFields gives.
    if (!table || values.size() != table->fields.size())
        return failure(QStringLiteral("Несовпадение количества полей"));
    const int nd = int(table->fields.indexOf(QStringLiteral("ND")));
    // Only a declaration gets a number made for it; a goods row keeps the ND it came with.
    if (table->name == QLatin1String("KVDECL") && nd >= 0 && isEmpty(values.at(nd)))
        values[nd] = newNumber();
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    QStringList names;
    for (const QString &field : table->fields)
        names << SqliteStatement::quotedName(field);
    // A row with the same primary key is replaced. The rows already in memory stay as read, so the
    // new one shows only after the table is read again.
    SqliteStatement st(m_db->handle(), QStringLiteral("INSERT OR REPLACE INTO ") + SqliteStatement::quotedName(table->name)
                                           + QStringLiteral(" (") + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (")
                                           + marks.join(QLatin1Char(',')) + QLatin1Char(')'));
    st.bindAll(values);
    st.step();
    if (st.failed())
        return failure(QStringLiteral("Строка не записана в ") + table->name);
    // Hands the row back as written, which is how the caller learns a number made here.
    Values = values;
    return ConvStatus::success();
}

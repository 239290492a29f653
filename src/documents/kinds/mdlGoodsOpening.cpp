/*
 * Checks whether a document can be opened, finds the journal it belongs to, and tests whether
 * field values are already used by other documents. Each check builds its SQL from the kind's
 * header table and key column and reads the rows through a snapshot or a count. The duplicate
 * checks exclude the document itself and share numberPart and duplicateReport for their message.
 * PendingError carries database failures: it is cleared before a query and tested after it, so
 * that an older error is not taken for a new one.
 */
#include "documents/kinds/mdlGoodsOpening.h"

#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include <optional>

namespace mdlGoods {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString keyCondition(int kind, const QString &nd)
{
    return Utilities::KeyFieldName(kind) + QLatin1Char('=') + zavUtilitiesDB::QuoteSqlText(nd);
}

// The number of header rows of the kind with this key; nullopt after a failure the user gave up on.
std::optional<int> countDocuments(Database &db, int kind, const QString &nd)
{
    const QString sql = BuildDocumentSelect(kind, keyCondition(kind, nd), false, QStringLiteral("count(*)"));
    for (;;) {
        PendingError::clear();
        const QVariant count = zavUtilitiesDB::SqlSelectValue(db, sql, true);
        if (!PendingError::isSet())
            return count.toInt();
        // Only Retry runs the query again; any other answer ends the loop with nullopt, which
        // keeps a failure apart from a count of 0.
        if (ErrorHandle::HandleDbError() != ErrorHandle::Retry) {
            PendingError::clear();
            return std::nullopt;
        }
    }
}

// The column's SQL literal test, or "" when the table lacks the column.
QString columnCondition(Database &db, const QString &table, const QString &column, const QVariant &value)
{
    // The literal is formatted by the type the table gives the column, not by the type of the
    // variant passed in.
    for (const DbTypes::FieldInfo &info : db.columns(table))
        if (info.name.compare(column, Qt::CaseInsensitive) == 0)
            return zavUtilitiesDB::BracketFieldName(info.name) + QLatin1Char('=')
                + zavUtilitiesDB::FormatSqlValue(info.type, value, true);
    return {};
}

// "Архивный номер N[ в журнале T]" of the first row, and the number of rows.
QString numberPart(Recordset &rows, int kind, int *count)
{
    // The rows must not be empty; both callers return earlier when the count is 0.
    rows.moveFirst();
    QString part = QStringLiteral("Архивный номер ") + rows.value(Utilities::KeyFieldName(kind)).toString();
    const int rowKind = DocIdOfRecord(rows, kind);
    // The uniqueness queries do not filter by kind, so the row found may belong to another journal
    // of the same table. The journal is named only in that case.
    if (rowKind != kind)
        part += QStringLiteral(" в журнале ") + DocumentKindTitle(rowKind);
    // The cursor ends on the last row, so the number and kind of the first one have to be read
    // before this.
    rows.moveLast();
    *count = rows.recordCount();
    return part;
}

QString duplicateReport(const QString &what, const QString &part, int count)
{
    if (count == 1)
        return what + QStringLiteral(" уже содержится в другой декларации.") + kCrLf + part;
    return what + QStringLiteral(" уже содержится в других декларациях") + kCrLf + QStringLiteral("(всего ")
        + QString::number(count) + QStringLiteral(". ") + part + QStringLiteral(").");
}

// The other documents matching condition; null after a failure, which is reported.
std::unique_ptr<Recordset> otherDocuments(Database &db, int kind, const QString &nd, const QString &condition,
                                          const QString &place)
{
    // The document's own row is excluded, or saving an unchanged value would count as a duplicate.
    // An empty recordset means no other document; null means the query failed.
    const QString sql = QStringLiteral("select * from ") + Utilities::DocumentTableName(kind, false)
        + QStringLiteral(" where ") + condition + QStringLiteral(" and not(") + keyCondition(kind, nd)
        + QLatin1Char(')');
    PendingError::clear();
    auto rows = Recordset::open(db, sql, Recordset::Snapshot);
    if (!rows || !rows->isOpen() || PendingError::isSet()) {
        ErrorHandle::ShowError(place);
        PendingError::clear();
        return nullptr;
    }
    return rows;
}

QString valueText(const QVariant &value) { return DbTypes::isNullOrUnset(value) ? QString() : value.toString(); }

// The column's test with its value bound (appended to values), "[column] = NULL"
// (no row) for an empty value, or "" when the table lacks the column.
QString boundCondition(Database &db, const QString &table, const QString &column, const QVariant &value,
                       QVariantList &values)
{
    for (const DbTypes::FieldInfo &info : db.columns(table)) {
        if (info.name.compare(column, Qt::CaseInsensitive) != 0)
            continue;
        const QString name = zavUtilitiesDB::BracketFieldName(info.name);
        // A comparison with NULL is never true in SQL, so an empty value matches no document. As
        // the conditions are joined by "and", one empty value makes the whole set unique.
        if (DbTypes::isNullOrUnset(value) || value.toString().isEmpty())
            return name + QStringLiteral(" = NULL");
        // A value is added only together with its question mark, which keeps the list in the order
        // of the placeholders.
        values << value;
        return name + QStringLiteral("=?");
    }
    return {};
}

// ", " and the column that tells the kind of a row, when the table has one.
QString kindColumnsOf(Database &db, const QString &table, int kind)
{
    // numberPart needs this column to name the journal of the row found, since the query using it
    // does not select every column.
    const QString column = kind == gcDeclAllTD ? QStringLiteral("TypeQEN") : DocumentKindFieldName(kind);
    if (!column.isEmpty())
        for (const DbTypes::FieldInfo &info : db.columns(table))
            if (info.name.compare(column, Qt::CaseInsensitive) == 0)
                return QStringLiteral(", ") + info.name;
    return {};
}

} // namespace

bool CanOpenDocument(Database &db, const QString &nd, bool ask, bool takeLock, int kind)
{
    if (nd.isEmpty()) {
        if (ask)
            MsgBox(QStringLiteral("Нет номера текущего документа"), MessageSeam::Exclamation);
        return false;
    }
    kind = CurrentDocument::Resolve(kind);
    const std::optional<int> count = countDocuments(db, kind, nd);
    // The database error has already been handled in countDocuments, whatever ask says, so no
    // further message is shown.
    if (!count)
        return false;
    if (*count <= 0) {
        if (ask)
            MsgBox(QStringLiteral("Документ № ") + nd + QStringLiteral(" отсутствует в журнале ")
                       + DocumentKindTitle(kind) + QLatin1Char('.'),
                   MessageSeam::Information);
        return false;
    }
    // A document in a database other than the archive is opened without a lock, even when takeLock
    // is set.
    if (!takeLock || &db != gArchiveDb.get())
        return true;
    // The document's lock is its session's: it is taken under the kind the document opens in.
    return CurrentDocument::TakeDocument(kind, nd, ask);
}

int DetectDocumentJournalId(const QString &nd, int kind, bool ask)
{
    // Without an open archive the answer is -1 and no message appears, even with ask.
    if (!gArchiveDb)
        return -1;
    return DetectDocumentJournalId(*gArchiveDb, nd, kind, ask);
}

int DetectDocumentJournalId(Database &db, const QString &nd, int kind, bool ask)
{
    kind = CurrentDocument::Resolve(kind);
    int result = -1;
    if (!nd.isEmpty()) {
        std::unique_ptr<Recordset> rows;
        // No kind condition is added, because the kind passed in is only a guess: looking for
        // gcDeclEx can find a row with "ИМ" in the same table and return gcDeclIm.
        const QString sql = QStringLiteral("select * from ") + Utilities::DocumentTableName(kind, false)
            + QStringLiteral(" where ") + keyCondition(kind, nd);
        if (zavUtilitiesDB::OpenRecordsetSafe(db, rows, sql, QStringLiteral("DetectDocumentJournalId"), false,
                                              Recordset::Snapshot)
            && rows->recordCount() > 0) {
            rows->moveFirst();
            result = DocIdOfRecord(*rows, kind);
        }
    }
    // The result is -1 for an empty number, a failed query or no row, and also for a row whose
    // kind code is not recognised.
    if (result == -1 && ask)
        MsgBox(QStringLiteral("Декларация № ") + nd + QStringLiteral(" не найдена в архиве.") + kCrLf + kCrLf
                   + QStringLiteral("Журнал (ориентировочно) \"") + DocumentKindTitle(kind) + QStringLiteral("\"")
                   + kCrLf + QStringLiteral("Архивный номер ") + nd,
               MessageSeam::Information);
    return result;
}

bool CheckUniqueInArchive(Database &db, int kind, const QString &nd, const QString &column, const QVariant &value,
                          const QString &caption, QString *message)
{
    const QString table = Utilities::DocumentTableName(kind, false);
    if (table.isEmpty())
        return true;
    const QString condition = columnCondition(db, table, column, value);
    // A table without the column cannot hold a duplicate, so the value passes as unique.
    if (condition.isEmpty())
        return true;
    auto rows = otherDocuments(db, kind, nd, condition,
                               QStringLiteral("при проверке в архиве уникальности значения ") + column);
    // A failed check counts as not unique. The error itself was already shown by otherDocuments,
    // so message only adds a text for the caller.
    if (!rows) {
        if (message)
            *message = QStringLiteral("Не удалось проверить уникальность: ") + caption + QLatin1Char(' ')
                + valueText(value);
        return false;
    }
    if (rows->recordCount() == 0)
        return true;
    int count = 0;
    const QString part = numberPart(*rows, kind, &count);
    const QString report = duplicateReport(caption + QLatin1Char(' ') + valueText(value), part, count);
    // With message given, the caller gets the report and no box is shown; a unique value leaves
    // message untouched.
    if (message)
        *message = report;
    else
        MsgBox(report, MessageSeam::Information);
    return false;
}

// The columns are tested as one combination: a clash needs a single other document that matches
// all of them. Unlike CheckUniqueInArchive, a failure has its own result, Failed.
Uniqueness CheckUniqueFieldsInArchive(Database &db, int kind, const QString &nd, const QList<UniqueColumn> &columns)
{
    const QString table = Utilities::DocumentTableName(kind, false);
    if (columns.isEmpty() || table.isEmpty())
        return Uniqueness::Unique;
    QStringList conditions;
    QVariantList values;
    for (const UniqueColumn &c : columns) {
        const QString condition = boundCondition(db, table, c.column, c.value, values);
        if (condition.isEmpty())
            return Uniqueness::Unique; // no document holds a column its table lacks
        conditions << condition;
    }
    // The number is bound last because its placeholder stands at the end of the SQL, after those
    // of the columns.
    values << nd;
    const QString sql = QStringLiteral("select ") + Utilities::KeyFieldName(kind) + kindColumnsOf(db, table, kind)
        + QStringLiteral(" from ") + table + QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "))
        + QStringLiteral(" and not(") + Utilities::KeyFieldName(kind) + QStringLiteral("=?)");
    std::unique_ptr<Recordset> rows;
    for (;;) {
        PendingError::clear();
        rows = Recordset::open(db, sql, Recordset::Snapshot, values);
        if (rows && rows->isOpen() && !PendingError::isSet())
            break;
        const int answer = ErrorHandle::HandleDbError(QStringLiteral("при проверке уникальности значения"));
        // The answer is taken first and the error cleared in either case, so giving up leaves
        // nothing pending for the caller.
        PendingError::clear();
        if (answer != ErrorHandle::Retry)
            return Uniqueness::Failed;
    }
    if (rows->recordCount() == 0)
        return Uniqueness::Unique;
    QStringList what;
    // The captions are joined in reverse order: for columns A and B the message names B first,
    // then A.
    for (auto it = columns.crbegin(); it != columns.crend(); ++it)
        what << it->caption + QLatin1Char(' ') + valueText(it->value);
    int count = 0;
    const QString part = numberPart(*rows, kind, &count);
    MsgBox(duplicateReport(what.join(QStringLiteral(" и ")), part, count), MessageSeam::Information);
    return Uniqueness::Clash;
}

} // namespace mdlGoods

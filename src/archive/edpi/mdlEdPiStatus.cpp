/*
 * Ties documents to their status rows through the DeclGuid column and supplies the texts for
 * action and step codes. GetDocEdPiStatus starts from a document, has GetDocDeclGuid read or
 * create the GUID, and then initialises the status as a sending one; GetEdPiStatusByGuid starts
 * from a known GUID and initialises it as an incoming one. Both hand the caller an owned object,
 * or null when a step fails. A refresh replaces that object, so raw pointers to the old one must
 * not be kept across it.
 */
#include "archive/edpi/mdlEdPiStatus.h"

#include "archive/edpi/EdPiStatus.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/PendingError.h"
#include "shell/commands/DbRetry.h"
#include "shell/databases/ProgramDatabases.h"

#include <QCoreApplication>

#include <optional>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// A given database that is closed yields null; it does not fall back to the program's archive, so
// a caller's explicit choice is never swapped for another database.
Database *archive(Database *db)
{
    if (db)
        return db->isOpen() ? db : nullptr;
    return gArchiveDb && gArchiveDb->isOpen() ? gArchiveDb.get() : nullptr;
}

// The stored GUID of the document, "" when it has none (or no such document);
// nothing when the archive cannot say (a table without the column).
std::optional<QString> storedGuid(Database &db, const QString &table, const QString &key, const QString &nd)
{
    // Table and column names cannot be bound as parameters, so they are joined into the text; the
    // document number is bound.
    auto rs = Recordset::open(db, QStringLiteral("SELECT DeclGuid FROM ") + table + QStringLiteral(" WHERE ") + key
                                      + QStringLiteral(" = ?"),
                              Recordset::Snapshot, {nd});
    if (!rs) {
        // A failed query is an expected answer here, so the pending error is dropped and the
        // caller learns of it from nullopt alone.
        PendingError::clear();
        return std::nullopt;
    }
    const QString guid = rs->hasCurrent() ? rs->value(0).toString() : QString();
    PendingError::clear();
    return guid;
}

} // namespace

namespace mdlEdPiStatus {

// The output is cleared first and filled only from a stored GUID or after a successful UPDATE, so
// it is empty whenever the result is false. storedGuid gives "" both for a document without a GUID
// and for an unknown one; the row count of the UPDATE tells them apart, 0 meaning unknown.
bool GetDocDeclGuid(const QString &nd, int journalId, QString &declGuid, Database *db)
{
    declGuid.clear();
    Database *archiveDb = archive(db);
    if (!archiveDb)
        return false;
    const QString table = Utilities::DocumentTableName(journalId, false);
    const QString key = Utilities::KeyFieldName(journalId);
    if (table.isEmpty() || key.isEmpty())
        return false;
    const std::optional<QString> stored = storedGuid(*archiveDb, table, key, nd);
    if (!stored)
        return false;
    declGuid = *stored;
    if (!declGuid.isEmpty())
        return true;
    // Made once, outside the retried call, so that repeated attempts write the same GUID.
    const QString guid = EdPiRecord::NewGuid();
    const QString sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET DeclGuid = ? WHERE ") + key
                        + QStringLiteral(" = ?");
    if (!RunWithDbRetry([&] { return archiveDb->execute(sql, {guid, nd}); }, QStringLiteral("DeclGuid")))
        return false;
    // no such document: no GUID, and no status row for a document that does not exist
    if (archiveDb->recordsAffected() == 0)
        return false;
    declGuid = guid;
    return true;
}

std::unique_ptr<EdPiStatus> GetDocEdPiStatus(const QString &nd, int journalId, Database *db)
{
    QString declGuid;
    if (!GetDocDeclGuid(nd, journalId, declGuid, db))
        return nullptr;
    auto status = std::make_unique<EdPiStatus>(db);
    if (!status->InitAsSendingStatus(declGuid))
        return nullptr;
    return status;
}

std::unique_ptr<EdPiStatus> GetEdPiStatusByGuid(const QString &declGuid, Database *db)
{
    if (declGuid.isEmpty() || !archive(db))
        return nullptr;
    auto status = std::make_unique<EdPiStatus>(db);
    if (!status->InitAsIncomingStatus(declGuid))
        return nullptr;
    return status;
}

// Events run before the read, so a row changed by a callback is seen in its new state. The
// database and GUID are taken from the old object before it is replaced; when the row cannot be
// read, the caller's pointer becomes null.
void RefreshEdPiStatus(std::unique_ptr<EdPiStatus> &status)
{
    if (!status)
        return;
    QCoreApplication::processEvents();
    Database *db = status->database();
    const QString declGuid = status->DeclGuid();
    status = GetEdPiStatusByGuid(declGuid, db);
}

// False also covers a status that is null after the refresh, so it does not prove that the action
// really started.
bool IsFalseStartAfterRefresh(std::unique_ptr<EdPiStatus> &status)
{
    RefreshEdPiStatus(status);
    return status && status->ActnFalseStart();
}

QList<QPair<int, QString>> GetEdPiActions()
{
    // Code 0 has an empty caption of its own, so its text is "" and not the fallback for unknown
    // codes.
    return {{0, QString()}, {100, s("Регистрация")}, {200, s("Замена")}, {300, s("Аннулирование")}};
}

QList<QPair<int, QString>> GetEdPiSteps()
{
    // the first letter of the failed send is the Latin capital C, as customs programs show it
    return {{0, s("Никогда не отправлялась")},
            {111, s("Идёт отправка данных")},
            {222, s("CБОЙ отправки данных")},
            {333, s("Ожидается ответ (о получении данных)")},
            {444, s("Ожидается ответ (о корректности данных)")},
            {555, s("Ожидается ответ (о регистрации данных)")},
            {666, s("ОТКАЗАНО")},
            {777, s("Успешно завершено")}};
}

namespace {

// The fallback must open the bracket that is closed here: action 250 gives "(код действия 250)".
QString textOf(const QList<QPair<int, QString>> &list, int code, const char *otherwise)
{
    for (const auto &pair : list)
        if (pair.first == code)
            return pair.second;
    return s(otherwise) + QString::number(code) + QStringLiteral(")");
}

} // namespace

QString GetEdPiActionText(int actn)
{
    return textOf(GetEdPiActions(), actn, "(код действия ");
}

QString GetEdPiStepText(int step)
{
    return textOf(GetEdPiSteps(), step, "(код шага ");
}

} // namespace mdlEdPiStatus

#include "archive/chooser/DeleteSelectedDocuments.h"

#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/KindTable.h"
#include "foundation/db/Database.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/grid/GridWaitCursor.h"
#include "shell/commands/ArchiveDocumentRows.h"
#include "shell/commands/DbRetry.h"
#include "shell/commands/NetUtils.h"

#include <QSet>

namespace DeleteSelectedDocuments {

namespace {

// The kinds under which a document of the journal may be locked: the journal
// of all transit declarations lists documents opened under their own kinds.
QList<int> lockKinds(int kind)
{
    if (IsTransitDeclarationKind(kind) || kind == gcDeclAllTD)
        return {gcDeclEx, gcDeclIm, gcDeclTr, gcDeclPr, gcDeclAllTD};
    return {kind};
}

// The workplace that holds the document, "" when none does; nothing when
// the lock table could not be read (the failure has been shown).
std::optional<QString> holderOf(int kind, const QString &number)
{
    for (int lockKind : lockKinds(kind)) {
        const std::optional<QString> owner = NetUtils::GetLockOwner(lockKind, number);
        if (!owner || !owner->isEmpty())
            return owner;
    }
    return QString();
}

bool deleteBatch(Database &db, const KindInfo &info, const QString &list, DeletionResult &result)
{
    const QString sql = QStringLiteral("DELETE * FROM ") + QString::fromUtf8(info.headerTable) + QStringLiteral(" WHERE ")
        + zavUtilitiesDB::BracketFieldName(QString::fromUtf8(info.keyColumn)) + QStringLiteral(" IN (") + list
        + QLatin1Char(')');
    int deleted = 0;
    const bool done = RunWithDbRetry([&] {
        if (!db.beginTrans())
            return false;
        if (!db.execute(sql)) {
            db.rollback();
            return false;
        }
        deleted = db.recordsAffected();
        // The rows kept under the numbers outside the cascades go with the documents.
        if (!ArchiveDocumentRows::DeleteOrphanedRows(db, list)) {
            db.rollback();
            return false;
        }
        if (!db.commitTrans()) {
            db.rollback();
            return false;
        }
        return true;
    });
    ++result.statements;
    if (done)
        result.deleted += deleted;
    else
        result.failed = true;
    return done;
}

} // namespace

DeletionResult DeleteDocuments(Database &db, int kind, const QStringList &numbers)
{
    DeletionResult result;
    if (MsgBox(QStringLiteral("Удалить записи?"), MessageSeam::YesNo | MessageSeam::Question) != MessageSeam::Yes)
        return result;
    result.confirmed = true;
    const KindInfo *info = KindTable::find(kind);
    if (!info || numbers.isEmpty())
        return result;
    GridWaitCursor wait;
    QSet<QString> seen;
    QString list;
    for (const QString &number : numbers) {
        if (number.isEmpty() || seen.contains(number))
            continue;
        seen.insert(number);
        const std::optional<QString> owner = holderOf(kind, number);
        if (!owner)
            continue; // the lock table could not be read: the document is kept
        if (!owner->isEmpty()) {
            result.skipped << number;
            MsgBox(QStringLiteral("Документ № ") + number + QStringLiteral(" занят пользователем на рабочем месте '") + *owner
                       + QStringLiteral("' и не может быть удален."),
                   MessageSeam::Information);
            continue;
        }
        if (!list.isEmpty())
            list += QLatin1Char(',');
        list += zavUtilitiesDB::QuoteSqlText(number);
        if (list.size() >= kBatchCharacters) {
            deleteBatch(db, *info, list, result);
            list.clear();
        }
    }
    if (!list.isEmpty())
        deleteBatch(db, *info, list, result);
    return result;
}

} // namespace DeleteSelectedDocuments

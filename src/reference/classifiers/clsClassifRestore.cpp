/*
 * Runs the restore routine that a classifier names as text, and words the question asked
 * beforehand to suit that routine. Names are compared with a literal, ignoring case, so one that
 * does not match ends in an error message and changes nothing. The enrichment itself is a query
 * stored in the archive database.
 */
#include "reference/classifiers/clsClassifRestore.h"

#include "foundation/db/Database.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "shell/databases/ProgramDatabases.h"

void clsClassifRestore::CallRestore(const QString &procName)
{
    if (procName.compare(QLatin1String("ClfDriver"), Qt::CaseInsensitive) == 0) {
        ClfDriver();
        return;
    }
    PendingError::set(2465, QStringLiteral("Неизвестная процедура восстановления классификатора."));
    ErrorHandle::ShowError(QStringLiteral("при вызове процедуры ") + procName);
    PendingError::clear();
}

std::optional<bool> clsClassifRestore::AskForRestore(const QString &procName)
{
    // No value means there is nothing to ask, which differs from the user answering No.
    if (procName.isEmpty())
        return std::nullopt;
    const QString question = procName.compare(QLatin1String("ClfDriver"), Qt::CaseInsensitive) == 0
        ? QStringLiteral("Дополнить сведениями из всех деклараций?")
        : QStringLiteral("Восстановить стандартный набор записей классификатора?");
    return MsgBox(question, MessageSeam::YesNo | MessageSeam::Question) == MessageSeam::Yes;
}

void clsClassifRestore::ClfDriver()
{
    // Without an open archive that holds this query, the routine ends silently.
    if (gArchiveDb && gArchiveDb->isOpen() && gArchiveDb->queryExists(QStringLiteral("ClfDriverEnrich")))
        gArchiveDb->execute(gArchiveDb->querySql(QStringLiteral("ClfDriverEnrich")));
    PendingError::clear();
}

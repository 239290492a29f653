#include "transport/trains/TrainFirms.h"

#include "foundation/db/Database.h"
#include "foundation/errors/PendingError.h"
#include "shell/databases/ProgramDatabases.h"

namespace TrainFirms {

QString RusFirmTable(Database &transp)
{
    if (transp.tableExists(QStringLiteral("RusFirm")))
        return QStringLiteral("RusFirm");
    if (!gVrkDb || !gVrkDb->isOpen() || gVrkDb->fileName().isEmpty() || gVrkDb->fileName() == transp.fileName())
        return QString();
    const QString qualified = QStringLiteral("firms.RusFirm");
    const auto reachable = [&] {
        const bool there = transp.executeScript(QStringLiteral("SELECT 1 FROM firms.RusFirm LIMIT 0"));
        PendingError::clear();
        return there;
    };
    if (reachable())
        return qualified;
    transp.executeScript(QStringLiteral("ATTACH DATABASE ?1 AS firms"), {gVrkDb->fileName()});
    PendingError::clear();
    return reachable() ? qualified : QString();
}

QString NameColumn(const QString &table, const QString &alias)
{
    return table.isEmpty() ? QStringLiteral("NULL") : alias + QStringLiteral(".Name");
}

} // namespace TrainFirms

/*
 * Picks, by journal, the column that holds the document number and the name of the index file,
 * both of which StoreDiskFiles needs when it appends to files in a shared folder.
 */
#include "archive/disk/mdlReadWriteDiskKeys.h"

#include "archive/disk/mdlReadWriteDiskFiles.h"
#include "documents/kinds/DocumentKinds.h"

namespace mdlReadWrite {

QString GetDiskKeyField(int journalId)
{
    if (journalId == gcNoDoc)
        return QString();
    if (IsTransitDeclarationKind(journalId) || (journalId >= 9 && journalId <= 14 && journalId != 10))
        return QStringLiteral("G07");
    if (journalId == gcDeclTrKD)
        return QStringLiteral("IE015ID");
    if (journalId == kDeclarationJournal)
        return QStringLiteral("ND");
    return QStringLiteral("N_MDP");
}

QString GetDiskIndexFileName(int journalId, const QString &fileName)
{
    if (!IsTransitDeclarationKind(journalId))
        return QString();
    // Cuts at the first point, so A.B.DBF gives A.NTX; a name without a point gets one added.
    const int point = fileName.indexOf(QLatin1Char('.'));
    return (point < 0 ? fileName + QLatin1Char('.') : fileName.left(point + 1)) + QStringLiteral("NTX");
}

} // namespace mdlReadWrite

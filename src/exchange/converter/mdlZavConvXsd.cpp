/*
 * Looks up the tie between schemes and journals in both directions by reading the JournalId key
 * from qndocs.ini. A search by journal goes through the sections until one matches; a search by
 * scheme reads one section directly.
 */
#include "exchange/converter/mdlZavConvXsd.h"

#include "exchange/converter/mdlZavConvGeneral.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/mdlINI.h"

#include <QStringList>

namespace mdlZavConvXsd {

namespace {

QString schemesIniPath()
{
    return mdlZavConvGeneral::GetXsdSchemesDir(QString()) + QStringLiteral("qndocs.ini");
}

// The JournalId of a section, -1 when missing; a value that does not fit is
// reported and also gives -1.
int journalOf(const QString &section, const QString &path)
{
    bool ok = true;
    const int id = mdlINI::ReadIniNumber(QStringLiteral("JournalId"), -1, section, path, &ok);
    if (ok)
        return id;
    ErrorHandle::ShowError(QStringLiteral("при чтении файла ") + path);
    PendingError::clear();
    return -1;
}

} // namespace

QString GetSchemeIdByJournal(int DocId)
{
    // -1 is also what journalOf gives for a section without the key, so without this test such a
    // section would match.
    if (DocId == -1)
        return QString();
    const QString path = schemesIniPath();
    QStringList sections;
    mdlINI::GetIniSectionNameList(sections, path);
    for (const QString &section : sections)
        if (!section.isEmpty() && journalOf(section, path) == DocId)
            return section;
    return QString();
}

int GetSchemeJournalId(const QString &SchemeId)
{
    if (SchemeId.isEmpty())
        return -1;
    bool ok = true;
    const int id = mdlINI::ReadIniNumber(QStringLiteral("JournalId"), -1, SchemeId, schemesIniPath(), &ok);
    // Unlike journalOf, a value that does not fit is not reported here; the pending error is
    // cleared and -1 returned.
    PendingError::clear();
    return ok ? id : -1;
}

} // namespace mdlZavConvXsd

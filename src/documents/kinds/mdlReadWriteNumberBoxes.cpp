/*
 * Maps a journal id to the box names of its document number and sheet number by fixed tests, with
 * no state and no database.
 */
#include "documents/kinds/mdlReadWriteNumberBoxes.h"

#include "documents/kinds/DocumentKinds.h"

namespace mdlReadWrite {

namespace {

// Also the answer for a journal id that matches no test.
const QString kNoBox = QStringLiteral("-1");

} // namespace

QString GetJournalNumberField(int journalId)
{
    // Journal 10 is cut out of the range and falls through to the later tests.
    if (journalId == 0 || journalId == 1 || journalId == 2 || (journalId >= 9 && journalId <= 14 && journalId != 10))
        return QStringLiteral("G07");
    if (IsTirCarnetKind(journalId) || journalId == gcTir6)
        return QStringLiteral("N_MDP");
    if (journalId == gcDeclTrKD)
        return QStringLiteral("IE015ID");
    if (journalId == kDeclarationJournal)
        return QStringLiteral("ND");
    return kNoBox;
}

QString GetJournalSheetField(int journalId)
{
    if (IsTirCarnetKind(journalId))
        return QStringLiteral("W_LIST_NO");
    if (journalId == gcTir6)
        return QStringLiteral("G_LIST_NO");
    // Having no sheet box is a known answer here, so it is the empty text and not "-1". The range
    // runs to 15, one further than the G07 range above.
    if (journalId == 0 || journalId == 1 || journalId == 2 || (journalId >= 9 && journalId <= 15 && journalId != 10)
        || journalId == kDeclarationJournal)
        return QString();
    return kNoBox;
}

} // namespace mdlReadWrite

// The journal chooser's archive commands: the extended search over the
// documents of the kind listed, and deleting documents from the journal.
#include "archive/chooser/ChoiceDocForm.h"

#include "archive/chooser/DeleteSelectedDocuments.h"
#include "archive/chooser/ExtendedSearchForm.h"
#include "archive/chooser/ExtendedSearchJournal.h"
#include "documents/session/DocumentHost.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/grid/GridWaitCursor.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/mdlGridRows.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

// --- the extended search ---

void ChoiceDocForm::ShowExtendedSearch()
{
    // A cell edit still pending in the grid is written first, so the search does not start while
    // the record holds the old value.
    if (m_grid->DataChanged())
        m_grid->Update();
    ExtendedSearchForm::ShowExtendedSearch(this, this);
}

void ChoiceDocForm::InitExtendedSearch(Database *&DBSearch, QList<clsExtendedSearch> &Tables)
{
    // The listed database serves the search when it is the archive searched;
    // the lists of other databases search the program's working archive.
    Database *listed = m_loaded ? m_db.get() : nullptr;
    // An external list never counts as the working archive, even when its path is that of the
    // working archive. It is handed over as the external database instead, and gArchiveDb fills
    // the working role.
    const bool listsWorkingArchive =
        PurposeOfSelection != PurposeReadExternal && Utilities::IsWorkingArchivePath(DataBaseName);
    Database *working = listsWorkingArchive && listed ? listed : gArchiveDb.get();
    Database *external = PurposeOfSelection == PurposeReadExternal ? listed : nullptr;
    ExtendedSearchJournal::InitExtendedSearch(PurposeOfSelection, nTypeArcDoc, working, external, DBSearch, Tables);
}

// The first three strings are ignored: the match is found again in the listed recordset by the
// returned field values alone. If nothing is listed or no record matches, the current row stays
// where it is.
void ChoiceDocForm::OnExtendedSearchMatchFound(const QString &, const QString &, const QString &,
                                               const QVariantList &vRetFieldValues)
{
    Recordset *rs = m_data.recordset.get();
    if (!rs || !ExtendedSearchJournal::MoveToMatch(*rs, vRetFieldValues))
        return;
    m_grid->followRecordset();
    refreshIndicators();
}

// --- deleting ---

bool ChoiceDocForm::deletionAllowed() const
{
    // A purpose missing from this switch allows deletion, so a new purpose that must not delete
    // has to be listed here. For the external archive either of the two settings is enough to
    // forbid it.
    switch (PurposeOfSelection) {
    case PurposeReadDisk:
    case PurposeFromVrkDecl:
    case PurposeFromVrkTransit:
    case PurposeFromVrkTir:
    case PurposeFromLetter:
    case PurposeFromSmgs:
    case PurposeFromCmr:
    case PurposeFromAirWaybill:
    case PurposeFromTrain: return false;
    case PurposeReadExternal: return !gExtraFunctions && !gSyncExternalArc;
    default: return true;
    }
}

// ND wins when the recordset has both fields. IE015ID serves only lists that have no ND, and
// without a recordset the answer is still ND.
QString ChoiceDocForm::deletionKeyField() const
{
    const Recordset *rs = m_data.recordset.get();
    if (rs && !rs->hasField(QStringLiteral("ND")) && rs->hasField(QStringLiteral("IE015ID")))
        return QStringLiteral("IE015ID");
    return QStringLiteral("ND");
}

void ChoiceDocForm::forgetDeleted(const QStringList &numbers, const DeletionResult &result)
{
    // The working archive's current document deleted here is no longer the main window's.
    DocumentHost *host = documentHost();
    if (!host || PurposeOfSelection == PurposeReadExternal || !Utilities::IsWorkingArchivePath(DataBaseName))
        return;
    for (const QString &number : numbers)
        if (!result.skipped.contains(number))
            host->forgetDocument(nTypeArcDoc, number);
}

void ChoiceDocForm::DeleteSelectedDocuments()
{
    Recordset *rs = m_data.recordset.get();
    if (!deletionAllowed() || !m_loaded || !m_db || !rs)
        return;
    if (m_grid->DataChanged())
        m_grid->Update();
    GridWaitCursor wait;
    QStringList numbers;
    const QString key = deletionKeyField();
    // The marks are copied before the grid is detached, because they are needed again if the user
    // does not confirm.
    const QList<int> marks = m_grid->SelBookmarks();
    if (!marks.isEmpty()) {
        QVariantList values;
        // Reading the marked records moves a clone, so the current record of the list stays put.
        std::unique_ptr<Recordset> clone = rs->clone();
        mdlGrid::CollectMarkedFieldValues(marks, *clone, key, values);
        for (const QVariant &value : std::as_const(values))
            numbers << value.toString();
    } else if (rs->isOpen() && rs->hasCurrent() && rs->hasField(key)) {
        // Without marks the current record alone is deleted. With no current record the list of
        // numbers stays empty.
        numbers << rs->value(key).toString();
    }
    m_grid->setDataSource(nullptr);
    // The leading colons reach the namespace; inside this method the plain name would mean the
    // method itself.
    const DeletionResult result = ::DeleteSelectedDocuments::DeleteDocuments(*m_db, nTypeArcDoc, numbers);
    m_grid->setDataSource(&m_data);
    // After a confirmed deletion the list is read anew, so the old marks are not put back.
    if (result.confirmed) {
        forgetDeleted(numbers, result);
        ChoiceDataRefresh(true);
        return;
    }
    for (int bookmark : marks) // attaching the data again dropped the marks
        m_grid->SelBookmarksAdd(bookmark);
    m_grid->followRecordset();
    refreshIndicators();
}

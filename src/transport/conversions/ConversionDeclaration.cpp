/*
 * Finds, creates and opens the rows of a declaration in the archive: QENPRIM for headers, QENDOP
 * for goods. A caller takes a number first, then ensures the header and a first goods row, and may
 * then open the header for editing. The ensure functions look before they write, so repeating them
 * adds nothing. Writes run inside WriteStep, whose true can also follow a failure it has reported,
 * so a separate flag or check tells whether a row is really there.
 */
#include "transport/conversions/ConversionDeclaration.h"

#include "archive/disk/mdlReadWriteFieldRules.h"
#include "archive/numbering/mdlArchiveDocNumCounter.h"
#include "archive/numbering/mdlGoodsNewDocument.h"
#include "documents/boxes/mdlGrafaTemplates.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "shell/databases/ProgramDatabases.h"
#include "transport/conversions/ConversionFields.h"
#include "transport/conversions/ConversionWrite.h"

namespace mdlReadWrite {

QString NewDeclarationNumber(int kind)
{
    if (!gArchiveDb)
        return QString();
    int k = kind;
    const QString nd = mdlArchiveDocNumCounter::GetNewDocND(*gArchiveDb, k);
    ErrorHandle::ShowPendingError();
    return nd;
}

bool DeclarationExists(const QString &nd)
{
    if (nd.isEmpty() || !gArchiveDb)
        return false;
    const auto rs = Recordset::open(*gArchiveDb, QStringLiteral("SELECT ND FROM QENPRIM WHERE ND = ?"), Recordset::Snapshot, {nd});
    const bool found = rs && rs->hasCurrent();
    // A look-up that fails counts as not found, and its error is dropped here so that a later
    // ShowPendingError does not report it.
    PendingError::clear();
    return found;
}

bool EnsureDeclarationHeader(const QString &nd, int kind, bool samples, const QString &letterName)
{
    if (DeclarationExists(nd))
        return true;
    PendingError::clear();
    std::unique_ptr<Recordset> header;
    bool written = false;
    const bool go = WriteStep([&] {
        // The condition matches no row: the recordset only supplies the columns for addNew,
        // without reading the table.
        header = Recordset::open(*gArchiveDb, QStringLiteral("SELECT * FROM QENPRIM WHERE 1 = 0"), Recordset::Dynaset);
        if (!header || !header->isOpen() || !header->addNew())
            return false;
        header->setValue(QStringLiteral("ND"), nd);
        mdlGoods::InitNewDocumentRecord(*header, kind, false);
        PendingError::clear();
        if (samples)
            mdlGrafaTemplates::FillRecordFromSamples(kind, *header, true);
        PendingError::clear();
        // Put last, so that a given name replaces whatever the defaults or the samples left in
        // LetterName.
        if (!letterName.isEmpty())
            ConversionFields::put(*header, QStringLiteral("LetterName"), letterName);
        written = header->update();
        // Drops the half-made row, so that a retry by WriteStep starts again from a fresh addNew.
        if (!written)
            header->cancelUpdate();
        return written;
    });
    // Both are needed: go is false only after a cancel, written only tells whether update()
    // succeeded.
    return go && written;
}

bool EnsureOneGoodsRow(const QString &nd, int kind)
{
    if (GoodsRowCount(nd) > 0)
        return true;
    bool written = false;
    const bool go = WriteStep([&] {
        const auto goods = Recordset::open(*gArchiveDb, QStringLiteral("SELECT * FROM QENDOP WHERE 1 = 0"), Recordset::Dynaset);
        if (!goods || !goods->isOpen() || !goods->addNew())
            return false;
        goods->setValue(QStringLiteral("ND"), nd);
        goods->setValue(QStringLiteral("G32"), 1);
        SetJournalTypeFields(*goods, kind);
        PendingError::clear();
        written = goods->update();
        if (!written)
            goods->cancelUpdate();
        return written;
    });
    return go && written;
}

std::unique_ptr<Recordset> EditDeclarationHeader(const QString &nd)
{
    std::unique_ptr<Recordset> header;
    if (!WriteStep([&] {
            header = Recordset::open(*gArchiveDb, QStringLiteral("SELECT * FROM QENPRIM WHERE ND = ?"), Recordset::Dynaset, {nd});
            return header != nullptr && header->isOpen();
        }))
        return nullptr;
    // WriteStep also returns true after a reported failure, so header may still be null here. The
    // row is handed over in edit mode; the caller ends that with update() or cancelUpdate().
    if (!header || !header->hasCurrent() || !header->edit())
        return nullptr;
    return header;
}

std::unique_ptr<Recordset> ReadSourceDocument(Database &transp, const QString &table, qint32 docId)
{
    // Only docId can be bound; table becomes part of the statement and has to be a plain table
    // name.
    auto source = Recordset::open(transp, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE DOC_ID = ?"),
                                  Recordset::Snapshot, {docId});
    PendingError::clear();
    if (!source || !source->hasCurrent())
        return nullptr;
    return source;
}

int GoodsRowCount(const QString &nd)
{
    const auto rs = Recordset::open(*gArchiveDb, QStringLiteral("SELECT COUNT(*) FROM QENDOP WHERE ND = ?"), Recordset::Snapshot, {nd});
    const int n = rs && rs->hasCurrent() ? rs->value(0).toInt() : 0;
    PendingError::clear();
    return n;
}

} // namespace mdlReadWrite

/*
 * Answers the fixed questions of the customs XML writer and, after a customs XML file is loaded,
 * puts its declaration number and the sample values into the archive. Most answers are constants;
 * the hook with real work before a write fills the workplace buffers. The number taken from a file
 * name is meant for the update of the document row. Both database steps go through the program's
 * open archive and quietly do nothing without one. The disk folder is the shared gDiskPath, so a
 * change made here reaches its other readers.
 */
#include "archive/disk/mdlReadWriteXmlHooks.h"

#include "archive/disk/mdlReadWriteXmlBuffers.h"
#include "documents/boxes/mdlGrafaTemplates.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/ui/mdlStatusLine.h"
#include "rules/numbers/RegNumbers.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QRegularExpression>

namespace mdlReadWrite {

namespace {

constexpr int kExportJournal = 11;

Database *archive() { return gArchiveDb && gArchiveDb->isOpen() ? gArchiveDb.get() : nullptr; }

} // namespace

void OnXmlWriteStart() {}

QString GetDiskPath() { return gDiskPath; }

void SetDiskPath(const QString &path) { gDiskPath = path; }

bool ChooseXmlWritePlace() { return false; }

bool CheckXmlWriteJournal(int) { return true; }

bool PrepareXmlWriteData()
{
    // The result is not used: a kind that gets no buffers is refused with a message in there, and
    // this hook still answers true.
    PrepareXmlBuffers();
    return true;
}

void OnXmlWriteDone() {}

void OnXmlWriteFinished(bool succeeded)
{
    if (succeeded)
        MsgBox(QStringLiteral("Запись на диск завершена"), MessageSeam::Information);
    mdlStatusLine::SetStatusText(QString());
}

bool AnswerExistingXmlFiles() { return false; }

// The name is cut at its first dot and split at underscores, then each piece is trimmed to its
// width: 12345678_010224_0000123_1.xml gives 12345678/010224/0000123. The first piece keeps its
// last 8 characters, so a prefix is dropped. The pattern rejects pieces that are too short or not
// digits, except that the first two characters of the last piece are free.
QString GetDtNumberFromFileName(const QString &fileName)
{
    const QStringList parts = fileName.section(QLatin1Char('.'), 0, 0).split(QLatin1Char('_'));
    if (parts.size() < 3)
        return QString();
    const QString number = parts.at(0).right(8) + QLatin1Char('/') + parts.at(1).left(6) + QLatin1Char('/') + parts.at(2).left(7);
    static const QRegularExpression shape(QStringLiteral("^\\d{8}/\\d{6}/..\\d{5}$"));
    return shape.match(number).hasMatch() ? number : QString();
}

void SaveDtNumberFromXml(const QString &dtNumber, const QString &nd, int journalId)
{
    if (journalId != kExportJournal)
        return;
    Database *db = archive();
    if (!db)
        return;
    // The date is set only when the number yields a valid one. The values must follow the
    // placeholders: date if present, number, then key.
    const QDate date = Utilities::DateFromDocumentNumber(dtNumber);
    QStringList assignments;
    QVariantList values;
    if (date.isValid()) {
        assignments << Utilities::DocumentDateField(journalId) + QStringLiteral(" = ?");
        values << date;
    }
    assignments << QStringLiteral("G07 = ?");
    values << dtNumber << nd;
    // With the Null test a document that already has a number matches no row, so neither its
    // number nor its date changes.
    const QString sql = QStringLiteral("UPDATE ") + Utilities::DocumentTableName(journalId, false) + QStringLiteral(" SET ")
                      + assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + Utilities::KeyFieldName(journalId)
                      + QStringLiteral(" = ? AND G07 Is Null");
    if (!db->execute(sql, values)) {
        ErrorHandle::ShowPendingError(QStringLiteral("при подготовке номера и даты ДТ к сохранению"));
        PendingError::clear();
    }
}

void ApplySampleValues(int journalId, const QString &nd, bool onlyEmpty)
{
    Database *db = archive();
    if (!db)
        return;
    // Tables and key follow the kind of the current document, while journalId is only handed to
    // the sample functions, so the loaded document must be of the current kind.
    const int kind = CurrentDocument::DocId();
    const QString key = Utilities::KeyFieldName(kind);
    std::unique_ptr<Recordset> header = Recordset::open(
        *db, QStringLiteral("SELECT * FROM ") + Utilities::DocumentTableName(kind, false) + QStringLiteral(" WHERE ") + key + QStringLiteral(" = ?"),
        Recordset::Dynaset, {nd});
    if (header && !header->isEOF())
        mdlGrafaTemplates::FillRecordFromSamples(journalId, *header, onlyEmpty);
    // Goods rows are filled independently of the header, even when no header row was found.
    std::unique_ptr<Recordset> goods = Recordset::open(
        *db, QStringLiteral("SELECT * FROM ") + Utilities::DocumentTableName(kind, true) + QStringLiteral(" WHERE ") + key
                 + QStringLiteral(" = ? ORDER BY G32"),
        Recordset::Dynaset, {nd});
    if (goods && !goods->isEOF())
        mdlGrafaTemplates::FillRecordsetFromSamples(journalId, *goods, onlyEmpty);
    // An error left by either half is dropped here, so it does not surface in a later operation.
    PendingError::clear();
}

} // namespace mdlReadWrite

#pragma once

#include <QString>
#include <QVariant>

#include <optional>

class Recordset;

// The field rules of the disk exchange: what the per-document copy does to a
// record after its mapped columns were copied (numbers formatted for the file,
// texts composed from several boxes, codes in place of flags, package lists
// folded into one column). Every rule works on recordsets positioned on the
// record concerned, the file record being edited or added; the current kind is
// the main window's. A column that a record lacks ends its rule quietly, and
// every text is cut to the size of its column.
namespace mdlReadWrite {

// The registration number for the file: the trimmed G07, or def when that is
// shorter than a complete number (19 characters), formatted and cut to size;
// empty without a column G07.
QString GetDiskRegNumber(Recordset &recordset, const QString &def);
void SetDiskRegNumber(Recordset &recordset, const QString &def);
// G40 and G40T of the file record to Null.
void ClearBox40Fields(Recordset &fileRecordset);
// The additional quantity G315A into the file's G315 (transit declarations,
// unless the units are reversed).
void CopyAdditionalQuantity(Recordset &archive, Recordset &file, bool upperCase);
// The first goods item's G442REGNU into the main file record of an import,
// transit or uncoded declaration.
void CopyBox44RegNumber(Recordset &archiveGoods, Recordset &fileMain, const QString &nd);
// The delivery columns of the TIR carnets and destination pages.
void SetDeliveryFields(Recordset &archive, Recordset &file);
// "Контейнеров-" + count + ". Номера: " + numbers into the file's G3161.
void WriteContainersText(Recordset &archive, Recordset &file);
// The transport-means texts of boxes 18 and 21 into GB1 and GB21.
void WriteTransportMeansTexts(Recordset &archive, Recordset &file);
// An import's vehicle boxes of box 21 left empty take those of box 18.
void Box21FromBox18(Recordset &archive, Recordset &file);
// The driver's name and passport of road transport (code "30").
void ConvertDriverFields(Recordset &source, Recordset &target, bool direction);
// The sender's (of an import, the receiver's) name and address of a header
// record; both stay unset when the record lacks the columns.
void GetSenderOrReceiver(Recordset &header, QVariant &name, QVariant &address);
// Those texts in one line each into G022 and G023 of target.
void WriteSenderFields(Recordset &header, Recordset &target, std::optional<bool> upperCase = std::nullopt);
// A Boolean column as a code in the file (writing) or back (reading).
void ConvertFlagField(bool direction, Recordset &source, Recordset &target, const QString &sourceName,
                      const QString &targetName, const QVariant &trueCode, const QVariant &falseCode);
// ONCE_ADM with the codes 1 (true) and 2.
void ConvertOnceAdm(bool direction, Recordset &source, Recordset &target);
// The kind columns and border points of a new archive record.
void SetJournalTypeFields(Recordset &recordset, int kind);

// Packages of a goods item: G318 kinds, G314 counts and G313 marks, each a
// list joined with ";", from the package rows (QENDOPPACK) or the item's texts.
void WritePackagesFields(Recordset &fileGoods, Recordset *packageRows, Recordset &archiveGoods, const QString &nd,
                         bool upperCase);
void ParsePackagesText(const QString &packText, qint32 places, const QString &marksText, QString &kinds,
                       QString &counts, QString &marks);

} // namespace mdlReadWrite

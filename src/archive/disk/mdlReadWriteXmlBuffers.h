#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Database;
class Recordset;

// The workplace buffers of the customs XML write: the lists a document keeps as
// texts of its boxes (vehicles, containers, packages, documents, drivers)
// unfolded into one row per item of the archive's BUF_QEN* tables. Every row
// carries the workplace id (WP); a workplace empties and fills only its own rows.
namespace mdlReadWrite {

// One buffer table of one preparation: emptied for the workplace on its first
// use, then appended to by bound statements.
struct WorkplaceBuffer
{
    explicit WorkplaceBuffer(const QString &tableName) : table(tableName) {}
    QString table;
    bool opened = false;
    Database *db = nullptr;
};

// Empties the workplace's rows of the table; false when the statement failed.
bool OpenWorkplaceBuffer(WorkplaceBuffer &buffer, Database &db);

// The card name written for a driver's Russian passport, in the buffers and in the XML.
QString RussianPassportName();

// The date at the end of a text "number от dd.mm.yy[yy]": the date, with the
// text cut before it and a final "от" removed; defaultValue and the text as it
// stood when the last word is no date. A text without a blank gives an empty value.
QVariant SplitDocDate(QString &text, const QVariant &defaultValue);

// The non-empty pieces of a text split at ",", as they stand.
void SplitContainerNumbers(QStringList &numbers, const QString &text);
// The transport documents of a text: pieces split at ",", each with its date split off (Null when none).
void ParseTransportDocs(QStringList &numbers, QVariantList &dates, const QString &text);
// The package kinds and counts of a goods item: its QENDOPPACK rows, else its package text.
void CollectPackages(Database &db, QStringList &codes, QList<int> &quantities, const QString &packText,
                     const QString &marksText, qint32 places, const QString &nd, int goodsNumber);
// The vehicle numbers of a box: the text's pieces (unless it refers to the supplement
// with "см."), then the GTDDKD numbers of the box.
void CollectTransportNumbersForBuffer(Database &db, QStringList &numbers, const QString &text, const QString &nd,
                                      const QString &boxNumber);
// The driver of a document when either text is given: name, passport number, its date.
void CollectDrivers(QStringList &names, QStringList &passports, QVariantList &dates, const QString &driverText,
                    const QString &passportText);

// The documents of box 44 of one goods row, in box order, with the box line each came from.
struct Box44Document
{
    QString number;
    QVariant date; // QDate or Null
    int line = 0;
};
QList<Box44Document> ParseBox44Documents(const Recordset &goods);

void FillBufDopDocs(WorkplaceBuffer &buffer, const Recordset &goods);
void FillBufTransportDocs(WorkplaceBuffer &buffer, const QString &nd, const QString &text, const QVariant &goodsNumber);
void FillBufContainers(WorkplaceBuffer &buffer, const QString &nd, int goodsNumber, const QString &text);
void FillBufPackages(WorkplaceBuffer &buffer, const QString &nd, int goodsNumber, const QString &packText,
                     const QString &marksText, qint32 places);
void FillBufTransport(WorkplaceBuffer &buffer, const QString &text, const QString &typeCode, const QString &trailer,
                      const QString &trailer2, const QString &nd, const QString &boxNumber);
void FillBufCarrierDrivers(WorkplaceBuffer &buffer, const QString &nd, const QString &driverText,
                           const QString &passportText);

// Fills the buffers for the chosen documents of a journal: transit declarations
// (kinds 0-3) their vehicles, packages and goods containers, TIR carnets (5-8)
// their containers and transport documents. Any other kind is refused with a
// message and fills nothing; false then.
bool FillWorkplaceBuffers(Database &db, int kind, const QStringList &numbers);
// The same for the current journal and the documents chosen last, in the archive.
bool PrepareXmlBuffers();

} // namespace mdlReadWrite

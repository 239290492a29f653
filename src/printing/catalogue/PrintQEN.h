#pragma once

#include "printing/catalogue/DescriptionFit.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>

// What printing needs to know of the documents: which catalogue entry prints
// which form, the workplace's print buffers, the reverse-side text.
namespace PrintQEN {

// The print dialog's form number (0 main sheet, 1 additional sheets, 4 goods list,
// 5 inspection act, 7 TIR carnet sheet, 8 list of documents, 9 supplement) to the
// catalogue index for the current document kind; -1 or 0 as the table says.
int ReportIndexOfForm(int formNumber, bool withBlank);
// The same for a given document kind.
int ReportIndexOfForm(int formNumber, bool withBlank, int kind);

// Refills this workplace's BUF_PRIM, BUF_DOP and BUF_DKD for the current document.
bool ExecuteAktDosmQueries();
// What the buffers are filled from: the document and the codes of its boxes
// G17C, G15C (countries) and G317C (unit of measure).
struct AktDosmDocument
{
    int kind = -1;
    QString nd;
    QString g17c;
    QString g15c;
    QString g317c;
};
// Deletes the workplace's buffer rows and fills them for the document, all in
// one transaction of the archive: on any failure nothing is changed and the
// answer is false.
bool ExecuteAktDosmQueries(const AktDosmDocument &document);

// Writes the reverse-side pages of the current document into BACKSIDE; what box 31
// of the main and the additional sheets cannot hold of an item's description goes
// into the item's supplement text.
bool MakeBackSideText(bool ClearFirst);
// The items whose description box 31 of the main sheet or the additional sheets
// cannot hold, with what is left over.
QMap<int, QString> CutSheetDescriptions(const QList<DescriptionFit::Item> &items);
// The same for document nd, the text of each goods item given by appendixText
// (the supplement text of item g32). All rows are written in one transaction.
bool MakeBackSideText(bool ClearFirst, const QString &nd, const std::function<QString(short g32)> &appendixText);
// The reverse-side page of goods item g32: item 1 on the main sheet (1), three
// items on each additional sheet (items 2-4 on 2, 5-7 on 3 ...).
int BackSidePageOfItem(int g32);

// "QEN"
QString GetHostId();
// The current archive number of the main window.
QString CurrentNd();

} // namespace PrintQEN

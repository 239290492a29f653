#pragma once

#include <QString>

// What printing needs to know of the documents: which catalogue entry prints
// which form, the workplace's print buffers, the reverse-side text.
namespace PrintQEN {

// The print dialog's form number (0 main sheet, 1 additional sheets, 4 goods list,
// 5 inspection act, 7 TIR carnet sheet, 8 list of documents, 9 supplement) to the
// catalogue index for the current document kind; -1 or 0 as the table says.
int ReportIndexOfForm(int formNumber, bool withBlank);
// Refills this workplace's BUF_PRIM, BUF_DOP and BUF_DKD for the current document.
bool ExecuteAktDosmQueries();
// Writes the reverse-side pages of the current document into BACKSIDE.
bool MakeBackSideText(bool ClearFirst);
// "QEN"
QString GetHostId();
// The current archive number of the main window.
QString CurrentNd();

} // namespace PrintQEN

#pragma once

#include "foundation/db/Recordset.h"

#include <QList>
#include <QString>

class DocumentSession;
class QWidget;

namespace mdlEditAuto {

// The principal's boxes of the declaration: with FAGENTDRIV ticked a copy of
// the carrier's boxes, else the stored sample values, each after its question.
void FillPrincipal(QWidget *form);
// The border-crossing columns DESIGN_PPP and ID_PPP of the current record take
// the workstation's border point when they are empty; a column the record
// lacks or that fails is passed over.
void FillBorderPointFields(Recordset &rs);
// Place, firm and address of the user's workplace, joined by single blanks;
// parts not filled in are left out, and nothing filled in gives "".
QString WorkplaceText();

} // namespace mdlEditAuto

namespace mdlGoods {

// The missing member of each twin code pair whose two columns the recordset
// has, in its current row or, with allRecords, in every row from the first.
// What is found is handed to the session as a value of the header row, or of
// the goods rows with goods, that waits for the document's first change: a
// save that has nothing else to write leaves it unwritten.
// Failing look-ups and rows are passed over. The answer lists what was handed,
// for the form to show.
struct TwinCodeFill
{
    Recordset::Bookmark row;
    QString column;
    QString value;
};
QList<TwinCodeFill> FillTwinCodes(Recordset &recordset, bool allRecords, DocumentSession &session, bool goods);

} // namespace mdlGoods

#pragma once

#include <QString>
#include <QStringList>

class Recordset;

// Reading the declaration program's set (journal 50): the criterion that
// finds one declaration in its files (G071 customs post, G072 date, G073
// number), the look-ups in its vehicle, box-44 and additional-information
// files, and the boxes of the transit declaration they fill.
//
// Box-44 rows come either from the declaration program's file (document code
// in the number column G4401, sub-code in G4402) or from the archive's GTD44
// (code in the text column DOC_NUM); the look-ups tell them apart by DOC_NUM.
namespace mdlReadWrite {

// The number a chooser lists for a declaration of the set: post "/" date as
// ddmmyyyy "/" number; the criterion that finds its rows. An empty part
// matches a Null or empty column.
QString VrkCriterion(const QString &number);

// The first code-2 document marked 1 with a number: its trimmed G442, and
// G443 as dd.mm.yyyy in dateText.
QString FindBox44DocKind2(Recordset &rows, const QString &criteria, QString &dateText);
// The first code-4 (sub-code 1) or code-6 (sub-code 0 or none) document of the
// goods item (all items when goodsNumber <= 0); every further one is added to
// others as "number от date", each once, separated by ",".
QString FindBox44DocKind4(Recordset &rows, const QString &criteria, int goodsNumber, QString &dateText, QString &others);
QString FindBox44DocKind6(Recordset &rows, const QString &criteria, int goodsNumber, QString &dateText, QString &others);
// The distinct code-2 document numbers of the item joined with ", " (those
// with G441 "02015" when there are any); withRegNumbers adds "/" G442R.
QString CollectBox44DocNumbers(Recordset &rows, const QString &criteria, int goodsNumber, bool withRegNumbers);
// The distinct container numbers of the item (box 31 rows of kind "03").
QString CollectBox31Texts(Recordset &rows, const QString &criteria, int goodsNumber, int &count);
// The distinct vehicle numbers of boxes 18 and 21 (or of boxNumbers); an
// empty g212 / vidTrans takes the first row's value.
QString CollectTransportNumbers(Recordset &rows, const QString &criteria, const QString &boxNumbers, int &count,
                                QString &g212, QString &vidTrans);
// The rows of the vehicles of a box ("" both 18 and 21): the main vehicle
// (primary) or the trailers of primaryNumber.
QString GetTransportRowsFilter(const QStringList &fields, const QString &baseCriteria, const QString &boxNumber,
                               bool primary, const QString &primaryNumber);

// Header boxes from the vehicle and box-44 files; the recordsets may be null.
void ReadVrkHeaderExtras(int kind, Recordset *transport, Recordset *box44, Recordset *info, const QString &criteria,
                         Recordset &header);
// The main vehicle and two trailers of box "18", "21" or "" (both).
void ReadVrkVehicles(int kind, Recordset &header, Recordset &transport, const QString &criteria, const QString &box);
// Goods boxes of item goodsNumber from the three files.
void ReadVrkGoodsExtras(int kind, Recordset *transport, Recordset *box44, Recordset *info, const QString &criteria,
                        int goodsNumber, Recordset &goods);

// G15C_ABC2, G17C_ABC2 and G221_BUK from the codes, looked up in the country
// and currency references (a code they do not know leaves its letters alone).
void FillAlphaCodes(Recordset &header);
// G42 of a goods row read without one (Null or 0) takes the file's G45.
void SetBox42FromBox45(Recordset &file, Recordset &goods);

// The vehicles of boxes 18 and 21 into GTDDKD and the box-44 documents of
// codes 2 and 4 (stored as 7) into GTD44 under the new number nd.
void GetDeclTranspNumToTable(Recordset &transport, const QString &criteria, const QString &nd);
void GetDecl44ToTable(Recordset &box44, const QString &criteria, const QString &nd);

} // namespace mdlReadWrite

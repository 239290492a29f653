#pragma once

#include <QString>
#include <QStringList>

class Recordset;

// The goods items of the current document (the main window's kind and number):
// adding an item blank, by sample or as a copy, removing one item or a range,
// renumbering and placing the items on the sheets of the printed
// declaration, and the checks of item numbers and commodity codes. The rows
// change in the archive in one transaction each, sub-table rows with their item.
namespace mdlGoods {

// Add methods: 1 blank ("с чистого листа"), 2 by sample, 3 full copy; 0 before the first use.
qint32 AddMethod();
void SetAddMethod(qint32 method);

// The method the next item of the current document is added by: 1 for a blank item, else the
// last one chosen (2 before the first use), or the user's choice when ask; false when there is
// no current document or the choice is cancelled.
bool ChooseAddMethod(bool ask, bool blank, qint32 &method);
// The method dialog; false when cancelled.
bool AddGoodsAskMethod(qint32 &method);

// The sample of an item added by sample or as a copy: its G32 and the number of its document.
struct GoodsSample
{
    qint16 g32 = 0;
    QString nd;
};
// The current item of the current document, where the choice of a sample starts.
GoodsSample CurrentGoodsSample();
// Adds an item to the current document by method, taking the columns of sample for methods 2 and 3
// (the caller has chosen it); false when nothing was added.
bool AddGoodsItemBy(qint32 method, const GoodsSample &sample = {});
// A blank item ("с чистого листа"), remembered as the method of the next one.
bool AddBlankGoodsItem();

// The two lists the sample is chosen from.
struct SampleRequest
{
    QString title;
    QString currentCaption;
    QString currentSql;
    QString allCaption;
    QString allSql;
    qint16 startG32 = 0;
    QString nd;
};
SampleRequest MakeSampleRequest(qint16 startG32, const QString &nd);

// The columns a new item takes over from the sample item.
void BuildInheritedFieldsList(QStringList &columns);
void AddInheritedFields31(QStringList &columns);
void AddInheritedFields40(QStringList &columns);
void AddInheritedFields44(QStringList &columns);

// Removes items fromItem..toItem (0: the current item), or with keepItem every item but that one.
bool RemoveCargo(bool ask, qint16 fromItem, qint16 toItem, qint16 keepItem);

bool CheckGoodsNumberExists(int g32, Recordset &goods);
bool CheckGoodsNumberUnique(int g32, Recordset &goods);
// Numbers the rows of a goods recordset 1..n in their present order, sub-table rows with them.
bool RenumberGoods(Recordset &goods, int kind);

// Another item of the current declaration with the same commodity code; 0 when none.
int FindGoodsWithCode(int g32, const QString &code, bool quiet = false);

} // namespace mdlGoods

#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class Database;
class Recordset;

// Values that must be unique among the documents of a kind (a reference
// number, a carnet number, a blank number), a value confirmed by typing it a
// second time, and the number of a goods item.
namespace mdlEditAuto {

// One value to be checked for uniqueness in the archive.
struct UniqueValueItem
{
    QString FieldName;      // header column of the document kind
    QVariant Value;         // the value; replaced by a new entry
    QString Caption;        // its label in the dialog
    qint32 MaxLength = 0;   // of a new value, 0 for none
    QString ValidationRule; // pattern a new value must match ("" none)
    QVariant Extra;         // what Value becomes when the user gives up
};

// True when every value is empty or no other document of the kind holds the
// values, or the user typed new values ("Ввод уникального значения") that no
// other document holds: the values that changed are replaced. Cancel there
// puts each item's Extra into its value and answers false. A look-up that
// failed (the user gave up Retry) says so, keeps the values and answers false.
bool ReenterUniqueValues(Database &db, int docId, const QString &nd, QList<UniqueValueItem> &items);

// The same for one value, which receives a new entry.
bool CheckUniqueValue(Database &db, int docId, const QString &nd, const QString &fieldName, QVariant &value,
                      const QString &caption, qint32 maxLength, const QString &validationRule, const QVariant &extra);

// Asks for the value a second time ("Контроль ввода"). True when the answer
// equals it: value is then what was confirmed, perhaps a new value typed
// after a mismatch. Cancel confirms nothing: false, with value unchanged, as
// when the user gives up after a mismatch. An empty value needs no check.
bool ConfirmByReentry(QString &value, const QString &caption, qint32 maxLength, const QString &validationRule);

// The leading number of text as a goods number: 0 or none is refused, the
// number of goods' current row accepted, another item's number refused.
bool CheckGoodsNumber(const QString &text, Recordset *goods);

} // namespace mdlEditAuto

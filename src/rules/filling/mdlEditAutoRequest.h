#pragma once

#include <QString>
#include <QVariant>

class Database;
class QWidget;

// Filling on request on the document forms other than the transit declaration:
// F9 on a box (its own short list of rules, else the box's value in goods
// item 1), Shift+F9 (the boxes listed for the form in AutoGrafaPrilTir1 take
// the values of goods item 1), and the look-ups those use.
namespace mdlEditAuto {

// Fills the form's active box by its data field's rule and gives the focus back to it; true when
// the field has a rule here, written or not.
bool AutoFillOnRequest(QWidget *form);
// The same for a given box (none, or one without a data field: false) or for the editable box of a data field.
bool AutoFillOnRequest(QWidget *form, QWidget *box);
bool AutoFillOnRequest(QWidget *form, const QString &fieldName);

// F9 on a page form: the rule of the active box, else its value in goods item 1 (the licence
// number and date go together).
void FillLicenceGrafas(QWidget *form);
// Shift+F9: every empty box listed for the form takes its value in goods item 1.
void AutoFillListedGrafas(QWidget *form);

// The value of the column in goods item 1 of the current document (after saving the form); invalid
// when the goods table has no such column or the look-up was given up, the column's empty value when
// the document has no goods.
QVariant FirstGoodsValue(QWidget *form, const QString &fieldName);
// The text of the declaration form's box when that form is shown, else the column of the current
// document's header row; "" on a failure.
QVariant HeaderFieldValue(const QString &fieldName);

// A column's value as a box shows it: dates as dd.mm.yyyy, an invalid value as "".
QString BoxTextOfValue(const QVariant &value);

// A box takes the value as its text; a variable takes it as it is.
void SetValueOrDefaultMember(QWidget *target, const QVariant &value);
void SetValueOrDefaultMember(QVariant &target, const QVariant &value);

// The table's column names in order, joined by ",", without those that stand in exceptList
// between commas (",ND,G32,"); "" when the table cannot be read.
QString FieldListExcept(Database &db, const QString &tableName, const QString &exceptList);

} // namespace mdlEditAuto

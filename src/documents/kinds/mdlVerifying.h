#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QWidget;
class Recordset;

// The checks of an open document: the boxes of a transit declaration that are
// visible but empty, listed in one window from which the user jumps to a box
// (a warning that never blocks), and the checks that decide whether a
// document may be written out or sent.
//
// A message list holds the heading of a block in element 0 and its entries
// from element 1 on; an entry is the box's description, a blank,
// "<Имя=" + data field + ">" and 10 blanks.
namespace mdlVerifying {

QString MessageEntry(const QString &description, const QString &field);

// Adds an entry for every visible, empty text box of the form; true when it added any.
bool CheckFormBoxes(QWidget *form, QStringList &messages);

// The description of a column for the entries of a record ("" for none).
using ColumnDescription = std::function<QString(const QString &column)>;
// Adds an entry for every empty column of the current row that is visible for the current kind.
bool CheckRecordFields(Recordset &recordset, QStringList &messages, const ColumnDescription &description = {});

// Orders the entries from element 1 on by the number their text holds from its 17th character.
void SortMessages(QStringList &messages);

// The list of a declaration: the header and the goods item the form shows
// through the form's boxes, every other goods item of goods (the document's
// rows) through its record, over the columns the form shows in boxes or the
// visibility flags show. Empty when nothing is missing.
QStringList CompletenessList(QWidget *form, Recordset &goods, const QVariant &shownG32, const QString &number);

// Shows the list and focuses the box of the line the user picks, when it is enabled and visible;
// a line of another goods item's block first shows that item.
void ShowCompletenessList(QWidget *form, const QStringList &list);

// For the open transit declaration, when the setting asks for it.
void CheckCompleteness();

// True when the document of activeForm may be written out.
bool VerifyBeforeWrite(QWidget *activeForm);

} // namespace mdlVerifying

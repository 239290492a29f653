#pragma once

#include <QList>
#include <QString>

class QAbstractButton;
class QListWidget;
class QWidget;

// Shared handling of list boxes (QListWidget) and combo boxes (QComboBox):
// items found by their data (Qt::UserRole of a list item, the item data of a
// combo box) or text, selection, hit-testing under the mouse and heights that
// fit the items. Positions and sizes on forms are in twips.
namespace zavUtilities {

// -1 when no item has that data or list is null.
int FindListIndexByData(const QWidget *list, qint64 itemData);
// Selects the item with that data, or the first item when none has it.
void SelectListItemByData(QWidget *list, qint64 itemData);
// The first item equal to text (exact) or beginning with it, letter case aside,
// searching from startIndex and wrapping round; -1 for none or another control.
int FindListIndexByItemText(const QWidget *list, const QString &text, bool exact, int startIndex);
// The item under the point (twips from the list's top left corner); off the
// items, the current item when the list has items, else -1.
int GetListboxItemIndexFromPoint(const QListWidget *list, int x, int y);

int HiWord(qint32 n);
int LoWordSigned(qint32 n);

void SetAllListItemsSelected(QListWidget *list, bool selected);
// The Index of the first checked option of the control array ("optKind_2" has
// Index 2; an element without one its position); -1 when none is checked.
int CheckedOptionIndex(const QList<QAbstractButton *> &optionArray);

// Item heights in pixels.
int GetListboxItemHeight(QListWidget *list);
bool SetListboxItemHeight(QListWidget *list, int height, bool showErrors);
bool ScaleListboxItemHeight(QListWidget *list, double factor, bool showErrors);
// The height in twips that shows count items (all when count is 0 or not below
// the number of items); itemHeight receives the item height with its border, in pixels.
int ListboxHeightFor(QListWidget *list, int count, int &itemHeight);
void FitListboxHeight(QListWidget *list, int count);

} // namespace zavUtilities

/*
 * Searches, selects and measures the items of list boxes and combo boxes. The small helpers at the
 * top hide which of the two is at hand, and itemCount gives 0 for anything else, which keeps the
 * search loops from asking for an item. A fixed item height lives in a ListItemHeightDelegate set
 * on the list: SetListboxItemHeight installs or updates it, GetListboxItemHeight reads it back,
 * and the scaling and fitting functions build on these. Item heights are in pixels, while
 * ListboxHeightFor answers in twips.
 */
#include "foundation/ui/zavUtilitiesLists.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/ui/ListItemHeightDelegate.h"
#include "foundation/ui/Twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QRegularExpression>

#include <cmath>

namespace zavUtilities {

namespace {

// Stands in when measuring an item gives 0 or -1.
constexpr int DefaultItemHeight = 13;
constexpr int HighestItemHeight = 255;

int itemCount(const QWidget *list)
{
    if (auto *box = qobject_cast<const QListWidget *>(list))
        return box->count();
    if (auto *combo = qobject_cast<const QComboBox *>(list))
        return combo->count();
    return 0;
}

// Callers must keep index within itemCount: neither the item nor the combo box is checked for null
// here.
QString itemText(const QWidget *list, int index)
{
    if (auto *box = qobject_cast<const QListWidget *>(list))
        return box->item(index)->text();
    return qobject_cast<const QComboBox *>(list)->itemText(index);
}

QVariant itemDataOf(const QWidget *list, int index)
{
    if (auto *box = qobject_cast<const QListWidget *>(list))
        return box->item(index)->data(Qt::UserRole);
    return qobject_cast<const QComboBox *>(list)->itemData(index);
}

// Without exact, "ab" matches "Abc". An empty text then matches every item, so a search stops at
// the first one it looks at.
bool textMatches(const QString &item, const QString &text, bool exact)
{
    return exact ? item.compare(text, Qt::CaseInsensitive) == 0 : item.startsWith(text, Qt::CaseInsensitive);
}

void setListIndex(QWidget *list, int index)
{
    if (auto *box = qobject_cast<QListWidget *>(list))
        box->setCurrentRow(index);
    else if (auto *combo = qobject_cast<QComboBox *>(list))
        combo->setCurrentIndex(index);
}

// The height of a window border: a list's frame.
int borderMetric(const QListWidget *list)
{
    return list->frameWidth();
}

// Null while the list still has another delegate, meaning no height has been fixed.
ListItemHeightDelegate *heightDelegate(const QListWidget *list)
{
    return qobject_cast<ListItemHeightDelegate *>(list->itemDelegate());
}

int arrayIndexOf(const QAbstractButton *option, int position)
{
    static const QRegularExpression suffix(QStringLiteral("_([0-9]+)$"));
    const QRegularExpressionMatch match = suffix.match(option->objectName());
    return match.hasMatch() ? match.captured(1).toInt() : position;
}

} // namespace

int FindListIndexByData(const QWidget *list, qint64 itemData)
{
    const int count = itemCount(list);
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        const qint64 data = itemDataOf(list, i).toLongLong(&ok);
        // An item without data converts to 0 with ok false; without this test it would be taken
        // for an item whose data is 0.
        if (ok && data == itemData)
            return i;
    }
    return -1;
}

void SelectListItemByData(QWidget *list, qint64 itemData)
{
    const int index = FindListIndexByData(list, itemData);
    // An empty list is left alone, as it has no first item to fall back on.
    if (itemCount(list) > 0)
        setListIndex(list, index >= 0 ? index : 0);
}

int FindListIndexByItemText(const QWidget *list, const QString &text, bool exact, int startIndex)
{
    const int count = itemCount(list);
    // A start outside the list, such as -1, means the search begins at the top.
    const int start = startIndex >= 0 && startIndex < count ? startIndex : 0;
    for (int step = 0; step < count; ++step) {
        // With 5 items and a start of 3 the order is 3, 4, 0, 1, 2, each item once.
        const int i = (start + step) % count;
        if (textMatches(itemText(list, i), text, exact))
            return i;
    }
    return -1;
}

int GetListboxItemIndexFromPoint(const QListWidget *list, int x, int y)
{
    if (!list)
        return -1;
    const QPoint inList(Twips::toPixels(x), Twips::toPixels(y));
    // indexAt() expects viewport coordinates, while the point counts from the list's outer corner,
    // frame included.
    const QModelIndex index = list->indexAt(list->viewport()->mapFrom(list, inList));
    if (index.isValid())
        return index.row();
    return list->count() > 0 ? list->currentRow() : -1;
}

// The unsigned shift brings in zeros, and qint16 then restores the sign of the half: 0xFFFE0003
// gives -2 here and 3 from LoWordSigned.
int HiWord(qint32 n)
{
    return qint16(quint32(n) >> 16);
}

int LoWordSigned(qint32 n)
{
    return qint16(quint32(n) & 0xFFFFu);
}

void SetAllListItemsSelected(QListWidget *list, bool selected)
{
    if (!list)
        return;
    const int current = list->currentRow();
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        // Items already in the wanted state are skipped, which spares needless change signals and
        // event rounds.
        if (item->isSelected() == selected)
            continue;
        item->setSelected(selected);
        // Events handled here may change the list, which is why the loop asks for count() and the
        // item anew each time.
        QApplication::processEvents();
    }
    // NoUpdate moves only the current row; a plain setCurrentRow() could alter the selection just
    // made.
    list->setCurrentRow(current, QItemSelectionModel::NoUpdate);
    list->setFocus();
}

int CheckedOptionIndex(const QList<QAbstractButton *> &optionArray)
{
    for (int i = 0; i < optionArray.size(); ++i) {
        if (optionArray[i] && optionArray[i]->isChecked())
            return arrayIndexOf(optionArray[i], i);
    }
    return -1;
}

// A height fixed by the delegate wins over measuring. Otherwise the first row stands for all, or
// the font height when the list is empty. A failed measurement (-1) is reported and replaced by
// the default, so 0 comes back only for a null list.
int GetListboxItemHeight(QListWidget *list)
{
    if (!list)
        return 0;
    int height = 0;
    if (const ListItemHeightDelegate *fixed = heightDelegate(list))
        height = fixed->height();
    else
        height = list->count() > 0 ? list->sizeHintForRow(0) : list->fontMetrics().height();
    if (height == -1)
        MsgBox(QStringLiteral("Ошибка при определении высоты элемента списка"), MessageSeam::Critical);
    return height == -1 || height == 0 ? DefaultItemHeight : height;
}

bool SetListboxItemHeight(QListWidget *list, int height, bool showErrors)
{
    if (!list || height < 1 || height > HighestItemHeight) {
        if (showErrors)
            MsgBox(QStringLiteral("Ошибка при установке высоты элемента списка"), MessageSeam::Critical);
        return false;
    }
    // An existing delegate is updated in place, so repeated calls do not pile up new ones.
    if (ListItemHeightDelegate *fixed = heightDelegate(list))
        fixed->setHeight(height);
    else
        list->setItemDelegate(new ListItemHeightDelegate(height, list));
    // Lays the rows out again, so that they take the new height at once.
    list->doItemsLayout();
    return true;
}

// The product is cut, not rounded: 13 times 1.5 gives 19. A factor that brings it below 1 or above
// 255 is refused by SetListboxItemHeight. A null list returns false without a message, even with
// showErrors.
bool ScaleListboxItemHeight(QListWidget *list, double factor, bool showErrors)
{
    const int height = GetListboxItemHeight(list);
    if (height <= 0)
        return false;
    return SetListboxItemHeight(list, int(std::trunc(height * factor)), showErrors);
}

// Each item counts with one frame width, and the list adds its own two. Items of 13 pixels with a
// frame of 1 make itemHeight 14, so 3 of 10 items need 14 * 3 + 2 = 44 pixels, then turned into
// twips. The list must not be null.
int ListboxHeightFor(QListWidget *list, int count, int &itemHeight)
{
    itemHeight = GetListboxItemHeight(list) + borderMetric(list);
    const int n = count > 0 && count < list->count() ? count : list->count();
    return int(std::lround((itemHeight * n + 2 * borderMetric(list)) * Twips::perPixel()));
}

void FitListboxHeight(QListWidget *list, int count)
{
    if (!list)
        return;
    int itemHeight = 0;
    const int asked = Twips::toPixels(ListboxHeightFor(list, count, itemHeight));
    list->setFixedHeight(asked);
    // If the list still came out lower than asked, half an item is added: 44 with an itemHeight of
    // 14 becomes 51.
    if (list->height() < asked)
        list->setFixedHeight(asked + itemHeight / 2);
}

} // namespace zavUtilities

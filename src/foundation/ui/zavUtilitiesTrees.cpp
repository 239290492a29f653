/*
 * Measures and walks trees and lists for forms that count in twips, moves a tab strip by keyboard
 * and closes windows by id. Heights in twips become row counts in rowsShown, which divides by an
 * item height measured in pixels. For a tree, that many steps of NextVisibleTreeNode lead to the
 * row's node, and TreeNodeIndex turns the node into its place in the tree. Key handling is split
 * so that TabStripKeyTarget computes the tab without touching a widget.
 */
#include "foundation/ui/zavUtilitiesTrees.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/ui/Twips.h"

#include <QApplication>
#include <QHeaderView>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace zavUtilities {

namespace {

constexpr int DefaultTreeItemHeight = 16;
constexpr int DefaultListViewItemHeight = 17;

QTreeWidgetItem *firstNode(const QTreeWidget *tree)
{
    return tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr;
}

QTreeWidgetItem *nextSibling(const QTreeWidget *tree, QTreeWidgetItem *node)
{
    QTreeWidgetItem *parent = node->parent();
    const int index = parent ? parent->indexOfChild(node) : tree->indexOfTopLevelItem(node);
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    if (index + 1 >= count)
        return nullptr;
    return parent ? parent->child(index + 1) : tree->topLevelItem(index + 1);
}

// The node after node in screen order, visible or not.
QTreeWidgetItem *followingNode(const QTreeWidget *tree, QTreeWidgetItem *node, bool goDeeper)
{
    if (!node)
        return firstNode(tree);
    // A collapsed node's children are passed over even with goDeeper, as they have no row.
    if (goDeeper && node->childCount() > 0 && node->isExpanded())
        return node->child(0);
    // When a node is the last among its siblings, the search climbs until some ancestor has a next
    // sibling; past the last top-level node it ends with null.
    for (QTreeWidgetItem *n = node; n; n = n->parent()) {
        if (QTreeWidgetItem *next = nextSibling(tree, n))
            return next;
    }
    return nullptr;
}

int rowsShown(int heightTwips, int itemHeightPixels)
{
    // At 15 twips per pixel, a 16-pixel item takes 240 twips, so a height of 500 gives 2.08 and
    // counts as 3 rows.
    const double itemTwips = itemHeightPixels * Twips::perPixel();
    if (itemTwips <= 0)
        return 0;
    return int(mdlDecimalInString::RoundUpTo(heightTwips / itemTwips).toDouble());
}

const QHeaderView *columnHeader(const QAbstractItemView *view)
{
    if (auto *tree = qobject_cast<const QTreeView *>(view))
        return tree->header();
    if (auto *table = qobject_cast<const QTableView *>(view))
        return table->horizontalHeader();
    return nullptr;
}

int columnAt(const QAbstractItemView *view, int x)
{
    const QHeaderView *header = columnHeader(view);
    // A view that is neither a tree nor a table has no header here and counts as one column.
    if (!header)
        return 1;
    double sum = 0;
    for (int i = 0; i < header->count(); ++i) {
        sum += header->sectionSize(i) * Twips::perPixel();
        // With widths of 1500 and 750 twips, x = 1500 still falls in column 1 and x = 1600 in
        // column 2; an x past the last column gives 1.
        if (sum >= x)
            return i + 1;
    }
    return 1;
}

} // namespace

int TreeViewItemHeight(QTreeWidget *tree)
{
    int height = 0;
    // An empty tree has no row to measure, so the font height stands in; a null tree or a height
    // below 1 ends in the message and the default.
    if (tree && tree->topLevelItemCount() > 0)
        height = tree->visualItemRect(tree->topLevelItem(0)).height();
    else if (tree)
        height = tree->fontMetrics().height();
    if (height >= 1)
        return height;
    MsgBox(QStringLiteral("Ошибка при определении высоты элемента списка"), MessageSeam::Critical);
    return DefaultTreeItemHeight;
}

void SetTreeViewBackColor(QTreeWidget *tree, const QColor &color)
{
    if (!tree)
        return;
    QPalette palette = tree->palette();
    palette.setColor(QPalette::Base, color);
    tree->setPalette(palette);
}

bool IsTreeNodeVisible(const QTreeWidget *tree, const QTreeWidgetItem *node)
{
    if (!tree || !node || node->isHidden())
        return false;
    for (const QTreeWidgetItem *p = node->parent(); p; p = p->parent()) {
        if (p->isHidden() || !p->isExpanded())
            return false;
    }
    // The item's rectangle is in viewport coordinates, so a row cut off by the edge still counts
    // as visible.
    return tree->visualItemRect(node).intersects(tree->viewport()->rect());
}

QTreeWidgetItem *NextVisibleTreeNode(const QTreeWidget *tree, QTreeWidgetItem *node, bool goDeeper)
{
    if (!tree)
        return nullptr;
    QTreeWidgetItem *next = followingNode(tree, node, goDeeper);
    // Rows scrolled out of the window are skipped too, so a walk from null starts at the topmost
    // row on screen.
    while (next && !IsTreeNodeVisible(tree, next))
        next = followingNode(tree, next, goDeeper);
    return next;
}

int TreeNodeIndex(const QTreeWidget *tree, const QTreeWidgetItem *node)
{
    if (!tree || !node)
        return 0;
    int index = 0;
    // The iterator also passes hidden and collapsed nodes, so the Index doesn't change with
    // expanding or scrolling.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it) {
        ++index;
        if (*it == node)
            return index;
    }
    return 0;
}

int TreeNodeIndexAtHeight(const QTreeWidget *tree, int height)
{
    if (!tree || tree->topLevelItemCount() == 0)
        return 0;
    const int rows = rowsShown(height, TreeViewItemHeight(const_cast<QTreeWidget *>(tree)));
    QTreeWidgetItem *node = nullptr;
    // Zero rows leave node null, for which TreeNodeIndex gives 0.
    for (int i = 0; i < rows; ++i) {
        node = NextVisibleTreeNode(tree, node, true);
        if (!node)
            return 0;
    }
    return TreeNodeIndex(tree, node);
}

void SetAllNodesExpanded(QObject *host, QTreeWidget *tree, bool expanded)
{
    if (!tree)
        return;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        (*it)->setExpanded(expanded);
    if (expanded || tree->topLevelItemCount() == 0)
        return;
    tree->setCurrentItem(tree->topLevelItem(0));
    // The host's method is found by name at run time, so it must be a slot or invokable with
    // exactly this name and argument type.
    if (host)
        QMetaObject::invokeMethod(host, "OnNodeClick", Q_ARG(QTreeWidgetItem *, tree->currentItem()));
}

int ListViewItemHeight(const QAbstractItemView *listView, int index)
{
    if (!listView || !listView->model() || index < 1 || index > listView->model()->rowCount())
        return DefaultListViewItemHeight;
    const int height = listView->visualRect(listView->model()->index(index - 1, 0)).height();
    return height < 1 ? DefaultListViewItemHeight : height;
}

int ListViewRowsAndColumn(const QAbstractItemView *listView, int x, int height, int *column)
{
    if (column)
        *column = columnAt(listView, x);
    // The first item's height is taken for all rows.
    return rowsShown(height, ListViewItemHeight(listView, 1));
}

int TabStripKeyTarget(int count, int current, int KeyCode, int Shift, bool arrowsAllowed)
{
    if (count <= 0 || !(Shift & CtrlMask))
        return -1;
    // Only the Ctrl bit is asked for, so Ctrl+Shift+Tab also moves forward.
    const bool next = KeyCode == KeyTab || KeyCode == KeyPageDown || (arrowsAllowed && KeyCode == KeyRight);
    const bool previous = KeyCode == KeyPageUp || (arrowsAllowed && KeyCode == KeyLeft);
    if (next)
        return current + 1 >= count ? 0 : current + 1;
    if (previous)
        return current <= 0 ? count - 1 : current - 1;
    return -1;
}

void TabStripKeyDown(QTabBar *tabStrip, int &KeyCode, int Shift, bool arrowsAllowed)
{
    if (!tabStrip)
        return;
    // Pending events run before the count and the current tab are read below, so a tab change they
    // cause is taken into account.
    if (KeyCode == KeyTab && (Shift & CtrlMask))
        QApplication::processEvents();
    const int target = TabStripKeyTarget(tabStrip->count(), tabStrip->currentIndex(), KeyCode, Shift, arrowsAllowed);
    if (target < 0)
        return;
    tabStrip->setCurrentIndex(target);
    KeyCode = 0;
}

qint64 CloseWindowByHandle(const QVariant &hwnd)
{
    bool ok = false;
    const qint64 handle = hwnd.toLongLong(&ok);
    if (!ok)
        return 0;
    // QWidget::find knows only this program's own widgets; for another number nothing is closed,
    // yet the handle is returned.
    if (QWidget *window = QWidget::find(WId(handle)))
        window->close();
    return handle;
}

} // namespace zavUtilities

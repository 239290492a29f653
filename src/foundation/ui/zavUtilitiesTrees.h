#pragma once

#include <QVariant>

class QAbstractItemView;
class QColor;
class QObject;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

// Tree views (QTreeWidget), list views (any item view), tab strips (QTabBar)
// and windows. Heights and widths on forms are in twips; item heights in pixels.
namespace zavUtilities {

// Key codes and Shift bits of the key events handed to TabStripKeyDown.
enum TabKey { KeyTab = 9, KeyPageUp = 33, KeyPageDown = 34, KeyLeft = 37, KeyRight = 39 };
enum TabShift { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };

int TreeViewItemHeight(QTreeWidget *tree);
void SetTreeViewBackColor(QTreeWidget *tree, const QColor &color);

// A node is visible when it is not hidden, every node above it is expanded and
// it stands inside the tree's window.
bool IsTreeNodeVisible(const QTreeWidget *tree, const QTreeWidgetItem *node);
// The node that follows node on screen; for null, the first visible node.
QTreeWidgetItem *NextVisibleTreeNode(const QTreeWidget *tree, QTreeWidgetItem *node, bool goDeeper);
// The Index of a node: its place (from 1) among all nodes of the tree, each
// node before its children; 0 for null.
int TreeNodeIndex(const QTreeWidget *tree, const QTreeWidgetItem *node);
// The Index of the node shown at height (twips from the tree's top); 0 for
// an empty tree or below the last node.
int TreeNodeIndexAtHeight(const QTreeWidget *tree, int height);
// Expands or collapses every node; collapsing selects the first node and calls
// the host's OnNodeClick(QTreeWidgetItem *) with it.
void SetAllNodesExpanded(QObject *host, QTreeWidget *tree, bool expanded);

// The height of item index (from 1); 17 when out of range or not measurable.
int ListViewItemHeight(const QAbstractItemView *listView, int index);
// The rows that height shows, rounded up; column receives 1, or the number
// (from 1) of the first column at which the summed widths reach x.
int ListViewRowsAndColumn(const QAbstractItemView *listView, int x, int height, int *column = nullptr);

// The tab that a key selects from current among count tabs; -1 when the key
// is not a tab key.
int TabStripKeyTarget(int count, int current, int KeyCode, int Shift, bool arrowsAllowed);
// Ctrl+Tab and Ctrl+PageDown (Ctrl+Right when arrowsAllowed) select the next
// tab, Ctrl+PageUp (Ctrl+Left) the previous one, wrapping round; a handled key
// becomes 0.
void TabStripKeyDown(QTabBar *tabStrip, int &KeyCode, int Shift, bool arrowsAllowed);

// Closes the window with that handle (its window id); returns the handle,
// 0 when it is no number.
qint64 CloseWindowByHandle(const QVariant &hwnd);

} // namespace zavUtilities

/*
 * Checks walking, counting, expanding and measuring tree rows, as well as tab switching by
 * keyboard and closing a window by handle. SampleTree builds one small tree whose collapsed node
 * A2 separates two ways of counting: by all nodes and by rows on screen. The widgets are shown and
 * events processed before geometry is read, because Qt lays rows and headers out late. Heights and
 * x positions go to the functions in twips, derived from measured pixels.
 */
#include "foundation/ui/Twips.h"
#include "foundation/ui/zavUtilitiesTrees.h"
#include "support/ScriptedAnswerer.h"

#include <QApplication>
#include <QHeaderView>
#include <QTabBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Records the clicks the helper reports to its host. OnNodeClick must stay invokable, with
// Q_OBJECT and the moc include at the end of the file, so that it can be called by name through
// the meta-object system.
class NodeHost : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void OnNodeClick(QTreeWidgetItem *node) { clicked << node; }
    QList<QTreeWidgetItem *> clicked;
};

// A [A1, A2 [A2a]], B, C [C1]; A and C expanded.
struct SampleTree
{
    SampleTree()
    {
        tree.resize(300, 400);
        a = new QTreeWidgetItem(&tree, {QStringLiteral("A")});
        a1 = new QTreeWidgetItem(a, {QStringLiteral("A1")});
        a2 = new QTreeWidgetItem(a, {QStringLiteral("A2")});
        a2a = new QTreeWidgetItem(a2, {QStringLiteral("A2a")});
        b = new QTreeWidgetItem(&tree, {QStringLiteral("B")});
        c = new QTreeWidgetItem(&tree, {QStringLiteral("C")});
        c1 = new QTreeWidgetItem(c, {QStringLiteral("C1")});
        a->setExpanded(true);
        c->setExpanded(true);
        tree.show();
        QApplication::processEvents();
    }

    QTreeWidget tree;
    // The tree owns these items; the pointers are valid only as long as it lives.
    QTreeWidgetItem *a, *a1, *a2, *a2a, *b, *c, *c1;
};

QString textOf(const QTreeWidgetItem *node)
{
    return node ? node->text(0) : QStringLiteral("-");
}

} // namespace

TEST(TreesTest, NextVisibleNodeWalksTheScreenOrder)
{
    SampleTree t;
    struct Case
    {
        QTreeWidgetItem *from;
        bool goDeeper;
        const char *expected;
    };
    // A null start gives the first row. With goDeeper false the children of A are skipped and B
    // follows. A2 is collapsed, so B comes after it and not A2a, and after the last row there is
    // no node, shown as "-".
    const Case cases[] = {
        {nullptr, true, "A"}, {t.a, true, "A1"}, {t.a, false, "B"}, {t.a1, true, "A2"},
        {t.a2, true, "B"},    {t.b, true, "C"},  {t.c, true, "C1"}, {t.c1, true, "-"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(textOf(zavUtilities::NextVisibleTreeNode(&t.tree, c.from, c.goDeeper)),
                  QString::fromLatin1(c.expected))
            << textOf(c.from).toStdString();
    // A hidden node has no row, so the walk passes from A2 straight to C.
    t.b->setHidden(true);
    EXPECT_EQ(textOf(zavUtilities::NextVisibleTreeNode(&t.tree, t.a2, true)), QStringLiteral("C"));
    // Leaves room for about three of the four or more rows, so that scrolling C1 to the bottom
    // pushes A out of view.
    t.tree.resize(300, t.tree.header()->height() + 3 * t.tree.visualItemRect(t.a).height());
    QApplication::processEvents();
    t.tree.scrollToItem(t.c1, QAbstractItemView::PositionAtBottom);
    QApplication::processEvents();
    ASSERT_FALSE(zavUtilities::IsTreeNodeVisible(&t.tree, t.a));
    QTreeWidgetItem *top = t.tree.itemAt(QPoint(1, 0));
    ASSERT_NE(top, t.a);
    // Once scrolled, a null start means the topmost row on screen, not the first node of the tree.
    EXPECT_EQ(zavUtilities::NextVisibleTreeNode(&t.tree, nullptr, true), top);
}

TEST(TreesTest, NodeIndexAtAHeightCountsTheVisibleRows)
{
    SampleTree t;
    const int row = zavUtilities::TreeViewItemHeight(&t.tree);
    ASSERT_EQ(row, t.tree.visualItemRect(t.a1).height());
    auto twips = [](double pixels) { return int(pixels * Twips::perPixel()); };
    // The index counts from 1 through all nodes in tree order, collapsed ones included: A, A1, A2,
    // A2a, B, C, C1 makes C1 the seventh.
    EXPECT_EQ(zavUtilities::TreeNodeIndex(&t.tree, t.c1), 7);
    EXPECT_EQ(zavUtilities::TreeNodeIndexAtHeight(&t.tree, twips(row * 0.5)), 1);
    EXPECT_EQ(zavUtilities::TreeNodeIndexAtHeight(&t.tree, twips(row * 2.5)), 3);  // A2
    EXPECT_EQ(zavUtilities::TreeNodeIndexAtHeight(&t.tree, twips(row * 3.5)), 5);  // B: A2a is collapsed
    EXPECT_EQ(zavUtilities::TreeNodeIndexAtHeight(&t.tree, twips(row * 5.5)), 7);  // C1
    // Six rows are on screen, so 9.5 rows down lies below the last one and gives 0.
    EXPECT_EQ(zavUtilities::TreeNodeIndexAtHeight(&t.tree, twips(row * 9.5)), 0);
    QTreeWidget empty;
    EXPECT_EQ(zavUtilities::TreeNodeIndexAtHeight(&empty, 500), 0);
}

TEST(TreesTest, CollapsingAllSelectsTheFirstNodeAndTellsTheHost)
{
    SampleTree t;
    NodeHost host;
    zavUtilities::SetAllNodesExpanded(&host, &t.tree, true);
    EXPECT_TRUE(t.a2->isExpanded());
    // Expanding does not notify the host; only collapsing does.
    EXPECT_TRUE(host.clicked.isEmpty());
    // Collapsing will hide this node, so the selection has to move to A, and the host hears of
    // that once.
    t.tree.setCurrentItem(t.c1);
    zavUtilities::SetAllNodesExpanded(&host, &t.tree, false);
    EXPECT_FALSE(t.a->isExpanded());
    EXPECT_FALSE(t.c->isExpanded());
    EXPECT_EQ(t.tree.currentItem(), t.a);
    EXPECT_EQ(host.clicked, QList<QTreeWidgetItem *> {t.a});
}

TEST(TreesTest, ListViewRowsAndTheColumnUnderX)
{
    QTreeWidget view;
    view.setColumnCount(3);
    view.resize(400, 300);
    for (int i = 0; i < 4; ++i)
        new QTreeWidgetItem(&view, {QString::number(i), QStringLiteral("x"), QStringLiteral("y")});
    // Otherwise the last column would stretch to fill the view and the width of 80 would not hold.
    view.header()->setStretchLastSection(false);
    view.header()->resizeSection(0, 100);
    view.header()->resizeSection(1, 50);
    view.header()->resizeSection(2, 80);
    view.show();
    QApplication::processEvents();
    const int row = zavUtilities::ListViewItemHeight(&view, 1);
    ASSERT_EQ(row, view.visualItemRect(view.topLevelItem(0)).height());
    // Rows are numbered from 1. For 0 and 5, which are outside the four rows, the fixed height 17
    // is returned.
    EXPECT_EQ(zavUtilities::ListViewItemHeight(&view, 0), 17);
    EXPECT_EQ(zavUtilities::ListViewItemHeight(&view, 5), 17);
    const double tpp = Twips::perPixel();
    struct Case
    {
        double xPixels;
        int column;
    };
    // The columns end at 100, 150 and 230 pixels. The edge at 100 still belongs to column 1, 120
    // falls in column 2 and 200 in column 3. Beyond the last column, at 500, the answer is 1
    // again. A height of 3.2 rows is rounded up to 4.
    for (const Case c : {Case {10, 1}, Case {100, 1}, Case {120, 2}, Case {200, 3}, Case {500, 1}}) {
        int column = -1;
        EXPECT_EQ(zavUtilities::ListViewRowsAndColumn(&view, int(c.xPixels * tpp), int(row * 3.2 * tpp), &column), 4);
        EXPECT_EQ(column, c.column) << c.xPixels;
    }
}

TEST(TreesTest, TabKeysSelectTheNextOrPreviousTabAndWrap)
{
    using namespace zavUtilities;
    struct Case
    {
        int current;
        int key;
        int shift;
        bool arrows;
        int expected;
    };
    // Ctrl is needed in each accepted case, and the target wraps at both ends of the three tabs: 2
    // goes on to 0, and 0 back to 2. Arrow keys count only when the last input flag allows them. A
    // result of -1 means the key is not handled.
    const Case cases[] = {
        {0, KeyTab, CtrlMask, false, 1},       {2, KeyTab, CtrlMask, false, 0},
        {2, KeyPageDown, CtrlMask, false, 0},  {0, KeyPageUp, CtrlMask, false, 2},
        {1, KeyRight, CtrlMask, false, -1},    {1, KeyRight, CtrlMask, true, 2},
        {0, KeyLeft, CtrlMask, true, 2},       {1, KeyTab, 0, false, -1},
        {1, KeyPageDown, ShiftMask, false, -1}, {1, 65, CtrlMask, true, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TabStripKeyTarget(3, c.current, c.key, c.shift, c.arrows), c.expected)
            << c.current << " key " << c.key;

    QTabBar tabs;
    for (const char *name : {"Общие", "Папки", "Сеть"})
        tabs.addTab(QString::fromUtf8(name));
    tabs.setCurrentIndex(2);
    int key = KeyPageDown;
    TabStripKeyDown(&tabs, key, CtrlMask, false);
    EXPECT_EQ(tabs.currentIndex(), 0);
    // A handled key is set to 0 through the reference, which tells the caller that it was used up;
    // the refused arrow below keeps its value.
    EXPECT_EQ(key, 0);
    key = KeyLeft;
    TabStripKeyDown(&tabs, key, CtrlMask, false);
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_EQ(key, int(KeyLeft));
}

TEST(TreesTest, WindowIsClosedByItsHandle)
{
    QWidget window;
    window.show();
    // winId creates a native window if there is none yet, so the handle is real.
    const qint64 handle = qint64(window.winId());
    EXPECT_EQ(zavUtilities::CloseWindowByHandle(QVariant(handle)), handle);
    EXPECT_FALSE(window.isVisible());
    // Text that is no number and an empty variant both give 0, while a successful close returns
    // the handle itself.
    EXPECT_EQ(zavUtilities::CloseWindowByHandle(QVariant(QStringLiteral("окно"))), 0);
    EXPECT_EQ(zavUtilities::CloseWindowByHandle(QVariant()), 0);
}

#include "zavUtilitiesTreesTest.moc"

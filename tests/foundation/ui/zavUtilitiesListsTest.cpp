/*
 * Checks searching, selecting, hit testing and sizing of list items, giving list boxes and combo
 * boxes the same contents so that one table of expectations serves both. The fill helpers give
 * every item the data value 100 plus its index, which makes lookups by data easy to predict.
 * Geometry tests take row positions from the widget itself and convert pixels to twips before the
 * call. Failures are seen through return values such as -1 or false, and through the messages an
 * answerer records.
 */
#include "foundation/ui/Twips.h"
#include "foundation/ui/zavUtilitiesLists.h"
#include "support/ScriptedAnswerer.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// Two entries share the letters "мо" in different case, so the tests can tell apart case handling,
// start position and wrap-around.
const QStringList Towns = {QStringLiteral("Брест"), QStringLiteral("МОСКВА"), QStringLiteral("Минск"),
                           QStringLiteral("москворецкий"), QStringLiteral("Орша")};

void fill(QListWidget &list)
{
    for (int i = 0; i < Towns.size(); ++i) {
        // Passing the list as parent inserts the item and gives the list ownership.
        auto *item = new QListWidgetItem(Towns[i], &list);
        item->setData(Qt::UserRole, 100 + i);
    }
}

void fill(QComboBox &combo)
{
    for (int i = 0; i < Towns.size(); ++i)
        combo.addItem(Towns[i], 100 + i);
}

} // namespace

TEST(ListsTest, ItemsAreFoundByDataAndTextInListsAndCombos)
{
    QListWidget list;
    QComboBox combo;
    fill(list);
    fill(combo);
    for (QWidget *ctrl : {static_cast<QWidget *>(&list), static_cast<QWidget *>(&combo)}) {
        EXPECT_EQ(zavUtilities::FindListIndexByData(ctrl, 103), 3);
        EXPECT_EQ(zavUtilities::FindListIndexByData(ctrl, 7), -1);
        struct Case
        {
            QString text;
            bool exact;
            int start;
            int expected;
        };
        // The search begins at the start index and wraps: from 2 it reaches 3, and from 4 it
        // passes the end and comes back to 1. Case is ignored in both modes, but an exact search
        // rejects the partial "мос". A start of 99, beyond the end, still finds item 4.
        const Case cases[] = {
            {QStringLiteral("мо"), false, 0, 1},
            {QStringLiteral("мо"), false, 2, 3},
            {QStringLiteral("мо"), false, 4, 1},
            {QStringLiteral("москва"), true, 0, 1},
            {QStringLiteral("мос"), true, 0, -1},
            {QStringLiteral("орша"), true, 99, 4},
            {QStringLiteral("Гомель"), false, 0, -1},
        };
        for (const Case &c : cases)
            EXPECT_EQ(zavUtilities::FindListIndexByItemText(ctrl, c.text, c.exact, c.start), c.expected)
                << c.text.toStdString() << " from " << c.start;
    }
    EXPECT_EQ(zavUtilities::FindListIndexByData(nullptr, 100), -1);
    // A control that is neither list nor combo gives -1, as a null pointer does above.
    QRadioButton other;
    EXPECT_EQ(zavUtilities::FindListIndexByItemText(&other, QStringLiteral("Б"), false, 0), -1);

    zavUtilities::SelectListItemByData(&combo, 104);
    EXPECT_EQ(combo.currentIndex(), 4);
    // Data that no item carries selects the first item and does not leave the old choice in place.
    zavUtilities::SelectListItemByData(&combo, 55);
    EXPECT_EQ(combo.currentIndex(), 0);
    list.setCurrentRow(2);
    zavUtilities::SelectListItemByData(&list, 55);
    EXPECT_EQ(list.currentRow(), 0);
}

TEST(ListsTest, WordsOfAPackedPointAndTheCheckedOption)
{
    EXPECT_EQ(zavUtilities::HiWord(0x00050003), 5);
    EXPECT_EQ(zavUtilities::LoWordSigned(0x00050003), 3);
    // Both halves are signed 16-bit values: 0xFFFF reads as -1 and 0xFFFE as -2, as needed for
    // points left of or above the origin.
    EXPECT_EQ(zavUtilities::LoWordSigned(0x0001FFFF), -1);
    EXPECT_EQ(zavUtilities::HiWord(qint32(0xFFFE0000)), -2);

    QRadioButton a, b, c;
    a.setObjectName(QStringLiteral("optKind_0"));
    b.setObjectName(QStringLiteral("optKind_3"));
    c.setObjectName(QStringLiteral("optKind_5"));
    const QList<QAbstractButton *> options = {&a, &b, &c};
    // The result is the number at the end of the object name, not the position in the list: the
    // third button, optKind_5, gives 5.
    EXPECT_EQ(zavUtilities::CheckedOptionIndex(options), -1);
    c.setChecked(true);
    EXPECT_EQ(zavUtilities::CheckedOptionIndex(options), 5);
    // The buttons have no common parent, so Qt does not uncheck c. With two checked, the earlier
    // one in the list decides.
    b.setChecked(true);
    EXPECT_EQ(zavUtilities::CheckedOptionIndex(options), 3);
}

TEST(ListsTest, PointBelowTheLastItemGivesTheCurrentItem)
{
    QListWidget list;
    list.resize(200, 300);
    fill(list);
    list.show();
    list.setCurrentRow(3);
    const QRect second = list.visualItemRect(list.item(1));
    // visualItemRect is in viewport coordinates while the function takes a point relative to the
    // list, so the centre is mapped before conversion to twips.
    const QPoint inSecond = list.viewport()->mapTo(&list, second.center());
    const int x = Twips::fromPixels(inSecond.x());
    EXPECT_EQ(zavUtilities::GetListboxItemIndexFromPoint(&list, x, Twips::fromPixels(inSecond.y())), 1);
    // Near the bottom of the 300 pixel list there is no item under the point, so the current row 3
    // is returned.
    EXPECT_EQ(zavUtilities::GetListboxItemIndexFromPoint(&list, x, Twips::fromPixels(290)), 3);
    QListWidget empty;
    EXPECT_EQ(zavUtilities::GetListboxItemIndexFromPoint(&empty, 0, 0), -1);
}

TEST(ListsTest, AllItemsSelectedAndUnselectedKeepTheCurrentItem)
{
    QListWidget list;
    // Multiple selection is required; in single selection mode at most one item could be selected.
    list.setSelectionMode(QAbstractItemView::MultiSelection);
    fill(list);
    list.setCurrentRow(2);
    zavUtilities::SetAllListItemsSelected(&list, true);
    EXPECT_EQ(list.selectedItems().size(), Towns.size());
    EXPECT_EQ(list.currentRow(), 2);
    zavUtilities::SetAllListItemsSelected(&list, false);
    EXPECT_TRUE(list.selectedItems().isEmpty());
    EXPECT_EQ(list.currentRow(), 2);
}

TEST(ListsTest, ItemHeightsAreSetScaledAndRefused)
{
    ScriptedAnswerer answers;
    QListWidget list;
    fill(list);
    EXPECT_GT(zavUtilities::GetListboxItemHeight(&list), 0);
    ASSERT_TRUE(zavUtilities::SetListboxItemHeight(&list, 20, true));
    EXPECT_EQ(zavUtilities::GetListboxItemHeight(&list), 20);
    EXPECT_EQ(list.sizeHintForRow(4), 20);
    // Scaling works from the present height: 20 * 1.5 = 30.
    ASSERT_TRUE(zavUtilities::ScaleListboxItemHeight(&list, 1.5, true));
    EXPECT_EQ(zavUtilities::GetListboxItemHeight(&list), 30);
    // Zero is refused silently because the last argument is false. The factor 100 would give 3000,
    // which is refused with a message, and the height stays at 30.
    EXPECT_FALSE(zavUtilities::SetListboxItemHeight(&list, 0, false));
    EXPECT_TRUE(answers.shown().isEmpty());
    EXPECT_FALSE(zavUtilities::ScaleListboxItemHeight(&list, 100.0, true));
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Ошибка при установке высоты элемента списка")});
    EXPECT_EQ(zavUtilities::GetListboxItemHeight(&list), 30);
}

TEST(ListsTest, FittedListShowsTheAskedItemsWithoutScrolling)
{
    for (int count : {0, 3, 5, 9}) {
        QListWidget list;
        fill(list);
        list.resize(200, 40);
        zavUtilities::FitListboxHeight(&list, count);
        list.show();
        QApplication::processEvents();
        // Zero, or a count not below the number of items, means all five rows, so 0, 5 and 9
        // expect 5 and 3 expects 3.
        const int shown = count > 0 && count < list.count() ? count : list.count();
        const int rowHeight = list.sizeHintForRow(0);
        EXPECT_GE(list.viewport()->height(), shown * rowHeight) << count;
        // The upper bound rules out room for another whole row, so a list that is merely tall
        // enough would not pass.
        EXPECT_LT(list.viewport()->height(), (shown + 1) * rowHeight) << count;
    }
}

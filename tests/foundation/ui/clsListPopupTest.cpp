/*
 * Checks a popup that lends one hidden list to the text box that has the focus. PopupList moves
 * the list into the box's container, sizes it to its rows, keeps it inside the container and gives
 * it the focus. Keys or mouse clicks then close it, and the tests look at the text, the focus and
 * the geometry left behind.
 */
#include "foundation/ui/clsListPopup.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A frame with two boxes and the form's hidden list.
struct PopupForm
{
    PopupForm()
    {
        form.resize(400, 300);
        frame = new QGroupBox(&form);
        frame->setGeometry(10, 10, 300, 200);
        box = new QLineEdit(frame);
        box->setObjectName(QStringLiteral("txtG1"));
        box->setGeometry(20, 30, 100, 20);
        next = new QLineEdit(frame);
        next->setObjectName(QStringLiteral("txtG2"));
        next->setGeometry(20, 60, 100, 20);
        list = new QListWidget(&form);
        list->setObjectName(QStringLiteral("List1"));
        list->resize(120, 40);
        list->addItems({QStringLiteral("N - нет"), QStringLiteral("Y - да"), QStringLiteral("X - иное")});
        // Handed over before show(), which would otherwise make the list visible along with the
        // other children; the tests expect it to stay hidden.
        popup.setListControl(list);
        form.show();
        QApplication::setActiveWindow(&form);
    }
    void popUpFor(QLineEdit *target)
    {
        // PopupList takes no argument and works for the focused box, so the focus has to be set
        // first.
        target->setFocus();
        QApplication::processEvents();
        popup.PopupList();
        QApplication::processEvents();
    }
    QWidget form;
    QGroupBox *frame = nullptr;
    QLineEdit *box = nullptr;
    QLineEdit *next = nullptr;
    QListWidget *list = nullptr;
    clsListPopup popup;
};

} // namespace

TEST(clsListPopup, OpensOverTheBoxSizedToItsRowsAndInsideTheContainer)
{
    PopupForm f;
    EXPECT_TRUE(f.list->isHidden());
    f.popUpFor(f.box);
    const int row = f.list->sizeHintForRow(0);
    EXPECT_TRUE(f.list->isVisible());
    EXPECT_EQ(f.list->parentWidget(), f.frame);
    EXPECT_EQ(f.list->geometry(), QRect(20, 30, 120, 3 * row + 2));
    EXPECT_EQ(QApplication::focusWidget(), f.list);
    EXPECT_EQ(f.list->currentRow(), 0);
    f.list->hide();
    f.box->setGeometry(250, 190, 40, 20);
    f.popUpFor(f.box);
    // At x = 250 a list 120 wide would end at 370, beyond the frame's 300, so it moves left to
    // 180. Its bottom edge is likewise pulled up to 200.
    EXPECT_EQ(f.list->geometry(), QRect(300 - 120, 200 - (3 * row + 2), 120, 3 * row + 2));
}

TEST(clsListPopup, EnterAndDoubleClickPickEscapeLeavesTheTextAlone)
{
    struct Case { const char *name; int how; const char *expected; };
    const Case cases[] = {{"Enter", 0, "Y - да"}, {"double click", 1, "Y - да"}, {"Escape", 2, "прежнее"}};
    for (const Case &c : cases) {
        PopupForm f;
        f.box->setText(QStringLiteral("прежнее"));
        f.popUpFor(f.box);
        // Row 1 differs from the row 0 selected on opening, so a pick that ignored the current row
        // would show.
        f.list->setCurrentRow(1);
        if (c.how == 0) {
            QTest::keyClick(f.list, Qt::Key_Return);
        }
        else if (c.how == 1) {
            const QPoint at = f.list->visualItemRect(f.list->item(1)).center();
            QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(f.list->viewport(), Qt::LeftButton, {}, at);
        }
        else {
            QTest::keyClick(f.list, Qt::Key_Escape);
        }
        QApplication::processEvents();
        EXPECT_EQ(f.box->text(), QString::fromUtf8(c.expected)) << c.name;
        EXPECT_TRUE(f.list->isHidden()) << c.name;
        EXPECT_EQ(QApplication::focusWidget(), f.box) << c.name;
    }
}

TEST(clsListPopup, TabbingOutOfTheOpenListClosesIt)
{
    PopupForm f;
    f.popUpFor(f.box);
    QTest::keyClick(f.list, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(f.list->isHidden());
    // The focus moves on from the box the list was opened for, not from the list's own place in
    // the tab order.
    EXPECT_EQ(QApplication::focusWidget(), f.next);
    EXPECT_EQ(f.popup.target(), nullptr);
}

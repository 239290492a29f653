/*
 * Drives the calendar window through its buttons, its keys and the mdlCalendar functions that open
 * it for a control. An answerer set on CalendarForm stands in for the user: it gets the opened
 * form, picks a day and presses a button, after which the calling function writes the date or
 * leaves the target alone. The clock is fixed at 31.03.2026, so expected dates are constants. The
 * last test covers the calendar hint in the status line, which needs a label registered first.
 */
#include "foundation/ui/mdlStatusLine.h"
#include "foundation/ui/CalendarForm.h"
#include "foundation/ui/mdlCalendar.h"

#include "support/TempHome.h"

#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The start date is the last day of a 31-day month, so a step into a shorter month has to shorten
// the day, and a step to the next day has to leave the month.
class CalendarFormTest : public ::testing::Test
{
protected:
    // The answerer is shared by all CalendarForm objects and would otherwise answer dialogs opened
    // by later tests.
    void TearDown() override { CalendarForm::setAnswerer({}); }
    TempHome home{QDateTime(QDate(2026, 3, 31), QTime(9, 0))};
};

// QCalendarWidget shows its days in an inner table view, and that view is what receives the keys
// when a user works in the calendar. Sending them to the form itself would not exercise the same
// path.
QWidget *dayGrid(CalendarForm &form)
{
    return form.Calendar->findChild<QTableView *>();
}

} // namespace

TEST_F(CalendarFormTest, OpensOnTodayAndMovesByMonthsKeepingTheDayInsideTheMonth)
{
    CalendarForm form;
    EXPECT_EQ(form.LblDate->text(), QStringLiteral("31.03.26"));
    EXPECT_EQ(form.FrameCalendar->title(), QStringLiteral("Март, 2026"));
    QStringList heads;
    // The labels come in the order they were created, so the joined string checks both the names
    // of the weekdays and their order from Monday.
    for (const QLabel *label : form.FrameCalendar->findChildren<QLabel *>())
        heads.append(label->text());
    EXPECT_EQ(heads.join(QLatin1Char(' ')), QStringLiteral("ПН ВТ СР ЧТ ПТ СБ ВС"));
    EXPECT_EQ(form.Calendar->firstDayOfWeek(), Qt::Monday);
    form.cmdArrow[2]->click();
    EXPECT_EQ(form.LblDate->text(), QStringLiteral("30.04.26"));
    EXPECT_EQ(form.FrameCalendar->title(), QStringLiteral("Апрель, 2026"));
    EXPECT_EQ(form.Calendar->selectedDate(), QDate(2026, 4, 30));
    // One year on gives 30.04.27, then four months back give 30.03.27, 28.02.27, 28.01.27 and
    // 28.12.26. The day cut to 28 by February is not restored to 30 in the longer months after it.
    form.cmdArrow[3]->click();
    form.cmdArrow[1]->click();
    form.cmdArrow[1]->click();
    form.cmdArrow[1]->click();
    form.cmdArrow[1]->click();
    EXPECT_EQ(form.LblDate->text(), QStringLiteral("28.12.26"));
    form.cmdArrow[0]->click();
    EXPECT_EQ(form.LblDate->text(), QStringLiteral("28.12.25"));
}

TEST_F(CalendarFormTest, KeysMoveTheDayAndTheMonthAsTheCalendarSays)
{
    struct Case { const char *name; int key; Qt::KeyboardModifiers mods; const char *expected; };
    // PageUp goes forward in time and PageDown back, the reverse of what one might expect. Digits
    // with the keypad modifier act as the navigation keys printed on them: 9 as PageUp, 2 as Down.
    const Case cases[] = {
        {"PageUp: next month", Qt::Key_PageUp, Qt::NoModifier, "15.04.26"},
        {"PageDown: previous month", Qt::Key_PageDown, Qt::NoModifier, "15.02.26"},
        {"Ctrl+PageUp: next year", Qt::Key_PageUp, Qt::ControlModifier, "15.03.27"},
        {"Ctrl+PageDown: previous year", Qt::Key_PageDown, Qt::ControlModifier, "15.03.25"},
        {"keypad 9: next month", Qt::Key_9, Qt::KeypadModifier, "15.04.26"},
        {"Left", Qt::Key_Left, Qt::NoModifier, "14.03.26"},
        {"Up", Qt::Key_Up, Qt::NoModifier, "08.03.26"},
        {"Right", Qt::Key_Right, Qt::NoModifier, "16.03.26"},
        {"Down", Qt::Key_Down, Qt::NoModifier, "22.03.26"},
        {"keypad 2", Qt::Key_2, Qt::KeypadModifier, "22.03.26"},
    };
    for (const Case &c : cases) {
        CalendarForm form;
        // The 15th leaves room for a week's step either way, 08 and 22, so the arrow keys stay
        // within March.
        form.ChooseDay(15);
        QTest::keyClick(dayGrid(form), static_cast<Qt::Key>(c.key), c.mods);
        EXPECT_EQ(form.LblDate->text(), QString::fromUtf8(c.expected)) << c.name;
    }
}

// Day keys do not cross the month's edge: from 31.03 both Right and Down would land in April, and
// from 03.03 Up would land in February. The date stays as it was and is not cut to the nearest
// day, unlike the month steps.
TEST_F(CalendarFormTest, ADayMoveThatLeavesTheMonthIsIgnored)
{
    CalendarForm form;
    QTest::keyClick(dayGrid(form), Qt::Key_Right);
    QTest::keyClick(dayGrid(form), Qt::Key_Down);
    EXPECT_EQ(form.LblDate->text(), QStringLiteral("31.03.26"));
    form.ChooseDay(3);
    QTest::keyClick(dayGrid(form), Qt::Key_Up);
    EXPECT_EQ(form.LblDate->text(), QStringLiteral("03.03.26"));
}

// Two results are told apart here. CalendarForControl returns true even after a cancel, since the
// box was a date box, while PutCalendarDate returns whether a date was chosen.
TEST_F(CalendarFormTest, TheCalendarWritesThePickedDateIntoTheBox)
{
    struct Case { const char *name; std::function<void(CalendarForm &)> answer; bool readOnly; const char *expected; bool result; };
    // The calendar opens on today and not on the box's 01.01.2020: Left gives 30.03.2026, and
    // PageUp gives 30.04.2026. In the locked case the box keeps its text, and the result of true
    // belongs to the label, which is not locked.
    const Case cases[] = {
        {"day picked, then ОК", [](CalendarForm &f) { QTest::keyClick(dayGrid(f), Qt::Key_Left); f.Command1[1]->click(); },
         false, "30.03.2026", true},
        {"Enter confirms", [](CalendarForm &f) { QTest::keyClick(dayGrid(f), Qt::Key_PageUp); QTest::keyClick(dayGrid(f), Qt::Key_Return); },
         false, "30.04.2026", true},
        {"double click on a day", [](CalendarForm &f) { f.ChooseDay(12, true); }, false, "12.03.2026", true},
        {"Сегодня", [](CalendarForm &f) { f.ChooseDay(5); f.Command1[0]->click(); }, false, "31.03.2026", true},
        {"Отмена", [](CalendarForm &f) { f.ChooseDay(5); f.Command1[2]->click(); }, false, "01.01.2020", false},
        {"locked box", [](CalendarForm &f) { f.Command1[1]->click(); }, true, "01.01.2020", true},
    };
    for (const Case &c : cases) {
        CalendarForm::setAnswerer(c.answer);
        QLineEdit box;
        box.setObjectName(QStringLiteral("tDate_0"));
        box.setText(QStringLiteral("01.01.2020"));
        box.setReadOnly(c.readOnly);
        EXPECT_EQ(mdlCalendar::CalendarForControl(&box), true) << c.name;
        EXPECT_EQ(box.text(), QString::fromUtf8(c.expected)) << c.name;
        CalendarForm::setAnswerer(c.answer);
        QLabel label;
        EXPECT_EQ(mdlCalendar::PutCalendarDate(&label), c.result) << c.name;
    }
}

// A refused control and a locked cell differ in the return value: the box with another name gives
// false, while a grid that cannot be edited gives true and keeps its cell empty. A cancelled
// calendar gives false for a cell.
TEST_F(CalendarFormTest, OnlyDateBoxesAndEditableGridCellsTakeTheDate)
{
    CalendarForm::setAnswerer([](CalendarForm &f) { f.Command1[1]->click(); });
    QLineEdit other;
    other.setObjectName(QStringLiteral("txtName"));
    EXPECT_FALSE(mdlCalendar::CalendarForControl(&other));
    EXPECT_TRUE(other.text().isEmpty());

    QStandardItemModel model(2, 2);
    QTableView grid;
    grid.setModel(&model);
    grid.setCurrentIndex(model.index(1, 1));
    EXPECT_TRUE(mdlCalendar::CalendarForGridCell(&grid));
    EXPECT_EQ(model.index(1, 1).data().toString(), QStringLiteral("31.03.2026"));
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setCurrentIndex(model.index(0, 0));
    EXPECT_TRUE(mdlCalendar::CalendarForGridCell(&grid));
    EXPECT_TRUE(model.index(0, 0).data().toString().isEmpty());
    CalendarForm::setAnswerer([](CalendarForm &f) { f.Command1[2]->click(); });
    EXPECT_FALSE(mdlCalendar::CalendarForGridCell(&grid));
}

TEST_F(CalendarFormTest, TheStatusLineMentionsTheCalendarKeyOnce)
{
    // A closing full stop is dropped before the hint is joined on, a text that already mentions F4
    // is left alone, and a blank text becomes the hint without a leading comma.
    const struct
    {
        const char *text;
        const char *hinted;
    } cases[] = {
        {"Дата документа.", "Дата документа, F4 - календарь"},
        {"Дата документа", "Дата документа, F4 - календарь"},
        {"Код: F4 - справочник", "Код: F4 - справочник"},
        {"", "F4 - календарь"},
        {"   ", "F4 - календарь"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mdlCalendar::WithCalendarHint(QString::fromUtf8(c.text)), QString::fromUtf8(c.hinted)) << c.text;

    QLabel status;
    mdlStatusLine::setStatusLabel(&status);
    mdlStatusLine::SetStatusText(QStringLiteral("Дата отправления."));
    mdlCalendar::AddCalendarHint();
    // The second call meets a text that already names F4 and must not add the hint again.
    mdlCalendar::AddCalendarHint();
    EXPECT_EQ(status.text(), QStringLiteral("Дата отправления, F4 - календарь"));
    // The status line holds a pointer to a label on this test's stack, so it has to be cleared
    // before the label is destroyed.
    mdlStatusLine::setStatusLabel(nullptr);
}

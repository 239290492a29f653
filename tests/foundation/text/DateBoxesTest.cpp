/*
 * Exercises the date routines that act on a widget: a line edit, or the current cell of a table
 * view. Leaving a box completes the date and shows the mask, validation either accepts the text or
 * reports it through a message, and pasting goes through a clipboard text rewritten beforehand.
 * Results are read back from the box, the model or the clipboard, and messages from a
 * ScriptedAnswerer that has to exist before the call that reports. Two-digit years depend on the
 * current day, which the fixture's TempHome fixes, so the expected centuries hold only under that
 * date.
 */
#include "foundation/text/DateUtilities.h"

#include "foundation/text/DateBoxFilter.h"
#include "foundation/text/mdlMaskEdit.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace DateUtilities;

namespace {

// The mask with no digit typed: two, two and four blanks around the dots, ten characters like a
// full dd.MM.yyyy date. Routines that show an empty date are compared with it character by
// character.
const QString EmptyDate = QStringLiteral("  .  .    ");

class DateBoxesTest : public ::testing::Test
{
protected:
    // The clipboard belongs to the application and outlives a test, so text left by one paste test
    // would otherwise reach the next.
    void SetUp() override { QApplication::clipboard()->clear(); }

    // A grid of one cell holding text, the cell current.
    void putInGrid(const QString &text)
    {
        // The model takes ownership of the item and deletes the one it replaces, so a test may
        // call this several times.
        model.setItem(0, 0, new QStandardItem(text));
        // The view gets its selection model together with the model, so the current cell can be
        // chosen only after this.
        grid.setModel(&model);
        grid.setCurrentIndex(model.index(0, 0));
    }
    QString cell() const { return model.item(0, 0)->text(); }

    TempHome home; // today is 21.12.2026
    // Declared before the grid and therefore destroyed after it, so the view does not outlive the
    // model it displays.
    QStandardItemModel model;
    QTableView grid;
};

} // namespace

TEST_F(DateBoxesTest, LeavingATextBoxCompletesTheDateAndShowsTheMask)
{
    struct Case { const char *typed; const char *shown; };
    // With today in 2026 the two-digit window ends at 2036: 24 becomes 2024 while 37 becomes 1937.
    // 31.02.20 is no date, so it is not completed but just padded to ten places. The ISO text is
    // laid into the mask as it stands: its third character 2 and sixth character 0 give way to
    // dots, which turns 2020-03-05 into 20.0-.3-05.
    const Case cases[] = {
        {"01.02.24", "01.02.2024"}, {"01.02.24  ", "01.02.2024"}, {"1.2.2024", "01.02.2024"},
        {"1.2.37", "01.02.1937"},   {"05.03.2020", "05.03.2020"}, {"", "  .  .    "},
        {"31.02.20", "31.02.20  "}, {"2020-03-05", "20.0-.3-05"}, // the dots stand in place
    };
    for (const Case &c : cases) {
        QLineEdit box;
        box.setText(QString::fromUtf8(c.typed));
        DateBoxLostFocus(&box);
        EXPECT_EQ(box.text(), QString::fromUtf8(c.shown)) << c.typed;
    }
    // A box limited to eight characters would cut 01.02.2024 down to 01.02.20, another year
    // altogether. Leaving the box therefore has to raise the limit to DateTextLength before the
    // completed text is written.
    QLineEdit shortBox;
    shortBox.setMaxLength(8);
    shortBox.setText(QStringLiteral("1.2.24"));
    DateBoxLostFocus(&shortBox);
    EXPECT_EQ(shortBox.text(), QStringLiteral("01.02.2024"));
    EXPECT_EQ(shortBox.maxLength(), DateTextLength);

    // A read-only box is left alone, even though its text could be completed to 01.02.2024.
    QLineEdit locked;
    locked.setReadOnly(true);
    locked.setText(QStringLiteral("01.02.24"));
    DateBoxLostFocus(&locked);
    EXPECT_EQ(locked.text(), QStringLiteral("01.02.24"));
}

TEST_F(DateBoxesTest, LeavingAGridCellCompletesTheDate)
{
    // For a grid the routine works on the current cell, and the result is read from the model,
    // where an edit must end up to be kept.
    putInGrid(QStringLiteral("01.02.24"));
    DateBoxLostFocus(&grid);
    EXPECT_EQ(cell(), QStringLiteral("01.02.2024"));
    putInGrid(QStringLiteral("1.2.2024"));
    DateBoxLostFocus(&grid);
    EXPECT_EQ(cell(), QStringLiteral("01.02.2024"));
}

TEST_F(DateBoxesTest, ValidatingABox)
{
    // A null message means that the validation must stay silent; after is the text left in the
    // box.
    struct Case { const char *text; const char *caption; bool valid; const char *after; const char *message; };
    // A refused text is wiped, and the caption is added to the message unless it is blank. A time
    // of 00:00:00 counts as wrong here, although a grid cell accepts it. The bare mask and the
    // empty text both pass as no date and leave the box empty, without the mask.
    const Case cases[] = {
        {"31.02.2020", "15", false, "", "Неверная дата в графе 15"},
        {"31.02.2020", "  ", false, "", "Неверная дата"},
        {"01.02.  ", "54", false, "", "Неверная дата в графе 54"},
        {"00:00:00", "", false, "", "Неверная дата"},
        {"1e309", "", false, "", "Неверная дата"},
        {"01.02.24  ", "15", true, "01.02.2024", nullptr},
        {"1.2.2024", "15", true, "01.02.2024", nullptr},
        {"05.03.2020", "15", true, "05.03.2020", nullptr},
        {"  .  .    ", "15", true, "", nullptr},
        {"", "15", true, "", nullptr},
    };
    for (const Case &c : cases) {
        // A fresh answerer for each case, so that its list holds the messages of this validation
        // alone.
        ScriptedAnswerer answers;
        QLineEdit box;
        box.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(ValidateDateBox(&box, QString::fromUtf8(c.caption)), c.valid) << c.text;
        EXPECT_EQ(box.text(), QString::fromUtf8(c.after)) << c.text;
        // The whole list is compared, so a second message fails the case as surely as a missing
        // one.
        const QStringList expected = c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList();
        EXPECT_EQ(answers.texts(), expected) << c.text;
        // first() needs a non-empty list, so the style is looked at only where a message is
        // expected.
        if (c.message) {
            EXPECT_EQ(answers.shown().first().style, int(MessageSeam::Exclamation));
        }
    }
}

TEST_F(DateBoxesTest, AWrongDateCanBeKeptAsTypedForTheUserToMend)
{
    // With RefusedDate::Kept the text stays in the box, but without its outer blanks: 01.02.
    // followed by two blanks comes back as 01.02. alone.
    for (const char *typed : {"31.02.2020", "32.13.2025", "01.02.  "}) {
        ScriptedAnswerer answers;
        QLineEdit box;
        box.setText(QString::fromUtf8(typed));
        // setText clears the modified flag, so it is raised after the text. The check below
        // requires that validation leaves it raised, even if it writes the trimmed text back.
        box.setModified(true);
        EXPECT_FALSE(ValidateDateBox(&box, QStringLiteral("54"), RefusedDate::Kept)) << typed;
        EXPECT_EQ(box.text(), QString::fromUtf8(typed).trimmed()) << typed;
        EXPECT_TRUE(box.isModified()) << typed;
        EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Неверная дата в графе 54")}) << typed;
    }
}

// Wherever the mouse lands in an empty box, the date is typed from its first place; a box
// holding a date keeps the caret where it was put.
TEST_F(DateBoxesTest, AClickIntoAnEmptyBoxPutsTheCaretAtTheFirstPlace)
{
    QWidget form;
    // The form owns the box and deletes it, so the test does not.
    auto *box = new QLineEdit(&form);
    box->setObjectName(QStringLiteral("tDate"));
    // A fixed width keeps both click points inside the box: x = 150, and x = 199 on its last
    // pixel.
    box->resize(200, 24);
    DateBoxFilter::install(box);
    form.show();
    // An empty box may hold the bare mask or no text at all; the click must lead to position 0 in
    // both.
    for (const QString &shown : {EmptyDate, QString()}) {
        box->setText(shown);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(150, 12));
        EXPECT_EQ(box->cursorPosition(), 0) << shown.toStdString();
    }
    box->setText(EmptyDate);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(150, 12));
    // Eight digits fill the ten places because the filter steps over the dots. This works only
    // from the first place, so it also proves where the click left the caret.
    QTest::keyClicks(box, QStringLiteral("01022025"));
    EXPECT_EQ(box->text(), QStringLiteral("01.02.2025"));

    box->setText(QStringLiteral("01.02.2025"));
    // The caret starts away from the end, so that the 10 below, the place after the last
    // character, can come only from the click.
    box->setCursorPosition(4);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(199, 12));
    EXPECT_EQ(box->cursorPosition(), 10);
}

TEST_F(DateBoxesTest, ValidatingAShortBoxKeepsTheWholeDate)
{
    QLineEdit box;
    // The limit of eight holds 01.02.24 but not its completed form, so validation too must make
    // room before it writes the ten characters.
    box.setMaxLength(8);
    box.setText(QStringLiteral("01.02.24"));
    EXPECT_TRUE(ValidateDateBox(&box, QString()));
    EXPECT_EQ(box.text(), QStringLiteral("01.02.2024"));
}

TEST_F(DateBoxesTest, ValidatingAGridCellAcceptsTheEmptyTime)
{
    // One answerer serves both validations. A single message at the end shows that the empty time
    // passed in silence and that only 32.01.2020 was reported.
    ScriptedAnswerer answers;
    putInGrid(QStringLiteral("00:00:00"));
    EXPECT_TRUE(ValidateDateBox(&grid, QStringLiteral("Дата")));
    EXPECT_EQ(cell(), QStringLiteral("00:00:00"));
    putInGrid(QStringLiteral("32.01.2020"));
    EXPECT_FALSE(ValidateDateBox(&grid, QStringLiteral("Дата")));
    EXPECT_EQ(cell(), QString());
    EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("Неверная дата в графе Дата")});
}

TEST_F(DateBoxesTest, PastingADateThroughTheClipboard)
{
    struct Case { const char *clipboard; bool accepted; const char *prepared; };
    // A refused text stays in the clipboard unchanged, an accepted one is replaced by the full
    // form. Six or eight bare digits are split into day, month and year, so 010115 gives
    // 01.01.2015, while 32012015 fails on day 32. A typed century is kept: 05.03.1936 does not
    // move to 2036.
    const Case cases[] = {
        {"abc", false, "abc"}, {"", false, ""}, {"2020-03-05", false, "2020-03-05"},
        {" 5.3.20 ", true, "05.03.2020"}, {"05.03.1936", true, "05.03.1936"},
        {"01012015", true, "01.01.2015"}, {"010115", true, "01.01.2015"}, {"32012015", false, "32012015"},
    };
    for (const Case &c : cases) {
        QApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        EXPECT_EQ(PrepareDateInClipboard(), c.accepted) << c.clipboard;
        EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(c.prepared)) << c.clipboard;
    }

    QLineEdit box;
    box.setText(EmptyDate);
    box.setCursorPosition(0);
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    // The handlers take the key by reference and set it to 0 to swallow it. For a refused text
    // this keeps the widget from inserting the raw clipboard.
    int key = mdlMaskEdit::KeyAsciiPaste;
    DateBoxKeyPress(&box, key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(box.text(), EmptyDate);
    // Shift+Insert pastes as well but arrives as a key-down, so this handler has to clear both the
    // code and the shift state.
    int code = mdlMaskEdit::KeyInsert, shift = mdlMaskEdit::ShiftKey;
    DateBoxKeyDown(&box, code, shift);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(shift, 0);
    EXPECT_EQ(box.text(), EmptyDate);

    QApplication::clipboard()->setText(QStringLiteral("5.3.20"));
    // The refused paste left 0 in key, so it is set again before the next call.
    key = mdlMaskEdit::KeyAsciiPaste;
    DateBoxKeyPress(&box, key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(box.text(), QStringLiteral("05.03.2020"));
}

TEST_F(DateBoxesTest, TypingIntoADateBoxThroughItsFilter)
{
    QWidget form;
    auto *box = new QLineEdit(&form);
    box->setObjectName(QStringLiteral("tDate"));
    DateBoxFilter::install(box);
    form.show();
    // Puts the mask into the empty box, so that the typing below fills places instead of adding
    // characters. The caret is then set to the first of them.
    DateBoxLostFocus(box);
    box->setCursorPosition(0);

    // The x and the hyphen are dropped, and the six digits land around the dots. The last two year
    // places stay blank, so two backspaces take away the 24 and leave room for 2024.
    QTest::keyClicks(box, QStringLiteral("01x-0224"));
    EXPECT_EQ(box->text(), QStringLiteral("01.02.24  "));
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("2024"));
    EXPECT_EQ(box->text(), QStringLiteral("01.02.2024"));

    // Delete blanks the digit at the caret and shifts nothing, so the month 02 becomes a blank and
    // a 2 and the dots keep their places.
    box->setCursorPosition(3);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), QStringLiteral("01. 2.2024"));

    QApplication::clipboard()->setText(QStringLiteral("7.8.36"));
    // The selection covers the old date, so the accepted paste replaces it: 7.8.36 becomes
    // 07.08.2036, 36 being the last year of the window. The refused paste further down must leave
    // that date in place although it is selected too.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("07.08.2036"));
    QApplication::clipboard()->setText(QStringLiteral("garbage"));
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(box->text(), QStringLiteral("07.08.2036"));

    ScriptedAnswerer answers;
    EXPECT_TRUE(ValidateDateBox(box, QStringLiteral("15")));
    EXPECT_TRUE(answers.texts().isEmpty());
}

TEST_F(DateBoxesTest, ShowingAFieldDate)
{
    struct Case { QVariant stored; const char *before; const char *shown; };
    // Without a date the bare mask stays, but an older date is cleared, so a box does not go on
    // showing the previous record. Stored dates are moved into the window: 1923 shows as 2023, and
    // 2037 as 1937.
    const Case cases[] = {
        {QVariant(), "  .  .    ", "  .  .    "},
        {QVariant(), "05.03.2020", ""},
        {QStringLiteral("1923-01-01"), "", "01.01.2023"},
        {QDate(2037, 2, 3), "", "03.02.1937"},
        {QStringLiteral("05.03.2020"), "", "05.03.2020"},
        {QStringLiteral("garbage"), "05.03.2020", ""},
    };
    for (const Case &c : cases) {
        const QVariant field = c.stored;
        QLineEdit box;
        box.setText(QString::fromUtf8(c.before));
        ShowFieldDate(field, &box);
        EXPECT_EQ(box.text(), QString::fromUtf8(c.shown)) << c.before;
    }
    const QVariant field = QStringLiteral("2020-03-05");
    QLineEdit box;
    // The box must also be widened when a date is shown, or the ten characters would be cut to
    // eight.
    box.setMaxLength(8);
    ShowFieldDate(field, &box);
    EXPECT_EQ(box.maxLength(), DateTextLength);
}

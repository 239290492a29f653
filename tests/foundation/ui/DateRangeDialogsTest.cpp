/*
 * Tests two dialogs that ask for a range of dates: ChooseDatesForm, which also offers the
 * workplaces found in an archive database, and BetweenDateForm, which returns its dates as text.
 * Answerers fill in the boxes and press buttons while ShowModal runs, and the tests then read the
 * results from the form's fields. The workplace of this machine comes from the global gWorkPlace,
 * and message boxes are caught by ScriptedAnswerer. Both dialogs open the calendar for their date
 * boxes, so some tests install an answerer for it too.
 */
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/ui/BetweenDateForm.h"
#include "foundation/ui/CalendarForm.h"
#include "foundation/ui/ChooseDatesForm.h"

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The expected default dates of 21.12.2026 come from the fixed day that TempHome sets.
class DateRangeDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(archive.open(home.filePath(QStringLiteral("QEN.db")), create));
        ASSERT_TRUE(archive.execute(QStringLiteral("CREATE TABLE AllDocuments (ND VARCHAR(40))")));
        // Numbers of 5- and 8-digit customs codes, and one without a last part.
        for (const char *nd : {"10005/211226/0300012", "10005020/211226/0100034", "10005020/211226/0100035",
                               "10130/011226/0700001", "BAD"})
            ASSERT_TRUE(archive.execute(QStringLiteral("INSERT INTO AllDocuments (ND) VALUES (?1)"),
                                        {QString::fromLatin1(nd)}));
        // This global decides which workplace the list starts on; it matches the last part 0300012
        // of the first document.
        gWorkPlace = QStringLiteral("03");
    }
    // The workplace and the three answerers are shared by the whole process, so they are cleared
    // to keep one test from steering the next.
    void TearDown() override
    {
        gWorkPlace.clear();
        ChooseDatesForm::setAnswerer({});
        BetweenDateForm::setAnswerer({});
        CalendarForm::setAnswerer({});
    }
    TempHome home;
    Database archive;
};

QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out.append(box->itemText(i));
    return out;
}

} // namespace

// The workplace is the first two characters after the second slash, or fewer if the part is
// shorter: 0300012 gives 03 and 7 gives 7. A number with no third part, or an empty one, gives an
// empty string.
TEST(ChooseDatesFormNumbers, TheWorkplaceIsTheStartOfTheNumbersLastPart)
{
    const std::pair<const char *, const char *> cases[] = {
        {"10005/211226/0300012", "03"}, {"10005020/211226/0100034", "01"}, {"1/2/7", "7"}, {"BAD", ""}, {"", ""},
        {"10005020/211226/", ""}};
    for (const auto &[nd, wp] : cases)
        EXPECT_EQ(ChooseDatesForm::WorkPlaceOfNumber(QString::fromLatin1(nd)), QString::fromLatin1(wp)) << nd;
}

// Five numbers yield three entries: the two documents of workplace 01 are merged, BAD has no
// workplace and is left out, and the list is sorted although the rows were added as 03, 01, 01,
// 07.
TEST_F(DateRangeDialogsTest, TheWorkplacesOfTheArchiveAreOfferedWithThisOneChosen)
{
    ChooseDatesForm form;
    form.ArchiveDb = &archive;
    form.Load();
    EXPECT_EQ(items(form.cmbWP), (QStringList{QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("07")}));
    EXPECT_EQ(form.cmbWP->currentText(), QStringLiteral("03"));
    EXPECT_EQ(form.tDate[0]->text(), QStringLiteral("21.12.26"));
    EXPECT_EQ(form.tDate[1]->text(), QStringLiteral("21.12.26"));
}

TEST_F(DateRangeDialogsTest, OkTakesTheDatesAndTheWorkplaceOrAll)
{
    struct Case { const char *from, *to; bool all; const char *message; bool ok; const char *wp; };
    // A message means the input is refused: 31.02.2026 has the right shape but is no real day, and
    // an empty mask is not accepted as an open end. Choosing all workplaces puts "*" into WP even
    // though 07 is selected in the list.
    const Case cases[] = {
        {"01.12.2026", "21.12.2026", false, nullptr, true, "07"},
        {"01.12.2026", "21.12.2026", true, nullptr, true, "*"},
        {"31.02.2026", "21.12.2026", false, "Неверна первая датa.", false, ""},
        {"01.12.2026", "  .  .    ", false, "Неверна вторая дата.", false, ""},
    };
    for (const Case &c : cases) {
        // A new recorder for each case keeps messages of one case out of the next.
        ScriptedAnswerer answers;
        ChooseDatesForm::setAnswerer([&](ChooseDatesForm &f) {
            f.tDate[0]->setText(QString::fromLatin1(c.from));
            f.tDate[1]->setText(QString::fromLatin1(c.to));
            f.cmbWP->setCurrentIndex(f.cmbWP->findText(QStringLiteral("07")));
            f.optWP[c.all ? 1 : 0]->setChecked(true);
            f.Command1[0]->click();
        });
        ChooseDatesForm form;
        form.ArchiveDb = &archive;
        form.ShowModal();
        EXPECT_EQ(form.OK, c.ok) << c.from;
        if (c.message) {
            EXPECT_EQ(answers.texts(), QStringList{QString::fromUtf8(c.message)}) << c.from;
            EXPECT_EQ(answers.shown().first().style, 64);
            // After a refusal the dates and the workplace are not looked at; OK being false is
            // what tells a caller not to use them.
            continue;
        }
        EXPECT_TRUE(answers.shown().isEmpty());
        EXPECT_EQ(form.DateFrom, QDate(2026, 12, 1));
        EXPECT_EQ(form.DateTo, QDate(2026, 12, 21));
        EXPECT_EQ(form.WP, QString::fromLatin1(c.wp));
    }
}

// No archive is given here: the dialog must still open and close, with an empty list of
// workplaces.
TEST_F(DateRangeDialogsTest, CancelLeavesTheChoiceNotMade)
{
    ChooseDatesForm::setAnswerer([](ChooseDatesForm &f) { f.Command1[1]->click(); });
    ChooseDatesForm form;
    form.ShowModal();
    EXPECT_FALSE(form.OK);
    EXPECT_EQ(form.cmbWP->count(), 0);
}

TEST_F(DateRangeDialogsTest, ThePeriodDialogReadsItsBoxesAndDropsTheSecondWithoutPo)
{
    struct Case { const char *from, *to; bool till; const char *expectedFrom, *expectedTo; };
    // A short year is written out in full, so 05.12.26 gives 05.12.2026. Without the check mark
    // the second date is returned empty even if its box is filled, and text that is no date, or no
    // text at all, falls back to today.
    const Case cases[] = {
        {"05.12.2026", "07.12.2026", true, "05.12.2026", "07.12.2026"},
        {"05.12.26", "07.12.2026", false, "05.12.2026", ""},
        {"мусор", "", true, "21.12.2026", "21.12.2026"},
    };
    for (const Case &c : cases) {
        BetweenDateForm::setAnswerer([&](BetweenDateForm &f) {
            EXPECT_EQ(f.tDate[0]->text(), QStringLiteral("21.12.2026"));
            f.tDate[0]->setText(QString::fromUtf8(c.from));
            f.tDate[1]->setText(QString::fromUtf8(c.to));
            f.chkDateTill->setChecked(c.till);
            // The calendar button of the second box follows the check mark at once, before the
            // dialog is confirmed.
            EXPECT_EQ(f.Command1[1]->isEnabled(), c.till);
            f.cmdOk->click();
        });
        BetweenDateForm form;
        form.ShowModal();
        EXPECT_TRUE(form.OK);
        EXPECT_EQ(form.sDateFrom, QString::fromLatin1(c.expectedFrom)) << c.from;
        EXPECT_EQ(form.sDateTo, QString::fromLatin1(c.expectedTo)) << c.from;
    }
}

// Buttons and boxes are paired by index: Command1[1] fills tDate[1] and must not touch tDate[0].
// Inside the answerer, Command1[1] is the calendar's own confirming button.
TEST_F(DateRangeDialogsTest, TheCalendarButtonFillsItsBox)
{
    CalendarForm::setAnswerer([](CalendarForm &f) {
        f.ChooseDay(3);
        f.Command1[1]->click();
    });
    BetweenDateForm form;
    form.Command1[1]->click();
    EXPECT_EQ(form.tDate[1]->text(), QStringLiteral("03.12.2026"));
    EXPECT_EQ(form.tDate[0]->text(), QStringLiteral("21.12.2026"));
}

TEST_F(DateRangeDialogsTest, F4OpensTheCalendarForTheDateBoxAndInsertSwitchesTheMode)
{
    CalendarForm::setAnswerer([](CalendarForm &f) {
        f.ChooseDay(9);
        f.Command1[1]->click();
    });
    ChooseDatesForm form;
    form.Load();
    form.show();
    QApplication::setActiveWindow(&form);
    // The box needs the focus in an active window, and the pending events have to be handled
    // first, or the F4 handling might not see it as the current control.
    form.tDate[1]->setFocus();
    QApplication::processEvents();
    QTest::keyClick(form.tDate[1], Qt::Key_F4);
    EXPECT_EQ(form.tDate[1]->text(), QStringLiteral("09.12.2026"));
    // The mode is global and may have been left either way, so the test compares it with its
    // earlier value and then sets it back to false.
    const bool before = QENDeclarations::IsOverwriteMode();
    QTest::keyClick(form.tDate[1], Qt::Key_Insert);
    EXPECT_NE(QENDeclarations::IsOverwriteMode(), before);
    QENDeclarations::SetOverwriteMode(false);
}

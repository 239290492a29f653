/*
 * Tests the dialog that filters the journal by one field or searches through it, opened through
 * the mdlGrid calls as the grid's commands do. A filter changes the rows in the data control and
 * reports its criteria to the host, while a find only moves the current record and the grid row.
 * The host's members are optional for a filter, but a search in an unbound column depends on the
 * host, as the form has no field to look in.
 */
#include "JournalFixture.h"

#include "archive/chooser/frmFFSp.h"
#include "foundation/grid/mdlGridFindFilter.h"
#include "foundation/system/Clock.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAbstractItemModel>
#include <QTest>

namespace {

// One filter run: the field, the text to look for, an optional upper date and the ND values of the
// rows that must remain.
struct FieldCase
{
    const char *field;
    const char *text;
    const char *till; // nullptr: "До" not checked
    QStringList expected;
};

class frmFFSpTest : public JournalFixture
{
protected:
    // Opens the dialog as the grid's filter or find command does; script runs inside it.
    void open(const QString &field, const QString &text, bool isFilter, const std::function<void(frmFFSp &)> &script)
    {
        frmFFSp::setAnswerer([script](frmFFSp &form) { script(form); });
        mdlGrid::ShowFindFilterDialog(&host, field, text, QStringLiteral("Поле"), &data, isFilter);
    }
};

} // namespace

TEST_F(frmFFSpTest, FiltersEachKindOfFieldLiterallyAndWithoutRegardToCase)
{
    // Characters such as those in 50*% are matched literally, but a lone * keeps the rows whose
    // Note has any text. An empty text keeps the rows without a value: for Note both null and the
    // empty string, for Flag only the null in A/3. G35 is matched by part, so 100 finds 100.5. The
    // upper date covers its whole day, so 17.03.2026 takes in A/3 at 23:59, and an impossible
    // upper date leaves only the lower day in force.
    const QList<FieldCase> cases {
        {"G022", "рыба", nullptr, {"A/1", "A/2", "A/5"}},
        {"G022", "O'Brien", nullptr, {"A/3"}},
        {"G022", "50*%", nullptr, {"A/4"}},
        {"G022", "[спец]", nullptr, {"A/4"}},
        {"G022", "#1 ?", nullptr, {"A/4"}},
        {"[G022]", "РЕЧНАЯ", nullptr, {"A/2"}},
        {"Note", "*", nullptr, {"A/3", "A/4"}},
        {"Note", "", nullptr, {"A/1", "A/2", "A/5"}},
        {"Flag", "да", nullptr, {"A/1", "A/4"}},
        {"Flag", "нет", nullptr, {"A/2", "A/5"}},
        {"Flag", "", nullptr, {"A/3"}},
        {"G35", "100", nullptr, {"A/1"}},
        {"G542", "15.03.2026", nullptr, {"A/1"}},
        {"G542", "16.03.2026", "17.03.2026", {"A/2", "A/3"}},
        {"G542", "15.03.2026", "32.13.2026", {"A/1"}},
    };
    for (const FieldCase &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 = %2 .. %3").arg(QString::fromUtf8(c.field), QString::fromUtf8(c.text), QString::fromUtf8(c.till ? c.till : "")).toStdString());
        // The previous case left only its matches in the data control, so each case starts from
        // all five rows again.
        data.recordset = Recordset::open(db, data.recordSource);
        grid->ReOpen();
        host.criteria.clear();
        open(QString::fromUtf8(c.field), QString::fromUtf8(c.text), true, [&](frmFFSp &form) {
            if (c.till) {
                form.chkTill->setChecked(true);
                form.txtTill->setText(QString::fromUtf8(c.till));
            }
            form.cmdFind->click();
            EXPECT_EQ(form.result(), QDialog::Accepted) << form.Criteria.toStdString();
        });
        EXPECT_EQ(shownNumbers(), c.expected);
        ASSERT_EQ(host.criteria.size(), 1);
        EXPECT_FALSE(host.criteria.first().isEmpty());
        // A grid that allows adding shows one more row for the new record.
        EXPECT_EQ(grid->model()->rowCount(), c.expected.size() + (grid->AllowAddNew() ? 1 : 0));
    }
    EXPECT_EQ(answers.shown().size(), 0);
}

TEST_F(frmFFSpTest, AFilterWithoutRowsKeepsTheRowsAndTheDialogOpen)
{
    bool stillOpen = false;
    // The starting text proves that the script ran and that Criteria really was empty after the
    // failed filter.
    QString criteria = QStringLiteral("unset");
    answers.push(MessageSeam::OK);
    open(QStringLiteral("G022"), QStringLiteral("осётр"), true, [&](frmFFSp &form) {
        form.cmdFind->click();
        // Accepting the dialog would have set the result to 1.
        stillOpen = form.result() == 0;
        criteria = form.Criteria;
        form.cmdClose->click();
    });
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Нет данных, удовлетворяющих выбранному фильтру")});
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(criteria.isEmpty());
    EXPECT_EQ(shownNumbers().size(), 5);
    // The host is told nothing, because the rows did not change.
    EXPECT_EQ(host.filterChanges, 0);
    EXPECT_TRUE(host.criteria.isEmpty());
}

TEST_F(frmFFSpTest, FindGoesFromMatchToMatchAndStartsOverWhenNoneIsLeft)
{
    QStringList found;
    QStringList captions;
    answers.push(MessageSeam::OK);
    open(QStringLiteral("G022"), QStringLiteral("РЫБА"), false, [&](frmFFSp &form) {
        captions << form.cmdFind->text();
        // The matches are A/1, A/2 and A/5. The fourth click finds none, shows the message and
        // leaves the current record on A/5.
        for (int i = 0; i < 4; ++i) {
            form.cmdFind->click();
            found << currentNumber();
            captions << form.cmdFind->text();
        }
        // A new text starts the search from the top: A/2 lies above A/5 and would be missed by
        // going on downwards.
        form.txtFind->setText(QStringLiteral("речная"));
        captions << form.cmdFind->text();
        form.cmdFind->click();
        found << currentNumber();
    });
    EXPECT_EQ(found, (QStringList {"A/1", "A/2", "A/5", "A/5", "A/2"}));
    EXPECT_EQ(captions, (QStringList {"Поиск", "Следующий", "Следующий", "Следующий", "Поиск", "Поиск", }));
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Строка не найдена")});
    // Grid rows count from 0, so row 1 is A/2 and the grid has followed the recordset.
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_TRUE(host.criteria.isEmpty());
}

TEST_F(frmFFSpTest, ADateFieldTakesAnIntervalWithTodayAsItsUpperEnd)
{
    open(QStringLiteral("G542"), QStringLiteral("15.03.26"), false, [&](frmFFSp &form) {
        EXPECT_TRUE(form.isDateField());
        EXPECT_FALSE(form.lblHint->isHidden());
        // The upper box is filled with today from Clock but stays disabled until the check box is
        // set.
        EXPECT_EQ(form.txtTill->text(), Clock::today().toString(QStringLiteral("dd.MM.yyyy")));
        EXPECT_FALSE(form.txtTill->isEnabled());
        // FIX removes the time of day, so a row of 10:20 still equals its date. The year 26 is
        // read as 2026, and the literal is written month first.
        EXPECT_EQ(form.CriteriaDate(), QStringLiteral("(FIX([G542]) = #03/15/2026# )"));
        form.chkTill->setChecked(true);
        EXPECT_TRUE(form.txtTill->isEnabled());
        EXPECT_EQ(form.CriteriaDate(),
                  QStringLiteral("(FIX([G542]) >= #03/15/2026# ) AND (FIX([G542]) <= #12/21/2026# )"));
        // February has no 31st, so no date is read and no criteria are built.
        form.txtFind->setText(QStringLiteral("31.02.2026"));
        EXPECT_FALSE(form.DateFrom().isValid());
        EXPECT_TRUE(form.CriteriaDate().isEmpty());
        QTest::keyClick(form.txtFind, Qt::Key_F9);
        EXPECT_EQ(form.txtFind->text(), QStringLiteral("21.12.2026"));
    });
}

TEST_F(frmFFSpTest, ATextFieldHidesTheDateControls)
{
    open(QStringLiteral("G022"), QStringLiteral("x"), true, [&](frmFFSp &form) {
        EXPECT_TRUE(form.chkTill->isHidden());
        EXPECT_TRUE(form.txtTill->isHidden());
        EXPECT_TRUE(form.lblHint->isHidden());
        EXPECT_EQ(form.cmdFind->text(), QStringLiteral("Фильтр"));
        // F9 enters today's date in a date field but leaves the text of other fields alone.
        QTest::keyClick(form.txtFind, Qt::Key_F9);
        EXPECT_EQ(form.txtFind->text(), QStringLiteral("x"));
    });
}

TEST_F(frmFFSpTest, ALookupColumnHandsTheTextToTheHost)
{
    // Column 7, Статус, has no field name, so the dialog opens in unbound mode and passes the text
    // to UnboundFind of the host.
    grid->setCol(7);
    frmFFSp::setAnswerer([](frmFFSp &form) {
        EXPECT_TRUE(form.UnboundFieldMode);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Поиск в Статус"));
        form.txtFind->setText(QStringLiteral("Выпуск"));
        form.cmdFind->click();
    });
    mdlGrid::ShowColumnFindFilter(&host, *grid, &data, false);
    EXPECT_EQ(host.unboundFinds, QStringList {QStringLiteral("Выпуск")});

    BareHost bare;
    answers.push(MessageSeam::OK);
    // The script set above is still in place and clicks Find here too. BareHost has no
    // UnboundFind, so the click ends in a message that names cmdFind_Click.
    mdlGrid::ShowUnboundColumnSearch(&bare, QStringLiteral("Статус"));
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("cmdFind_Click")));
}

TEST_F(frmFFSpTest, AHostWithoutCallbacksIsFilteredAllTheSame)
{
    BareHost bare;
    // Replaces the fixture's grid with one owned by bare, which takes it along when the test ends;
    // grid must not be used after that.
    bindTo(bare);
    frmFFSp::setAnswerer([](frmFFSp &form) { form.cmdFind->click(); });
    mdlGrid::ShowFindFilterDialog(&bare, QStringLiteral("ND"), QStringLiteral("A/3"), QStringLiteral("Номер"), &data, true);
    EXPECT_EQ(shownNumbers(), QStringList {QStringLiteral("A/3")});
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(answers.shown().size(), 0);
}

TEST_F(frmFFSpTest, AFieldTheRowsDoNotHaveIsReportedAndNothingIsFiltered)
{
    answers.push(MessageSeam::OK);
    // The whole text is taken as a field name, and the journal has no such field. The dialog
    // reports the error and all five rows stay.
    open(QStringLiteral("G022) OR (1=1"), QStringLiteral("x"), true, [](frmFFSp &form) { form.cmdFind->click(); });
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("frmFFSp.DoFind")));
    EXPECT_EQ(shownNumbers().size(), 5);
}

/*
 * Exercises the multi-field filter and find dialog of a journal grid. Each test passes open a
 * script that runs while the dialog is up, checks rows, enters values and clicks the buttons; the
 * effect is then read from the grid's rows, the criteria the host was given and the messages
 * shown. In filter mode the checked rows become one criterion for the host, in find mode they move
 * the current row and leave the host alone. Row states are kept in the registry between openings,
 * so a script can't assume that the boxes start unchecked.
 */
#include "JournalFixture.h"

#include "archive/chooser/FilterGridForm.h"
#include "foundation/grid/mdlGridFindFilter.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>

namespace {

class FilterGridFormTest : public JournalFixture
{
protected:
    // Opens the dialog as the journal's multi-field command does; script runs inside it.
    QString open(bool isFilter, const std::function<void(FilterGridForm &)> &script)
    {
        // The script runs before ShowFilterGridDialog returns, so it may capture the caller's
        // locals by reference.
        FilterGridForm::setAnswerer([script](FilterGridForm &form) { script(form); });
        // A marker the dialog must overwrite: if "before" comes back, no criterion was set.
        QString value = QStringLiteral("before");
        return mdlGrid::ShowFilterGridDialog(&host, *grid, &data, QStringLiteral("0"), isFilter, value);
    }

    // The Row is a copy, but its pointers lead to the form's own widgets, so changes made through
    // it reach the dialog. For an unknown field the test is marked failed and an empty Row
    // returned, whose widgets must not be used.
    static FilterGridForm::Row row(FilterGridForm &form, const QString &field)
    {
        for (const FilterGridForm::Row &r : form.rows())
            if (r.field == field)
                return r;
        ADD_FAILURE() << "no row for " << field.toStdString();
        return {};
    }

    // Only the given fields checked, with their values.
    static void fill(FilterGridForm &form, const QList<QPair<QString, QString>> &values)
    {
        // Clears the checks left by an earlier fill or restored from the registry. Texts and upper
        // dates stay as they were, so a test that uses an upper date sets it itself.
        for (const FilterGridForm::Row &r : form.rows())
            r.chkField->setChecked(false);
        for (const auto &[field, value] : values) {
            const FilterGridForm::Row r = row(form, field);
            r.chkField->setChecked(true);
            r.txtValue->setText(value);
        }
    }
};

} // namespace

TEST_F(FilterGridFormTest, OneRowPerVisibleBoundColumnWithDateRowsTakingAnInterval)
{
    // The hidden column is why Places is absent from the expected fields.
    grid->Columns(4).setVisible(false);
    open(true, [&](FilterGridForm &form) {
        QStringList fields;
        for (const FilterGridForm::Row &r : form.rows())
            fields << r.field;
        EXPECT_EQ(fields, (QStringList {"ND", "G022", "G542", "G35", "Flag", "Note"}));
        const FilterGridForm::Row sender = row(form, QStringLiteral("G022"));
        EXPECT_EQ(sender.chkField->text(), QStringLiteral("Отправитель"));
        EXPECT_FALSE(sender.isDate);
        // Rows that aren't dates have no upper bound, so their chkTill is null; test isDate before
        // using it.
        EXPECT_EQ(sender.chkTill, nullptr);
        const FilterGridForm::Row day = row(form, QStringLiteral("G542"));
        ASSERT_TRUE(day.isDate);
        EXPECT_EQ(day.txtValue->property("Tag").toString(), QStringLiteral("data"));
        EXPECT_FALSE(day.txtTill->isEnabled());
        day.chkTill->setChecked(true);
        EXPECT_TRUE(day.txtTill->isEnabled());
        EXPECT_TRUE(day.lblFrom->isEnabled());
        EXPECT_EQ(form.cmdOK->text(), QStringLiteral("Фильтр"));
    });
}

TEST_F(FilterGridFormTest, FiltersByTheCheckedRowsJoinedWithAndOrOr)
{
    // One filter run: the rows to fill in, how they are joined, and the numbers left in the grid.
    // The join matters in the first two cases; the others fill a single row.
    struct Case
    {
        QList<QPair<QString, QString>> values;
        bool useAnd;
        QString till; // upper date of G542, checked when not empty
        QStringList expected;
    };
    // "рыба" matches A/1, A/2 and A/5. Joined by AND with 5 places, A/1 remains; joined by OR, A/3
    // comes in through its places. The pattern characters in "[спец] #1 ?" must be taken
    // literally, and "100,5" is a number with a decimal comma.
    const QList<Case> cases {
        {{{"G022", "рыба"}, {"Places", "5"}}, true, {}, {"A/1"}},
        {{{"G022", "рыба"}, {"Places", "5"}}, false, {}, {"A/1", "A/2", "A/3", "A/5"}},
        {{{"G022", "o'brien"}}, true, {}, {"A/3"}},
        {{{"G022", "[спец] #1 ?"}}, true, {}, {"A/4"}},
        {{{"G35", "100,5"}}, true, {}, {"A/1"}},
        {{{"G542", "16.03.2026"}}, true, {}, {"A/2"}},
        {{{"G542", "01.03.2026"}}, true, "31.03.2026", {"A/1", "A/2", "A/3"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.values.first().second.toStdString());
        // Starts from the full journal again; otherwise a case would filter the rows left by the
        // one before.
        data.recordset = Recordset::open(db, data.recordSource);
        grid->ReOpen();
        host.criteria.clear();
        const QString result = open(true, [&](FilterGridForm &form) {
            fill(form, c.values);
            form.optOr->setChecked(!c.useAnd);
            const FilterGridForm::Row day = row(form, QStringLiteral("G542"));
            day.chkTill->setChecked(!c.till.isEmpty());
            day.txtTill->setText(c.till);
            form.cmdOK->click();
            form.cmdClose->click();
        });
        EXPECT_EQ(shownNumbers(), c.expected);
        // The host is told the criterion once, and it is the same text the dialog returns.
        EXPECT_EQ(host.criteria, QStringList {result});
        EXPECT_TRUE(result.startsWith(QLatin1Char('(')));
    }
    EXPECT_EQ(answers.shown().size(), 0);
    // The counter is not reset between cases, unlike the criteria, so it is compared with the
    // total.
    EXPECT_GE(host.filterChanges, cases.size());
}

TEST_F(FilterGridFormTest, AnInvalidDateOrNumberIsReportedAndLeftOut)
{
    answers.push(MessageSeam::OK);
    answers.push(MessageSeam::OK);
    open(true, [&](FilterGridForm &form) {
        fill(form, {{"G022", "рыба"}, {"Places", "пять"}, {"G542", "15.03.2026"}});
        const FilterGridForm::Row day = row(form, QStringLiteral("G542"));
        day.chkTill->setChecked(true);
        // February has no 31st, so the upper date is invalid while the lower one is good. The
        // whole date row is dropped, not just its upper end.
        day.txtTill->setText(QStringLiteral("31.02.2026"));
        form.cmdOK->click();
    });
    // Messages follow the order of the rows in the dialog, where the date precedes the places, and
    // not the order in which fill was given them.
    EXPECT_EQ(answers.texts(),
              (QStringList {"Ошибка при формировании критерия поиска: неверная дата в поле Дата",
                            "Ошибка при формировании критерия поиска: неверное число в поле Мест"}));
    // These are the matches of "рыба" alone: both wrong rows are left out, and the filter is still
    // applied.
    EXPECT_EQ(shownNumbers(), (QStringList {"A/1", "A/2", "A/5"}));
}

TEST_F(FilterGridFormTest, AFilterWithoutRowsLeavesTheHostAsItWas)
{
    answers.push(MessageSeam::OK);
    const QString result = open(true, [&](FilterGridForm &form) {
        fill(form, {{"G022", "осётр"}});
        form.cmdOK->click();
    });
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Нет данных, удовлетворяющих выбранному фильтру")});
    EXPECT_EQ(shownNumbers().size(), 5);
    // The marker is unchanged: a filter that matches nothing is withdrawn before it reaches the
    // host.
    EXPECT_EQ(result, QStringLiteral("before"));
    EXPECT_TRUE(host.criteria.isEmpty());
    EXPECT_EQ(host.filterChanges, 0);
}

TEST_F(FilterGridFormTest, CancellingTheFilterGivesTheHostItsRowsAndAnEmptyCriterion)
{
    const QString result = open(true, [&](FilterGridForm &form) {
        fill(form, {{"ND", "A/4"}});
        form.cmdOK->click();
        EXPECT_EQ(shownNumbers(), QStringList {QStringLiteral("A/4")});
        // Cancelling leaves the dialog open, so the next filter is made in the same session.
        form.cmdCancelFilter->click();
        EXPECT_EQ(shownNumbers().size(), 5);
        fill(form, {{"ND", "A/2"}});
        form.cmdOK->click(); // filters the rows the host gave back
    });
    EXPECT_EQ(shownNumbers(), QStringList {QStringLiteral("A/2")});
    // The criterion names A/2 only, so nothing of the cancelled filter remains. A text field is
    // compared by Like with asterisks on both sides, which finds the value anywhere in the field.
    EXPECT_EQ(result, QStringLiteral("(([ND] Like '*A/2*'))"));
}

TEST_F(FilterGridFormTest, FindContinuesFromTheCurrentRowThenStartsOverFromTheFirst)
{
    // Positions count from 0, so 2 is A/3. The grid has to be moved along with the recordset
    // before the search starts from its current row.
    data.recordset->setAbsolutePosition(2); // A/3
    grid->followRecordset();
    QStringList captions;
    QStringList found;
    answers.push(MessageSeam::OK);
    answers.push(MessageSeam::OK);
    answers.push(MessageSeam::OK);
    open(false, [&](FilterGridForm &form) {
        captions << form.cmdOK->text();
        fill(form, {{"G022", "рыба"}});
        // From A/3 the first click finds A/5. The second finds nothing further, stays there and
        // turns the caption back to "Поиск"; the third therefore starts from the first row and
        // finds A/1.
        for (int i = 0; i < 3; ++i) {
            form.cmdOK->click();
            found << currentNumber();
            captions << form.cmdOK->text();
        }
        fill(form, {{"G022", "осётр"}});
        // The third click left the dialog in its continuing state, so this one reports that the
        // further search failed. The next starts from the first row and reports that nothing was
        // found at all.
        form.cmdOK->click();
        form.cmdOK->click();
    });
    EXPECT_EQ(found, (QStringList {"A/5", "A/5", "A/1"}));
    EXPECT_EQ(captions, (QStringList {"Поиск", "Поиск далее", "Поиск", "Поиск далее"}));
    EXPECT_EQ(answers.texts(), (QStringList {"Дальнейший поиск не дал результата.", "Дальнейший поиск не дал результата.",
                                             "Искомое не найдено."}));
    EXPECT_TRUE(host.criteria.isEmpty());
}

TEST_F(FilterGridFormTest, ReopeningRestoresEveryRowAndHidingUncheckedRowsCanLeaveNone)
{
    open(true, [&](FilterGridForm &form) {
        fill(form, {{"G022", "Рыба"}, {"G542", "01.03.2026"}});
        row(form, QStringLiteral("G542")).chkTill->setChecked(true);
        row(form, QStringLiteral("G542")).txtTill->setText(QStringLiteral("31.03.2026"));
        form.optOr->setChecked(true);
        // Closing without "Фильтр" is enough to store the rows.
        form.cmdClose->click();
    });
    // The path contains the "0" that open passes, the host and grid names, and the field, so each
    // column has a key of its own.
    const QString key = mdlRegistry::GetProgramKeyPath(
        QStringLiteral("GRID\\CHOICEDOCFORM\\TDBGJOURNAL\\0\\G022\\Filter_Params"));
    EXPECT_EQ(Registry().GetValueAsString(HKEY_CURRENT_USER, key, QStringLiteral("LastValue"), QString()),
              QStringLiteral("Рыба"));
    // G022 is no date, so nothing about an upper date is stored for it.
    EXPECT_FALSE(Registry().KeyValueExists(HKEY_CURRENT_USER, key, QStringLiteral("TillDateActive")));
    open(true, [&](FilterGridForm &form) {
        EXPECT_TRUE(form.optOr->isChecked());
        EXPECT_EQ(row(form, QStringLiteral("G022")).txtValue->text(), QStringLiteral("Рыба"));
        EXPECT_TRUE(row(form, QStringLiteral("G022")).chkField->isChecked());
        EXPECT_FALSE(row(form, QStringLiteral("ND")).chkField->isChecked());
        const FilterGridForm::Row day = row(form, QStringLiteral("G542"));
        EXPECT_TRUE(day.chkTill->isChecked());
        EXPECT_EQ(day.txtTill->text(), QStringLiteral("31.03.2026"));
        EXPECT_TRUE(day.txtTill->isEnabled());
        form.chkHideUnchecked->setChecked(true);
        // G022 and G542 are the checked rows, so two remain.
        EXPECT_EQ(form.rows().size(), 2);
        // With the hide option still on, this leaves nothing to show at the next opening.
        form.cmdUncheckAll->click();
        form.cmdClose->click();
    });
    open(true, [&](FilterGridForm &form) {
        EXPECT_TRUE(form.chkHideUnchecked->isChecked());
        EXPECT_TRUE(form.rows().isEmpty());
        EXPECT_TRUE(form.scrRows->isHidden());
        // With no rows there is no condition: the click neither filters nor shows a message.
        form.cmdOK->click();
    });
    EXPECT_EQ(shownNumbers().size(), 5);
    EXPECT_EQ(answers.shown().size(), 0);
}

TEST_F(FilterGridFormTest, TheValueListShowsEachValueOnceWhateverItsCase)
{
    open(true, [&](FilterGridForm &form) {
        form.show();
        const FilterGridForm::Row sender = row(form, QStringLiteral("G022"));
        sender.cmdList->click();
        ASSERT_TRUE(form.lstValues->isVisible());
        QStringList items;
        for (int i = 0; i < form.lstValues->count(); ++i)
            items << form.lstValues->item(i)->text();
        // The list offers the values in upper case and sorted, whatever their case in the journal.
        EXPECT_EQ(items, (QStringList {"O'BRIEN & CO", "РЫБА", "РЫБА МОРСКАЯ", "РЫБА РЕЧНАЯ", "СКИДКА 50*% [СПЕЦ] #1 ?"}));
        EXPECT_EQ(form.lstValues->currentRow(), 0);
        form.lstValues->setCurrentRow(1);
        // Keyboard focus needs an active window; without it the assertion below would stop the
        // test before the key is sent.
        QApplication::setActiveWindow(&form);
        form.lstValues->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), form.lstValues);
        QTest::keyClick(form.lstValues, Qt::Key_Return);
        EXPECT_FALSE(form.lstValues->isVisible());
        EXPECT_EQ(sender.txtValue->text(), QStringLiteral("РЫБА"));
        EXPECT_EQ(form.result(), 0); // Enter went to the list, not to "Фильтр"
        // The same button opens the list and, when it is already open, closes it.
        sender.cmdList->click();
        EXPECT_TRUE(form.lstValues->isVisible());
        sender.cmdList->click();
        EXPECT_FALSE(form.lstValues->isVisible());
        form.cmdClose->click();
    });
    EXPECT_EQ(shownNumbers().size(), 5);
}

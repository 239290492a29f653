/*
 * Tests the simple search form, which has one label and one text box for each field it shows.
 * ShowSimpleSearch takes the rows from a data control and the captions from a grid; the script
 * fills boxes and clicks cmdFind, and the current record tells what was found.
 */
#include "JournalFixture.h"

#include "archive/chooser/SearchForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class SearchFormTest : public JournalFixture
{
protected:
    void TearDown() override
    {
        SearchForm::setAnswerer(nullptr);
        JournalFixture::TearDown();
    }

    // Field positions of the journal table.
    enum { Id, ND, G022, G542, G35 };
};

} // namespace

TEST_F(SearchFormTest, LabelsComeFromTheGridsCaptions)
{
    // Grid columns start at ND, while the form's fields start at Id, so column 0 belongs to field
    // 1. The caption text1 is shown as Код, and the long one is cut after 13 characters and given
    // dots.
    grid->Columns(0).setCaption(QStringLiteral("text1"));
    grid->Columns(2).setCaption(QStringLiteral("Дата выпуска декларации таможней"));
    QStringList labels;
    SearchForm::setAnswerer([&](SearchForm &form) {
        for (QLabel *label : form.lblField)
            labels << label->text();
        form.cmdExit->click();
    });
    SearchForm::ShowSimpleSearch(&data, grid, 4);
    EXPECT_EQ(labels, (QStringList {"Id", "Код", " Отправитель ", "Дата выпуска ..."}));

    labels.clear();
    // A limit of 0 shows all eight fields, and without a grid the labels are the field names.
    SearchForm::ShowSimpleSearch(&data, nullptr, 0);
    EXPECT_EQ(labels.size(), 8);
    EXPECT_EQ(labels.at(ND), QStringLiteral("ND"));
}

TEST_F(SearchFormTest, TheFilledBoxesAreFoundTogetherLiterally)
{
    QStringList found;
    QStringList captions;
    answers.push(MessageSeam::OK);
    SearchForm::setAnswerer([&](SearchForm &form) {
        // Positions count from 0, so this is A/4. The first real search still finds A/1, which
        // shows that it starts from the top.
        data.recordset->setAbsolutePosition(3);
        form.cmdFind->click(); // every box empty: nothing happens
        found << currentNumber();
        form.txtField.at(G022)->setText(QStringLiteral(" рыба "));
        form.txtField.at(G542)->setText(QStringLiteral("31.02.2026")); // no date: left out
        // Three rows contain рыба in some case. The fourth click finds no more, shows the message,
        // stays on A/5 and turns the caption back to Поиск.
        for (int i = 0; i < 4; ++i) {
            form.cmdFind->click();
            found << currentNumber();
            captions << form.cmdFind->text();
        }
        form.txtField.at(G022)->setText(QStringLiteral("o'brien & co"));
        EXPECT_EQ(form.cmdFind->text(), QStringLiteral("Поиск"));
        form.cmdFind->click();
        found << currentNumber();
        // Taken as a wildcard the star would match A/1 first; taken literally it occurs only in
        // A/4.
        form.txtField.at(G022)->setText(QStringLiteral("*"));
        form.cmdFind->click();
        found << currentNumber();
    });
    SearchForm::ShowSimpleSearch(&data, grid);
    EXPECT_EQ(found, (QStringList {"A/4", "A/1", "A/2", "A/5", "A/5", "A/3", "A/4"}));
    EXPECT_EQ(captions, (QStringList {"Следующий", "Следующий", "Следующий", "Поиск"}));
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Строка не найдена")});
    EXPECT_EQ(grid->Row(), 3);
}

TEST_F(SearchFormTest, ADateBoxFindsItsDay)
{
    SearchForm form;
    form.setRecordset(data.recordset.get());
    SearchForm::setAnswerer([&](SearchForm &f) {
        f.txtField.at(G542)->setText(QStringLiteral("16.03.2026"));
        f.txtField.at(G35)->setText(QStringLiteral("20"));
        // The date is written month first between number signs, and the number is matched as part
        // of a text.
        EXPECT_EQ(f.BuildCriteria(), QStringLiteral("[G542] = #03/16/2026# AND [G35] Like '*20*'"));
        f.cmdFind->click();
    });
    form.ShowModal();
    EXPECT_EQ(currentNumber(), QStringLiteral("A/2"));
}

TEST_F(SearchFormTest, WithoutARecordsetTheDialogClosesAtOnce)
{
    bool shown = false;
    SearchForm::setAnswerer([&](SearchForm &) { shown = true; });
    // A data control that was given no recordset.
    DataControl empty;
    SearchForm::ShowSimpleSearch(&empty, grid);
    EXPECT_FALSE(shown);
}

/*
 * Exercises the filter configuration: its semicolon-separated records, how they are stored under a
 * kind number, and the dialog that edits them. A test hands open() a script that works the
 * dialog's controls, then reads the records back with ReadRecords to see what was stored. Message
 * boxes take their replies from the answers queue, so a reply is pushed before the step that
 * raises the box.
 */
#include "JournalFixture.h"

#include "archive/chooser/FilterConfiguration.h"
#include "archive/chooser/FormConfigFilter.h"
#include "foundation/registry/clsRegistry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

class FormConfigFilterTest : public JournalFixture
{
protected:
    void TearDown() override
    {
        // The answerer is static and its script refers to locals of the test, so it must not
        // outlive the test.
        FormConfigFilter::setAnswerer(nullptr);
        JournalFixture::TearDown();
    }

    static QStringList texts(QListWidget *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    void open(const std::function<void(FormConfigFilter &)> &script)
    {
        FormConfigFilter::setAnswerer(script);
        FormConfigFilter::ShowFilterConfiguration(3, grid, data.recordset.get());
    }

    // Must equal the number that open() passes, or the tests would read the records of another
    // kind.
    static constexpr int kKind = 3;
};

} // namespace

TEST(FilterConfigurationTest, ItemsAreCountedBySeparators)
{
    const QString record = QStringLiteral("1;G022;0;0;рыба;1;0;1;");
    EXPECT_EQ(FilterConfiguration::ItemOf(record, FilterConfiguration::FieldName), QStringLiteral("G022"));
    EXPECT_EQ(FilterConfiguration::ItemOf(record, FilterConfiguration::DefaultValue), QStringLiteral("рыба"));
    // Positions count from 0, so G022 is item 1 and рыба item 4. Position 9 lies past the last
    // item, 7, and gives an empty string.
    EXPECT_EQ(FilterConfiguration::ItemOf(record, 9), QString());
    EXPECT_EQ(FilterConfiguration::WithItem(record, FilterConfiguration::InSearch, QStringLiteral("1")),
              QStringLiteral("1;G022;0;0;рыба;1;1;1;"));
    // Setting item 3 of a record that holds only two adds the empty item 2 on the way.
    EXPECT_EQ(FilterConfiguration::WithItem(QStringLiteral("0;ND;"), 3, QStringLiteral("1")), QStringLiteral("0;ND;;1;"));
    EXPECT_EQ(FilterConfiguration::DefaultRecord(QStringLiteral("G542"), true), QStringLiteral("1;G542;0;1;;1;1;1;"));
}

TEST_F(FormConfigFilterTest, AMissingConfigurationIsMadeFromTheVisibleColumns)
{
    // Hides Мест. Статус has no field name and is left out as well, so six of the eight columns
    // remain.
    grid->Columns(4).setVisible(false);
    open([&](FormConfigFilter &form) {
        EXPECT_EQ(texts(form.lstSelected), (QStringList {"Номер", "Отправитель", "Дата", "Вес", "Признак", "Примечание"}));
        EXPECT_TRUE(texts(form.lstAll).isEmpty());
        EXPECT_EQ(form.lstSelected->currentRow(), 0);
        form.cmdCancel->click();
    });
    // The records are there although the dialog was cancelled. Item 3 is 1 for the date field G542
    // and 0 for the text field G022.
    const QStringList records = FilterConfiguration::ReadRecords(kKind);
    ASSERT_EQ(records.size(), 6);
    EXPECT_EQ(records.at(2), QStringLiteral("1;G542;0;1;;1;1;1;"));
    EXPECT_EQ(records.at(1), QStringLiteral("1;G022;0;0;;1;1;1;"));
}

TEST_F(FormConfigFilterTest, EditedFieldsAndTheirListsAreWrittenOnOk)
{
    answers.push(MessageSeam::OK);
    open([&](FormConfigFilter &form) {
        form.lstSelected->setCurrentRow(1); // Отправитель
        form.chkActive->setChecked(false);
        form.txtDefault->setText(QStringLiteral("рыба;ok"));
        form.chkInSearch->setChecked(false);
        form.lstSelected->setCurrentRow(2); // the edits of Отправитель are kept
        EXPECT_TRUE(form.chkActive->isChecked());
        EXPECT_TRUE(form.chkRange->isChecked()); // Дата
        // Going to row 2 selected Дата, so the selection is cleared to move Номер alone.
        form.lstSelected->clearSelection();
        form.lstSelected->item(0)->setSelected(true);
        form.cmdToAll->click();
        EXPECT_EQ(texts(form.lstAll), QStringList {QStringLiteral("Номер")});
        form.cmdOK->click();
    });
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Настройки записаны.")});
    const QStringList records = FilterConfiguration::ReadRecords(kKind);
    ASSERT_EQ(records.size(), 7);
    // Item 7 decides the list: 0 puts the field in lstAll.
    EXPECT_EQ(records.at(0), QStringLiteral("1;ND;0;0;;1;1;0;"));
    // The semicolon typed into the default value is dropped; kept, it would split the item and
    // shift those after it.
    EXPECT_EQ(records.at(1), QStringLiteral("0;G022;0;0;рыбаok;1;0;1;"));
    open([&](FormConfigFilter &form) {
        EXPECT_EQ(texts(form.lstAll), QStringList {QStringLiteral("Номер")});
        EXPECT_EQ(form.lstSelected->count(), 6);
        form.cmdCancel->click();
    });
}

TEST_F(FormConfigFilterTest, ADamagedConfigurationIsRepairedOnlyWhenTheUserAgrees)
{
    FilterConfiguration::WriteDefault(kKind, *grid, data.recordset.get());
    // Records are written by numbers from 1 but read into a list from 0, so record 2 comes back as
    // at(1). GONE is no field of the journal, which is the damage.
    FilterConfiguration::WriteRecord(kKind, 2, QStringLiteral("1;GONE;0;0;;1;1;1;"));
    bool shown = false;
    answers.push(MessageSeam::No);
    open([&](FormConfigFilter &) { shown = true; });
    EXPECT_FALSE(shown);
    EXPECT_EQ(FilterConfiguration::ReadRecords(kKind).at(1), QStringLiteral("1;GONE;0;0;;1;1;1;"));

    answers.push(MessageSeam::Yes);
    open([&](FormConfigFilter &form) {
        shown = true;
        EXPECT_EQ(form.lstSelected->count(), 7);
        form.cmdCancel->click();
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(FilterConfiguration::ReadRecords(kKind).at(1), QStringLiteral("1;G022;0;0;;1;1;1;"));
    EXPECT_EQ(answers.texts(), (QStringList(2, "Обнаружены ошибки в настройках фильтра\\поиска. Попытаться исправить ?")));
}

TEST_F(FormConfigFilterTest, StandardSettingsRewriteTheDefaultsAndClose)
{
    FilterConfiguration::WriteRecord(kKind, 1, QStringLiteral("0;ND;0;0;x;0;0;0;"));
    // With Count 1 the single record is a complete configuration, so the dialog opens without
    // asking about a repair.
    Registry().PutNumber(HKEY_CURRENT_USER, FilterConfiguration::KeyPath(kKind), QStringLiteral("Count"), 1);
    answers.push(MessageSeam::OK);
    open([&](FormConfigFilter &form) {
        EXPECT_EQ(texts(form.lstAll), QStringList {QStringLiteral("Номер")});
        form.cmdDefault->click();
    });
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Фильтр восстановлен. Содержит 7 полей.")});
    EXPECT_EQ(FilterConfiguration::ReadRecords(kKind).first(), QStringLiteral("1;ND;0;0;;1;1;1;"));
}

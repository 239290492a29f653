#include "JournalFixture.h"

#include "archive/chooser/FilterGridForm.h"
#include "archive/chooser/frmFIlterChoice.h"
#include "foundation/grid/mdlGridFindFilter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

QStringList texts(QListWidget *list)
{
    QStringList all;
    for (int i = 0; i < list->count(); ++i)
        all << list->item(i)->text();
    return all;
}

// F4 in a value box of the multi-field search opens the value chooser.
class FilterChoiceTest : public JournalFixture
{
protected:
    void TearDown() override
    {
        frmFIlterChoice::setAnswerer(nullptr);
        JournalFixture::TearDown();
    }

    // F4 in the value box of field; chooser acts in the value chooser. The box's text afterwards.
    QString pressF4(const QString &field, const std::function<void(frmFIlterChoice &)> &chooser)
    {
        frmFIlterChoice::setAnswerer(chooser);
        QString boxText = QStringLiteral("<no row>");
        FilterGridForm::setAnswerer([&](FilterGridForm &form) {
            for (const FilterGridForm::Row &row : form.rows()) {
                if (row.field != field)
                    continue;
                row.txtValue->setText(QStringLiteral("typed"));
                QTest::keyClick(row.txtValue, Qt::Key_F4);
                boxText = row.txtValue->text();
            }
            form.cmdClose->click();
        });
        QString value;
        mdlGrid::ShowFilterGridDialog(&host, *grid, &data, QStringLiteral("0"), false, value);
        return boxText;
    }
};

} // namespace

TEST_F(FilterChoiceTest, ValuesOfTheFieldAreListedOnceInTheirOrderBesideTheChosenField)
{
    struct Case
    {
        const char *field;     // the box F4 is pressed in
        const char *beside;    // the field chosen in the drop-down list, or none
        QStringList left, right;
        int pick;
        const char *boxText;
    };
    const QList<Case> cases {
        {"ND", nullptr, {"A/1", "A/2", "A/3", "A/4", "A/5"}, {"A/1", "A/2", "A/3", "A/4", "A/5"}, 1, "A/2"},
        // Rows whose field beside is empty are left out.
        {"ND", "Note", {"A/3", "A/4"}, {"note", "x"}, 1, "A/4"},
        // A value repeated in the order is listed once; numbers in their order.
        {"Places", "ND", {"0", "5", "7", "9"}, {}, 3, "9"},
        // Rows without a value are left out, and so are those whose value is an empty text.
        {"Note", nullptr, {"note", "x"}, {"note", "x"}, 0, "note"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        bool shown = false;
        const QString box = pressF4(QString::fromLatin1(c.field), [&](frmFIlterChoice &chooser) {
            shown = true;
            EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Список значений "));
            EXPECT_EQ(chooser.cboFields->count(), 7);
            EXPECT_EQ(chooser.cboFields->currentData().toString(), QString::fromLatin1(c.field));
            if (c.beside)
                chooser.cboFields->setCurrentIndex(chooser.cboFields->findData(QString::fromLatin1(c.beside)));
            EXPECT_EQ(texts(chooser.lstSort), c.left);
            if (!c.right.isEmpty()) {
                EXPECT_EQ(texts(chooser.lstField), c.right);
            }
            EXPECT_EQ(chooser.lstField->count(), chooser.lstSort->count());
            // The two lists move together.
            chooser.lstField->setCurrentRow(c.pick);
            EXPECT_EQ(chooser.lstSort->currentRow(), c.pick);
            chooser.cmdOK->click();
        });
        EXPECT_TRUE(shown);
        EXPECT_EQ(box, QString::fromLatin1(c.boxText));
    }
}

TEST_F(FilterChoiceTest, CancelLeavesTheBoxAndEnterInAListChooses)
{
    EXPECT_EQ(pressF4(QStringLiteral("ND"), [](frmFIlterChoice &chooser) { chooser.cmdCancel->click(); }),
              QStringLiteral("typed"));
    EXPECT_EQ(pressF4(QStringLiteral("G022"),
                      [](frmFIlterChoice &chooser) {
                          chooser.cboFields->setCurrentIndex(chooser.cboFields->findData(QStringLiteral("ND")));
                          const int row = int(texts(chooser.lstField).indexOf(QStringLiteral("A/3")));
                          chooser.lstSort->setCurrentRow(row);
                          QTest::keyClick(chooser.lstSort, Qt::Key_Return);
                      }),
              QStringLiteral("O'Brien & Co"));
    // A date box keeps its calendar on F4.
    bool shown = false;
    pressF4(QStringLiteral("G542"), [&shown](frmFIlterChoice &) { shown = true; });
    EXPECT_FALSE(shown);
}

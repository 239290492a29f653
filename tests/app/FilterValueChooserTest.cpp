/*
 * The test creates two documents and picks the second one's number through nested windows.
 * Clicking "cmdFind" in the journal chooser leads to the filter form, whose callback presses F4 in
 * the ND box, and that leads to the value chooser, whose callback selects the number. Both inner
 * callbacks must therefore be set before the outer chooser is opened.
 */
#include "ProgramHome.h"

#include "archive/chooser/ChoiceDocForm.h"
#include "archive/chooser/FilterGridForm.h"
#include "archive/chooser/frmFIlterChoice.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

// In the journal chooser's "Поиск" over several fields, F4 in the number's
// box lists the journal's numbers, and the one chosen goes into the box.
TEST_F(ProgramHome, TheFilterWindowsValueChooserFillsTheBoxWithAChosenNumber)
{
    const QString first = newDocument(0);
    const QString second = newDocument(0);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_NE(first, second);
    closeDocumentWindows();

    QStringList listed;
    QString boxText;
    frmFIlterChoice::setAnswerer([&](frmFIlterChoice &chooser) {
        for (int i = 0; i < chooser.lstSort->count(); ++i)
            listed << chooser.lstSort->item(i)->text();
        // If the number is not listed, indexOf gives -1, which selects no row; the checks at the
        // end then report it.
        chooser.lstSort->setCurrentRow(int(listed.indexOf(second)));
        chooser.cmdOK->click();
    });
    FilterGridForm::setAnswerer([&](FilterGridForm &form) {
        for (const FilterGridForm::Row &row : form.rows())
            if (row.field == QLatin1String("ND")) {
                row.txtValue->setFocus();
                QTest::keyClick(row.txtValue, Qt::Key_F4);
                // Read before the form is closed, once the value chooser has been answered inside
                // the key press.
                boxText = row.txtValue->text();
            }
        form.cmdClose->click();
    });
    const bool answered = answerChooser("mnuFileOpen_3", [](ChoiceDocForm &chooser) {
        chooser.findChild<QPushButton *>(QStringLiteral("cmdFind"))->click();
    });
    frmFIlterChoice::setAnswerer({});
    FilterGridForm::setAnswerer({});
    EXPECT_TRUE(answered);
    EXPECT_TRUE(listed.contains(first)) << listed.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(listed.contains(second));
    EXPECT_EQ(boxText, second);
}

/*
 * Drives the shared form routines on a new declaration: the next box after Gr06 is looked up, the
 * focus is moved there, and the tab-order dialog is opened and cancelled. The lookup's result is
 * kept, so the move can be checked against it.
 */
#include "ProgramHome.h"

#include "documents/boxes/frmTabIndexService.h"
#include "forms/declaration/TdFormGeneral.h"
#include "foundation/ui/mdlFormUtilities.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>

// The declaration form reaches the box list dialog through the shared form
// routines, as the program wires them.
TEST_F(ProgramHome, TheDeclarationFormFindsItsNextBoxAndListsItsBoxes)
{
    newDocument(0);
    ASSERT_TRUE(declarationForm());
    QWidget *from = control("Gr06");
    ASSERT_TRUE(from);
    QWidget *next = mdlFormUtilities::FindNextBox(from);
    ASSERT_TRUE(next);
    EXPECT_NE(next, from);
    EXPECT_TRUE(mdlFormUtilities::MoveToNextBox(from));
    EXPECT_EQ(QApplication::focusWidget(), next);

    int rows = 0;
    // Both values start where the later checks would fail, so a dialog that never opened cannot
    // pass unnoticed.
    bool changeMode = true;
    frmTabIndexService::setAnswerer([&](frmTabIndexService &dialog) {
        rows = dialog.grid()->rowCount();
        changeMode = dialog.changeMode();
        dialog.cmdCancel_Click();
    });
    EXPECT_FALSE(mdlFormUtilities::ShowTabOrderDialog(declarationForm()));
    frmTabIndexService::setAnswerer({});
    EXPECT_GT(rows, 20);
    EXPECT_FALSE(changeMode);
    EXPECT_FALSE(mdlFormUtilities::ApplyTabIndexes(declarationForm())); // the form keeps no user order
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}

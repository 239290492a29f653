#include "ProgramHome.h"

#include "printing/dialogs/PrintForm.h"
#include "printing/dialogs/RPTAdjust1Form.h"
#include "printing/host/JEPReportClass.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

using PrintCommands = ProgramHome;

// The start-up made the report object; "Печать" and "Настройка печати" of an open
// declaration open their dialogs on its main sheet and the workstation's default printer.
TEST_F(PrintCommands, TheDeclarationsPrintDialogsOpenOnItsMainSheet)
{
    EXPECT_TRUE(gReports);
    newDocument(0);
    ASSERT_TRUE(declarationForm());
    QStringList seen;
    PrintForm::setAnswerer([&seen](PrintForm &form) {
        for (int n : PrintForm::FormNumbers())
            if (form.chkDoc.value(n)->isChecked())
                seen << QStringLiteral("ticked %1").arg(n);
        seen << form.PrinterName->text();
    });
    trigger("cmdPrint");
    EXPECT_EQ(seen, QStringList({"ticked 0", "Лазерный"}));

    seen.clear();
    RPTAdjust1Form::setAnswerer([&seen](RPTAdjust1Form &form) {
        seen << QString::number(form.SelectedReportIndex()) << form.PrinterName->text();
    });
    trigger("mnuFilePrintSetup");
    EXPECT_EQ(seen, QStringList({"2", "Лазерный"}));
}

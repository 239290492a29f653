/*
 * Exercises the dialog that picks one report form and then adjusts, restores or renews it, and
 * that can also switch the default printer. Some tests build the form and work its widgets
 * directly; others register an answerer, which works the form from inside Show, so results are
 * collected in locals captured by reference and checked once Show returns. Printers, scripted
 * message answers and the home folder come from the shared fixture. Option numbers key the optDoc
 * buttons and differ from catalogue indexes, so a test that picks an option must expect the mapped
 * entry.
 */
#include "PrintDialogsHome.h"
#include "shell/settings/LetterSettings.h"

#include "platform/printprocessor/DispJep.h"
#include "printing/forms/JepUpdater.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QToolButton>
#include <QPushButton>
#include <QRadioButton>

using PrintSettingsDialog = PrintDialogsHome;

TEST_F(PrintSettingsDialog, EachOptionNamesItsCatalogueEntry)
{
    RPTAdjust1Form form;
    EXPECT_EQ(form.SelectedReportIndex(), -1);
    // Pairs of option key and expected catalogue index. The two follow no common formula: option 1
    // gives 3 while option 10 gives 24.
    const QList<QPair<int, int>> options = {{0, 2},  {6, 16}, {1, 3},   {7, 17}, {2, 37},
                                            {3, 6},  {4, 14}, {10, 24}, {11, 33}, {9, 19}};
    for (const auto &[option, index] : options) {
        SCOPED_TRACE(option);
        form.optDoc.value(option)->setChecked(true);
        EXPECT_EQ(form.SelectedReportIndex(), index);
    }
    // The flag is set before the button is checked. Option 4 gave 14 in the loop and must now give
    // 23; the loop ended on option 9, so checking 4 is a real change of selection.
    gOrder1166 = true;
    form.optDoc.value(4)->setChecked(true);
    EXPECT_EQ(form.SelectedReportIndex(), 23);
}

// The declaration form preselects the main sheet, any other document the act,
// no document nothing; "Список документов" follows the letter setting.
TEST_F(PrintSettingsDialog, TheActiveDocumentPreselectsItsForm)
{
    const auto checkedOption = [](RPTAdjust1Form &form) {
        for (auto it = form.optDoc.cbegin(); it != form.optDoc.cend(); ++it)
            if (it.value()->isChecked())
                return it.key();
        return -1;
    };
    {
        RPTAdjust1Form form;
        form.Load();
        EXPECT_EQ(checkedOption(form), -1);
        // isHidden is used because the form is never shown: isVisible would be false for every
        // button, hidden on purpose or not.
        EXPECT_TRUE(form.optDoc.value(10)->isHidden());
        EXPECT_EQ(form.PrinterName->text(), QStringLiteral("Лазерный"));
    }
    gAllowMail = true;
    for (const bool declaration : {false, true}) {
        SCOPED_TRACE(declaration);
        showChild(declaration);
        RPTAdjust1Form form;
        form.Load();
        EXPECT_EQ(checkedOption(form), declaration ? 0 : 4);
        EXPECT_FALSE(form.optDoc.value(10)->isHidden());
    }
}

// "Закрыть" while a form is open in the adjustment does nothing; afterwards it closes.
TEST_F(PrintSettingsDialog, ClosingWaitsForTheAdjustment)
{
    int closed = 0;
    QStringList adjusted;
    RPTAdjust1Form::setAnswerer([&](RPTAdjust1Form &form) {
        QObject::connect(&form, &QDialog::finished, [&closed] { ++closed; });
        ASSERT_TRUE(gReports->engine());
        // The runner is called inside the cmdAdjustJEP click, so its click on cmdExit arrives
        // while that handler is still running and busy() is true.
        gReports->engine()->setAdjustRunner([&](FormFile &file) {
            adjusted << QFileInfo(file.path).fileName();
            EXPECT_TRUE(form.busy());
            form.cmdExit->click();
            return false;
        });
        form.cmdAdjustJEP->click(); // no form chosen: nothing is opened
        form.optDoc.value(3)->setChecked(true);
        form.cmdAdjustJEP->click();
        EXPECT_EQ(closed, 0);
        EXPECT_FALSE(form.busy());
        form.cmdExit->click();
        EXPECT_EQ(closed, 1);
    });
    RPTAdjust1Form::Show();
    // Option 3 maps to catalogue entry 6. A single name in the list also proves that the first
    // click, made with no option checked, opened nothing.
    EXPECT_EQ(adjusted, QStringList {QFileInfo(gReportCatalogue[6].LYDName).fileName()});
}

// "Восстановить" asks before it restores the chosen form; "Обновить все" renews a
// usable print folder only (here it stops where the updater is missing).
TEST_F(PrintSettingsDialog, RestoreAndRenewNeedAFormAndAUsablePrintFolder)
{
    // The program folder is static state, so a destructor resets it even when an ASSERT leaves the
    // test early.
    struct DefaultUpdaterFolder
    {
        ~DefaultUpdaterFolder() { JepUpdater::setProgramFolder(QString()); }
    } putBack;
    JepUpdater::setProgramFolder(home.filePath(QStringLiteral("nothing")));
    RPTAdjust1Form form;
    form.cmdRestore->click();
    EXPECT_TRUE(answers.texts().isEmpty());
    answers.push(MessageSeam::No);
    form.optDoc.value(11)->setChecked(true);
    form.cmdRestore->click();
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_EQ(answers.texts()[0], QStringLiteral("Восстановление файла печати 'Форма 33' может потребовать его "
                                                 "перенастройки.\r\nПродолжать ?"));
    form.cmdRenewJEP->click();
    ASSERT_EQ(answers.texts().size(), 2);
    EXPECT_TRUE(answers.texts()[1].startsWith(QStringLiteral("Ошибка при обновлении отчетов JEP. ")))
        << answers.texts()[1].toStdString();
    // With this flag off, renewing stops before any message, so the count stays at 2.
    gReports->setJEP_OK(false);
    form.cmdRenewJEP->click();
    EXPECT_EQ(answers.texts().size(), 2);
}

// The printer chosen here is the default while the dialog is open; closing gives the
// previous one back unless "установить по умолчанию" is ticked.
TEST_F(PrintSettingsDialog, AChosenPrinterStaysTheDefaultOnlyWhenAsked)
{
    struct Case
    {
        const char *chosen;
        bool tick;
        bool offered;
        const char *defaultAfter;
    };
    const Case cases[] = {
        {"Лазерный", false, false, "Лазерный"},  // the default itself: nothing is offered
        {"Матричный", false, true, "Лазерный"},
        {"Матричный", true, true, "Матричный"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen);
        printers->defaultName = QStringLiteral("Лазерный");
        FakeChooser::install(QString::fromUtf8(c.chosen));
        bool offered = false;
        RPTAdjust1Form::setAnswerer([&](RPTAdjust1Form &form) {
            form.cmdSelectPrinter->click();
            EXPECT_EQ(form.PrinterName->text(), QString::fromUtf8(c.chosen));
            // Read before cmdExit closes the form, and kept in a local for the check after Show.
            offered = !form.chkSavePrnAsDefault->isHidden();
            form.chkSavePrnAsDefault->setChecked(c.tick);
            form.cmdExit->click();
        });
        RPTAdjust1Form::Show();
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(printers->defaultName, QString::fromUtf8(c.defaultAfter));
    }
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}

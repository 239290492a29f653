/*
 * Tests the print dialog from the choice of forms to the printed sheets. A test opens a document
 * in the main window and then either loads a PrintForm directly and looks at its boxes, or sets an
 * answerer that works the dialog's controls while PrintForm::Show runs. Outcomes are read from the
 * scripted message answers, the sheet counter, the printed count, the fake printers and the
 * registry. The answerer must be set before Show is called.
 */
#include "PrintDialogsHome.h"
#include "shell/settings/LetterSettings.h"

#include "documents/kinds/mdlStatus.h"
#include "foundation/db/Recordset.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "printing/catalogue/PrintQEN.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Gives the numbers in the order of FormNumbers, which the expected lists have to follow. Each
// number must have a box in chkDoc, as the pointer is used unchecked.
QList<int> enabledForms(const PrintForm &form)
{
    QList<int> forms;
    for (int n : PrintForm::FormNumbers())
        if (form.chkDoc.value(n)->isEnabled())
            forms << n;
    return forms;
}

// Looks at the tick alone, so a box that is ticked but disabled is listed too.
QList<int> tickedForms(const PrintForm &form)
{
    QList<int> forms;
    for (int n : PrintForm::FormNumbers())
        if (form.chkDoc.value(n)->isChecked())
            forms << n;
    return forms;
}

// Choices lie under one key per document kind, such as Forms\Print\5 for kind 5. The fallback is
// true, so a false result shows that false was really stored.
bool storedFlag(int kind, const char *name)
{
    return Registry().GetValueAsBoolean(HKEY_CURRENT_USER,
                                        mdlRegistry::GetProgramKeyPath(QStringLiteral("Forms\\Print\\%1").arg(kind)),
                                        QString::fromLatin1(name), true);
}

// The fixture titles each entry with its own catalogue index, so the title expected in a message
// can be built from the index of form 5.
QString actTitle()
{
    return QStringLiteral("Форма %1").arg(PrintQEN::ReportIndexOfForm(5, false));
}

} // namespace

// Every catalogue entry can be printed and the report object takes it as loaded.
class PrintDialog : public PrintDialogsHome
{
protected:
    void SetUp() override
    {
        // The base class fills the catalogue, so it must run before the loop that enables the
        // entries.
        PrintDialogsHome::SetUp();
        for (ReportInfo &entry : gReportCatalogue)
            entry.IsEnabled = true;
    }
};

TEST_F(PrintDialog, WhichFormsExistForWhichDocument)
{
    // The two documents differ in their goods count, which decides on form 1. The kind comes from
    // each case and not from the document, so both are simply opened as kind 0.
    openDocument(0, 1, QStringLiteral("ONE"));
    openDocument(0, 2, QStringLiteral("TWO"));
    struct Case
    {
        int form;
        int kind;
        const char *nd;
        bool available;
    };
    // Form 1 needs more than one goods item: for kind 0 it exists for TWO and not for ONE. Form 4
    // is available even without a document, while form 5 is not.
    const Case cases[] = {
        {0, 0, "ONE", true},  {0, 3, "ONE", true},  {0, 5, "ONE", false},
        {1, 0, "TWO", true},  {1, 0, "ONE", false}, {1, 5, "TWO", false},
        {4, -1, "", true},
        {5, 0, "ONE", true},  {5, 5, "ONE", true},  {5, 11, "ONE", false}, {5, 15, "ONE", false}, {5, -1, "", false},
        {7, 5, "ONE", true},  {7, 8, "ONE", true},  {7, 4, "ONE", false},  {7, 9, "ONE", false},
        {8, 2, "ONE", true},  {8, 5, "ONE", false},
        {9, 0, "ONE", false}, {9, 5, "ONE", false}, // no reverse-side text
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("form %1 kind %2 %3").arg(c.form).arg(c.kind).arg(QLatin1String(c.nd)).toStdString());
        EXPECT_EQ(PrintForm::IsFormAvailable(c.form, c.kind, QString::fromLatin1(c.nd)), c.available);
    }
}

// A TIR carnet offers its goods list, the act and its sheet; a declaration with one
// goods item no additional sheets, and its form ticks the main sheet with the blank.
TEST_F(PrintDialog, OpeningOffersTheFormsOfTheDocument)
{
    openDocument(5, 2, QStringLiteral("TIR"));
    {
        // The inner block destroys this form before the next document is opened, so each form
        // loads the state of its own document.
        PrintForm form;
        form.Load();
        EXPECT_EQ(enabledForms(form), QList<int>({4, 5, 7}));
        EXPECT_TRUE(form.WithBlank.value(7)->isEnabled());
        EXPECT_FALSE(form.WithBlank.value(0)->isEnabled());
        EXPECT_EQ(tickedForms(form), QList<int>({4}));
        // isHidden reports an explicit hide, so it can be asked although the dialog itself was
        // never shown.
        EXPECT_TRUE(form.chkDoc.value(8)->isHidden());
        EXPECT_TRUE(form.optToWin.at(0)->isChecked());
    }
    openDocument(0, 1, QStringLiteral("DECL"));
    // The active child has to be in place before Load: with the declaration form active, box 0 and
    // its blank are ticked, where the carnet above started with box 4.
    showChild(true);
    gAllowMail = true;
    PrintForm form;
    form.Load();
    EXPECT_EQ(enabledForms(form), QList<int>({0, 4, 5, 8}));
    EXPECT_FALSE(form.WithBlank.value(1)->isEnabled());
    EXPECT_EQ(tickedForms(form), QList<int>({0}));
    EXPECT_TRUE(form.WithBlank.value(0)->isChecked());
    EXPECT_FALSE(form.chkDoc.value(8)->isHidden());
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(PrintDialog, FormAndBlankBoxesTickEachOtherButClearAlone)
{
    openDocument(5, 1);
    PrintForm form;
    form.Load();
    // click() acts as the user would and toggles the box. Ticking the blank ticks form 7 as well,
    // but the next click clears the form alone and leaves the blank ticked.
    form.WithBlank.value(7)->click();
    EXPECT_TRUE(form.chkDoc.value(7)->isChecked());
    form.chkDoc.value(7)->click();
    EXPECT_FALSE(form.chkDoc.value(7)->isChecked());
    EXPECT_TRUE(form.WithBlank.value(7)->isChecked());
    // Clears the blank, so both boxes are now empty and the next click shows the other direction:
    // ticking the form ticks its blank.
    form.WithBlank.value(7)->click();
    form.chkDoc.value(7)->click();
    EXPECT_TRUE(form.WithBlank.value(7)->isChecked());
}

TEST_F(PrintDialog, NothingTickedIsSaidAndStillCountsAsPrinted)
{
    openDocument(0, 1);
    ASSERT_EQ(mdlStatus::GetPrintedCount(), 0);
    PrintForm::setAnswerer([](PrintForm &form) {
        // Box 4 is ticked when the dialog opens, so it has to be cleared to leave nothing chosen.
        form.chkDoc.value(4)->setChecked(false);
        form.cmdPrint->click();
    });
    PrintForm::Show(1);
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Необходимо отметить хотя бы одну печатную форму")});
    // The count goes from 0 to 1 although no form was printed.
    EXPECT_EQ(mdlStatus::GetPrintedCount(), 1);
}

// The act whose buffers cannot be filled is not printed and said so; the forms after it print.
TEST_F(PrintDialog, AFormThatFailsIsReportedAndTheNextOnePrints)
{
    openDocument(0, 2);
    // A blank workplace is part of the case: by the end of the run it has been replaced by "88",
    // which is checked below.
    gWorkPlace = QStringLiteral("  ");
    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("DROP TABLE IF EXISTS BUF_PRIM"))); // the act's buffer
    gAllowMail = true;
    PrintForm::setAnswerer([](PrintForm &form) {
        form.chkDoc.value(4)->setChecked(false);
        form.chkDoc.value(5)->setChecked(true);
        form.chkDoc.value(8)->setChecked(true); // the list of documents, after the act
        // The second option sends the sheets to the printer instead of the preview, so they reach
        // the sheet counter.
        form.optToWin.at(1)->setChecked(true);
        form.cmdPrint->click();
        // Printing runs inside click(), so the button can be checked right after it: a failed form
        // must not leave it disabled.
        EXPECT_TRUE(form.cmdPrint->isEnabled());
    });
    PrintForm::Show(1);
    // The failed act gives two messages, first the database error that names the table, then the
    // one with the act's title. The form after it adds none.
    ASSERT_EQ(answers.texts().size(), 2) << answers.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("BUF_PRIM")));
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Ошибка при печати документа ") + actTitle());
    EXPECT_EQ(sheets->jobs().size(), 1); // "Печать": the list of documents went to the printer
    EXPECT_EQ(gWorkPlace, QStringLiteral("88"));
    EXPECT_EQ(mdlStatus::GetPrintedCount(), 1);
}

// The additional sheets get the workplace's local currencies in the last recordset slot;
// a failure in the preparation is reported with the entry's title and prints nothing.
TEST_F(PrintDialog, AdditionalSheetsCarryTheWorkplacesCurrencies)
{
    // Two workplaces get one currency each. The fixture sets gWorkPlace to "01", so the job must
    // carry 643 alone.
    for (const char *row : {"('01', '643')", "('02', '840')"})
        ASSERT_TRUE(gVrkDb->execute(QStringLiteral("INSERT INTO VAL_LOCAL (WorkPlace, KOD) VALUES ") + QLatin1String(row)));
    openDocument(0, 2);
    PrintForm form;
    std::optional<PrintJob> job = form.PrepareJob(1, true, true);
    ASSERT_TRUE(job);
    // Slots count from 1, so count() is the number of the last one.
    Recordset *currencies = job->rows(job->count());
    ASSERT_TRUE(currencies && currencies->isOpen());
    EXPECT_EQ(currencies->recordCount(), 1);
    EXPECT_EQ(currencies->value(QStringLiteral("KOD")).toString(), QStringLiteral("643"));
    EXPECT_TRUE(job->ToWindow);
    EXPECT_TRUE(answers.texts().isEmpty());
    EXPECT_TRUE(form.PrintJEPDoc(1, true, true, -1));
    ASSERT_EQ(answers.texts().size(), 1); // the sheets were shown: keep their view?
    EXPECT_TRUE(answers.texts().first().startsWith(QStringLiteral("Хранить с документом его печатный вид")));

    // Without the table the job cannot be prepared. The message list is cumulative, so one new
    // message brings it from 1 to 2.
    ASSERT_TRUE(gVrkDb->execute(QStringLiteral("DROP TABLE VAL_LOCAL")));
    EXPECT_FALSE(form.PrintJEPDoc(1, true, true, -1));
    ASSERT_EQ(answers.texts().size(), 2) << answers.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(answers.texts().last().contains(
        QStringLiteral(" при подготовке к печати документа 'Форма %1'").arg(PrintQEN::ReportIndexOfForm(1, true))))
        << answers.texts().last().toStdString();

    for (ReportInfo &entry : gReportCatalogue)
        entry.IsEnabled = false;
    // A disabled entry is refused silently: the result is false and the message count stays at 2.
    EXPECT_FALSE(form.PrintJEPDoc(4, false, true, -1));
    EXPECT_EQ(answers.texts().size(), 2);
}

// Choices are kept per document kind after "Выполнить"; a box that could not be
// printed is kept as not ticked.
TEST_F(PrintDialog, ChoicesAreKeptPerKind)
{
    openDocument(0, 2, QStringLiteral("DECL"));
    const QString key = mdlRegistry::GetProgramKeyPath(QStringLiteral("Forms\\Print\\0"));
    Registry().PutNumber(HKEY_CURRENT_USER, key, QStringLiteral("Booklet"), 3); // not offered: kept as it is
    PrintForm::setAnswerer([](PrintForm &form) {
        // click() ticks the blank of form 1 along with it, which is why WithBlank is expected to
        // be ticked at the end; box 4 stays ticked from the opening.
        form.chkDoc.value(1)->click();
        form.optToWin.at(1)->setChecked(true);
        form.cmdPrint->click();
    });
    PrintForm::Show(1);
    openDocument(5, 1, QStringLiteral("TIR"));
    PrintForm::setAnswerer([](PrintForm &form) {
        // The carnet has a key of its own, so neither box 1 nor the printer option saved for the
        // declaration shows up here.
        EXPECT_EQ(tickedForms(form), QList<int>({4}));
        EXPECT_TRUE(form.optToWin.at(0)->isChecked());
        // setChecked changes a disabled box, whereas click() would do nothing on it. The tick must
        // still be stored as false under Check0.
        form.chkDoc.value(0)->setChecked(true); // disabled for a carnet
        form.cmdPrint->click();
    });
    PrintForm::Show(1);
    EXPECT_EQ(Registry().GetValueAsNumber(HKEY_CURRENT_USER, key, QStringLiteral("Booklet"), 0), 3);
    EXPECT_FALSE(storedFlag(0, "Preview"));
    EXPECT_FALSE(storedFlag(5, "Check0"));
    EXPECT_TRUE(storedFlag(5, "Check4"));

    // Selects the first document again by kind and number. openDocument would insert its rows a
    // second time.
    window().setDocId(0);
    window().setND(QStringLiteral("DECL"));
    PrintForm form;
    form.Load();
    EXPECT_EQ(tickedForms(form), QList<int>({1, 4}));
    EXPECT_TRUE(form.WithBlank.value(1)->isChecked());
    EXPECT_TRUE(form.optToWin.at(1)->isChecked());
}

// The printer chosen for printing is the default while the dialog is open; closing gives the
// previous default back unless "оставить по умолчанию" is ticked. A printer that is gone gives
// way to the default without a word.
TEST_F(PrintDialog, ThePrinterForPrintingIsTheDefaultWhileTheDialogIsOpen)
{
    openDocument(0, 1);
    struct Case
    {
        const char *remembered;
        const char *label;
        bool offered;
        bool tick;
        const char *defaultAfter;
    };
    // The first printer is not installed, so the default is shown, the box is not offered and its
    // tick has no effect. The other two rows differ in the tick alone: without it the old default
    // returns, with it the chosen printer stays.
    const Case cases[] = {
        {"Снятый с учёта", "Лазерный", false, true, "Лазерный"},
        {"Матричный", "Матричный", true, false, "Лазерный"},
        {"Матричный", "Матричный", true, true, "Матричный"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.remembered);
        // Each row starts from the same default, because a ticked box leaves another printer
        // behind.
        printers->defaultName = QStringLiteral("Лазерный");
        mdlPrintCommon::SavePrintPrinterName(QString::fromUtf8(c.remembered));
        // The lambda refers to the row of this pass, which holds because Show runs it before the
        // pass ends.
        PrintForm::setAnswerer([this, &c](PrintForm &form) {
            EXPECT_EQ(form.PrinterName->text(), QString::fromUtf8(c.label));
            EXPECT_EQ(printers->defaultName, QString::fromUtf8(c.label));
            EXPECT_EQ(!form.chkSavePrnAsDefault->isHidden(), c.offered);
            form.chkSavePrnAsDefault->setChecked(c.tick);
            form.cmdCancel->click();
        });
        PrintForm::Show(1);
        EXPECT_EQ(printers->defaultName, QString::fromUtf8(c.defaultAfter));
    }
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(PrintDialog, ThePrinterButtonRemembersTheChoice)
{
    openDocument(0, 1);
    FakeChooser::install(QStringLiteral("Матричный"));
    PrintForm::setAnswerer([](PrintForm &form) {
        form.cmdSelectPrinter->click();
        EXPECT_EQ(form.PrinterName->text(), QStringLiteral("Матричный"));
        EXPECT_FALSE(form.chkSavePrnAsDefault->isHidden());
    });
    PrintForm::Show(1);
    // The choice and the system default are kept apart: the chosen name is remembered, while
    // closing the dialog puts the old default back.
    EXPECT_EQ(mdlPrintCommon::GetPrintPrinterName(QString()), QStringLiteral("Матричный"));
    EXPECT_EQ(printers->defaultName, QStringLiteral("Лазерный"));
}

TEST_F(PrintDialog, AnUnusablePrintFolderPrintsNothing)
{
    openDocument(0, 1);
    // Removing this file after the fixture's check makes the print folder unusable for the dialog.
    ASSERT_TRUE(QFile::remove(gReports->extPathToDLL() + gReports->extJEP_DLL()));
    PrintForm::setAnswerer([](PrintForm &form) { form.cmdPrint->click(); });
    PrintForm::Show(1);
    const QString off = QStringLiteral("Неверен путь к каталогу JEP или нарушена структура его подкаталогов\r\n"
                                       "Механизм печати отключен.");
    // The same message is expected twice. The printed count stays at 0, unlike the run with
    // nothing ticked, which counts as one.
    EXPECT_EQ(answers.texts(), QStringList({off, off}));
    EXPECT_EQ(mdlStatus::GetPrintedCount(), 0);
}

// Without a printer given by a test the sheets go to the printer chosen for printing:
// "PDF-файл" writes the document's PDF file, named by the form and the number.
TEST_F(PrintDialog, ThePdfFilePrinterWritesTheDocumentsFile)
{
    openDocument(0, 2, QStringLiteral("N77"));
    // Takes the sheet counter away, so the output follows the current printer; the counter must
    // have no jobs at the end.
    gReports->setPageOutput(nullptr);
    ASSERT_TRUE(mdlPrintCommon::SetDefaultPrinter(PrinterChoice::pdfPrinterName()));
    ASSERT_EQ(mdlPrintCommon::CurrentPrinterName(), PrinterChoice::pdfPrinterName());
    PrintForm form;
    EXPECT_TRUE(form.PrintJEPDoc(1, true, false, -1));
    ASSERT_EQ(answers.texts().size(), 1) << answers.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(answers.texts().first().startsWith(QStringLiteral("Хранить с документом"))); // nothing failed
    // Prepares the same job again only to ask for its file path; the file was written by the
    // PrintJEPDoc call above.
    std::optional<PrintJob> job = form.PrepareJob(1, true, false);
    ASSERT_TRUE(job);
    const QString path = gReports->pdfFilePath(*job);
    EXPECT_TRUE(QFileInfo(path).fileName().contains(QStringLiteral("N77"))) << path.toStdString();
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << path.toStdString();
    // A PDF file starts with these five bytes, so this tells a real document from an empty file.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_TRUE(sheets->jobs().isEmpty());
    // Two goods items give a single additional sheet.
    EXPECT_EQ(gReports->engine()->printedPages(), QList<int>({1}));
}

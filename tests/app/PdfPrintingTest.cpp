#include "ProgramHome.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "printing/catalogue/PrintQEN.h"
#include "printing/catalogue/ReportCatalogue.h"
#include "printing/dialogs/PrintForm.h"
#include "printing/dialogs/RPTAdjust1Form.h"
#include "printing/dialogs/mdlPrintCommon.h"
#include "platform/printprocessor/DispJep.h"
#include "platform/printprocessor/JepPreview.h"
#include "printing/host/JEPReportClass.h"
#include "support/FakePrinters.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QToolButton>

namespace {

constexpr int kMainSheet = 0;
constexpr int kAdditionalSheets = 1;
constexpr int kGoodsList = 4;
constexpr int kInspectionAct = 5;

QString printersKey() { return mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\ПЕЧАТЬ\\PRINTERS")); }

QString storedPrinter()
{
    return Registry().GetValueAsString(HKEY_CURRENT_USER, printersKey(), QStringLiteral("Default"), QString());
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The program as make run starts it on a workstation without any printer: the sheets go
// the whole road of "Печать" to the PDF files (no test printer in between).
class PdfPrinting : public ProgramHome
{
protected:
    // The workstation's own printer list, as make run has it, when it holds no printer (the
    // test machines have none); elsewhere an empty list stands in, so that nothing is printed.
    void installPrinters() override
    {
        PrinterChoice::setPrinters(nullptr);
        if (!PrinterChoice::printers().printerNames().isEmpty() || !PrinterChoice::printers().defaultPrinter().isEmpty())
            FakePrinters::install({}, QString());
    }

    void SetUp() override
    {
        ProgramHome::SetUp();
        gReports->setPageOutput(nullptr);
        // the questions of a run: the kept view is neither used nor kept; a file already there
        // is replaced unless its name is in keep
        MessageSeam::setAnswerer([this](const MessageSeam::Request &request) {
            asked << request.text;
            const bool replace = request.text.contains(QStringLiteral("уже существует"));
            bool keepIt = false;
            for (const QString &name : keep)
                keepIt = keepIt || request.text.contains(name);
            return MessageSeam::Answer {replace && !keepIt ? MessageSeam::Yes : MessageSeam::No, false};
        });
    }

    // "Печать" of the main sheet with the blank, the goods list and the act, on the printer;
    // act works on the dialog before "Выполнить".
    void print(const std::function<void(PrintForm &)> &act = {})
    {
        PrintForm::setAnswerer([act](PrintForm &form) {
            for (int n : PrintForm::FormNumbers())
                form.chkDoc.value(n)->setChecked(n == kMainSheet || n == kGoodsList || n == kInspectionAct);
            form.WithBlank.value(kMainSheet)->setChecked(true);
            form.optToWin.at(1)->setChecked(true);
            if (act)
                act(form);
            form.cmdPrint->click();
        });
        trigger("cmdPrint");
        PrintForm::setAnswerer({});
    }

    static QString title(int form, bool withBlank)
    {
        return gReportCatalogue[size_t(PrintQEN::ReportIndexOfForm(form, withBlank))].Title;
    }

    QStringList asked;
    QStringList keep;
};

// Without a printer "PDF-файл" is the default: "Печать" opens at once. The file chosen in the
// printer dialog gives the folder and the beginning of every file's name; each form's file
// carries its title and the document's number, so neither another form nor another
// declaration replaces it; a file already there is replaced only when the user agrees, and
// a message names the files written.
TEST_F(PdfPrinting, WithoutAPrinterTheFormsGoToTheChosenPdfFilesUnderTheDocumentsNumber)
{
    const QString nd = typeDeclaration(2);
    const QString number = QString(nd).replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString folder = home.filePath(QStringLiteral("Декларации"));
    FakeChooser::install(PrinterChoice::pdfPrinterName(), nullptr, folder + QStringLiteral("/мои.pdf"));
    QString printerShown;
    print([&printerShown](PrintForm &form) {
        printerShown = form.PrinterName->text();
        form.cmdSelectPrinter->click();
    });
    EXPECT_EQ(printerShown, u("PDF-файл"));
    EXPECT_FALSE(asked.join(QLatin1Char('|')).contains(u("принтер"))) << asked.join(QLatin1Char('|')).toStdString();
    const QStringList expected {
        u("мои %1 %2.pdf").arg(title(kMainSheet, true), number),
        u("мои %1 %2.pdf").arg(title(kGoodsList, false), number),
        u("мои %1 %2.pdf").arg(title(kInspectionAct, false), number),
    };
    QStringList written = QDir(folder).entryList(QDir::Files);
    written.sort();
    QStringList sortedExpected = expected;
    sortedExpected.sort();
    EXPECT_EQ(written, sortedExpected) << asked.join(QLatin1Char('|')).toStdString();
    for (const QString &name : expected)
        EXPECT_TRUE(bytesOf(QDir(folder).filePath(name)).startsWith("%PDF-")) << name.toStdString();
    QStringList paths;
    for (const QString &name : expected)
        paths << QDir::toNativeSeparators(QDir(folder).filePath(name));
    EXPECT_EQ(asked.filter(u("Записан")), QStringList {u("Записаны файлы:\r\n") + paths.join(u("\r\n"))});
    EXPECT_FALSE(asked.join(QLatin1Char('|')).contains(u("уже существует")));

    // a reprint asks for each file: the main sheet's is kept, the others are written anew
    const QString mainFile = QDir(folder).filePath(expected.first());
    const QString listFile = QDir(folder).filePath(expected.at(1));
    for (const QString &path : {mainFile, listFile}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("прежний");
    }
    asked.clear();
    keep = QStringList {expected.first()};
    print();
    EXPECT_EQ(asked.filter(u("уже существует")).size(), 3) << asked.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(asked.contains(u("Файл \"%1\" уже существует. Заменить его?").arg(QDir::toNativeSeparators(mainFile))));
    EXPECT_EQ(bytesOf(mainFile), QByteArray("прежний"));
    EXPECT_TRUE(bytesOf(listFile).startsWith("%PDF-"));
    EXPECT_EQ(asked.filter(u("Записан")), QStringList {u("Записаны файлы:\r\n") + paths.mid(1).join(u("\r\n"))});
    EXPECT_FALSE(asked.join(QLatin1Char('|')).contains(u("Ошибка"))) << asked.join(QLatin1Char('|')).toStdString();

    // the next declaration's forms go beside, under its own number
    const QString next = typeDeclaration(1);
    ASSERT_NE(next, nd);
    keep.clear();
    print();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 6);
    EXPECT_EQ(bytesOf(mainFile), QByteArray("прежний"));
}

// "Просмотр" of "Печать" shows the engine's preview: the sheets fitted to the window, paged
// and numbered; its "Печать" writes the PDF file of the documents folder and names it.
TEST_F(PdfPrinting, ThePreviewShowsTheSheetsAndItsPrintWritesThePdfFile)
{
    const QString number = typeDeclaration(5).replace(QLatin1Char('/'), QLatin1Char('_'));
    QStringList seen;
    gReports->setPreviewRunner([&seen](DispJep &engine) {
        JepPreview preview(engine);
        preview.show();
        preview.view()->updatePreview();
        seen << preview.pageText();
        EXPECT_EQ(preview.view()->zoomMode(), QPrintPreviewWidget::FitInView);
        preview.findChild<QAction *>(u("Следующий лист"))->trigger();
        seen << preview.pageText();
        preview.printSheets();
    });
    print([](PrintForm &form) {
        for (int n : PrintForm::FormNumbers())
            form.chkDoc.value(n)->setChecked(n == kAdditionalSheets);
        form.WithBlank.value(kAdditionalSheets)->setChecked(false);
        form.optToWin.at(0)->setChecked(true);
    });
    EXPECT_EQ(seen, QStringList({u("Лист 1 из 2"), u("Лист 2 из 2")}));
    const QString path = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                             .filePath(u("%1 %2.pdf").arg(title(kAdditionalSheets, false), number));
    EXPECT_TRUE(bytesOf(path).startsWith("%PDF-")) << path.toStdString();
    EXPECT_EQ(asked.filter(u("Записан")), QStringList {u("Записан файл ") + QDir::toNativeSeparators(path)})
        << asked.join(QLatin1Char('|')).toStdString();
}

// "PDF-файл" chosen in "Настройка печати" with "установить по умолчанию" is stored for printing;
// left unticked, the default goes back and nothing is stored.
using PrintSetupDefault = ProgramHome;

TEST_F(PrintSetupDefault, APdfDefaultChosenInThePrintSetupIsStored)
{
    newDocument(0);
    FakeChooser::install(PrinterChoice::pdfPrinterName());
    for (bool tick : {false, true}) {
        SCOPED_TRACE(tick);
        bool offered = false;
        RPTAdjust1Form::setAnswerer([tick, &offered](RPTAdjust1Form &form) {
            form.cmdSelectPrinter->click();
            offered = !form.chkSavePrnAsDefault->isHidden();
            form.chkSavePrnAsDefault->setChecked(tick);
            form.cmdExit->click();
        });
        trigger("mnuFilePrintSetup");
        EXPECT_TRUE(offered);
        EXPECT_EQ(storedPrinter(), tick ? u("PDF-файл") : QString());
        EXPECT_EQ(mdlPrintCommon::CurrentPrinterName(), tick ? u("PDF-файл") : u("Лазерный"));
    }
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}

// The next start takes the stored "PDF-файл" as the default, though the system has its own.
class StoredPdfPrinter : public ProgramHome
{
protected:
    void installPrinters() override
    {
        ProgramHome::installPrinters();
        Registry().PutString(HKEY_CURRENT_USER, printersKey(), QStringLiteral("Default"), u("PDF-файл"));
    }
};

TEST_F(StoredPdfPrinter, TheStoredPdfDefaultIsTakenAtTheStart)
{
    newDocument(0);
    QString setup;
    RPTAdjust1Form::setAnswerer([&setup](RPTAdjust1Form &form) { setup = form.PrinterName->text(); });
    trigger("mnuFilePrintSetup");
    EXPECT_EQ(setup, u("PDF-файл"));
    QString print;
    PrintForm::setAnswerer([&print](PrintForm &form) { print = form.PrinterName->text(); });
    trigger("cmdPrint");
    EXPECT_EQ(print, u("PDF-файл"));
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}

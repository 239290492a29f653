#include "PrintDialogsHome.h"

#include <QRegularExpression>

using PrintCommon = PrintDialogsHome;
using namespace mdlPrintCommon;

// A workstation without a default printer of its own (none at all, or none chosen) prints
// to the PDF file, without a word; a default printer of the system comes first.
TEST_F(PrintCommon, WithoutASystemDefaultThePdfFileIsTheDefault)
{
    for (const QStringList &names : {QStringList(), QStringList {QStringLiteral("Матричный")}}) {
        SCOPED_TRACE(names.join(QLatin1Char(',')).toStdString());
        printers->names = names;
        printers->defaultName.clear();
        EXPECT_TRUE(IsPrinterInstalled(true));
        EXPECT_EQ(CurrentPrinterName(), QStringLiteral("PDF-файл"));
        KeepDefaultPrinter();
        EXPECT_EQ(KeptPrinterName(), QStringLiteral("PDF-файл"));
        RestoreDefaultPrinter();
        EXPECT_EQ(CurrentPrinterName(), QStringLiteral("PDF-файл"));
        ForgetPrinterState();
    }
    EXPECT_TRUE(answers.shown().isEmpty());

    printers->defaultName = QStringLiteral("Матричный");
    EXPECT_TRUE(IsPrinterInstalled(true));
    EXPECT_EQ(CurrentPrinterName(), QStringLiteral("Матричный"));
}

// "PDF-файл" stored as the printer for printing is the default again at the next start;
// a system printer stored there is left to the system's own default.
TEST_F(PrintCommon, AStoredPdfFileIsTheDefaultAtTheNextStart)
{
    SavePrintPrinterName(QStringLiteral("Матричный"));
    TakeStoredPrinter();
    EXPECT_EQ(CurrentPrinterName(), QStringLiteral("Лазерный"));
    SavePrintPrinterName(QStringLiteral("PDF-файл"));
    RegistryStore::instance().reload();
    ForgetPrinterState(); // a new run of the program
    EXPECT_EQ(CurrentPrinterName(), QStringLiteral("Лазерный"));
    TakeStoredPrinter();
    EXPECT_EQ(CurrentPrinterName(), QStringLiteral("PDF-файл"));
    EXPECT_TRUE(printers->defaultsSet.isEmpty());
    EXPECT_TRUE(answers.shown().isEmpty());
}

// The default printer is switched for printing and given back on closing; a printer
// that is gone leaves the default as it is, without a word.
TEST_F(PrintCommon, TheDefaultIsSwitchedAndGivenBack)
{
    KeepDefaultPrinter();
    EXPECT_EQ(KeptPrinterName(), QStringLiteral("Лазерный"));
    EXPECT_TRUE(SetDefaultPrinterByName(QStringLiteral("Матричный")));
    EXPECT_EQ(CurrentPrinterName(), QStringLiteral("Матричный"));
    EXPECT_TRUE(SetDefaultPrinterByName(QStringLiteral("Снятый с учёта")));
    EXPECT_EQ(CurrentPrinterName(), QStringLiteral("Матричный"));
    EXPECT_TRUE(SetDefaultPrinterByIndex(1)); // already the default: nothing is set
    EXPECT_FALSE(SetDefaultPrinterByIndex(3));
    EXPECT_FALSE(SetDefaultPrinterByIndex(-1));
    RestoreDefaultPrinter();
    EXPECT_EQ(CurrentPrinterName(), QStringLiteral("Лазерный"));
    EXPECT_EQ(KeptPrinterIndex(), -1);
    RestoreDefaultPrinter(); // forgotten: nothing happens
    EXPECT_EQ(printers->defaultsSet, QStringList({"Матричный", "Лазерный"}));
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(PrintCommon, AFailedSwitchIsReportedAndKeepsThePreviousDefault)
{
    printers->failSetting = true;
    EXPECT_FALSE(SetDefaultPrinterByName(QStringLiteral("Матричный")));
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Ошибка №\\d+ при установке принтера по умолчанию$"))
                    .match(answers.texts().first())
                    .hasMatch())
        << answers.texts().first().toStdString();
    EXPECT_EQ(CurrentPrinterName(), QStringLiteral("Лазерный"));
    EXPECT_FALSE(SetDefaultPrinter(QString()));
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Ошибка при установке принтера по умолчанию: не задан принтер."));
}

// "PDF-файл" is no destination of the list: the program keeps it as the default itself.
TEST_F(PrintCommon, ThePdfFileCanBeTheDefault)
{
    KeepDefaultPrinter();
    EXPECT_TRUE(SetDefaultPrinterByName(QStringLiteral("PDF-файл")));
    EXPECT_EQ(CurrentPrinterName(), QStringLiteral("PDF-файл"));
    EXPECT_EQ(printers->defaultName, QStringLiteral("Лазерный"));
    RestoreDefaultPrinter();
    EXPECT_EQ(CurrentPrinterName(), QStringLiteral("Лазерный"));
    EXPECT_TRUE(answers.shown().isEmpty());
}

// The file chosen for "PDF-файл" is offered at the next choice and kept; a choice of a
// printer or a cancel keeps it as it was.
TEST_F(PrintCommon, TheChosenPdfFileIsKept)
{
    EXPECT_EQ(GetPdfFile(), QString());
    FakeChooser::install(QStringLiteral("PDF-файл"), nullptr, QStringLiteral("/home/u/Декларации/мои.pdf"));
    EXPECT_EQ(ChoosePrinter(true), QStringLiteral("PDF-файл"));
    RegistryStore::instance().reload();
    EXPECT_EQ(GetPdfFile(), QStringLiteral("/home/u/Декларации/мои.pdf"));
    for (const std::optional<QString> &answer : {std::optional<QString>(QStringLiteral("Матричный")), std::optional<QString>()}) {
        FakeChooser::install(answer, nullptr, QStringLiteral("/tmp/другой.pdf"));
        ChoosePrinter(true);
        EXPECT_EQ(PrinterChoice::chooser().pdfFile, QStringLiteral("/tmp/другой.pdf"));
        EXPECT_EQ(GetPdfFile(), QStringLiteral("/home/u/Декларации/мои.pdf"));
    }
    FakeChooser::install(QStringLiteral("PDF-файл"));
    ChoosePrinter(true);
    EXPECT_EQ(PrinterChoice::chooser().pdfFile, QStringLiteral("/home/u/Декларации/мои.pdf")); // offered
}

TEST_F(PrintCommon, TheChosenPrinterBecomesTheDefault)
{
    int calls = 0;
    FakeChooser::install(QStringLiteral("Матричный"), &calls);
    EXPECT_EQ(ChoosePrinter(false), QStringLiteral("Лазерный"));
    EXPECT_EQ(ChoosePrinter(true), QStringLiteral("Матричный"));
    FakeChooser::install(std::nullopt, &calls);
    EXPECT_EQ(ChoosePrinter(true), QStringLiteral("Матричный")); // cancelled
    EXPECT_EQ(calls, 3);
}

TEST_F(PrintCommon, ThePrinterForPrintingIsRemembered)
{
    EXPECT_EQ(GetPrintPrinterName(QStringLiteral("Лазерный")), QStringLiteral("Лазерный"));
    SavePrintPrinterName(QStringLiteral("Матричный"));
    RegistryStore::instance().reload();
    EXPECT_EQ(GetPrintPrinterName(QStringLiteral("Лазерный")), QStringLiteral("Матричный"));
}

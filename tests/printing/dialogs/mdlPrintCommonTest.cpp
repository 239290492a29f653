#include "PrintDialogsHome.h"

#include <QRegularExpression>

using PrintCommon = PrintDialogsHome;
using namespace mdlPrintCommon;

TEST_F(PrintCommon, WithoutADefaultPrinterNothingIsInstalled)
{
    printers->defaultName.clear();
    EXPECT_FALSE(IsPrinterInstalled(false));
    EXPECT_EQ(CurrentPrinterName(), QStringLiteral("Не установлен"));
    EXPECT_TRUE(answers.shown().isEmpty());
    EXPECT_FALSE(IsPrinterInstalled(true));
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Не установлен принтер по умолчанию")});

    printers->defaultName = QStringLiteral("Матричный");
    EXPECT_TRUE(IsPrinterInstalled(true));
    EXPECT_EQ(CurrentPrinterName(), QStringLiteral("Матричный"));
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

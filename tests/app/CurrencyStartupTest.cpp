/*
 * Tests that rates missing at start-up are downloaded, and that cancelling the download leaves the
 * archive without them. The fixtures prepare a local RateServer, the registry setting and the
 * dialog answers before ProgramHome::SetUp, because the whole exchange runs inside that call; the
 * test bodies only examine what it left behind. A last test, on the plain ProgramHome, checks that
 * the declaration's currency box sets the document currency.
 */
#include "ProgramHome.h"

#include "reference/currency/RateServer.h"

#include "reference/currency/CurrencyDb.h"
#include "reference/currency/CurrencyFromINetForm.h"
#include "reference/currency/ValutaForm.h"
#include "reference/currency/mdlValuta.h"
#include "reference/currency/mdlValutaAdd.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/text/CodePage.h"
#include "foundation/ui/DownloadProgressForm.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The central bank's list of Saturday 19 December 2026, as its service answers the query of that day.
QByteArray saturdayList()
{
    // Converted to the encoding its XML header declares; as UTF-8 the Cyrillic names would be
    // misread. The conversion also fixes the size in bytes, on which the cancelled download is
    // measured.
    return CodePage::toCp1251(u(
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?><ValCurs Date=\"19.12.2026\" name=\"Foreign Currency Market\">"
        "<Valute ID=\"R01235\"><NumCode>840</NumCode><CharCode>USD</CharCode><Nominal>1</Nominal><Name>Доллар США</Name>"
        "<Value>90,0000</Value></Valute>"
        "<Valute ID=\"R01239\"><NumCode>978</NumCode><CharCode>EUR</CharCode><Nominal>1</Nominal><Name>Евро</Name>"
        "<Value>100,5000</Value></Valute>"
        "<Valute ID=\"R01035\"><NumCode>826</NumCode><CharCode>GBP</CharCode><Nominal>1</Nominal><Name>Фунт</Name>"
        "<Value>115,2500</Value></Valute>"
        "<Valute ID=\"R01815\"><NumCode>410</NumCode><CharCode>KRW</CharCode><Nominal>1000</Nominal><Name>Вон</Name>"
        "<Value>62,1000</Value></Valute></ValCurs>"));
}

// Start-up with "Читать валюту при включении" on and no rates of today in the archive.
class CurrencyStartup : public ProgramHome
{
protected:
    // Everything up to the last call must be ready before ProgramHome::SetUp: a callback or server
    // set up later would miss the start-up question and the download.
    void SetUp() override
    {
        server = std::make_unique<RateServer>();
        // stalled is read here, so a derived fixture has to set it before calling this method.
        if (stalled)
            server->stall("scripts/XML_daily.asp?date_req=19/12/2026&d=0", saturdayList());
        else
            server->serve("scripts/XML_daily.asp?date_req=19/12/2026&d=0", saturdayList());
        Registry().PutBoolean(HKEY_CURRENT_USER, mdlValutaAdd::CurrencyKey(), u("Читать валюту при включении"), true);
        answers.push(MessageSeam::Yes); // "Прочитать курсы валют?"
        // The address is entered after the server option is clicked, so the local server's address
        // is the one in the field when OK is pressed.
        CurrencyFromINetForm::setAnswerer([this](CurrencyFromINetForm &settings) {
            settings.optServer_0->click(); // "ЦБ РФ"
            settings.txtRemoteServer->setText(server->address());
            settings.cmdOK->click();
        });
        // The rows are read straight after the click on cmdFromInternet, so the download has to be
        // over when click() returns. cmdCancel then closes the window; the first test still
        // expects the rates in VALUTA.
        ValutaForm::setAnswerer([this](ValutaForm &form) {
            form.findChild<QPushButton *>(QStringLiteral("cmdFromInternet"))->click();
            rowsShown = gridRows(form.grid(), {u("Code"), u("Cours"), u("Za")});
            form.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        });
        ProgramHome::SetUp();
    }
    // The callbacks hold this fixture and are cleared first; the server goes last, once the
    // program that talks to it has been taken down.
    void TearDown() override
    {
        ValutaForm::setAnswerer({});
        CurrencyFromINetForm::setAnswerer({});
        ProgramHome::TearDown();
        server.reset();
    }

    std::unique_ptr<RateServer> server;
    QStringList rowsShown;
    bool stalled = false; // the server sends half the list and waits
};

// The same start-up with the download cancelled in its progress window.
class CurrencyStartupCancelled : public CurrencyStartup
{
protected:
    void SetUp() override
    {
        stalled = true;
        // Waits until some bytes have arrived, so the cancel falls in mid-download, and the test
        // of Cancelled() keeps a further call from clicking again. The count is noted before the
        // click.
        DownloadProgressForm::setAnswerer([this](DownloadProgressForm &progress) {
            if (progress.Received() > 0 && !progress.Cancelled()) {
                cancelledAt = progress.Received();
                progress.cmdCancel->click();
            }
        });
        CurrencyStartup::SetUp();
    }
    void TearDown() override
    {
        DownloadProgressForm::setAnswerer({});
        CurrencyStartup::TearDown();
    }

    // Stays 0 if the progress window never reported any bytes, which fails the comparison with
    // half the list.
    qint64 cancelledAt = 0;
};

} // namespace

TEST_F(CurrencyStartup, TheMissingRatesOfTodayAreLoadedFromTheCentralBank)
{
    ASSERT_FALSE(answers.texts().isEmpty());
    EXPECT_EQ(answers.texts().first(), u("Курс валют на 19.12.2026 отсутствует в архиве валют\nПрочитать курсы валют?"));
    // Exactly one request, with the day written as dd/mm/yyyy.
    EXPECT_EQ(server->requests(), QList<QByteArray> {"scripts/XML_daily.asp?date_req=19/12/2026&d=0"});
    EXPECT_TRUE(rowsShown.contains(u("Code=840 Cours=90 Za=1"))) << rowsShown.join(u("|")).toStdString();
    EXPECT_TRUE(rowsShown.contains(u("Code=410 Cours=62.1 Za=1000")));
    // One row for each currency in the list: USD, EUR, GBP and KRW.
    EXPECT_EQ(CurrencyDb::scalar(CurrencyDb::firms(), u("SELECT COUNT(*) FROM VALUTA WHERE DATA = ?"), {QDate(2026, 12, 19)})
                  .toInt(),
              4);
    // the Monday finds the Saturday's rates
    EXPECT_TRUE(mdlValuta::CheckCoursesOnDate(QDate(2026, 12, 21)));
    double from = 0;
    double to = 0;
    // 100 euros at 100.5 roubles for 1 give 10050; 643 is the rouble. The date is the Monday, so
    // the sum rests on Saturday's rates.
    EXPECT_DOUBLE_EQ(mdlValuta::ConvertValuta(100, u("978"), u("643"), from, to, 2, u("21.12.2026")), 10050);
    EXPECT_DOUBLE_EQ(mdlValuta::gValutaUSD().Coeff(), 90);
}

TEST_F(CurrencyStartupCancelled, OtmenaHalfwayLoadsNothing)
{
    // The server sends half the list and waits, so the bytes received at the cancel are the size
    // divided by two, rounded down.
    EXPECT_EQ(cancelledAt, saturdayList().size() / 2);
    EXPECT_EQ(server->requests(), QList<QByteArray> {"scripts/XML_daily.asp?date_req=19/12/2026&d=0"});
    // Only the start-up question appears: a cancel by the user is not reported as an error.
    EXPECT_EQ(answers.texts(), QStringList {u("Курс валют на 19.12.2026 отсутствует в архиве валют\nПрочитать курсы валют?")});
    EXPECT_FALSE(rowsShown.contains(u("Code=840 Cours=90 Za=1"))) << rowsShown.join(u("|")).toStdString();
    // Uses >= where the test above uses =, so rates stored under a later date would be caught as
    // well.
    EXPECT_EQ(CurrencyDb::scalar(CurrencyDb::firms(), u("SELECT COUNT(*) FROM VALUTA WHERE DATA >= ?"), {QDate(2026, 12, 19)})
                  .toInt(),
              0);
    EXPECT_FALSE(mdlValuta::CheckCoursesOnDate(QDate(2026, 12, 21)));
}

TEST_F(ProgramHome, TheDeclarationsCurrencyBoxSetsTheDocumentCurrency)
{
    newDocument(0);
    ASSERT_TRUE(declarationForm());
    auto *currency = box<QLineEdit>("Gr22_0");
    ASSERT_TRUE(currency);
    type(currency, QStringLiteral("978"));
    // The document currency is examined only after Tab has left the box and the pending events
    // have settled.
    QTest::keyClick(currency, Qt::Key_Tab);
    settle();
    EXPECT_EQ(mdlValuta::gValutaDoc().Code(), QStringLiteral("978"));
    EXPECT_EQ(mdlValuta::GetValutaAbr(QStringLiteral("978"), false, false, false), QStringLiteral("EUR"));
}

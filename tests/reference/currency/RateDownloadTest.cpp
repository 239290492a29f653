/*
 * Tests the download of exchange rates from end to end against local servers. A test creates a
 * CurrencyHome, starts a server, stores its address with configure and calls LoadFile. It then
 * checks the requests the server saw, the rows in the archive, the current rates and the messages.
 * The order matters: CurrencyHome reloads the settings when it is created, so configure has to
 * follow it. Other tests drive the settings form directly, or cancel a running download through
 * the progress window.
 */
#include "reference/currency/CurrencyHome.h"
#include "reference/currency/RateServer.h"

#include "reference/currency/CurrencyDb.h"
#include "reference/currency/CurrencyFromINetForm.h"
#include "reference/currency/mdlValuta.h"
#include "reference/currency/mdlValutaAdd.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/text/CodePage.h"
#include "foundation/ui/CalendarForm.h"
#include "foundation/ui/DownloadProgressForm.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace mdlValuta;

namespace {

// The weekday matters: the working day before this Monday is Friday the 18th, hence the file name
// val1812.txt in the tests below.
const QDate kMonday(2026, 12, 21);

QString settingsKey()
{
    return mdlValutaAdd::CurrencyKey() + QStringLiteral("\\Загрузка из Интернет");
}

// Writes the settings that the download form reads. The settings window before loading is turned
// off, so that LoadFile goes straight to the server.
void configure(bool centralBank, const QString &address)
{
    Registry().PutBoolean(HKEY_CURRENT_USER, settingsKey(), QStringLiteral("Сервер ЦБ"), centralBank);
    Registry().PutString(HKEY_CURRENT_USER, settingsKey(), QStringLiteral("Адрес сервера - v2"), address);
    Registry().PutBoolean(HKEY_CURRENT_USER, settingsKey(), QStringLiteral("Показывать окно настроек перед загрузкой"), false);
}

// Builds a list of four currencies in which only the date and the dollar rate vary. The bytes must
// really be in windows-1251, as the XML header declares. The rate is written with a decimal comma,
// 90.1234 becoming "90,1234"; QString::number keeps six significant digits, so a longer rate would
// be rounded.
QByteArray dailyList(const char *date, double usd)
{
    return CodePage::toCp1251(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?><ValCurs Date=\"%1\" name=\"Foreign Currency Market\">"
                       "<Valute ID=\"R01235\"><NumCode>840</NumCode><CharCode>USD</CharCode><Nominal>1</Nominal>"
                       "<Name>Доллар США</Name><Value>%2</Value></Valute>"
                       "<Valute ID=\"R01239\"><NumCode>978</NumCode><CharCode>EUR</CharCode><Nominal>1</Nominal>"
                       "<Name>Евро</Name><Value>101,5</Value></Valute>"
                       "<Valute ID=\"R01035\"><NumCode>826</NumCode><CharCode>GBP</CharCode><Nominal>1</Nominal>"
                       "<Name>Фунт</Name><Value>120,25</Value></Valute>"
                       "<Valute ID=\"R01820\"><NumCode>392</NumCode><CharCode>JPY</CharCode><Nominal>100</Nominal>"
                       "<Name>Иен</Name><Value>60,75</Value></Valute></ValCurs>")
            .arg(QLatin1String(date), QString::number(usd).replace(QLatin1Char('.'), QLatin1Char(','))));
}

// The path is relative to the server address and has no leading slash. The daily list is asked for
// with d=0, the monthly one with d=1.
QByteArray query(const char *date, bool daily)
{
    return QByteArray("scripts/XML_daily.asp?date_req=") + date + (daily ? "&d=0" : "&d=1");
}

// The bytes are passed on undecoded. If the file cannot be opened the result is empty, and the
// tests that expect its rates fail.
QByteArray bulletin()
{
    QFile file(RateServer::dataFile("bulletin-866.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(RateDownload, TheCentralBanksDailyListComesIntoTheArchiveAndTheList)
{
    // A day in the middle of the month, so the daily list is the only request expected.
    CurrencyHome home(QDate(2026, 12, 15));
    RateServer server;
    configure(true, server.address());
    server.serve(query("15/12/2026", true), dailyList("15.12.2026", 90.1234));
    ASSERT_TRUE(CurrencyFromINetForm::LoadFile(QDate(2026, 12, 15), false, false));
    EXPECT_EQ(server.requests(), QList<QByteArray> {query("15/12/2026", true)});
    EXPECT_EQ(home.value(QStringLiteral("SELECT COUNT(*) FROM VALUTA WHERE DATA = ?"), {QDate(2026, 12, 15)}).toInt(), 4);
    EXPECT_EQ(home.value(QStringLiteral("SELECT BUK FROM VALUTA WHERE KOD = '392' AND DATA = ?"), {QDate(2026, 12, 15)}).toString(),
              QStringLiteral("JPY"));
    EXPECT_DOUBLE_EQ(gValutaUSD().Coeff(), 90.1234);
    // The yen is quoted for 100 units, so 60.75 has to come out as 0.6075 for one.
    EXPECT_DOUBLE_EQ(GetValutaCoeff(QStringLiteral("392")), 0.6075);
    EXPECT_TRUE(CheckCoursesOnDate(QDate(2026, 12, 15)));
    EXPECT_TRUE(home.answers.texts().isEmpty()) << home.answers.texts().join(QLatin1Char('|')).toStdString();
}

TEST(RateDownload, OnTheFirstAndLastDayOfAMonthTheMonthlyListComesFirst)
{
    // Each day gets a home and a server of its own, so neither the archive nor the list of
    // requests carries over.
    for (const QDate &day : {QDate(2026, 12, 1), QDate(2026, 12, 31)}) {
        CurrencyHome home(day);
        RateServer server;
        configure(true, server.address());
        const QByteArray date = day.toString(QStringLiteral("dd/MM/yyyy")).toLatin1();
        // The two lists carry different dollar rates, 80 and 81. The 81 expected at the end shows
        // that the daily list, loaded second, is the one that counts.
        server.serve(query(date.constData(), false), dailyList(day.toString(QStringLiteral("dd.MM.yyyy")).toLatin1(), 80));
        server.serve(query(date.constData(), true), dailyList(day.toString(QStringLiteral("dd.MM.yyyy")).toLatin1(), 81));
        EXPECT_TRUE(CurrencyFromINetForm::LoadFile(day, true, false));
        EXPECT_EQ(server.requests(), (QList<QByteArray> {query(date.constData(), false), query(date.constData(), true)}));
        EXPECT_DOUBLE_EQ(gValutaUSD().Coeff(), 81);
    }
}

TEST(RateDownload, AFailedDownloadOrABadFileChangesNothing)
{
    CurrencyHome home(QDate(2026, 12, 15));
    const int rows = home.archiveRows();
    // Each case prepares the server in its own way. A null message means that the text is not
    // compared, only the refusal and the unchanged archive.
    struct Case
    {
        const char *what;
        std::function<void(RateServer &)> serve;
        const char *message;
    };
    // The garbage is given with its length because it contains zero bytes, at which a plain C
    // string would end. The last case sends 3 MB, well over the 1024 KB that its message names.
    const QList<Case> cases {
        {"missing", [](RateServer &) {}, "Файл (daily.xml) на сервере не найден или неверно указан адрес сервера."},
        {"dropped", [](RateServer &s) { s.drop(query("15/12/2026", true), dailyList("15.12.2026", 90)); }, nullptr},
        {"cut", [](RateServer &s) { s.serve(query("15/12/2026", true), "<ValCurs Date=\"15.12.2026\"><Valute>"); },
         "Файл daily.xml повреждён или загружен не полностью."},
        {"garbage", [](RateServer &s) { s.serve(query("15/12/2026", true), QByteArray("\x1f\x8b\x08\0\0\0", 6)); },
         "Файл daily.xml повреждён или загружен не полностью."},
        {"a web page",
         [](RateServer &s) { s.serve(query("15/12/2026", true), "<!DOCTYPE html><html><body>Ошибка</body></html>"); },
         "Файл daily.xml является веб-страницей, а не файлом курсов валют."},
        {"too large", [](RateServer &s) { s.serve(query("15/12/2026", true), QByteArray(3 * 1024 * 1024, '<')); },
         "Загрузка файла прервана: файл больше 1024 КБ."},
    };
    for (const Case &c : cases) {
        // A new server for each case, so that an answer prepared earlier cannot satisfy the next
        // one.
        RateServer server;
        configure(true, server.address());
        c.serve(server);
        // The answerer created last receives the messages, so these texts do not reach
        // home.answers and each case starts from an empty list.
        ScriptedAnswerer answers;
        EXPECT_FALSE(CurrencyFromINetForm::LoadFile(QDate(2026, 12, 15), true, false)) << c.what;
        EXPECT_EQ(home.archiveRows(), rows) << c.what;
        if (c.message) {
            EXPECT_EQ(answers.texts(), QStringList {QString::fromUtf8(c.message)}) << c.what;
        }
    }
    // an unreachable server: the error is shown, nothing is written
    configure(true, QStringLiteral("https://127.0.0.1:1/"));
    // The wording is not compared here, only that the failure is reported exactly once.
    ScriptedAnswerer answers;
    EXPECT_FALSE(CurrencyFromINetForm::LoadFile(QDate(2026, 12, 15), true, false));
    EXPECT_EQ(answers.shown().size(), 1);
    EXPECT_EQ(home.archiveRows(), rows);
}

TEST(RateDownload, OnlyProtectedAddressesAreFetched)
{
    CurrencyHome home(QDate(2026, 12, 15));
    // Nothing needs to listen at these addresses: the message has to speak of HTTPS, which tells a
    // refusal because of the protocol from a failed connection.
    for (const char *address : {"http://127.0.0.1:1/", "ftp://127.0.0.1:1/"}) {
        configure(true, QLatin1String(address));
        ScriptedAnswerer answers;
        EXPECT_FALSE(CurrencyFromINetForm::LoadFile(QDate(2026, 12, 15), true, false));
        ASSERT_EQ(answers.texts().size(), 1) << address;
        EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("HTTPS"))) << address;
    }
    configure(false, QString()); // the file server has no default address
    ScriptedAnswerer answers;
    EXPECT_FALSE(CurrencyFromINetForm::LoadFile(QDate(2026, 12, 15), true, false));
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Не указан адрес сервера!")});
}

TEST(RateDownload, ABulletinOfAFileServerFolderFoundInItsListing)
{
    CurrencyHome home(kMonday);
    RateServer server;
    // The address has no closing slash, yet the listing is requested as "rates/", so the download
    // must add it.
    configure(false, server.address() + QStringLiteral("rates"));
    // The listing offers the files of 17 and 18 December. For Monday the 21st the later one is
    // expected, and the request list proves that the other is not fetched.
    server.serve("rates/", "<html><a href=\"val1712.txt\">val1712.txt</a> <a href=\"val1812.txt\">val1812.txt</a></html>");
    server.serve("rates/val1812.txt", bulletin());
    ASSERT_TRUE(CurrencyFromINetForm::LoadFile(kMonday, true, false));
    EXPECT_EQ(server.requests(), (QList<QByteArray> {"rates/", "rates/val1812.txt"}));
    EXPECT_DOUBLE_EQ(gValutaUSD().Coeff(), 90.5058);
    EXPECT_TRUE(CheckCoursesOnDate(kMonday));
    EXPECT_TRUE(QDir(home.path()).entryList({QStringLiteral("val*")}).isEmpty()); // not kept without the setting
}

TEST(RateDownload, ABulletinWithoutARecognisedLineLoadsNothing)
{
    CurrencyHome home(kMonday);
    RateServer server;
    configure(false, server.address());
    // The empty path is the root of the server. The listing is bare text here, so a file name must
    // be found without a link around it.
    server.serve("", "val1812.txt");
    // The file is readable text in the right code page but has no line with a rate. The load must
    // then report failure and leave the archive alone.
    server.serve("val1812.txt", CodePage::toCp866(QStringLiteral("КУРСЫ ВАЛЮТ\r\nнет данных\r\n")));
    const int rows = home.archiveRows();
    EXPECT_FALSE(CurrencyFromINetForm::LoadFile(kMonday, true, false));
    EXPECT_EQ(home.archiveRows(), rows);
}

TEST(RateDownload, ABulletinFromAnFtpsServer)
{
    CurrencyHome home(kMonday);
    QDir(home.path()).mkpath(QStringLiteral("ftp"));
    QFile file(home.filePath(QStringLiteral("ftp/val1812.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bulletin());
    // Closing flushes the bulletin to disk before the server offers the folder.
    file.close();
    RateServer trust; // the certificate is trusted while it lives
    FtpsServer server(home.filePath(QStringLiteral("ftp")));
    ASSERT_TRUE(server.isRunning());
    configure(false, server.address());
    EXPECT_TRUE(CurrencyFromINetForm::LoadFile(kMonday, true, false)) << home.answers.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(gValutaUSD().Coeff(), 90.5058);
    // a missing file is told apart from a failure
    configure(false, server.address() + QStringLiteral("none/"));
    ScriptedAnswerer answers;
    EXPECT_FALSE(CurrencyFromINetForm::LoadFile(kMonday, true, true));
}

TEST(RateDownload, WithoutAListedFileThePreviousWorkingDaysFileIsTried)
{
    CurrencyHome home(kMonday);
    RateServer server;
    configure(false, server.address());
    // The listing names no rate file, so the name is worked out from the date instead: from Monday
    // the 21st back to Friday the 18th.
    server.serve("", "an empty folder");
    ScriptedAnswerer answers;
    EXPECT_FALSE(CurrencyFromINetForm::LoadFile(kMonday, true, false));
    // Checked before the second LoadFile below, which would add requests of its own.
    EXPECT_EQ(server.requests(), (QList<QByteArray> {"", "val1812.txt"}));
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Файл (val1812.txt) на сервере не найден или неверно указан адрес сервера.")});
    ScriptedAnswerer hidden;
    // The same failure with true as the last argument must stay without a message.
    EXPECT_FALSE(CurrencyFromINetForm::LoadFile(kMonday, true, true));
    EXPECT_TRUE(hidden.texts().isEmpty());
}

TEST(RateDownload, TheSettingsWindowChecksTheDateAndTheAddress)
{
    CurrencyHome home(kMonday);
    CurrencyFromINetForm form;
    // The settings are loaded first and then put into the controls. configure is not called in
    // this test, so the checks below see the defaults.
    form.LoadSettings();
    form.ShowSettings();
    EXPECT_TRUE(form.optDate_0->isChecked());
    EXPECT_TRUE(form.optServer_1->isChecked()); // a file server, with no address of its own
    form.optDate_1->setChecked(true);
    ScriptedAnswerer answers;
    // ReadControls stops at the first problem, and the date comes before the address. The empty
    // date gives the first message; with 22.12.2026 filled in, the missing address gives the
    // second. The third call passes and adds none.
    EXPECT_FALSE(form.ReadControls());
    form.tDate_0->setText(QStringLiteral("22.12.2026"));
    EXPECT_FALSE(form.ReadControls());
    // click() also emits the clicked signal, which setChecked() would not. Choosing this server
    // fills in its default address.
    form.optServer_0->click();
    EXPECT_EQ(form.txtRemoteServer->text(), QStringLiteral("https://www.cbr.ru/"));
    EXPECT_TRUE(form.ReadControls());
    EXPECT_EQ(answers.texts(), (QStringList {QStringLiteral("Неверно указана дата!"), QStringLiteral("Не указан адрес сервера!")}));
    EXPECT_EQ(form.settings.RatesDate, QDate(2026, 12, 22));
    // Both queries take their date from the settings that the successful ReadControls has just
    // filled.
    EXPECT_EQ(form.CbrQuery(true), QStringLiteral("scripts/XML_daily.asp?date_req=22/12/2026&d=0"));
    EXPECT_EQ(form.CbrQuery(false), QStringLiteral("scripts/XML_daily.asp?date_req=22/12/2026&d=1"));
}

TEST(RateDownload, TheDateBoxOpensTheCalendarWithF4OrADoubleClick)
{
    CurrencyHome home(kMonday);
    CurrencyFromINetForm form;
    form.LoadSettings();
    form.ShowSettings();
    form.show();
    QString day = QStringLiteral("14.12.26");
    // The callback holds a reference to day, so assigning a new value changes what the next
    // calendar returns. The calendar answers with a two-digit year, and the box must show four
    // digits.
    CalendarForm::setAnswerer([&day](CalendarForm &calendar) { calendar.DateResult = day; });
    QTest::keyClick(form.tDate_0, Qt::Key_F4);
    EXPECT_EQ(form.tDate_0->text(), QStringLiteral("14.12.2026"));
    EXPECT_TRUE(form.optDate_1->isChecked()); // a date chosen means "другая"
    day = QStringLiteral("11.12.26");
    QTest::mouseDClick(form.tDate_0, Qt::LeftButton);
    EXPECT_EQ(form.tDate_0->text(), QStringLiteral("11.12.2026"));
    day.clear(); // the calendar cancelled: the date stays
    QTest::keyClick(form.tDate_0, Qt::Key_F4);
    // Removed before the local variable it refers to goes out of scope.
    CalendarForm::setAnswerer({});
    EXPECT_EQ(form.tDate_0->text(), QStringLiteral("11.12.2026"));
    // The default is a file server without an address, which ReadControls would refuse, so one is
    // entered before the chosen date is read back.
    form.txtRemoteServer->setText(QStringLiteral("https://127.0.0.1/"));
    EXPECT_TRUE(form.ReadControls());
    EXPECT_EQ(form.settings.RatesDate, QDate(2026, 12, 11));
}

TEST(RateDownload, AnFtpsServerWhoseCertificateIsNotTrustedIsRefused)
{
    CurrencyHome home(kMonday);
    QDir(home.path()).mkpath(QStringLiteral("ftp"));
    // No RateServer is created in this test, so nothing makes the certificate trusted. The folder
    // is empty too, but the message must be about the certificate and not about a missing file.
    FtpsServer server(home.filePath(QStringLiteral("ftp")));
    ASSERT_TRUE(server.isRunning());
    configure(false, server.address());
    ScriptedAnswerer answers;
    EXPECT_FALSE(CurrencyFromINetForm::LoadFile(kMonday, true, false));
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Сертификат сервера не прошёл проверку.")});
}

// "Отмена" in the progress window halfway through a download: the loading ends
// without a message and the archive and the current rates stay as they were.
class CancelledDownload : public ::testing::Test
{
protected:
    // The callback holds a pointer to this fixture, so it has to go before the fixture does.
    void TearDown() override { DownloadProgressForm::setAnswerer({}); }

    // Presses "Отмена" once more than minBytes have come.
    void cancelAfter(qint64 minBytes)
    {
        // The progress window can call this many times. The check of Cancelled() lets the button
        // be pressed only once and keeps the byte counts of that moment. The comparison is strict,
        // so a limit of 0 acts on the first bytes that arrive.
        DownloadProgressForm::setAnswerer([this, minBytes](DownloadProgressForm &form) {
            if (form.Received() > minBytes && !form.Cancelled()) {
                received = form.Received();
                total = form.Total();
                form.cmdCancel->click();
            }
        });
    }

    // Both stay 0 when the button was never pressed, which the tests would notice.
    qint64 received = 0;
    qint64 total = 0;
};

TEST_F(CancelledDownload, FromAnHttpsServer)
{
    CurrencyHome home(QDate(2026, 12, 15));
    // Taken before the download, as the state that must still be there after the cancel.
    const int rows = home.archiveRows();
    const double usd = gValutaUSD().Coeff();
    RateServer server;
    configure(true, server.address());
    const QByteArray list = dailyList("15.12.2026", 90.1234);
    server.stall(query("15/12/2026", true), list); // half the list, then the server waits
    cancelAfter(0);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(CurrencyFromINetForm::LoadFile(QDate(2026, 12, 15), true, false));
    EXPECT_LT(clock.elapsed(), 10000); // ended by the cancel, not by the wait for the server
    // The server holds back the second half, so exactly half can have arrived, while the total is
    // already known to be the full size.
    EXPECT_EQ(received, list.size() / 2);
    EXPECT_EQ(total, list.size());
    EXPECT_EQ(home.archiveRows(), rows);
    EXPECT_DOUBLE_EQ(gValutaUSD().Coeff(), usd);
    EXPECT_TRUE(home.answers.texts().isEmpty()) << home.answers.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(CancelledDownload, FromAnFtpsServer)
{
    CurrencyHome home(kMonday);
    const int rows = home.archiveRows();
    const double usd = gValutaUSD().Coeff();
    QDir(home.path()).mkpath(QStringLiteral("ftp"));
    QFile file(home.filePath(QStringLiteral("ftp/val1812.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // within the size of a rate file, and sent over a slow line so that it comes in many steps
    // and the cancel reaches it while it runs, however fast the machine
    const QByteArray text = bulletin() + QByteArray(256 * 1024, ' ') + "\r\n";
    file.write(text);
    file.close();
    // Makes the certificate of the FTPS server trusted; without it the connection would be refused
    // before there was anything to cancel.
    RateServer trust;
    FtpsServer server(home.filePath(QStringLiteral("ftp")), 128 * 1024);
    ASSERT_TRUE(server.isRunning());
    configure(false, server.address());
    cancelAfter(1024); // the listing is far shorter
    EXPECT_FALSE(CurrencyFromINetForm::LoadFile(kMonday, true, false));
    // More than nothing and less than the whole file: the cancel did happen, and it happened
    // during the transfer.
    EXPECT_GT(received, 0);
    EXPECT_LT(received, text.size());
    EXPECT_EQ(home.archiveRows(), rows);
    EXPECT_DOUBLE_EQ(gValutaUSD().Coeff(), usd);
    EXPECT_TRUE(home.answers.texts().isEmpty()) << home.answers.texts().join(QLatin1Char('|')).toStdString();
    // the same file, not cancelled, loads
    DownloadProgressForm::setAnswerer({});
    // Shows that the cancel alone stopped the first attempt: the blanks added to the bulletin do
    // not keep its rates from being read.
    EXPECT_TRUE(CurrencyFromINetForm::LoadFile(kMonday, true, false)) << home.answers.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(gValutaUSD().Coeff(), 90.5058);
}

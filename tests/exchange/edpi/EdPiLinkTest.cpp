/*
 * Drives EdPiClient against a real monitor process on a private session bus and follows a
 * declaration through sending, replacement and annulment. The fixture makes a database and the
 * monitor's outbox and inbox under a temporary home. A test sends a file through the client, drops
 * customs answers into the inbox and waits until the edpistatus row shows the expected Step. Where
 * a link is needed, startMonitor comes before client(), and the state is read back from the
 * database, because callbacks arrive while events run.
 */
#include "archive/edpi/EdPiStatus.h"
#include "archive/edpi/mdlEdPiStatus.h"
#include "exchange/edpi/EdPiClient.h"
#include "foundation/db/Database.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "platform/sental/SentalBus.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/settings/DirectorySettings.h"
#include "support/ScriptedAnswerer.h"
#include "support/SentalAnswers.h"
#include "support/TempHome.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <libxml/xmlschemas.h>

#include <functional>

#include <gtest/gtest.h>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

const QString kNd = QStringLiteral("10000000/281226/00/00001");
const QString kName = s("\"Сентал\"");

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether the file is valid against the album's schema of that name.
bool validAgainst(const QString &file, const char *schema)
{
    const QByteArray path = (QStringLiteral(ZILMOR_ALBUM "/") + QString::fromLatin1(schema)).toLocal8Bit();
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(path.constData());
    xmlSchemaPtr parsed = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    // A schema that cannot be parsed makes the check fail, so a wrong path cannot pass for a valid
    // file. The parser context is no longer needed by then and is freed on both ways out.
    if (!parsed)
        return false;
    xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(parsed);
    const int result = xmlSchemaValidateFile(validator, file.toLocal8Bit().constData(), 0);
    xmlSchemaFreeValidCtxt(validator);
    xmlSchemaFree(parsed);
    // libxml2 returns 0 for a valid file, a positive code for an invalid one and -1 for an
    // internal error, so just 0 counts.
    return result == 0;
}

// Lets events run until the condition holds or the time is up.
bool waitFor(const std::function<bool()> &condition, int ms = 10000)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so one that already holds costs no wait. It runs
    // again about every 20 ms and must therefore bear being repeated.
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        // A nested event loop is used instead of a sleep because the client lives in this same
        // thread: the monitor's callbacks and the timers of a test are handled only while events
        // run.
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

class EdPiLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The variable tells that the bus is a private one. Without it the test is skipped before
        // it touches the session bus, which would then be the user's own.
        if (!qEnvironmentVariableIsSet("ZILMOR_PRIVATE_BUS"))
            GTEST_SKIP() << "no private session bus: dbus-run-session (package dbus-daemon) is missing";
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
        const QString file = home.filePath(QStringLiteral("QEN.db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), file));
        ASSERT_TRUE(db.open(file));
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN) VALUES (?, 'ТР')"), {kNd}));
        gSystemDir = home.filePath(QStringLiteral("sys/"));
        QDir().mkpath(gSystemDir);
    }

    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp and after tests that killed the monitor
        // themselves, so there may be no process to stop. Waiting after the kill keeps the process
        // from outliving the home it writes to.
        if (monitor.state() != QProcess::NotRunning) {
            monitor.kill();
            monitor.waitForFinished();
        }
        // This global outlives the fixture and would otherwise go on naming a folder of the
        // removed home.
        gSystemDir.clear();
    }

    void startMonitor(const QStringList &options = {})
    {
        // Error output goes straight to the test's own, while standard output stays readable here
        // for the READY line.
        monitor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        monitor.start(QStringLiteral(ZILMOR_SENTAL), QStringList {QStringLiteral("--outbox"), outbox(),
                                                                  QStringLiteral("--inbox"), inbox()}
                                                         + options);
        ASSERT_TRUE(monitor.waitForStarted());
        // Returning before READY would let a client be made while the monitor is not yet up. One
        // line is read per pass, so lines printed ahead of READY are used up and skipped.
        ASSERT_TRUE(waitFor([this] {
            monitor.waitForReadyRead(50);
            return monitor.canReadLine() && monitor.readLine().startsWith("READY");
        }));
    }

    // The wait is a parameter so that tests with a silent monitor end soon: they pass 300 to 500
    // ms. The client gets a bare pointer to the fixture's db, so it must not outlive the test
    // body.
    std::unique_ptr<EdPiClient> client(int waitMs = 3000)
    {
        EdPiClient::Options options;
        options.waitMs = waitMs;
        options.db = &db;
        return std::make_unique<EdPiClient>(options);
    }

    std::unique_ptr<EdPiStatus> status() { return mdlEdPiStatus::GetDocEdPiStatus(kNd, 2, &db); }

    QString outbox() const { return home.filePath(QStringLiteral("sental/outbox")); }
    QString inbox() const { return home.filePath(QStringLiteral("sental/inbox")); }

    // A copy of a fixture file, as the XML writer would leave it.
    QString written(const char *name = "ESADout_CU.xml")
    {
        // QFile::copy refuses an existing target, so the counter gives each call a new name:
        // send-1.xml, send-2.xml and so on.
        const QString target = home.filePath(QStringLiteral("send-%1.xml").arg(++m_written));
        EXPECT_TRUE(QFile::copy(QStringLiteral(ZILMOR_EDPI_DATA "/") + QString::fromLatin1(name), target));
        // The copy takes over the permissions of the fixture file, which may be read-only, while a
        // sending writes the document ids into the file it is given.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }

    // An answer of customs, dropped into the monitor's inbox whole.
    void answer(const QString &guid, const QString &xml)
    {
        // The counter keeps several answers for one guid apart; a name is made of the guid, a dash
        // and the number.
        ASSERT_TRUE(DropAnswer(home.path(), inbox(), guid + QStringLiteral("-%1.xml").arg(++m_answers), xml));
    }

    int stored(const QString &column, const QString &guid)
    {
        // toInt gives 0 for a value that is no number, so a 0 read here says little alone. The
        // test that kills the monitor during a sending therefore checks Actn 100 beside Step 0.
        return zavUtilitiesDB::SqlSelectValue(db, QStringLiteral("SELECT ") + column
                                                      + QStringLiteral(" FROM edpistatus WHERE DeclGuid = '") + guid
                                                      + QStringLiteral("'"))
            .toInt();
    }

    // The step must be equal, not just reached or passed. A step that lasts less than one poll
    // could be missed, so the tests drop one answer, wait for its step and then drop the next.
    bool stepReaches(const QString &guid, int step) { return waitFor([&] { return stored(QStringLiteral("Step"), guid) == step; }); }

    // The status is loaded anew from the database, so the caption shows what was stored and not
    // what an older object remembers.
    QString caption(const QString &guid) { return mdlEdPiStatus::GetEdPiStatusByGuid(guid, &db)->StatusCaption(); }

    // Members are destroyed in reverse order, so the process and the database go before the home
    // that holds their files.
    TempHome home;
    Database db;
    ScriptedAnswerer answers;
    QProcess monitor;
    int m_written = 0;
    int m_answers = 0;
};

} // namespace

TEST(EdPiAnnulmentRequest, TheShippedRequestIsValidAgainstTheAlbum)
{
    // This needs neither bus nor monitor. It also proves the input of written() valid, so a file
    // found invalid after a sending was made so by the sending.
    EXPECT_TRUE(validAgainst(QStringLiteral(ZILMOR_RESOURCES_DATA "/ReqPI_Delete.xml"), "ReqPI_Delete.xsd"));
    EXPECT_TRUE(validAgainst(QStringLiteral(ZILMOR_EDPI_DATA "/ESADout_CU.xml"), "ESADout_CU.xsd"));
}

// One guid goes through three rounds. Actn turns from 100 to 200 to 300, and in each round Step
// comes to 333 when the sending is out and to 777 when customs has agreed.
TEST_F(EdPiLinkTest, ASendingIsAnsweredUpToRegistrationThenReplacedThenAnnulled)
{
    startMonitor();
    auto edPi = client();
    ASSERT_TRUE(edPi->hasMonitor());
    auto st = status();
    ASSERT_TRUE(st);
    const QString guid = st->DeclGuid();

    const QString first = written();
    ASSERT_TRUE(edPi->SendPiFile(first, st));
    EXPECT_EQ(stored(QStringLiteral("Actn"), guid), 100);
    // The monitor may already have reported further steps when SendPiFile returns, so just the
    // lower bound is certain here; 333 is waited for below.
    EXPECT_GE(stored(QStringLiteral("Step"), guid), 111);
    // The id is read after the sending, which sets it and writes it into the file. It is kept
    // because the replacement has to name it.
    const QString registeredMessage = st->AimDocId();
    const QByteArray sentText = readAll(first);
    EXPECT_TRUE(sentText.contains("<cat_ru:DocumentID>" + registeredMessage.toUtf8() + "</cat_ru:DocumentID>"));
    // A first sending has no earlier message to refer to.
    EXPECT_FALSE(sentText.contains("RefDocumentID"));
    // The number in the name counts the sendings under this guid: -1 is the registration, -2 the
    // replacement and -3 the annulment.
    const QString accepted = QDir(outbox()).filePath(guid + QStringLiteral("-1.xml"));
    ASSERT_TRUE(QFile::exists(accepted));
    EXPECT_TRUE(validAgainst(accepted, "ESADout_CU.xsd"));
    ASSERT_TRUE(stepReaches(guid, 333));
    EXPECT_EQ(caption(guid), s("Регистрация - Ожидается ответ (о получении данных)"));

    // The answers depend on their order, so the next one is dropped only after the step of the
    // last is stored.
    for (const auto &[xml, reached] : AnswersUpToRegistration(s("10000000/281226/П000123"))) {
        answer(guid, xml);
        ASSERT_TRUE(stepReaches(guid, reached));
    }
    auto registered = mdlEdPiStatus::GetEdPiStatusByGuid(guid, &db);
    EXPECT_EQ(registered->StatusCaption(), s("Регистрация - Успешно завершено"));
    EXPECT_EQ(registered->RegId(), s("10000000/281226/П000123"));
    EXPECT_EQ(registered->ResultTextPlain(), s("10000000/281226/П000123\r\nЗарегистрирована\r\n"));

    // a second sending replaces the registered message and names it
    const QString second = written();
    ASSERT_TRUE(edPi->SendPiFile(second, registered)) << answers.texts().join(QLatin1Char('|')).toStdString();
    // The same call with the same kind of file stored 100 before; now that the status is a
    // completed registration it stores 200.
    EXPECT_EQ(stored(QStringLiteral("Actn"), guid), 200);
    const QString replacement = registered->AimDocId();
    EXPECT_NE(replacement, registeredMessage);
    const QByteArray replaced = readAll(second);
    // The searched text starts with the closing tag of DocumentID, so it also fixes the place: the
    // reference must follow directly after the new id.
    EXPECT_TRUE(replaced.contains("</cat_ru:DocumentID><cat_ru:RefDocumentID>" + registeredMessage.toUtf8()
                                  + "</cat_ru:RefDocumentID>"))
        << replaced.constData();
    EXPECT_TRUE(validAgainst(QDir(outbox()).filePath(guid + QStringLiteral("-2.xml")), "ESADout_CU.xsd"));
    ASSERT_TRUE(stepReaches(guid, 333));
    answer(guid, QStringLiteral("<GotPIUpdateSuccessed/>"));
    ASSERT_TRUE(stepReaches(guid, 777));
    EXPECT_EQ(caption(guid), s("Замена - Успешно завершено"));

    // the annulment goes from a copy; the prepared request stays as shipped
    auto replacedStatus = mdlEdPiStatus::GetEdPiStatusByGuid(guid, &db);
    ASSERT_TRUE(edPi->SendAnnulment(replacedStatus));
    EXPECT_EQ(stored(QStringLiteral("Actn"), guid), 300);
    // Had the ids been written into the prepared request itself, its bytes would now differ from
    // the shipped file.
    EXPECT_EQ(readAll(EdPiClient::AnnulmentRequestPath()), readAll(QStringLiteral(ZILMOR_RESOURCES_DATA "/ReqPI_Delete.xml")));
    const QString annulment = QDir(outbox()).filePath(guid + QStringLiteral("-3.xml"));
    EXPECT_TRUE(validAgainst(annulment, "ReqPI_Delete.xsd"));
    // the annulment names the replacement that reached its goal
    EXPECT_TRUE(readAll(annulment).contains("<cat_ru:RefDocumentID>" + replacement.toUtf8() + "</cat_ru:RefDocumentID>"));
    ASSERT_TRUE(stepReaches(guid, 333));
    answer(guid, QStringLiteral("<GotPIDeleteSuccessed/>"));
    ASSERT_TRUE(stepReaches(guid, 777));
    EXPECT_EQ(caption(guid), s("Аннулирование - Успешно завершено"));
    EXPECT_TRUE(edPi->ShowPiLog(*mdlEdPiStatus::GetEdPiStatusByGuid(guid, &db)));
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(edPi->CloseMonitorLink());
}

TEST_F(EdPiLinkTest, AnAnnulmentRequestInAnyLetterCaseAnnulsAndOtherRootsAreNotSent)
{
    startMonitor();
    auto edPi = client();
    auto st = status();
    ASSERT_TRUE(st);
    const QString guid = st->DeclGuid();
    // Puts the row straight into the state of a completed registration, which saves the exchange
    // with the monitor. The status object was read before this and must be loaded again.
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE edpistatus SET Actn = 100, Step = 777, GoalDocId = 'G' WHERE DeclGuid = ?"), {guid}));
    st = mdlEdPiStatus::GetEdPiStatusByGuid(guid, &db);

    const QString other = home.filePath(QStringLiteral("other.xml"));
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<Other><DocumentID>x</DocumentID></Other>");
    file.close();
    EXPECT_FALSE(edPi->SendPiFile(other, st));
    EXPECT_EQ(stored(QStringLiteral("Actn"), guid), 100);

    const QString request = home.filePath(QStringLiteral("lower.xml"));
    QFile lower(request);
    ASSERT_TRUE(lower.open(QIODevice::WriteOnly));
    // The root name is in lower case here, and the sending must still be taken for an annulment
    // and store 300.
    lower.write("<reqpi_delete xmlns:cat_ru=\"urn:customs.ru:CommonAggregateTypes:5.4.0\">"
                "<cat_ru:DocumentID>0</cat_ru:DocumentID></reqpi_delete>");
    lower.close();
    EXPECT_TRUE(edPi->SendPiFile(request, st));
    EXPECT_EQ(stored(QStringLiteral("Actn"), guid), 300);
    // The full listing is compared: one file, numbered 1, shows that the refused one left no trace
    // and used up no number.
    EXPECT_TRUE(QDir(outbox()).entryList(QDir::Files) == QStringList {guid + QStringLiteral("-1.xml")});
}

TEST_F(EdPiLinkTest, ASendingTheMonitorReportsFailedBeforeItAnswersFails)
{
    startMonitor({QStringLiteral("--send-fails")});
    auto edPi = client();
    auto st = status();
    const QString guid = st->DeclGuid();
    EXPECT_FALSE(edPi->SendPiFile(written(), st));
    // The failure is stored as step 222 by the time SendPiFile returns, so no waiting is needed.
    EXPECT_EQ(stored(QStringLiteral("Step"), guid), 222);
    EXPECT_EQ(caption(guid), s("Регистрация - CБОЙ отправки данных"));
}

TEST_F(EdPiLinkTest, CallbacksCountOnlyFromTheMonitor)
{
    startMonitor();
    auto edPi = client();
    auto st = status();
    const QString guid = st->DeclGuid();
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE edpistatus SET Actn = 100, Step = 333 WHERE DeclGuid = ?"), {guid}));
    // A second connection of this process has its own unique name on the bus, so the client can
    // tell its calls from the monitor's.
    QDBusConnection stranger = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("stranger"));
    ASSERT_TRUE(stranger.isConnected());
    QDBusMessage call = QDBusMessage::createMethodCall(QDBusConnection::sessionBus().baseService(),
                                                       QStringLiteral("/EdPiEvents/1"),
                                                       QString::fromLatin1(SentalBus::kEventsInterface),
                                                       QStringLiteral("GotPIResultSuccessed"));
    call.setArguments({guid, QStringLiteral("FAKE"), QString()});
    // The receiving object lives in this very thread. A blocking call would stop the events it
    // needs to reply, so the call is left pending and events are run until it ends.
    QDBusPendingCall pending = stranger.asyncCall(call);
    ASSERT_TRUE(waitFor([&] { return pending.isFinished(); }));
    EXPECT_TRUE(pending.isError());
    // The error type matters: a wrong path or method name would give an error as well, but not
    // this one.
    EXPECT_EQ(pending.error().type(), QDBusError::AccessDenied);
    EXPECT_EQ(stored(QStringLiteral("Step"), guid), 333);
    QDBusConnection::disconnectFromBus(QStringLiteral("stranger"));
    // the monitor's own answer still counts
    answer(guid, QStringLiteral("<GotNotif/>"));
    EXPECT_TRUE(stepReaches(guid, 444));
}

TEST_F(EdPiLinkTest, TheMonitorKilledDuringASendingFailsItAndLeavesTheStepReached)
{
    startMonitor({QStringLiteral("--send-delay"), QStringLiteral("20000")});
    auto edPi = client(500);
    auto st = status();
    const QString guid = st->DeclGuid();
    QTimer killer;
    // The file in the outbox shows that the monitor has taken the sending. A kill after a fixed
    // time might come earlier and test a monitor that was never reached.
    QObject::connect(&killer, &QTimer::timeout, [&] {
        if (!QDir(outbox()).entryList(QDir::Files).isEmpty() && monitor.state() == QProcess::Running)
            monitor.kill(); // SIGKILL, while the monitor holds the answer to SendPI
    });
    killer.start(20);
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(edPi->SendPiFile(written(), st));
    killer.stop();
    // The monitor would hold its answer for 20 seconds, so a time under 5 shows that the client
    // gave up on its own.
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(stored(QStringLiteral("Actn"), guid), 100);
    EXPECT_EQ(stored(QStringLiteral("Step"), guid), 0);
    // the next sending says the monitor is not ready, and changes nothing
    auto again = mdlEdPiStatus::GetEdPiStatusByGuid(guid, &db);
    EXPECT_FALSE(edPi->SendPiFile(written(), again));
    EXPECT_EQ(answers.texts().last(), s("Обратите внимание на модуль ") + kName + s(".\r\n\r\n") + kName + s(" не готов к работе."));
    EXPECT_EQ(stored(QStringLiteral("Step"), guid), 0);
    // and the close counts the gone monitor as closed, asking nothing
    const int shown = int(answers.texts().size());
    EXPECT_TRUE(edPi->CloseMonitorLink());
    EXPECT_EQ(answers.texts().size(), shown);
}

TEST_F(EdPiLinkTest, TheMonitorKilledDuringTheCloseCountsAsClosed)
{
    startMonitor({QStringLiteral("--endlink-delay"), QStringLiteral("20000")});
    auto edPi = client(3000);
    // The shot fires while CloseMonitorLink is waiting, which works because the client lets events
    // run during the wait.
    QTimer::singleShot(200, [&] { monitor.kill(); });
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(edPi->CloseMonitorLink());
    // The limit equals the client's own wait of 3000 ms, so passing it shows that the kill ended
    // the close and not the time limit.
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_TRUE(edPi->Closed());
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(EdPiLinkTest, ACloseTheMonitorDoesNotAnswerAsksAfterEachBoundedAttempt)
{
    startMonitor({QStringLiteral("--endlink-delay"), QStringLiteral("20000")});
    auto edPi = client(400);
    // The first attempt ends after 400 ms and asks; Retry starts a second one, which asks again,
    // and Cancel ends the close. That makes two messages in roughly 800 ms.
    answers.push(MessageSeam::Retry);
    answers.push(MessageSeam::Cancel);
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(edPi->CloseMonitorLink());
    EXPECT_LT(timer.elapsed(), 3000);
    ASSERT_EQ(answers.texts().size(), 2);
    EXPECT_TRUE(answers.texts().first().startsWith(s("Рекомендуется подождать ещё. Идёт завершение сеанса связи модуля ")
                                                   + kName + s(".\r\n\r\n")));
}

TEST_F(EdPiLinkTest, WithoutTheMonitorEveryOperationSaysSoAndTheCloseIsAtOnce)
{
    auto edPi = client(300);
    EXPECT_FALSE(edPi->hasMonitor());
    // Making the client is enough to bring up this message; no operation has been called yet.
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_EQ(answers.texts().first(), s("Для работы необходимо дополнительно установить программу ") + kName + s("."));
    auto st = status();
    EXPECT_FALSE(edPi->SendPiFile(written(), st));
    EXPECT_EQ(answers.texts().last(), s("Перезапустите программу. Нет взаимодействия с модулем ") + kName + s("."));
    EXPECT_EQ(edPi->GetEdAlbumVersion(), QString());
    EXPECT_FALSE(edPi->ShowPiLog(*st));
    EXPECT_TRUE(edPi->CloseMonitorLink());
    // The refused sending must not have changed the status object.
    EXPECT_EQ(st->StatusCaption(), s("Никогда не отправлялась"));
}

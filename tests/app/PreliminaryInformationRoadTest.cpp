#include "ProgramHome.h"

#include "foundation/db/Database.h"
#include "shell/databases/ProgramDatabases.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace {

const QString kNever = u("Последнее действие и результат: \r\nНикогда не отправлялась\r\n\r\n");

} // namespace

using PreliminaryInformationRoad = ProgramHome;

// "Состояние отправки" of a declaration never sent, then of one refused with a plain answer; "Протокол
// отправки" of a document the monitor has no log of shows the status instead.
TEST_F(PreliminaryInformationRoad, TheStatusCommandShowsTheCaptionAndThePlainResult)
{
    const QString nd = typeDeclaration(1);
    const int before = int(answers.texts().size());
    trigger("mnuFileEdPiStatus");
    EXPECT_EQ(answers.texts().last(), kNever);
    const QString guid = stored(QStringLiteral("SELECT DeclGuid FROM QENPRIM WHERE ND = ?"), {nd}).toString();
    EXPECT_EQ(guid.size(), 36);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM edpistatus WHERE DeclGuid = ?"), {guid}), 1);
    trigger("mnuFileEdPiLog");
    EXPECT_EQ(answers.texts().last(), kNever);

    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("UPDATE edpistatus SET Actn = 100, Step = 666, "
                                                   "ResultText = ? WHERE DeclGuid = ?"),
                                    {u("  Не заполнена графа 2  "), guid}));
    trigger("mnuFileEdPiStatus");
    EXPECT_EQ(answers.texts().last(), u("Последнее действие и результат: \r\nРегистрация - ОТКАЗАНО\r\n\r\n"
                                        "Объяснение результата: Не заполнена графа 2"));
    EXPECT_EQ(answers.texts().size(), before + 3); // one box a command, nothing else
}

// "Протокол отправки" of a document sent: the monitor shows its log of that document.
TEST_F(PreliminaryInformationRoad, TheLogCommandAsksTheMonitorForItsLogOfTheDocument)
{
    if (!qEnvironmentVariableIsSet("ZILMOR_PRIVATE_BUS"))
        GTEST_SKIP() << "no private session bus: dbus-run-session (package dbus-daemon) is missing";
    QProcess monitor;
    monitor.start(QStringLiteral(ZILMOR_SENTAL), {QStringLiteral("--outbox"), home.filePath(QStringLiteral("out")),
                                                  QStringLiteral("--inbox"), home.filePath(QStringLiteral("in"))});
    ASSERT_TRUE(monitor.waitForStarted());
    ASSERT_TRUE(monitor.waitForReadyRead(10000));
    ASSERT_TRUE(monitor.readLine().startsWith("READY"));
    const QString nd = typeDeclaration(1);
    trigger("mnuFileEdPiStatus");
    const QString guid = stored(QStringLiteral("SELECT DeclGuid FROM QENPRIM WHERE ND = ?"), {nd}).toString();
    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("UPDATE edpistatus SET Actn = 100, Step = 333 WHERE DeclGuid = ?"),
                                    {guid}));
    const int shown = int(answers.texts().size());
    trigger("mnuFileEdPiLog");
    QElapsedTimer timer;
    timer.start();
    QByteArray said;
    while (!said.contains("LOG " + guid.toUtf8()) && timer.elapsed() < 10000) {
        monitor.waitForReadyRead(50);
        said += monitor.readAll();
    }
    EXPECT_TRUE(said.contains("LOG " + guid.toUtf8())) << said.constData();
    EXPECT_EQ(answers.texts().size(), shown);
    monitor.kill();
    monitor.waitForFinished();
}

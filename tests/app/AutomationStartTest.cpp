// The program started by automation (-automation), as the session bus starts it for a client: it
// serves its objects while a client holds one and ends by itself, its shutdown run in full, when the
// last one is released.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

const QString kService = QStringLiteral("QEN.Automation");

// The program in a fresh home of its own on the test's private bus, under the offscreen platform.
class AutomationStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet("ZILMOR_PRIVATE_BUS"))
            GTEST_SKIP() << "no private session bus: dbus-run-session (package dbus-daemon) is missing";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *sub : {"config", "data", "cache", "run"})
            QDir().mkpath(home.filePath(QLatin1String(sub)));
        QFile::setPermissions(home.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }

    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("automation-start-client"));
    }

    // Waits for the program's service on the bus; false when the program ended or the time ran out.
    bool serviceUp()
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 60000 && program.state() != QProcess::NotRunning) {
            if (client.interface()->isServiceRegistered(kService))
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    QDBusMessage call(const QString &path, const QString &interface, const char *method, const QVariantList &args = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, QLatin1String(method));
        message.setArguments(args);
        return client.call(message);
    }

    QString create(const char *method)
    {
        const QDBusMessage reply = call(QStringLiteral("/"), kService, method);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << method << ": " << reply.errorMessage().toStdString();
        return reply.arguments().value(0).value<QDBusObjectPath>().path();
    }

    void release(const QString &path)
    {
        const QDBusMessage reply = call(QStringLiteral("/"), kService, "Release", {QVariant::fromValue(QDBusObjectPath(path))});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    }

    QTemporaryDir home;
    QProcess program;
    QDBusConnection client = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                           QStringLiteral("automation-start-client"));
};

TEST_F(AutomationStart, TheProgramEndsByItselfWhenItsLastObjectIsReleased)
{
    program.start(QStringLiteral(ZILMOR_PROGRAM), {QStringLiteral("-automation")});
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(serviceUp()) << "the program did not offer its service";
    const QString lock = home.filePath(QStringLiteral("run/zilmor/zilmor.lock"));
    EXPECT_TRUE(QFile::exists(lock)); // the one running instance
    const QString document = create("CreateZavQen");
    const QString unit = create("CreateXMLConverterService");
    ASSERT_FALSE(document.isEmpty());
    ASSERT_FALSE(unit.isEmpty());
    EXPECT_EQ(call(document, QStringLiteral("QEN.clsZAV_QEN"), "IsReady").arguments().value(0).toInt(), 0);

    // one object still held: the program stays
    release(document);
    EXPECT_FALSE(program.waitForFinished(1000));
    EXPECT_EQ(call(unit, QStringLiteral("QEN.clsXMLConverterService"), "IsReady").type(), QDBusMessage::ReplyMessage);

    // the last one goes while the client stays on the bus: the program ends, and its shutdown ran
    release(unit);
    ASSERT_TRUE(program.waitForFinished(30000)) << "the program did not end";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(lock)); // let go at the end of the shutdown
    EXPECT_FALSE(client.interface()->isServiceRegistered(kService));
}

} // namespace

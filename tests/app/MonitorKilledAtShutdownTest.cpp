#include "ProgramHome.h"

#include "exchange/edpi/EdPiClient.h"
#include "exchange/edpi/mdlEdMonitor.h"
#include "foundation/db/Database.h"
#include "shell/app/mdlMain.h"
#include "shell/databases/ProgramDatabases.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

namespace {

using MonitorKilledAtShutdown = ProgramHome;

// The monitor stand-in killed (SIGKILL) while the program's shutdown waits for it to end the link:
// the close counts the link as closed without a question, and the shutdown goes on to its end (the
// databases closed, the window gone).
TEST_F(MonitorKilledAtShutdown, TheCloseCountsTheLinkAsClosedAndTheShutdownGoesOn)
{
    if (!qEnvironmentVariableIsSet("ZILMOR_PRIVATE_BUS"))
        GTEST_SKIP() << "no private session bus: dbus-run-session (package dbus-daemon) is missing";
    QProcess monitor;
    monitor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // the monitor answers the end of the link only after 20 seconds
    monitor.start(QStringLiteral(ZILMOR_SENTAL), {QStringLiteral("--outbox"), home.filePath(QStringLiteral("out")),
                                                  QStringLiteral("--inbox"), home.filePath(QStringLiteral("in")),
                                                  QStringLiteral("--endlink-delay"), QStringLiteral("20000")});
    ASSERT_TRUE(monitor.waitForStarted());
    ASSERT_TRUE(monitor.waitForReadyRead(10000));
    ASSERT_TRUE(monitor.readLine().startsWith("READY"));
    EdPiClient *edPi = mdlEdMonitor::GetEdPiClient();
    ASSERT_TRUE(edPi && edPi->hasMonitor());
    const int shown = int(answers.texts().size());

    QTimer::singleShot(500, [&] { monitor.kill(); });
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(mdlMain::CloseProgram()); // the main window is gone
    const qint64 took = timer.elapsed();
    EXPECT_GE(took, 450) << "the close did not wait for the monitor";
    EXPECT_LT(took, 5000) << "the close waited on after the monitor was gone";
    EXPECT_EQ(monitor.state(), QProcess::NotRunning);
    EXPECT_EQ(int(answers.texts().size()), shown) << answers.texts().join(u("|")).toStdString();
    EXPECT_FALSE(gArchiveDb && gArchiveDb->isOpen()) << "the shutdown stopped before the databases";
}

} // namespace

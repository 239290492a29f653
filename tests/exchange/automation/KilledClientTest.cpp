#include "../converter/ConverterUnitHome.h"
#include "BusClient.h"

#include <QProcess>

#include <gmock/gmock.h>

namespace {

using KilledClientTest = ConverterUnitHome;

// A client process killed outright (SIGKILL, nothing said to the service) while it holds a document
// object, a border-station object and a converter unit: its objects are
// released and the count of automation clients comes back to where it was.
TEST_F(KilledClientTest, AKilledClientsObjectsAreReleased)
{
    if (!qEnvironmentVariableIsSet("ZILMOR_PRIVATE_BUS"))
        GTEST_SKIP() << "no private session bus: dbus-run-session (package dbus-daemon) is missing";
    AutomationService service;
    ASSERT_TRUE(service.start());
    const int before = gAutomationClients;
    QProcess client;
    client.start(QStringLiteral(ZILMOR_AUTOMATION_CLIENT),
                 {QStringLiteral("CreateZavQen"), QStringLiteral("CreateMerilan"), QStringLiteral("CreateXMLConverterService")});
    ASSERT_TRUE(client.waitForStarted());
    QByteArray said;
    // the service answers the client from this thread's events
    EXPECT_TRUE(waitUntil([&] {
        said += client.readAll();
        return said.contains("READY 3\n") || client.state() == QProcess::NotRunning;
    }));
    ASSERT_TRUE(said.contains("READY 3\n")) << said.constData() << client.readAllStandardError().constData();
    EXPECT_EQ(service.objectCount(), 3);
    EXPECT_EQ(gAutomationClients, before + 3);

    client.kill();
    ASSERT_TRUE(client.waitForFinished(10000));
    EXPECT_EQ(client.exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(waitUntil([&] { return service.objectCount() == 0 && gAutomationClients == before; }))
        << service.objectCount() << " objects, " << gAutomationClients - before << " clients left";
}

} // namespace

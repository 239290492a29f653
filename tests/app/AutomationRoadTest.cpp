/*
 * Opens a stored declaration from outside the program and checks that the main window shows it.
 * The test types a declaration, closes its window, then runs the service in its own process while
 * a second bus connection plays the other program. The client creates an object, calls it by the
 * path it got back, and releases it at the end, which must bring the service's object count to
 * zero.
 */
#include "ProgramHome.h"

#include "exchange/automation/AutomationService.h"
#include "window/QENMDIForm.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QMdiArea>

namespace {

using AutomationRoad = ProgramHome;

// A declaration typed in the form and closed is opened again by another program of the user through
// clsZAV_QEN.OpenDocument: the main window shows it in its journal.
TEST_F(AutomationRoad, AClientOpensATypedDeclarationInTheMainWindow)
{
    if (!qEnvironmentVariableIsSet("ZILMOR_PRIVATE_BUS"))
        GTEST_SKIP() << "no private session bus: dbus-run-session (package dbus-daemon) is missing";
    const QString nd = typeDeclaration(1);
    // Read while the typed form is still open, to be sent to OpenDocument and compared with
    // afterwards.
    const int kind = window().DocId();
    closeDocumentWindows();
    ASSERT_TRUE(window().mdiArea()->subWindowList().isEmpty());
    AutomationService service;
    ASSERT_TRUE(service.start());
    QDBusConnection client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("road-client"));
    const auto call = [&](const QString &path, const QString &interface, const char *method, const QVariantList &args) {
        QDBusMessage message = QDBusMessage::createMethodCall(QStringLiteral("QEN.Automation"), path, interface,
                                                              QLatin1String(method));
        message.setArguments(args);
        // The service answers from this same process, so the wait has to keep the event loop
        // running; a plain blocking call would stall until its time-out.
        return client.call(message, QDBus::BlockWithGui);
    };
    const QDBusMessage created = call(QStringLiteral("/"), QStringLiteral("QEN.Automation"), "CreateZavQen", {});
    ASSERT_EQ(created.type(), QDBusMessage::ReplyMessage) << created.errorMessage().toStdString();
    // An empty reply gives an empty path here, not a crash.
    const QString path = created.arguments().value(0).value<QDBusObjectPath>().path();
    const QDBusMessage opened = call(path, QStringLiteral("QEN.clsZAV_QEN"), "OpenDocument", {kind, nd});
    ASSERT_EQ(opened.type(), QDBusMessage::ReplyMessage) << opened.errorMessage().toStdString();
    EXPECT_EQ(opened.arguments().value(0).toInt(), 0) << answers.texts().join(u("\n")).toStdString();
    settle();
    EXPECT_EQ(window().mdiArea()->subWindowList().size(), 1); // the form of the declaration
    EXPECT_EQ(window().ND(), nd);
    EXPECT_EQ(window().DocId(), kind);
    EXPECT_TRUE(window().isVisible());
    // the client lets its object go, and the program may end again
    call(QStringLiteral("/"), QStringLiteral("QEN.Automation"), "Release", {QVariant::fromValue(QDBusObjectPath(path))});
    EXPECT_EQ(service.objectCount(), 0);
    QDBusConnection::disconnectFromBus(QStringLiteral("road-client"));
}

} // namespace

// A client of the automation service in a process of its own, for the tests that kill it:
// asks the service's factory for one object per method named on the command line
// ("CreateZavQen", "CreateXMLConverterService" ...), prints each path, then "READY <n>", and
// waits until it is killed. A factory that refuses ends it with 1.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QStringList methods = QCoreApplication::arguments().mid(1);
    for (const QString &method : methods) {
        const QDBusMessage reply = bus.call(QDBusMessage::createMethodCall(
            QStringLiteral("QEN.Automation"), QStringLiteral("/"), QStringLiteral("QEN.Automation"), method));
        if (reply.type() != QDBusMessage::ReplyMessage) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(method), qPrintable(reply.errorMessage()));
            return 1;
        }
        std::printf("%s\n", qPrintable(reply.arguments().value(0).value<QDBusObjectPath>().path()));
    }
    std::printf("READY %d\n", int(methods.size()));
    std::fflush(stdout);
    return app.exec();
}

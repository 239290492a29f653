// The round trip of clsZAV_QEN.IsReady through the automation service, against an empty call through
// QDBusInterface to a bare service object, both on one private session bus, client and service in this
// process on connections of their own. Run by hand: bench_automation (or bench/run-all automation); it
// starts itself again on a bus of its own through dbus-run-session.
#include "BenchClock.h"

#include "exchange/automation/AutomationService.h"
#include "shell/app/mdlMain.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QProcess>

#include <cstdio>

namespace {

constexpr int kCalls = 2000;

class BareService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "bench.Bare")
public Q_SLOTS:
    void Nothing() {}
};

double calls(QDBusInterface &target, const char *method)
{
    return bench::medianMs([&] {
        for (int i = 0; i < kCalls; ++i)
            target.call(QDBus::BlockWithGui, QLatin1String(method));
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (!qEnvironmentVariableIsSet("ZILMOR_PRIVATE_BUS")) {
        qputenv("ZILMOR_PRIVATE_BUS", "1");
        return QProcess::execute(QStringLiteral("dbus-run-session"),
                                 {QStringLiteral("--"), QCoreApplication::applicationFilePath()});
    }
    gStartupDone = true;
    AutomationService service;
    BareService bare;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!service.start() || !bus.registerService(QStringLiteral("bench.Bare"))
        || !bus.registerObject(QStringLiteral("/bare"), &bare, QDBusConnection::ExportAllSlots)) {
        std::fprintf(stderr, "no session bus to run on\n");
        return 1;
    }
    QDBusConnection client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("client"));
    QDBusInterface root(QStringLiteral("QEN.Automation"), QStringLiteral("/"), QStringLiteral("QEN.Automation"), client);
    const QDBusReply<QDBusObjectPath> path = root.call(QDBus::BlockWithGui, QStringLiteral("CreateZavQen"));
    QDBusInterface zav(QStringLiteral("QEN.Automation"), path.value().path(), QStringLiteral("QEN.clsZAV_QEN"), client);
    QDBusInterface empty(QStringLiteral("bench.Bare"), QStringLiteral("/bare"), QStringLiteral("bench.Bare"), client);
    calls(zav, "IsReady"); // both warmed up
    calls(empty, "Nothing");
    const double ours = calls(zav, "IsReady");
    const double baseline = calls(empty, "Nothing");
    std::printf("%d calls: IsReady %.2f ms, empty call %.2f ms\n", kCalls, ours, baseline);
    bench::goal("IsReady round trip through the automation service vs an empty call to a bare service", ours, baseline,
                3.0);
    return 0;
}

#include "automation.moc"

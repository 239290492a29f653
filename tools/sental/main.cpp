// zilmor-sental [--outbox DIR] [--inbox DIR] [--send-delay MS] [--endlink-delay MS] [--send-fails]
//               [--report-delay MS]
//
// The electronic-documents monitor "Сентал" as this system needs it, on the user's session bus under
// SENTAL.clsSental. It copies each file it accepts into its outbox (by default
// $XDG_DATA_HOME/zilmor-sental/outbox) and reports the sending; the answers of customs are files
// dropped into its inbox (…/inbox) whose names begin with the document's GUID. The delays and the
// failing sending are for the tests of the link. It runs until it is ended.
#include "platform/sental/SentalMonitor.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDBusConnection>
#include <QStandardPaths>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    QCommandLineParser parser;
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                         + QStringLiteral("/zilmor-sental/");
    const QCommandLineOption outbox(QStringLiteral("outbox"), QStringLiteral("outbox folder"), QStringLiteral("dir"),
                                    home + QStringLiteral("outbox"));
    const QCommandLineOption inbox(QStringLiteral("inbox"), QStringLiteral("inbox folder"), QStringLiteral("dir"),
                                   home + QStringLiteral("inbox"));
    const QCommandLineOption sendDelay(QStringLiteral("send-delay"), QStringLiteral("SendPI answers late"),
                                       QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption endLinkDelay(QStringLiteral("endlink-delay"), QStringLiteral("EndLink answers late"),
                                          QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption sendFails(QStringLiteral("send-fails"), QStringLiteral("every sending fails"));
    const QCommandLineOption reportDelay(QStringLiteral("report-delay"),
                                         QStringLiteral("the sending is reported late"), QStringLiteral("ms"),
                                         QStringLiteral("0"));
    parser.addOptions({outbox, inbox, sendDelay, endLinkDelay, sendFails, reportDelay});
    parser.addHelpOption();
    parser.process(app);

    SentalOptions options;
    options.outbox = parser.value(outbox);
    options.inbox = parser.value(inbox);
    options.sendDelayMs = parser.value(sendDelay).toInt();
    options.endLinkDelayMs = parser.value(endLinkDelay).toInt();
    options.sendFails = parser.isSet(sendFails);
    options.reportDelayMs = parser.value(reportDelay).toInt();
    SentalMonitor monitor(QDBusConnection::sessionBus(), options);
    if (!monitor.start()) {
        std::fputs("zilmor-sental: the session bus is not reachable or SENTAL.clsSental is taken\n", stderr);
        return 1;
    }
    std::fputs("READY\n", stdout);
    std::fflush(stdout);
    return app.exec();
}

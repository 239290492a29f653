// A workstation for the document-lock tests: opens the archive named on the
// command line under the workplace id given there and
//   hold <nd>     takes the document, prints "taken", waits until its input
//                 ends, then closes the document (frees its lock);
//   take <nd>     tries to take the document, prints every message box and
//                 ends with 0 when it was taken (its lock freed again), 1 when not;
//   stress <ms> <seed> <documents>
//                 opens, edits and closes random documents for ms milliseconds.
//                 While it holds a document it keeps a row in HOLDERS, whose
//                 unique ND shows when two workstations think they hold one.
// Error boxes are answered with Retry, so a busy archive is waited for.
#include "foundation/db/Database.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "shell/commands/NetUtils.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

int gErrorBoxes = 0;

void answerBoxes()
{
    MessageSeam::setAnswerer([](const MessageSeam::Request &request) {
        std::printf("box: %s\n", request.text.toUtf8().constData());
        std::fflush(stdout);
        const int set = MessageSeam::buttonSet(request.style);
        if (set == MessageSeam::RetryCancel || set == MessageSeam::AbortRetryIgnore) {
            ++gErrorBoxes;
            return MessageSeam::Answer {gErrorBoxes > 1000 ? MessageSeam::Cancel : MessageSeam::Retry};
        }
        return MessageSeam::Answer {MessageSeam::OK};
    });
}

QString documentNumber(int index)
{
    return QStringLiteral("10210000/211226/00%1").arg(index, 5, 10, QLatin1Char('0'));
}

// Runs a statement, waiting out a busy archive; false on any other failure.
bool run(const QString &sql, const QVariantList &values)
{
    for (int attempt = 0; attempt < 200; ++attempt) {
        PendingError::clear();
        if (gArchiveDb->executeScript(sql, values))
            return true;
        if (PendingError::number() != 3260 && PendingError::number() != 3188)
            return false;
    }
    return false;
}

int hold(const QString &nd)
{
    if (!NetUtils::TakeDocument(0, nd, true))
        return 1;
    std::printf("taken\n");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return NetUtils::FreeDocumentLock(0, nd) ? 0 : 4;
}

int take(const QString &nd)
{
    if (!NetUtils::TakeDocument(0, nd, true))
        return 1;
    return NetUtils::FreeDocumentLock(0, nd) ? 0 : 4;
}

int stress(qint64 ms, quint32 seed, int documents)
{
    QRandomGenerator random(seed);
    QElapsedTimer timer;
    timer.start();
    int taken = 0, refused = 0, violations = 0, failures = 0;
    QString held;
    while (timer.elapsed() < ms) {
        const QString nd = documentNumber(random.bounded(documents));
        // Now and then the next document is opened while one is still open.
        if (!held.isEmpty() && !run(QStringLiteral("DELETE FROM HOLDERS WHERE ND = ?1"), {held}))
            ++failures;
        if (!NetUtils::TakeDocument(0, nd, false)) {
            ++refused;
            if (!held.isEmpty() && !NetUtils::FreeDocumentLock(0, held))
                ++failures;
            held.clear();
            continue;
        }
        ++taken;
        held = nd;
        if (!run(QStringLiteral("INSERT INTO HOLDERS (ND, WorkPlace) VALUES (?1, ?2)"), {nd, gWorkPlace})) {
            if (PendingError::number() == 3022) {
                ++violations;
                std::printf("violation: %s\n", nd.toUtf8().constData());
            } else {
                ++failures;
            }
        }
        if (!run(QStringLiteral("UPDATE QENPRIM SET Counter = Counter + 1 WHERE ND = ?1"), {nd}))
            ++failures;
        QThread::usleep(random.bounded(2000));
        if (random.bounded(4) == 0)
            continue; // keep it open and go to the next one
        if (!run(QStringLiteral("DELETE FROM HOLDERS WHERE ND = ?1 AND WorkPlace = ?2"), {nd, gWorkPlace}))
            ++failures;
        if (!NetUtils::FreeDocumentLock(0, nd))
            ++failures;
        held.clear();
    }
    if (!held.isEmpty()) {
        if (!run(QStringLiteral("DELETE FROM HOLDERS WHERE ND = ?1 AND WorkPlace = ?2"), {held, gWorkPlace}))
            ++failures;
        if (!NetUtils::FreeDocumentLock(0, held))
            ++failures;
    }
    std::printf("taken %d refused %d violations %d failures %d errorboxes %d\n", taken, refused, violations, failures,
                gErrorBoxes);
    return violations == 0 && failures == 0 ? 0 : 5;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5)
        return 2;
    answerBoxes();
    gArchiveDb = std::make_unique<Database>();
    if (!gArchiveDb->open(args.at(1)))
        return 3;
    gWorkPlace = args.at(2);
    const QString mode = args.at(3);
    int rc = 2;
    if (mode == QLatin1String("hold"))
        rc = hold(args.at(4));
    else if (mode == QLatin1String("take"))
        rc = take(args.at(4));
    else if (mode == QLatin1String("stress") && args.size() >= 7)
        rc = stress(args.at(4).toLongLong(), args.at(5).toUInt(), args.at(6).toInt());
    gArchiveDb.reset();
    return rc;
}

/*
 * Starts a helper program, waits for it while the window goes on painting, and turns its ending
 * into true or a shown message. Run discards the program's standard output but gathers its error
 * output, which joins the message when the exit code is not 0. The folder and the wait interval
 * live in function-local statics, so a value set once holds for later calls.
 */
#include "printing/forms/JepUpdater.h"

#include "foundation/errors/MessageSeam.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

namespace JepUpdater {

namespace {

constexpr int kMinute = 60 * 1000;
constexpr int kPollMs = 50;

QString &programFolder()
{
    static QString folder;
    return folder;
}

int &waitInterval()
{
    static int interval = kMinute;
    return interval;
}

const QString kFailure = QStringLiteral("Ошибка при обновлении отчетов JEP. ");

void showFailure(const QString &text)
{
    MsgBox(kFailure + text, MessageSeam::Critical);
}

bool askWaitOn()
{
    const int answer = MsgBox(QStringLiteral("Программа обновления форм печати еще работает. Ждать дальше?"),
                              MessageSeam::RetryCancel + MessageSeam::Question);
    return answer == MessageSeam::Retry;
}

// Waits for the end; false when the user stopped the updater.
bool waitForEnd(QProcess &process, QByteArray &errors)
{
    QElapsedTimer sinceQuestion;
    sinceQuestion.start();
    while (!process.waitForFinished(kPollMs)) {
        errors += process.readAllStandardError();
        // waitForFinished also returns false for a process that has already ended, so the state
        // decides; without this test the loop would keep turning.
        if (process.state() == QProcess::NotRunning)
            break;
        // User input is held back, so a click cannot start another command while Run is still on
        // the stack.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (sinceQuestion.elapsed() < waitInterval())
            continue;
        // The program may have ended while events were handled, so its state is read again before
        // the user is asked.
        if (process.state() != QProcess::NotRunning && !askWaitOn()) {
            process.kill();
            // kill() does not wait for the end; this does, so the program is gone before Run
            // reports the stop.
            process.waitForFinished(-1);
            return false;
        }
        // Restarted after the answer, so the time the question stood open does not count towards
        // the next interval.
        sinceQuestion.restart();
    }
    errors += process.readAllStandardError();
    return true;
}

} // namespace

void setProgramFolder(const QString &folder) { programFolder() = folder; }

QString programPath(const QString &name)
{
    const QString folder = programFolder().isEmpty() ? QCoreApplication::applicationDirPath() : programFolder();
    return QDir(folder).filePath(name);
}

void setWaitInterval(int milliseconds) { waitInterval() = milliseconds > 0 ? milliseconds : kMinute; }

bool Run(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(-1)) {
        showFailure(QStringLiteral("Не удалось запустить ") + QDir::toNativeSeparators(program) + QStringLiteral(": ")
                    + process.errorString());
        return false;
    }
    QByteArray errors;
    if (!waitForEnd(process, errors)) {
        showFailure(QStringLiteral("Обновление форм печати прервано, формы печати оставлены прежними."));
        return false;
    }
    // The exit code has a meaning only after a normal exit, so a crash is told apart first.
    if (process.exitStatus() != QProcess::NormalExit) {
        showFailure(QStringLiteral("Программа обновления форм печати завершилась аварийно."));
        return false;
    }
    if (process.exitCode() != 0) {
        QString text = QStringLiteral("Программа обновления форм печати завершилась с кодом ")
            + QString::number(process.exitCode()) + QLatin1Char('.');
        const QString told = QString::fromUtf8(errors).trimmed();
        if (!told.isEmpty())
            text += QStringLiteral("\r\n") + told;
        showFailure(text);
        return false;
    }
    return true;
}

} // namespace JepUpdater

/*
 * Gives Qt's offscreen platform a screen of a chosen size, and reruns the current test in a child
 * process when it needs another size. The size travels to the child in ZILMOR_TEST_SCREEN, which
 * the child's own call of prepare turns into a screen description file.
 */
#include "support/TestScreen.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryFile>

#include <gtest/gtest.h>

namespace TestScreen {

namespace {

constexpr int kChildMilliseconds = 110'000;

QSize parsed(const QByteArray &text)
{
    // "1920x1080" gives 1920 by 1080; "80x600" has too few digits and gives an invalid size, which
    // prepare takes as no request.
    static const QRegularExpression form(QStringLiteral("^(\\d{3,5})x(\\d{3,5})$"));
    const QRegularExpressionMatch m = form.match(QString::fromLatin1(text));
    return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
}

QByteArray described(const QSize &screen)
{
    return QStringLiteral("{\"screens\": [{\"name\": \"desk\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2, "
                          "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
        .arg(screen.width())
        .arg(screen.height())
        .toLatin1();
}

} // namespace

// Call this before QApplication is made, since the platform is chosen then. The caller keeps the
// returned file alive, because QTemporaryFile deletes it when destroyed.
std::unique_ptr<QTemporaryFile> prepare(const char *byDefault)
{
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return {};
    // A variable that is set wins even when it cannot be parsed, so the default is then not used.
    const QByteArray wanted = qEnvironmentVariableIsSet("ZILMOR_TEST_SCREEN") ? qgetenv("ZILMOR_TEST_SCREEN")
                                                                               : QByteArray(byDefault);
    const QSize screen = parsed(wanted);
    if (!screen.isValid())
        return {};
    auto file = std::make_unique<QTemporaryFile>();
    // Qt opens the file by name, so the buffered text must reach it first.
    if (!file->open() || file->write(described(screen)) < 0 || !file->flush())
        return {};
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file->fileName().toLocal8Bit());
    return file;
}

QSize size()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

// The child runs the same test body, so the test must call this only when its screen differs, or
// each child would start another.
Run currentTestOn(const QSize &screen)
{
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    Run run;
    if (!test)
        return run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The inherited value may already name this process's screen file, and prepare acts only on
    // plain "offscreen".
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZILMOR_TEST_SCREEN"), QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QString::fromLatin1(test->test_suite_name()), QString::fromLatin1(test->name()))});
    if (!child.waitForFinished(kChildMilliseconds)) {
        child.kill();
        // Waiting again after the kill lets the process end before its output is collected.
        child.waitForFinished();
        run.output = child.readAll();
        return run;
    }
    run.output = child.readAll();
    // A crashed child has no meaningful exit code, so it reports -1.
    run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    return run;
}

} // namespace TestScreen

/*
 * Redirects the process to a temporary folder by changing environment variables, the program
 * folder and the clock, and puts them back in the destructor. These are process-wide, so homes
 * should not overlap: an inner one's end would reset the clock and program folder of the outer.
 */
#include "support/TempHome.h"

#include "foundation/system/AppFolders.h"
#include "foundation/system/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TempHome::TempHome(const QDateTime &now)
{
    const QString root = m_dir.path();
    // No program folder: a fresh install has none the program may write into.
    for (const char *sub : {"config", "data", "runtime", "cache", "tmp"})
        QDir(root).mkpath(QString::fromLatin1(sub));
    // The XDG rules want the runtime folder open to its owner alone.
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setEnv("HOME", root);
    setEnv("XDG_CONFIG_HOME", root + QStringLiteral("/config"));
    setEnv("XDG_DATA_HOME", root + QStringLiteral("/data"));
    setEnv("XDG_RUNTIME_DIR", root + QStringLiteral("/runtime"));
    setEnv("XDG_CACHE_HOME", root + QStringLiteral("/cache"));
    setEnv("TMPDIR", root + QStringLiteral("/tmp"));
    // The path is only named here, not created.
    AppFolders::setProgramDir(root + QStringLiteral("/program"));
    Clock::setFixedNow(now);
}

TempHome::~TempHome()
{
    Clock::reset();
    AppFolders::setProgramDir(QString());
    for (const auto &[name, value] : m_savedEnv) {
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }
}

void TempHome::setNow(const QDateTime &now)
{
    Clock::setFixedNow(now);
}

void TempHome::setEnv(const char *name, const QString &value)
{
    // Only the first value met is saved, so setting a variable twice still restores the one from
    // before the test.
    if (!m_savedEnv.count(name)) {
        // An unset variable is kept as nullopt, apart from one set to empty, so the destructor
        // knows whether to remove it or write it back.
        m_savedEnv[name] = qEnvironmentVariableIsSet(name)
            ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
    }
    qputenv(name, value.toLocal8Bit());
}

QString TempHome::writeFile(const QString &name, const QByteArray &bytes) const
{
    const QString path = filePath(name);
    // The name may contain subfolders, which QFile would not create itself.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

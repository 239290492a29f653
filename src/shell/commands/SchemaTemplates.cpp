#include "shell/commands/SchemaTemplates.h"

#include "foundation/db/Database.h"
#include "foundation/db/DbFailure.h"
#include "foundation/errors/PendingError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cstdio>

namespace SchemaTemplates {

namespace {

// A private name beside the target, under which a file is built until it is complete.
QString partialFileOf(const QString &target)
{
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.')
        + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".part");
}

QString scriptName(const QString &path)
{
    QString base = QFileInfo(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName().toUpper();
    if (base.startsWith(QLatin1String("SMP_")))
        base = base.mid(4);
    return base;
}

QString readScript(const QString &name)
{
    QFile file(QStringLiteral(":/schema/") + name + QStringLiteral(".sql"));
    if (name.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString realFile(const QString &templatePath)
{
    const QString resolved = Database::resolveFile(templatePath);
    return QFileInfo(resolved).isFile() ? resolved : QString();
}

} // namespace

QString scriptFor(const QString &path)
{
    return readScript(scriptName(path));
}

bool exists(const QString &templatePath)
{
    return !realFile(templatePath).isEmpty() || !scriptFor(templatePath).isEmpty();
}

bool open(const QString &templatePath, Database &db)
{
    const QString file = realFile(templatePath);
    if (!file.isEmpty()) {
        Database::Options readOnly;
        readOnly.readOnly = true;
        return db.open(file, readOnly);
    }
    const QString script = scriptFor(templatePath);
    if (script.isEmpty()) {
        DbFailure::raise(3024, QStringLiteral("Не найден файл '%1'.").arg(QDir::toNativeSeparators(templatePath)));
        return false;
    }
    Database::Options create;
    create.create = true;
    return db.open(QStringLiteral(":memory:"), create) && db.executeScript(script);
}

namespace {

bool buildFromScript(const QString &name, const QString &target, bool replace)
{
    const QString script = readScript(scriptName(name));
    if (script.isEmpty()) {
        DbFailure::raise(3024, QStringLiteral("Нет образца базы данных '%1'.").arg(name));
        return false;
    }
    // Built under a private name beside the target and renamed only when complete.
    const QString partial = partialFileOf(target);
    bool ok;
    {
        Database db;
        Database::Options create;
        create.create = true;
        ok = db.open(partial, create) && db.executeScript(QStringLiteral("PRAGMA journal_mode = DELETE"))
            && db.beginTrans() && db.executeScript(script) && db.commitTrans();
    }
    const bool moved = ok
        && (replace ? std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) == 0
                    : QFile::rename(partial, target));
    if (ok && !moved) {
        DbFailure::raise(75, QStringLiteral("Не удалось создать файл '%1'.").arg(QDir::toNativeSeparators(target)));
        ok = false;
    }
    if (!ok)
        QFile::remove(partial);
    return ok;
}

} // namespace

bool createFromScript(const QString &name, const QString &target)
{
    return buildFromScript(name, target, false);
}

bool rebuildFromScript(const QString &name, const QString &target)
{
    return buildFromScript(name, target, true);
}

bool create(const QString &templatePath, const QString &target)
{
    const QString file = realFile(templatePath);
    if (file.isEmpty())
        return createFromScript(templatePath, target);
    const QString partial = partialFileOf(target);
    if (!QFile::copy(file, partial) || !QFile::rename(partial, target)) {
        QFile::remove(partial);
        DbFailure::raise(75, QStringLiteral("Не удалось создать файл '%1'.").arg(QDir::toNativeSeparators(target)));
        return false;
    }
    return true;
}

} // namespace SchemaTemplates

#include "shell/commands/SchemaTemplates.h"

#include "foundation/db/Database.h"
#include "foundation/db/DbFailure.h"
#include "foundation/errors/PendingError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QResource>
#include <QUuid>

#include <algorithm>
#include <array>
#include <optional>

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

bool scriptExists(const QString &name)
{
    return !name.isEmpty() && QFile::exists(QStringLiteral(":/schema/") + name + QStringLiteral(".sql"));
}

using VersionRow = std::array<int, 3>;

// Where "config" stands in text in any case, from a position on; -1 when nowhere. ASCII letters only are
// folded, as QByteArray::toLower folds them. Horspool's search: most bytes of a script are never looked at.
qsizetype indexOfConfig(QByteArrayView text, qsizetype from)
{
    static constexpr char word[] = "config";
    constexpr qsizetype length = sizeof word - 1;
    static const std::array<unsigned char, 256> skip = [] {
        std::array<unsigned char, 256> shifts {};
        shifts.fill(length);
        for (qsizetype k = 0; k + 1 < length; ++k) {
            const auto letter = static_cast<unsigned char>(word[k]);
            shifts[letter] = shifts[letter & ~0x20] = static_cast<unsigned char>(length - 1 - k);
        }
        return shifts;
    }();
    const char *bytes = text.data();
    for (qsizetype i = from; i + length <= text.size();
         i += skip[static_cast<unsigned char>(bytes[i + length - 1])]) {
        qsizetype k = 0;
        while (k < length && (bytes[i + k] | 0x20) == word[k])
            ++k;
        if (k == length)
            return i;
    }
    return -1;
}

// The statements of a script that name Config in any case, each with its closing ";": the version row
// and every write of Config are among them, so the version is read from them alone.
QString configStatements(QByteArrayView script)
{
    QByteArray found;
    qsizetype from = 0;
    for (qsizetype hit = indexOfConfig(script, 0); hit >= 0; hit = indexOfConfig(script, from)) {
        const qsizetype start = script.first(hit).lastIndexOf(';') + 1;
        const qsizetype semicolon = script.indexOf(';', hit);
        const qsizetype end = semicolon < 0 ? script.size() : semicolon + 1;
        found += script.sliced(start, end - start);
        found += '\n';
        from = end;
    }
    return QString::fromUtf8(found);
}

// The bytes of a compiled-in script where the program keeps them (the scripts are stored uncompressed),
// without a copy.
QByteArray scriptBytesInPlace(const QString &name)
{
    if (name.isEmpty())
        return QByteArray();
    const QResource resource(QStringLiteral(":/schema/") + name + QStringLiteral(".sql"));
    if (!resource.isValid())
        return QByteArray();
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        return resource.uncompressedData();
    return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size());
}

// The one row "INSERT INTO Config (Major, Minor, Revision) VALUES (a, b, c)" of a script, when the script
// writes Config nowhere else.
std::optional<VersionRow> parseVersionRow(const QString &script)
{
    const auto ci = QRegularExpression::CaseInsensitiveOption;
    static const QRegularExpression writes(
        QStringLiteral(R"((?:\bINSERT\s+INTO|\bUPDATE|\bDELETE\s+(?:\*\s+)?FROM|\bALTER\s+TABLE)\s+\[?Config\b)"), ci);
    static const QRegularExpression row(
        QStringLiteral(R"(\bINSERT\s+INTO\s+\[?Config\]?\s*\(([^)]*)\)\s*VALUES\s*\(([^)]*)\)\s*;)"), ci);
    auto found = writes.globalMatch(script);
    int count = 0;
    while (found.hasNext()) {
        found.next();
        ++count;
    }
    const QRegularExpressionMatch m = row.match(script);
    if (count != 1 || !m.hasMatch())
        return std::nullopt;
    const QStringList names = m.captured(1).split(QLatin1Char(','));
    const QStringList values = m.captured(2).split(QLatin1Char(','));
    // The version columns, and maybe further marks of a new database (all numbers).
    if (names.size() < 3 || values.size() != names.size())
        return std::nullopt;
    const QString order[] = {QStringLiteral("Major"), QStringLiteral("Minor"), QStringLiteral("Revision")};
    VersionRow version {};
    std::array<bool, 3> seen {};
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString name = names[i].trimmed().remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        bool isNumber = false;
        const int value = values[i].trimmed().toInt(&isNumber);
        const auto at = std::find(std::begin(order), std::end(order), name) - std::begin(order);
        if (!isNumber || (at < 3 && seen[at]))
            return std::nullopt;
        if (at >= 3)
            continue;
        seen[at] = true;
        version[at] = value;
    }
    if (!seen[0] || !seen[1] || !seen[2])
        return std::nullopt;
    return version;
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
    return !realFile(templatePath).isEmpty() || scriptExists(scriptName(templatePath));
}

bool scriptVersion(const QString &templatePath, int &major, int &minor, int &revision)
{
    if (!realFile(templatePath).isEmpty())
        return false;
    const QString name = scriptName(templatePath);
    // The compiled-in scripts never change while the program runs: each is read once.
    static QMutex guard;
    static QHash<QString, std::optional<VersionRow>> known;
    std::optional<VersionRow> version;
    {
        QMutexLocker lock(&guard);
        auto it = known.find(name);
        if (it == known.end())
            it = known.insert(name, scriptExists(name) ? parseVersionRow(configStatements(scriptBytesInPlace(name)))
                                                       : std::nullopt);
        version = *it;
    }
    if (!version)
        return false;
    major = (*version)[0];
    minor = (*version)[1];
    revision = (*version)[2];
    return true;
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
    // The journals of the file replaced belong to it: left beside the new file, they would be read into it.
    if (ok && replace)
        for (const char *suffix : {"-wal", "-shm", "-journal"})
            QFile::remove(target + QLatin1String(suffix));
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

/*
 * Reads, rewrites and copies form files, holding each one whole in memory. The private helpers
 * turn a failed read, write or rename into a pending error and return false, which the public
 * functions pass on; EnsureConstFile also shows the error itself. Replacement is done by writing a
 * separate file and renaming it over the target, so a failed write leaves the old content in
 * place.
 */
#include "printing/forms/JepFormFiles.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PlatformFailure.h"
#include "foundation/text/CodePage.h"
#include "foundation/text/FileFailure.h"
#include "foundation/text/PosixFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace JepFormFiles {

namespace {

// Returns false in every case, so a caller can return its result directly. A file error without a
// number of its own is reported as Access.
bool writeFailed(const QFileDevice &file)
{
    const int number = PlatformFailure::numberFromFileError(file.error());
    FileFailure::setPending(number ? number : int(FileFailure::Access),
                            QDir::toNativeSeparators(file.fileName()) + QStringLiteral(": ") + file.errorString());
    return false;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and replaces the target in commit(); a short write
    // counts as a failure and never reaches it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return writeFailed(file);
    return true;
}

bool readBytes(const QString &path, QByteArray &bytes)
{
    if (const int err = PosixFile::readAll(path, bytes)) {
        FileFailure::setPending(FileFailure::numberOf(err),
                                QDir::toNativeSeparators(path) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(err)));
        return false;
    }
    return true;
}

// True when the file names name on a line that also holds value.
bool holdsConstant(const QByteArray &bytes, const QString &name, const QString &value)
{
    const QStringList lines = CodePage::fromCp1251(bytes).split(QLatin1Char('\n'));
    // The first line naming the constant decides, and later ones are not looked at. The name is
    // matched in any case, the value exactly.
    for (const QString &line : lines)
        if (line.contains(name, Qt::CaseInsensitive))
            return line.contains(value);
    return false;
}

bool renameOver(const QString &from, const QString &to)
{
    // Unlike QFile::rename, the POSIX call replaces an existing target.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    FileFailure::setPending(errno);
    return false;
}

} // namespace

bool EnsureConstFile(const QString &path, const QString &name, const QString &value)
{
    QByteArray bytes;
    if (QFileInfo::exists(path)) {
        if (!readBytes(path, bytes)) {
            ErrorHandle::ShowError(QStringLiteral("при чтении файла ") + QDir::toNativeSeparators(path));
            return false;
        }
        if (holdsConstant(bytes, name, value))
            return true;
    }
    // A missing file and one with another value are treated alike: the whole content becomes this
    // single block, and nothing of the old text is kept.
    const QString text = QStringLiteral("Block(\r\n  Const('") + name + QStringLiteral("',0,1,'") + value
        + QStringLiteral("')\r\n)\r\n");
    if (!writeBytes(path, CodePage::toCp1251(text))) {
        ErrorHandle::ShowError(QStringLiteral("при записи файла ") + QDir::toNativeSeparators(path));
        return false;
    }
    return true;
}

QByteArray WorkplaceListLine(const QByteArray &line, const QString &workplace)
{
    // The lowered copy serves only the search. Lowering keeps the length, so positions found in it
    // hold for the original line.
    const QByteArray lower = line.toLower();
    const qsizetype slash = lower.indexOf("/lyd/");
    const qsizetype backslash = lower.indexOf("\\lyd\\");
    qsizetype at = slash;
    if (at < 0 || (backslash >= 0 && backslash < at))
        at = backslash;
    if (at < 0)
        return line;
    // "/LYD" stays as it is written; the workplace goes before the closing separator.
    QByteArray turned = line;
    // Four bytes skip the separator and "LYD". In "a/LYD/b" the match is at 1, so workplace "7"
    // goes in at 5 and gives "a/LYD7/b". That line no longer matches, so a second pass leaves it
    // alone.
    turned.insert(at + 4, workplace.toUtf8());
    return turned;
}

bool AdaptListFile(const QString &path, const QString &workplace)
{
    QByteArray bytes;
    if (!readBytes(path, bytes))
        return false;
    // Splitting at the line feed leaves a carriage return at the end of its line, so joining
    // restores the original line ends.
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray &line : lines)
        line = WorkplaceListLine(line, workplace);
    // Placed in the folder of the list itself, because a rename cannot cross file systems.
    const QString tmp = QFileInfo(path).absoluteDir().filePath(QStringLiteral("TMP"));
    QFile file(tmp);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(lines.join('\n')) < 0 || !file.flush()) {
        // Comes before close(), which resets the error text that the message needs.
        writeFailed(file);
        file.close();
        QFile::remove(tmp);
        return false;
    }
    file.close();
    return renameOver(tmp, path);
}

bool CopyReplacing(const QString &source, const QString &target)
{
    QByteArray bytes;
    // The target is touched only after the source has been read whole.
    return readBytes(source, bytes) && writeBytes(target, bytes);
}

bool MakeFolder(const QString &folder)
{
    // A plain file of that name fails both tests and ends in the error below.
    if (QFileInfo(folder).isDir() || QDir().mkpath(folder))
        return true;
    FileFailure::setPending(FileFailure::PathNotFound,
                            QStringLiteral("Не удалось создать каталог ") + QDir::toNativeSeparators(folder));
    return false;
}

QString FindNoCase(const QString &folder, const QString &name)
{
    if (name.isEmpty())
        return QString();
    const QStringList names = QDir(folder).entryList(QDir::Files);
    // The path returned has the spelling found on disk. Of names that differ only in case, the
    // first one listed wins.
    for (const QString &candidate : names)
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return QDir(folder).filePath(candidate);
    return QString();
}

} // namespace JepFormFiles

/*
 * Takes path texts apart, and probes, lists, creates and deletes the files they name. Backslashes
 * are read as slashes, and folders are mostly handled as texts ending in "/", so that a file name
 * can be appended directly. The PosixFile calls answer with an errno value, 0 for success; the
 * tests turn the expected ones into true or false and show the others through the pending error.
 * PrepareTempDirectory and DeleteDirectory share deleteFilesIn and both look for a symbolic link
 * first, so that the files of a linked folder are not deleted.
 */
#include "foundation/text/zavUtilitiesPaths.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/system/AppFolders.h"
#include "foundation/text/FileFailure.h"
#include "foundation/text/FileMask.h"
#include "foundation/text/PosixFile.h"
#include "foundation/text/mdlDirAndFileUtilities.h"
#include "foundation/text/mdlDirAndFileUtilities.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QVariant>
#include <QWidget>

#include <cerrno>
#include <cstring>

namespace zavUtilities {
namespace {

const QChar kSlash = QLatin1Char('/');
const int kTempNumbers = 10000;

QString slashed(const QString &path)
{
    QString out = path;
    out.replace(QLatin1Char('\\'), kSlash);
    return out;
}

// "/" alone is kept, as cutting it would leave no path. The symbolic link tests need the slash
// gone, because a path ending in "/" is resolved to the folder behind the link.
QString withoutTrailingSlash(const QString &dir)
{
    return dir.size() > 1 && dir.endsWith(kSlash) ? dir.chopped(1) : dir;
}

// Reports a failure outside a test's known list; the test then answers.
void reportUnexpected(int err, const QString &place)
{
    FileFailure::setPending(err);
    ErrorHandle::ShowError(place);
    PendingError::clear();
}

QString randomDigits()
{
    return QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(kTempNumbers), 4, 10, QLatin1Char('0'));
}

// dir must end in "/", since "*" and the names are appended as they are. The first file that
// cannot be removed stops the run, with its error in err; with nothing to remove err is left
// untouched, so callers start it at 0.
bool deleteFilesIn(const QString &dir, int &err)
{
    const FileMask::Listing listing = FileMask::find(dir + QLatin1Char('*'), false);
    for (const QString &name : listing.names) {
        err = PosixFile::removeEntry(dir + name);
        if (err)
            return false;
    }
    return true;
}

void showTempDirFailure(const QString &dir)
{
    // Reads the pending error and then clears it, so setPending must have run before.
    MsgBox(QStringLiteral("Ошибка при создании временного каталога ") + dir + QStringLiteral(" № ")
           + QString::number(PendingError::number()) + QLatin1Char('\n') + PendingError::description());
    PendingError::clear();
}

QString doubledQuotes(const QString &text, QChar quote)
{
    QString out = text;
    return out.replace(quote, QString(2, quote));
}

// The IN clause whose "in " stands at "at": its quote and closing quote.
bool findQuotedPath(const QString &sql, qsizetype at, qsizetype &open, qsizetype &close)
{
    // Skips the three characters of "in " and further spaces up to a quote; a list such as IN (1,
    // 2) fails here. With no closing quote indexOf gives -1, which is not beyond open.
    open = at + 3;
    while (open < sql.size() && sql[open] == QLatin1Char(' '))
        ++open;
    if (open >= sql.size() || (sql[open] != QLatin1Char('\'') && sql[open] != QLatin1Char('"')))
        return false;
    close = sql.indexOf(sql[open], open + 1);
    return close > open;
}

qsizetype lastSeparatorBetween(const QString &sql, qsizetype open, qsizetype close)
{
    for (qsizetype i = close - 1; i > open; --i) {
        if (sql[i] == QLatin1Char('\\') || sql[i] == kSlash)
            return i;
    }
    return -1;
}

} // namespace

QString EnsureTrailingBackslash(const QString &path)
{
    // An empty path stays empty: a lone "/" would turn a relative name into one at the root.
    const QString trimmed = slashed(path.trimmed());
    if (trimmed.isEmpty() || trimmed.endsWith(kSlash))
        return trimmed;
    return trimmed + kSlash;
}

QString DirectoryOfPath(const QString &path)
{
    const QString p = slashed(path);
    return p.left(p.lastIndexOf(kSlash) + 1);
}

// "/a/b.txt" gives "/a" and "/b.txt" gives "/". A path that ends in a slash counts as a folder
// with no file name, so "/a/b/" gives "/a/b".
QString ParentDirectory(const QString &path)
{
    return withoutTrailingSlash(DirectoryOfPath(path));
}

QString FileNameOfPath(const QString &path)
{
    const QString p = slashed(path);
    return p.mid(p.lastIndexOf(kSlash) + 1);
}

QString FileBaseName(const QString &path)
{
    const QString name = FileNameOfPath(path);
    // The search starts at 1, so a leading point belongs to the name: ".profile" stays whole. The
    // first point ends the name here, but the last one starts the extension in FileExtension:
    // "a.tar.gz" gives "a" and "gz".
    const qsizetype dot = name.indexOf(QLatin1Char('.'), 1);
    return dot < 0 ? name : name.left(dot);
}

QString FileExtension(const QString &path)
{
    // Only the file's own name counts: a point in a folder name is no extension.
    const QString name = FileNameOfPath(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString SystemDirectory()
{
    return EnsureTrailingBackslash(AppFolders::programDir());
}

QString WindowsDirectory()
{
    return EnsureTrailingBackslash(AppFolders::configDir());
}

// Swaps the folder in the first IN clause with a quoted path and keeps the file name: IN
// 'C:\old\db.mdb' with folder /new becomes IN '/new/db.mdb'. The plain search for "in " also hits
// the end of JOIN; hits without a quoted path holding a separator are passed over. sql is
// unchanged when the answer is false.
bool RelinkInClause(QString &sql, const QString &folder)
{
    const QString dir = EnsureTrailingBackslash(folder);
    qsizetype at = sql.indexOf(QLatin1String("in "), 0, Qt::CaseInsensitive);
    for (; at >= 0; at = sql.indexOf(QLatin1String("in "), at + 3, Qt::CaseInsensitive)) {
        qsizetype open = 0, close = 0;
        if (!findQuotedPath(sql, at, open, close))
            continue;
        const qsizetype separator = lastSeparatorBetween(sql, open, close);
        if (separator < 0)
            continue;
        // The folder goes inside a quoted SQL literal: its quotes are doubled.
        sql = sql.left(open + 1) + doubledQuotes(dir, sql[open]) + sql.mid(separator + 1);
        return true;
    }
    return false;
}

QString FindFileNoCase(const QString &folder, const QString &name)
{
    const QString dir = EnsureTrailingBackslash(folder);
    // The name goes into a mask search, where a wildcard could match another file and a separator
    // would lead out of the folder.
    if (name.isEmpty() || FileMask::hasWildcards(name) || name.contains(kSlash) || name.contains(QLatin1Char('\\')))
        return QString();
    const FileMask::Listing listing = FileMask::find(dir + name, true);
    return listing.names.isEmpty() ? QString() : dir + listing.names.first();
}

bool FileExists(const QString &path)
{
    if (path.trimmed().isEmpty())
        return false;
    const FileMask::Listing listing = FileMask::find(path, false);
    // The listed errors count as a missing file and bring no message; any other is shown under
    // EACCES, whatever its own number.
    switch (listing.errorNumber) {
    case 0:
    case FileFailure::BadName:
    case FileFailure::DeviceUnavailable:
    case FileFailure::DeviceNotReady:
    case FileFailure::PathNotFound:
        break;
    default:
        reportUnexpected(EACCES, QString());
        break;
    }
    ResetDirEnumeration();
    return !listing.names.isEmpty();
}

bool CheckFileExists(const QString &path)
{
    if (FileExists(path))
        return true;
    MsgBox(QStringLiteral("Файл не найден: ") + path, MessageSeam::Exclamation);
    return false;
}

void ResetDirEnumeration()
{
    // Listings here are read whole and closed at once; none is ever left open.
}

bool IsFileReadable(const QString &path)
{
    const int err = PosixFile::probeRead(slashed(path));
    switch (err) {
    case 0:
        return true;
    case ENOENT: case ENOTDIR: case ELOOP: case EACCES: case EPERM: case EISDIR:
    case ENXIO: case ENODEV: case ENOMEDIUM: case EINVAL: case ENAMETOOLONG:
        return false;
    // An error not listed, such as EIO, is shown, and the file still counts as readable.
    default:
        reportUnexpected(err, path);
        return true;
    }
}

bool IsDirectoryReachable(const QString &dir)
{
    const QString folder = EnsureTrailingBackslash(dir);
    // The probed file need not exist; the kind of failure tells about the folder. Refused access
    // still counts as reachable, while ENOENT may mean that the file or the folder is missing, so
    // isDir() decides.
    const int err = PosixFile::probeRead(folder + QStringLiteral("FILENAME.EXT"));
    switch (err) {
    case 0: case EACCES: case EPERM: case EBUSY: case EISDIR:
        return true;
    case ENOENT:
        return QFileInfo(folder.isEmpty() ? QStringLiteral(".") : folder).isDir();
    case ENOTDIR: case ELOOP: case ENXIO: case ENODEV: case ENOMEDIUM: case EINVAL: case ENAMETOOLONG:
        return false;
    default:
        reportUnexpected(err, dir);
        return true;
    }
}

bool CheckDirectoryWritable(const QString &dir, bool showMessage)
{
    const QString folder = EnsureTrailingBackslash(dir);
    // EEXIST lets the loop start, and it goes on just while the drawn name is taken. An empty
    // folder starts with ENOENT, skips the loop and ends in the refusal.
    int err = folder.isEmpty() ? ENOENT : EEXIST;
    // The probe gets a name of its own, so no file of the user's is touched.
    for (int tries = 0; tries < 100 && err == EEXIST; ++tries) {
        const QString probe = folder + QStringLiteral("writest") + randomDigits() + QStringLiteral(".txt");
        err = PosixFile::createExclusive(probe);
        if (!err)
            PosixFile::removeEntry(probe);
    }
    if (!err)
        return true;
    const QString text = err == ENOMEDIUM
        ? QStringLiteral("Не вставлена дисткета (") + folder + QLatin1Char(')')
        : QStringLiteral("Диск защищен от записи или нет доступа на запись (") + folder + QLatin1Char(')');
    if (showMessage)
        MsgBox(text, MessageSeam::Exclamation);
    return false;
}

// The created file is left in place for the caller, who has to remove it; the empty text means
// none was made. Prefix "report", no extension and number 42 in /tmp give "/tmp/~rep0042.TMP".
QString MakeTempFileName(const QString &dir, const QString &prefix, const QString &ext)
{
    if (!IsDirectoryReachable(dir))
        return QString();
    const QString extension = ext.isEmpty() ? QStringLiteral("TMP") : ext;
    const QString stem = EnsureTrailingBackslash(dir) + QLatin1Char('~') + prefix.left(3);
    // Starting at random and stepping by one, with 9999 followed by 0, tries each number at most
    // once.
    int number = QRandomGenerator::system()->bounded(kTempNumbers);
    // The name is taken by creating the file, so no one else can hold it.
    for (int tries = 0; tries < kTempNumbers; ++tries, number = (number + 1) % kTempNumbers) {
        const QString candidate = stem + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'))
            + QLatin1Char('.') + extension;
        const int err = PosixFile::createExclusive(candidate);
        if (!err)
            return candidate;
        if (err != EEXIST)
            return QString();
    }
    return QString();
}

bool PrepareTempDirectory(const QString &dir)
{
    QString folder = EnsureTrailingBackslash(dir);
    QString errorText;
    if (PosixFile::isSymLink(withoutTrailingSlash(folder))) {
        FileFailure::setPending(ELOOP);
        showTempDirFailure(dir);
        return false;
    }
    int err = 0;
    if (mdlDirAndFileUtilities::DirectoryExists(folder, errorText)) {
        if (deleteFilesIn(folder, err))
            return true;
    } else {
        // Mode 0700 gives access to the owner alone.
        err = PosixFile::makeDirectory(withoutTrailingSlash(folder), 0700);
        if (!err)
            return QFileInfo(folder).isDir();
    }
    // A folder whose parent is missing has no path to be made on.
    if (err == ENOENT)
        FileFailure::setPending(FileFailure::PathNotFound, QString::fromLocal8Bit(std::strerror(err)));
    else
        FileFailure::setPending(err);
    showTempDirFailure(dir);
    return false;
}

void DeleteDirectory(const QString &dir)
{
    const QString folder = EnsureTrailingBackslash(dir);
    // With an empty folder the mask would be a bare "*", and files of the current directory would
    // be deleted.
    if (folder.isEmpty())
        return;
    if (PosixFile::isSymLink(withoutTrailingSlash(folder))) {
        PosixFile::removeEntry(withoutTrailingSlash(folder));
        return;
    }
    int err = 0;
    deleteFilesIn(folder, err);
    PosixFile::removeDirectory(folder);
}

QStringList ListFilesByMask(const QString &mask, const QString &pattern)
{
    const QStringList names = FileMask::find(mask, false).names;
    if (pattern.isEmpty())
        return names;
    QStringList out;
    for (const QString &name : names) {
        if (FileMask::matchesPattern(name, pattern))
            out.append(name);
    }
    return out;
}

int CountFilesByMask(const QString &mask, const QString &pattern)
{
    return int(ListFilesByMask(mask, pattern).size());
}

QStringList SplitMultiSelectFileNames(const QString &fileName)
{
    // A single part is returned as it came, backslashes included. With more, the first is the
    // folder: C:\d, a.txt and b.txt, parted by null characters, give C:/d/a.txt and C:/d/b.txt.
    const QStringList parts = fileName.split(QChar(0), Qt::SkipEmptyParts);
    if (parts.size() <= 1)
        return parts;
    const QString folder = EnsureTrailingBackslash(parts.first());
    QStringList out;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString item = folder + parts[i];
        if (!out.contains(item))
            out.append(item);
    }
    return out;
}

} // namespace zavUtilities

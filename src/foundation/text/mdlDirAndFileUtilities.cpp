/*
 * Creates, empties and deletes folders, reads Windows-1251 text files and turns texts into usable
 * file names. CreateDirectoryPath probes with DirectoryExists, makes the missing parents from the
 * top down and then empties the folder if asked; the program's temporary paths go through it,
 * below a private folder remembered for the whole process. Symbolic links are removed or refused
 * on deletion, not entered. Folder creation and two of the readers let the user retry a failure,
 * while other methods show a message, set a pending error or just return false. DirectoryExists
 * briefly moves the process's current folder, which matters to code using relative paths at the
 * same time.
 */
#include "foundation/text/mdlDirAndFileUtilities.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/text/CodePage.h"
#include "foundation/text/FileFailure.h"
#include "foundation/text/FileMask.h"
#include "foundation/text/PosixFile.h"
#include "foundation/text/zavUtilitiesPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>

namespace mdlDirAndFileUtilities {
namespace {

const QChar kSlash = QLatin1Char('/');
const QString kCrLf = QStringLiteral("\r\n");

QString slashed(const QString &path)
{
    QString out = path;
    out.replace(QLatin1Char('\\'), kSlash);
    return out;
}

QString withoutTrailingSlashes(const QString &path)
{
    QString out = path;
    // The size check keeps the root "/" from shrinking to an empty path.
    while (out.size() > 1 && out.endsWith(kSlash))
        out.chop(1);
    return out;
}

QString &privateTempFolder()
{
    static QString folder;
    return folder;
}

void removePrivateTempFolder()
{
    // An empty path would make QDir stand for the current folder, and its contents would be
    // deleted.
    if (!privateTempFolder().isEmpty())
        QDir(privateTempFolder()).removeRecursively(); // never follows a link
    privateTempFolder().clear();
}

QString makePrivateTempFolder()
{
    // mkdtemp replaces the X's in this array in place, so the finished name is read from the same
    // array afterwards.
    QByteArray name = QFile::encodeName(QDir::tempPath() + QStringLiteral("/zilmor-XXXXXX"));
    if (!::mkdtemp(name.data())) // mode 0700, a name no one else can foresee
        return QString();
    static bool cleanupRegistered = false;
    // Post routines run when the application object is destroyed, so one must exist. Registering
    // once is enough, because the routine removes whichever folder is remembered at that time.
    if (!cleanupRegistered && QCoreApplication::instance()) {
        qAddPostRoutine(removePrivateTempFolder);
        cleanupRegistered = true;
    }
    return QFile::decodeName(name);
}

QString runningExeName()
{
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return name.isEmpty() ? QStringLiteral("zilmor") : name;
}

// The folders from "path" upward that do not exist yet, nearest first; false
// when the path is relative or no existing folder stands above it.
bool missingFolders(const QString &path, QStringList &missing)
{
    QString current = path;
    for (;;) {
        const qsizetype cut = current.lastIndexOf(kSlash);
        if (cut < 0)
            return false;
        missing.append(current);
        // A slash at position 0 means the parent is the root, for which left(0) would give an
        // empty path. For "/a/b/c" where only "/a" exists, the list becomes "/a/b/c", "/a/b".
        current = cut == 0 ? QStringLiteral("/") : current.left(cut);
        QString probe = current, errorText;
        if (DirectoryExists(probe, errorText))
            return true;
        if (current == QLatin1String("/"))
            return false;
    }
}

bool makeOneFolder(const QString &folder, const QString &place)
{
    for (;;) {
        const int err = PosixFile::makeDirectory(folder);
        // A folder that appeared since the check, made by another process for instance, is as good
        // as one made here.
        if (!err || err == EEXIST)
            return true;
        FileFailure::setPending(err);
        if (FileFailure::askRetry(place) != ErrorHandle::Retry)
            return false;
    }
}

bool removeFile(const QString &path, bool showMessage)
{
    if (!PosixFile::removeEntry(path))
        return true;
    if (showMessage)
        MsgBox(QStringLiteral("Ошибка при удалении файла ") + path);
    return false;
}

bool readBytes(const QString &path, const QString &place, QByteArray &bytes)
{
    for (;;) {
        const int err = PosixFile::readAll(path, bytes);
        if (!err)
            return true;
        FileFailure::setPending(err);
        if (FileFailure::askRetry(place) != ErrorHandle::Retry)
            return false;
    }
}

// Lines end at CR or CR LF; a bare LF inside a line becomes CR LF.
QString joinLinesWithCrLf(const QString &text)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\r')) {
            line += text[i];
            continue;
        }
        // CR LF counts as one line end. "a\rb\nc\r\n" gives the lines "a" and "b\r\nc", joined as
        // "a\r\nb\r\nc": a closing CR or CR LF is dropped, while a closing bare LF stays as CR LF.
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        lines.append(line.replace(QLatin1Char('\n'), kCrLf));
        line.clear();
    }
    if (!line.isEmpty())
        lines.append(line.replace(QLatin1Char('\n'), kCrLf));
    return lines.join(kCrLf);
}

bool isDeviceName(const QString &text, const QString &device)
{
    if (text.size() != device.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "#" stands for exactly one digit, so "COM1" fits "COM#" and "COM10" does not. Other
        // characters must match in case, which is why SafeFileName lists each device in both
        // cases.
        const bool digitSlot = device[i] == QLatin1Char('#');
        if (digitSlot ? !(text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) : text[i] != device[i])
            return false;
    }
    return true;
}

void guardDeviceName(QString &text, const QString &device)
{
    qsizetype lead = 0;
    while (lead < text.size() && text[lead] == QLatin1Char(' '))
        ++lead;
    const QString rest = text.mid(lead);
    if (isDeviceName(rest, device)) {
        text += QLatin1Char('_');
        return;
    }
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0 || !isDeviceName(rest.left(device.size()), device))
        return;
    // The whole part before the first dot must be the device name: "con.txt" becomes "con_.txt",
    // but "console.txt" stays as it is.
    if (isDeviceName(text.left(dot).trimmed(), device))
        text.insert(dot, QLatin1Char('_'));
}

} // namespace

bool DirectoryExists(QString &Path, QString &ErrorText)
{
    if (Path.isEmpty())
        return false;
    // The caller's path is rewritten even when the folder turns out not to exist, so callers that
    // need the original text pass a copy.
    Path = zavUtilities::EnsureTrailingBackslash(Path);
    const QString remembered = QDir::currentPath();
    // Existence is tested by entering the folder, so one the process may not enter counts as
    // missing.
    const bool changed = ChangeDirectory(Path, false, ErrorText);
    if (changed)
        QDir::setCurrent(remembered);
    return changed;
}

bool ChangeDirectory(QString &Path, bool bShowMessage, QString &ErrorText)
{
    // A blank path is answered with "no such entry" without asking the system.
    const int err = Path.trimmed().isEmpty() ? ENOENT : PosixFile::changeDirectory(slashed(Path));
    if (!err)
        return true;
    ErrorText = QStringLiteral("Ошибка ") + QString::number(err) + QStringLiteral(" при подключении к каталогу ") + Path;
    if (bShowMessage)
        MsgBox(ErrorText, MessageSeam::Critical);
    return false;
}

QString TempDirectory()
{
    QString &folder = privateTempFolder();
    // The folder is made anew if it has been deleted or replaced by a link. isDir follows links,
    // hence the separate link test.
    if (folder.isEmpty() || !QFileInfo(folder).isDir() || PosixFile::isSymLink(folder))
        folder = makePrivateTempFolder();
    return folder.isEmpty() ? QString() : folder + kSlash;
}

QString ProgramTempPath(const QString &SubDir, QString &ExeName)
{
    // The caller's empty ExeName is filled in here, so it learns which name the path was built
    // with.
    if (ExeName.isEmpty())
        ExeName = runningExeName();
    const QString base = TempDirectory();
    if (base.isEmpty())
        return QString();
    QString path = base + QStringLiteral("ZAV_") + ExeName.toUpper() + kSlash;
    if (!SubDir.isEmpty())
        path += zavUtilities::EnsureTrailingBackslash(SubDir);
    return path;
}

bool MakeProgramTempDirectory(const QString &SubDir, bool bClear, QString &OutPath, QString ExeName)
{
    OutPath = ProgramTempPath(SubDir, ExeName);
    // An empty path, given when no private folder could be made, fails here too, with the message.
    if (!CreateDirectoryWithMessage(OutPath, bClear))
        return false;
    QString probe = OutPath, errorText;
    return DirectoryExists(probe, errorText);
}

bool CreateDirectoryWithMessage(QString &Path, bool bClear)
{
    if (CreateDirectoryPath(Path, bClear))
        return true;
    // The message text is built before the path is cleared; the empty path then tells the caller
    // that there is no folder.
    const QString text = QStringLiteral("Ошибка при создании каталога ") + Path;
    Path.clear();
    MsgBox(text, MessageSeam::Critical);
    return false;
}

bool CreateDirectoryPath(const QString &Path, bool bClear)
{
    QString folder = Path, errorText;
    if (FileFailure::isBadName(Path))
        return false;
    if (DirectoryExists(folder, errorText)) {
        // The outcome of emptying is not passed on: true means that the folder exists, not that it
        // is empty.
        DeleteDirectoryContents(folder, bClear, false);
        return true;
    }
    const QString rest = withoutTrailingSlashes(slashed(Path.trimmed()));
    QStringList missing;
    if (rest.isEmpty() || rest == QLatin1String("/") || !missingFolders(rest, missing))
        return false;
    const QString place = QStringLiteral("при создании каталога ") + Path;
    // The list runs from the deepest folder up, so it is walked backwards to make each parent
    // before its child.
    for (qsizetype i = missing.size() - 1; i >= 0; --i) {
        if (!makeOneFolder(missing[i], place))
            return false;
    }
    folder = rest;
    if (!DirectoryExists(folder, errorText))
        return false;
    DeleteDirectoryContents(folder, bClear, false);
    return true;
}

bool DeleteDirectoryContents(QString &Path, bool bDelete, bool bHiddenToo)
{
    if (!bDelete || Path.isEmpty())
        return true;
    Path = zavUtilities::EnsureTrailingBackslash(Path);
    if (Path.isEmpty() || FileFailure::isBadName(Path))
        return true;
    // Trailing slashes come off first, because a path ending in one would be resolved to the
    // link's target and the link would go unnoticed.
    if (PosixFile::isSymLink(withoutTrailingSlashes(Path)))
        return false;
    const QDir dir(Path);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                              QDir::Name);
    QStringList folders;
    for (const QString &name : entries) {
        const bool hidden = name.startsWith(QLatin1Char('.'));
        const QString path = Path + name;
        // A link to a folder is treated as a file, so the link goes and the target's contents
        // stay.
        const bool isFolder = QFileInfo(path).isDir() && !PosixFile::isSymLink(path);
        // Hidden folders are left alone whatever bHiddenToo says. Subfolders wait until the files
        // are gone, and a file that cannot be removed ends the work before they are touched.
        if (isFolder && !hidden)
            folders.append(path);
        else if (!isFolder && (!hidden || bHiddenToo) && !removeFile(path, bHiddenToo))
            return false;
    }
    for (const QString &folder : folders) {
        // Passing false leaves the subfolder's own contents in place and only tries to remove the
        // folder itself; the first failure ends the loop.
        if (!DeleteDirectory(folder, false))
            return false;
    }
    return true;
}

bool DeleteDirectory(const QString &Path, bool bDelete)
{
    const QString folder = withoutTrailingSlashes(slashed(Path.trimmed()));
    // Nothing to delete counts as success, and so does a name that isBadName rejects.
    if (folder.isEmpty() || FileFailure::isBadName(folder) || !PosixFile::entryExists(folder))
        return true;
    if (PosixFile::isSymLink(folder))
        return PosixFile::removeEntry(folder) == 0;
    QString contents = folder;
    const bool emptied = DeleteDirectoryContents(contents, bDelete, false);
    // Removal is tried even after emptying failed, but the result is true only when both
    // succeeded.
    return PosixFile::removeDirectory(folder) == 0 && emptied;
}

bool DeleteFiles(const QString &PathPattern, bool bHiddenToo)
{
    const FileMask::Listing listing = FileMask::find(PathPattern, bHiddenToo);
    const QString folder = FileMask::folderOf(PathPattern);
    for (const QString &name : listing.names) {
        // The listing holds bare names, so the folder is put back in front. A pattern without
        // matches gives true.
        if (!removeFile(folder + name, true))
            return false;
    }
    return true;
}

QString ReadFileToString(const QString &Path)
{
    QByteArray bytes;
    // A failed read gives the same empty text as an empty file; LoadTextFile tells the two apart
    // and leaves line ends as they are.
    if (!readBytes(Path, QStringLiteral("в функции ReadFileToString"), bytes))
        return QString();
    return joinLinesWithCrLf(CodePage::fromCp1251(bytes));
}

bool LoadTextFile(const QString &Path, QString &Text)
{
    QByteArray bytes;
    if (!readBytes(Path, QStringLiteral("при загрузке файла (") + Path + QLatin1Char(')'), bytes))
        return false;
    Text = CodePage::fromCp1251(bytes);
    return true;
}

QString ReadWholeFile(const QString &Path, bool *ok)
{
    QByteArray bytes;
    const int err = PosixFile::readAll(Path, bytes);
    // No retry is offered here: the error is left pending for the caller, and ok tells whether the
    // text is complete.
    if (err)
        FileFailure::setPending(err);
    if (ok)
        *ok = !err;
    return CodePage::fromCp1251(bytes);
}

QString SafeFileName(const QString &Text)
{
    static const QList<QPair<QChar, QChar>> replaced = {
        {'\\', '!'}, {'/', '!'}, {':', ';'}, {'*', '+'}, {'?', '&'},
        {'"', '\''}, {'<', '('}, {'>', ')'}, {'|', '!'},
    };
    static const QStringList devices = {
        QStringLiteral("COM#"), QStringLiteral("LPT#"), QStringLiteral("CON"), QStringLiteral("PRN"),
        QStringLiteral("AUX"), QStringLiteral("NUL"), QStringLiteral("com#"), QStringLiteral("lpt#"),
        QStringLiteral("con"), QStringLiteral("prn"), QStringLiteral("aux"), QStringLiteral("nul"),
    };
    QString text = Text;
    // No replacement character is itself on the list, so the order of the pairs does not matter:
    // "a/b:c?" becomes "a!b;c&".
    for (const auto &[from, to] : replaced)
        text.replace(from, to);
    for (const QString &device : devices)
        guardDeviceName(text, device);
    return text;
}

} // namespace mdlDirAndFileUtilities

#pragma once

#include <QString>

// Folder and file operations beyond single calls of the file system: the
// current folder, folders made with all their parents, emptied and removed
// folders, files deleted by mask, the program's private temporary folder,
// whole text files read in the ANSI code page, and safe file names.
// Folders handed back end in "/"; operations that take a path by reference
// give it back changed, as noted.
namespace mdlDirAndFileUtilities {

// Path gets a trailing "/"; true when it can be made the current folder (the
// current folder itself is left as it was).
bool DirectoryExists(QString &Path, QString &ErrorText);
bool ChangeDirectory(QString &Path, bool bShowMessage, QString &ErrorText);

// The program's private temporary folder (mode 0700, a name of its own under
// the system's temporary folder, made once per run and removed at exit).
QString TempDirectory();
QString ProgramTempPath(const QString &SubDir, QString &ExeName);
bool MakeProgramTempDirectory(const QString &SubDir, bool bClear, QString &OutPath, QString ExeName = QString());

bool CreateDirectoryWithMessage(QString &Path, bool bClear);
bool CreateDirectoryPath(const QString &Path, bool bClear);

// Symbolic links are removed themselves; nothing is deleted through one.
bool DeleteDirectoryContents(QString &Path, bool bDelete, bool bHiddenToo);
bool DeleteDirectory(const QString &Path, bool bDelete);
bool DeleteFiles(const QString &PathPattern, bool bHiddenToo);

QString ReadFileToString(const QString &Path);
bool LoadTextFile(const QString &Path, QString &Text);
// The failure, if any, is left pending for the caller (ok set to false).
QString ReadWholeFile(const QString &Path, bool *ok = nullptr);

QString SafeFileName(const QString &Text);

} // namespace mdlDirAndFileUtilities

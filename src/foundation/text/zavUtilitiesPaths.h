#pragma once


#include <QString>
#include <QStringList>

class QWidget;

// Path arithmetic, file tests, temporary file names, file lists and folder
// choice. Paths are Linux paths; a "\" coming from old settings or files is
// read as a folder separator, and every folder handed back ends in "/".
namespace zavUtilities {

// Paths.
QString EnsureTrailingBackslash(const QString &path);
QString DirectoryOfPath(const QString &path);
QString ParentDirectory(const QString &path);
QString FileNameOfPath(const QString &path);
QString FileBaseName(const QString &path);
QString FileExtension(const QString &path);
QString SystemDirectory();  // the program folder
QString WindowsDirectory(); // the user's config folder
bool RelinkInClause(QString &sql, const QString &folder);

// The real path of the file "name" in "folder", found whatever the case of its
// name (its exact spelling first); "" when there is none.
QString FindFileNoCase(const QString &folder, const QString &name);

// File and folder tests.
bool FileExists(const QString &path);
bool CheckFileExists(const QString &path);
void ResetDirEnumeration();
bool IsFileReadable(const QString &path);
bool IsDirectoryReachable(const QString &dir);
bool CheckDirectoryWritable(const QString &dir, bool showMessage);

// Temporary files and scratch folders.
QString MakeTempFileName(const QString &dir, const QString &prefix, const QString &ext = QStringLiteral("TMP"));
bool PrepareTempDirectory(const QString &dir);
void DeleteDirectory(const QString &dir);

// Lists of files.
QStringList ListFilesByMask(const QString &mask, const QString &pattern = QString());
int CountFilesByMask(const QString &mask, const QString &pattern = QString());
QStringList SplitMultiSelectFileNames(const QString &fileName);


} // namespace zavUtilities

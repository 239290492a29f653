#pragma once

#include <QString>
#include <QStringList>

// Packing and unpacking of zip archives (libzip). The codes are those the
// backups have always used: 0 success, 1 wrong archive name, 2 wrong list of
// files to pack, 3 wrong target folder, 4 an entry refused by the unpacking
// rules, anything else an internal error of the archiver.
namespace mdlZip {

enum Code { Success = 0, WrongArchive = 1, WrongFileList = 2, WrongFolder = 3, RefusedEntry = 4, InternalError = -1 };

// What an archive may hold to be unpacked. Only plain files named in names
// (any plain name when names is empty) and no bigger than maxEntrySize
// (0: no limit) are accepted; when one entry breaks a rule, or the entries
// need more room than the folder's disk has free, nothing is unpacked. An
// entry is never written beyond the size the archive declares for it: one
// that holds more is refused and what was written of the archive removed.
struct UnzipRules
{
    QStringList names;
    qint64 maxEntrySize = 0;
};

// Packs the files (each under its own name, without folders) into a new
// archive, replacing an older one. With show a failure is told to the user.
int ZipFiles(const QString &archive, const QStringList &files, bool show);

// Unpacks the archive into the existing folder. reason, when given, receives
// the text of a failure (also shown with show).
int UnzipArchive(const QString &archive, const QString &folder, bool show, const UnzipRules &rules = {},
                 QString *reason = nullptr);

} // namespace mdlZip

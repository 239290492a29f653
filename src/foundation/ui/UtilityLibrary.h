#pragma once

#include <QObject>
#include <QString>

// The maker's utility routines, in a form of our own: the table of running
// automation objects (each program registers the objects it serves under
// their class names) and downloading a file.
namespace UtilityLibrary {

// The running instance registered under ProgID (compared without regard to
// case), or nothing; an instance that has been destroyed is forgotten.
QObject *GetLoadedInterface(const QString &ProgID);
void RegisterRunningObject(const QString &ProgID, QObject *object);
void RevokeRunningObject(const QString &ProgID);

enum DownloadStatus {
    StatusCancelled = 1223,
    StatusNotFound = 404,
    StatusWriteFault = 29,
    StatusTimeout = 12002,
    StatusInvalidUrl = 12005,
    StatusUnsupportedScheme = 12006,
    StatusCannotConnect = 12029,
    StatusSecureFailure = 12175,
    StatusTooLarge = 12017,
};

// Downloads Url into the file Path; non-zero on success. Only "https://" and
// "ftps://" (an FTP server with explicit TLS; a folder address ending in "/"
// gives its listing)
// addresses with a valid server certificate are fetched, redirects never
// lead to a less safe address, and the file is written only when the whole
// download succeeded. A download that lasts shows its progress window
// (DownloadProgressForm), whose "Отмена" stops it with StatusCancelled and
// leaves Path untouched. On failure Status holds the server's answer (404 not
// found) or one of the codes above, and ErrorText a Russian description of at
// most ErrorLength characters. Flags are kept for the callers and unused. A MaxBytes above
// 0 stops a download that would grow beyond it (StatusTooLarge), Path left untouched.
int HTTPDownloadFile(const QString &Url, const QString &Path, int &Status, QString &ErrorText, int ErrorLength,
                     int Flags, qint64 MaxBytes = 0);

} // namespace UtilityLibrary

#pragma once

#include <QString>

// Downloading a file under the wait cursor, with the program's messages.
namespace mdlInternetUtils {

// True when the file was downloaded. Cancelled and NotFound tell why not;
// any other failure is shown (critical) when ShowErrors. A MaxBytes above 0 refuses a
// file larger than that.
bool HTTPDownloadFileSrv(const QString &Url, const QString &Path, bool ShowErrors, bool &Cancelled,
                         bool &NotFound, qint64 MaxBytes = 0);

// HTTPDownloadFileSrv with errors shown, and a warning when the file was not found.
bool DownloadUrlToFile(const QString &Url, const QString &Path);

} // namespace mdlInternetUtils

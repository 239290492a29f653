/*
 * Runs a download through UtilityLibrary under the busy cursor and turns its status into two flags
 * or a message. HTTPDownloadFileSrv leaves a file that was not found to its caller, and
 * DownloadUrlToFile adds the warning for that case, so one failure gives one message at most.
 */
#include "foundation/ui/mdlInternetUtils.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "foundation/ui/UtilityLibrary.h"

namespace mdlInternetUtils {
namespace {
const int kErrorLength = 1024;
}

bool HTTPDownloadFileSrv(const QString &Url, const QString &Path, bool ShowErrors, bool &Cancelled,
                         bool &NotFound, qint64 MaxBytes)
{
    zavUtilities::BusyCursorGuard busy;
    // Cleared first, so that values left from an earlier call do not outlive a success.
    Cancelled = false;
    NotFound = false;
    int status = 0;
    QString errorText;
    // Here a result other than 0 means success; status and errorText matter only after a 0.
    if (UtilityLibrary::HTTPDownloadFile(Url, Path, status, errorText, kErrorLength, 0, MaxBytes) != 0)
        return true;
    if (status == UtilityLibrary::StatusCancelled) {
        Cancelled = true;
    } else if (status == UtilityLibrary::StatusNotFound) {
        NotFound = true;
    } else if (ShowErrors) {
        MsgBox(errorText.isEmpty() ? QStringLiteral("Неизвестная ошибка в функции HTTPDownloadFile") : errorText,
               MessageSeam::Critical);
    }
    return false;
}

bool DownloadUrlToFile(const QString &Url, const QString &Path)
{
    bool cancelled = false;
    bool notFound = false;
    const bool done = HTTPDownloadFileSrv(Url, Path, true, cancelled, notFound);
    if (notFound) {
        MsgBox(QStringLiteral("Ошибка при попытке загрузки файла по ссылке ") + Url
                   + QStringLiteral(":\r\nфайл не найден или сервер в данный момент недоступен."),
               MessageSeam::Exclamation);
    }
    return done;
}

} // namespace mdlInternetUtils

/*
 * Keeps a table of running objects by name and downloads files over HTTPS or FTPS.
 * HTTPDownloadFile checks the address, makes a progress window if the program can have one, and
 * hands over to Qt's network classes or to libcurl, loaded on first use. Both routes write to a
 * QSaveFile and commit it only after a full success, so a failed download leaves a file already at
 * the path as it was. Both report through a Failure, whose status 0 means success.
 */
#include "foundation/ui/UtilityLibrary.h"

#include "foundation/ui/DownloadProgressForm.h"

#include <QApplication>
#include <QEventLoop>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrl>

#include <curl/curl.h>

#include <memory>

#include <dlfcn.h>

namespace UtilityLibrary {
namespace {

// Keys are upper-cased by the functions that use the table. QPointer turns null when its object is
// destroyed, so a forgotten entry yields null and no dangling pointer.
QHash<QString, QPointer<QObject>> &runningObjects()
{
    static QHash<QString, QPointer<QObject>> table;
    return table;
}

const int kTransferTimeoutMs = 60000;

struct Failure
{
    int status = 0;
    QString text;
};

Failure cancelled()
{
    return {StatusCancelled, QStringLiteral("Загрузка файла отменена.")};
}

Failure tooLarge(qint64 maxBytes)
{
    // Rounded up to whole KB: 1500 bytes are shown as 2.
    return {StatusTooLarge, QStringLiteral("Загрузка файла прервана: файл больше %1 КБ.").arg((maxBytes + 1023) / 1024)};
}

bool beyond(qint64 bytes, qint64 maxBytes)
{
    // A limit of 0 or less means no limit.
    return maxBytes > 0 && bytes > maxBytes;
}

// The progress window of a download, when the program has windows at all.
std::unique_ptr<DownloadProgressForm> progressFor(const QUrl &url)
{
    // Widgets need a QApplication; without one the download runs with no window.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    return std::make_unique<DownloadProgressForm>(url.host(), QApplication::activeWindow());
}

Failure checkAddress(const QUrl &url)
{
    const Failure invalid {StatusInvalidUrl, QStringLiteral("Неверный адрес для загрузки файла.")};
    if (!url.isValid() || url.isRelative())
        return invalid;
    const QString scheme = url.scheme().toLower();
    // Plain http and ftp end here, before any connection is made.
    if (scheme != QLatin1String("https") && scheme != QLatin1String("ftps"))
        return {StatusUnsupportedScheme,
                QStringLiteral("Загрузка файлов разрешена только по защищённым протоколам HTTPS и FTPS.")};
    return url.host().isEmpty() ? invalid : Failure {};
}

Failure failureOf(QNetworkReply *reply)
{
    // The HTTP status comes first because it says more than Qt's error code; without one toInt
    // gives 0 and the switch decides.
    const int http = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (http == StatusNotFound)
        return {StatusNotFound, QStringLiteral("Файл не найден на сервере.")};
    if (http >= 400)
        return {http, QStringLiteral("Сервер ответил ошибкой %1.").arg(http)};
    switch (reply->error()) {
    case QNetworkReply::NoError:
        return {};
    case QNetworkReply::SslHandshakeFailedError:
        return {StatusSecureFailure, QStringLiteral("Сертификат сервера не прошёл проверку.")};
    case QNetworkReply::InsecureRedirectError:
        return {StatusUnsupportedScheme, QStringLiteral("Сервер перенаправил загрузку на незащищённый адрес.")};
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        return {StatusTimeout, QStringLiteral("Истекло время ожидания ответа сервера.")};
    default:
        return {StatusCannotConnect, QStringLiteral("Не удалось загрузить файл: ") + reply->errorString()};
    }
}

Failure download(const QUrl &url, const QString &path, DownloadProgressForm *progress, qint64 maxBytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {StatusWriteFault, QStringLiteral("Не удаётся записать файл ") + path};
    QNetworkAccessManager manager;
    // Redirects are followed, but not from https to http.
    manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkRequest request(url);
    request.setTransferTimeout(kTransferTimeoutMs);
    QNetworkReply *reply = manager.get(request);
    bool writeFailed = false;
    bool overrun = false;
    qint64 received = 0;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        // A size announced beyond the limit stops the download before the body is read; a missing
        // header gives 0 and passes.
        if (beyond(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(), maxBytes)) {
            overrun = true;
            reply->abort();
        }
    });
    // the progress follows the data itself: the reply's own progress signal
    // is held back while data comes quickly, and a stalled server would show none
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        // Reads at most one byte past the limit, enough to notice the overrun: with maxBytes 1000
        // and 900 received, up to 101 bytes.
        const QByteArray data = reply->read(maxBytes > 0 ? maxBytes + 1 - received : reply->bytesAvailable());
        received += data.size();
        if (beyond(received, maxBytes)) {
            overrun = true;
            reply->abort();
            return;
        }
        if (file.write(data) < 0)
            writeFailed = true;
        if (progress)
            progress->ShowProgress(received, reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });
    if (progress)
        progress->setOnCancel([reply] { reply->abort(); });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished sends no further signal, and the loop would wait for ever.
    if (!reply->isFinished())
        loop.exec();
    // Takes what the readyRead handler left unread; it must pass the same limit before it is
    // written.
    const QByteArray rest = overrun ? QByteArray() : reply->read(maxBytes > 0 ? maxBytes + 1 - received : reply->bytesAvailable());
    overrun = overrun || beyond(received + rest.size(), maxBytes);
    if (!overrun && file.write(rest) < 0)
        writeFailed = true;
    Failure failure = failureOf(reply);
    // Both the limit and the user's cancel abort the reply, which failureOf reports as a time-out,
    // so the real cause overrides it here.
    if (overrun)
        failure = tooLarge(maxBytes);
    else if (progress && progress->Cancelled())
        failure = cancelled();
    // The callback holds the raw reply pointer and must go before the reply is deleted, since the
    // window outlives this function.
    if (progress)
        progress->setOnCancel({});
    delete reply;
    // After a failed write commit() is not even tried, and the unfinished temporary file is
    // discarded with the QSaveFile.
    if (failure.status == 0 && (writeFailed || !file.commit()))
        failure = {StatusWriteFault, QStringLiteral("Не удаётся записать файл ") + path};
    return failure;
}

// An FTP server with explicit TLS (AUTH TLS on the usual port), through libcurl:
// the login and every transfer are encrypted and the certificate is checked
// against the same trusted authorities as the HTTPS downloads.
struct FtpsTarget
{
    QSaveFile *file = nullptr;
    qint64 maxBytes = 0;
    qint64 written = 0;
    // Tells the limit from a failed write; libcurl sees the same answer 0 for both.
    bool overrun = false;
};

size_t writeToFile(char *data, size_t size, size_t count, void *context)
{
    auto *target = static_cast<FtpsTarget *>(context);
    target->written += qint64(size * count);
    if (beyond(target->written, target->maxBytes)) {
        target->overrun = true;
        return 0;
    }
    // A count other than the one offered makes libcurl stop with CURLE_WRITE_ERROR.
    return target->file->write(data, qint64(size * count)) == qint64(size * count) ? size * count : 0;
}

QByteArray trustedAuthorities()
{
    QByteArray pem;
    for (const QSslCertificate &certificate : QSslConfiguration::defaultConfiguration().caCertificates())
        pem += certificate.toPem();
    return pem;
}

// Every step of the transfer: the progress window is brought up to date and
// may take the user's "Отмена"; a non-zero answer makes libcurl stop.
int onTransferStep(void *target, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t)
{
    auto *progress = static_cast<DownloadProgressForm *>(target);
    progress->ShowProgress(qint64(received), qint64(total));
    // the other windows take no input until the progress window, which is modal, stands
    QCoreApplication::processEvents(progress->isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    return progress->Cancelled() ? 1 : 0;
}

// libcurl is loaded by the first FTPS download: linked to the program, it and the libraries it brings
// would be loaded by every start.
struct Curl
{
    CURLcode (*globalInit)(long) = nullptr;
    CURL *(*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL *, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL *) = nullptr;
    void (*easyCleanup)(CURL *) = nullptr;
    const char *(*easyStrerror)(CURLcode) = nullptr;
    bool ready = false;
};

template <class Function>
bool resolve(void *library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

const Curl &curl()
{
    // Runs once per process, so a failed load is remembered and not tried again. The library
    // handle is left open because the pointers must stay valid.
    static const Curl loaded = [] {
        Curl c;
        void *library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        const bool found = library && resolve(library, "curl_global_init", c.globalInit)
            && resolve(library, "curl_easy_init", c.easyInit) && resolve(library, "curl_easy_setopt", c.easySetopt)
            && resolve(library, "curl_easy_perform", c.easyPerform)
            && resolve(library, "curl_easy_cleanup", c.easyCleanup)
            && resolve(library, "curl_easy_strerror", c.easyStrerror);
        // Global initialisation has to succeed before easyInit is used; ready stands for both this
        // and the lookups.
        c.ready = found && c.globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        return c;
    }();
    return loaded;
}

Failure failureOf(CURLcode code, const char *detail)
{
    switch (code) {
    case CURLE_OK:
        return {};
    case CURLE_ABORTED_BY_CALLBACK:
        return cancelled();
    case CURLE_REMOTE_FILE_NOT_FOUND:
        return {StatusNotFound, QStringLiteral("Файл не найден на сервере.")};
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CACERT_BADFILE:
        return {StatusSecureFailure, QStringLiteral("Сертификат сервера не прошёл проверку.")};
    case CURLE_OPERATION_TIMEDOUT:
        return {StatusTimeout, QStringLiteral("Истекло время ожидания ответа сервера.")};
    case CURLE_WRITE_ERROR:
        return {StatusWriteFault, QStringLiteral("Не удаётся записать загружаемый файл.")};
    default:
        // libcurl's own detail text is preferred; easyStrerror is set by now, as codes come only
        // from a library that is ready.
        return {StatusCannotConnect, QStringLiteral("Не удалось загрузить файл: ")
                                         + QString::fromUtf8(detail && *detail ? detail : curl().easyStrerror(code))};
    }
}

// Same contract as download, but easyPerform blocks until the end, and the progress window is
// served only through onTransferStep.
Failure downloadFtps(const QUrl &url, const QString &path, DownloadProgressForm *progress, qint64 maxBytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {StatusWriteFault, QStringLiteral("Не удаётся записать файл ") + path};
    const Curl &library = curl();
    if (!library.ready)
        return {StatusCannotConnect, QStringLiteral("Не удалось начать загрузку файла: не найдена библиотека libcurl.")};
    CURL *curl = library.easyInit();
    if (!curl)
        return {StatusCannotConnect, QStringLiteral("Не удалось начать загрузку файла.")};
    QUrl plain(url);
    plain.setScheme(QStringLiteral("ftp")); // explicit TLS: the session starts plain and must turn to TLS
    const QByteArray address = plain.toEncoded();
    const QByteArray authorities = trustedAuthorities();
    curl_blob blob {const_cast<char *>(authorities.constData()), size_t(authorities.size()), CURL_BLOB_COPY};
    char detail[CURL_ERROR_SIZE] = {0};
    library.easySetopt(curl, CURLOPT_URL, address.constData());
    library.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    // The transfer fails if the server does not offer TLS for both the control and the data
    // connection, instead of going on in plain text.
    library.easySetopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    // The control connection stays encrypted after the login.
    library.easySetopt(curl, CURLOPT_FTP_SSL_CCC, long(CURLFTPSSL_CCC_NONE));
    library.easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 requires the certificate to match the host name.
    library.easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // With an empty list libcurl falls back on its default authorities.
    if (!authorities.isEmpty())
        library.easySetopt(curl, CURLOPT_CAINFO_BLOB, &blob);
    library.easySetopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    // No overall limit is set, which would cut off long downloads; a stall ends the transfer
    // instead: under 1 byte per second for 60 seconds (60000 / 1000).
    library.easySetopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    library.easySetopt(curl, CURLOPT_LOW_SPEED_TIME, long(kTransferTimeoutMs / 1000));
    library.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    // detail and target are locals that are written to during easyPerform, so they must stay in
    // place until the handle is cleaned up.
    library.easySetopt(curl, CURLOPT_ERRORBUFFER, detail);
    library.easySetopt(curl, CURLOPT_WRITEFUNCTION, writeToFile);
    FtpsTarget target {&file, maxBytes};
    library.easySetopt(curl, CURLOPT_WRITEDATA, &target);
    // Stops at once when the server tells the size; writeToFile covers a size that was not
    // announced.
    if (maxBytes > 0)
        library.easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes));
    if (progress) {
        // libcurl calls the progress function only when NOPROGRESS is 0.
        library.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
        library.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, onTransferStep);
        library.easySetopt(curl, CURLOPT_XFERINFODATA, progress);
    }
    const CURLcode code = library.easyPerform(curl);
    library.easyCleanup(curl);
    // The limit is judged first, since an overrun in writeToFile comes back as CURLE_WRITE_ERROR.
    Failure failure = target.overrun || code == CURLE_FILESIZE_EXCEEDED ? tooLarge(maxBytes) : failureOf(code, detail);
    if (failure.status == 0 && !file.commit())
        failure = {StatusWriteFault, QStringLiteral("Не удаётся записать файл ") + path};
    return failure;
}

} // namespace

QObject *GetLoadedInterface(const QString &ProgID)
{
    const auto found = runningObjects().constFind(ProgID.toUpper());
    return found == runningObjects().constEnd() ? nullptr : found->data();
}

void RegisterRunningObject(const QString &ProgID, QObject *object)
{
    // Replaces an earlier object of the same name; the table does not own the object.
    runningObjects().insert(ProgID.toUpper(), QPointer<QObject>(object));
}

void RevokeRunningObject(const QString &ProgID)
{
    runningObjects().remove(ProgID.toUpper());
}

int HTTPDownloadFile(const QString &Url, const QString &Path, int &Status, QString &ErrorText, int ErrorLength,
                     int Flags, qint64 MaxBytes)
{
    Q_UNUSED(Flags);
    // StrictMode makes a malformed address invalid instead of repairing it.
    const QUrl url(Url.trimmed(), QUrl::StrictMode);
    Failure failure = checkAddress(url);
    if (failure.status == 0) {
        const std::unique_ptr<DownloadProgressForm> progress = progressFor(url);
        // checkAddress has let through just https and ftps, so the other branch is https.
        failure = url.scheme().compare(QLatin1String("ftps"), Qt::CaseInsensitive) == 0
            ? downloadFtps(url, Path, progress.get(), MaxBytes)
            : download(url, Path, progress.get(), MaxBytes);
    }
    Status = failure.status;
    // qMax catches a negative length, for which left() would return the whole text.
    ErrorText = failure.text.left(qMax(0, ErrorLength));
    return failure.status == 0 ? 1 : 0;
}

} // namespace UtilityLibrary

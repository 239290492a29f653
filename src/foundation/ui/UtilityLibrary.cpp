#include "foundation/ui/UtilityLibrary.h"

#include <QEventLoop>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QUrl>

namespace UtilityLibrary {
namespace {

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

Failure checkAddress(const QUrl &url)
{
    const Failure invalid {StatusInvalidUrl, QStringLiteral("Неверный адрес для загрузки файла.")};
    if (!url.isValid() || url.isRelative())
        return invalid;
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return {StatusUnsupportedScheme,
                QStringLiteral("Загрузка файлов разрешена только по защищённому протоколу HTTPS.")};
    return url.host().isEmpty() ? invalid : Failure {};
}

Failure failureOf(QNetworkReply *reply)
{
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

Failure download(const QUrl &url, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {StatusWriteFault, QStringLiteral("Не удаётся записать файл ") + path};
    QNetworkAccessManager manager;
    manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkRequest request(url);
    request.setTransferTimeout(kTransferTimeoutMs);
    QNetworkReply *reply = manager.get(request);
    bool writeFailed = false;
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        if (file.write(reply->readAll()) < 0)
            writeFailed = true;
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    if (file.write(reply->readAll()) < 0)
        writeFailed = true;
    Failure failure = failureOf(reply);
    delete reply;
    if (failure.status == 0 && (writeFailed || !file.commit()))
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
    runningObjects().insert(ProgID.toUpper(), QPointer<QObject>(object));
}

void RevokeRunningObject(const QString &ProgID)
{
    runningObjects().remove(ProgID.toUpper());
}

int HTTPDownloadFile(const QString &Url, const QString &Path, int &Status, QString &ErrorText, int ErrorLength,
                     int Flags)
{
    Q_UNUSED(Flags);
    const QUrl url(Url.trimmed(), QUrl::StrictMode);
    Failure failure = checkAddress(url);
    if (failure.status == 0)
        failure = download(url, Path);
    Status = failure.status;
    ErrorText = failure.text.left(qMax(0, ErrorLength));
    return failure.status == 0 ? 1 : 0;
}

} // namespace UtilityLibrary

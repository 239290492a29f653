/*
 * Exercises downloads that must be refused and the registry of running objects. The download tests
 * check the status code, the error text and that no target file is left behind, first through
 * UtilityLibrary and then through the mdlInternetUtils wrappers that decide whether the user sees
 * a message. The last test uses a local server, so no outside network is needed.
 */
#include "foundation/ui/mdlInternetUtils.h"

#include "foundation/ui/UtilityLibrary.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

TEST(mdlInternetUtilsTest, OnlySecureAddressesAreFetched)
{
    TempHome home;
    const QString target = home.filePath(QStringLiteral("got.bin"));
    const QString source = home.filePath(QStringLiteral("source.txt"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("local data");
    file.close();

    struct Case { QString url; int status; };
    // Two kinds of refusal are kept apart: a well-formed address with a scheme that is not
    // allowed, and text that is no usable URL, which includes the empty string and an https
    // address without a host.
    const Case cases[] = {
        {QStringLiteral("file://") + source, UtilityLibrary::StatusUnsupportedScheme},
        {QStringLiteral("http://example.invalid/file.zip"), UtilityLibrary::StatusUnsupportedScheme},
        {QStringLiteral("ftp://example.invalid/file.zip"), UtilityLibrary::StatusUnsupportedScheme},
        {QStringLiteral("https://exa mple/%%zz"), UtilityLibrary::StatusInvalidUrl},
        {QStringLiteral("not a url at all"), UtilityLibrary::StatusInvalidUrl},
        {QString(), UtilityLibrary::StatusInvalidUrl},
        {QStringLiteral("https:///no-host"), UtilityLibrary::StatusInvalidUrl},
    };
    for (const Case &c : cases) {
        int status = 0;
        QString error;
        EXPECT_EQ(UtilityLibrary::HTTPDownloadFile(c.url, target, status, error, 1024, 0), 0) << c.url.toStdString();
        EXPECT_EQ(status, c.status) << c.url.toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(QFile::exists(target));
    }
    int status = 0;
    QString error;
    // The fifth argument caps the length of the error text: with 10, the longer message is cut to
    // exactly 10 characters.
    UtilityLibrary::HTTPDownloadFile(QStringLiteral("http://x.invalid/"), target, status, error, 10, 0);
    EXPECT_EQ(error.size(), 10);
}

TEST(mdlInternetUtilsTest, RefusedDownloadShowsTheReasonOnlyWhenAsked)
{
    TempHome home;
    const QString target = home.filePath(QStringLiteral("got.bin"));
    ScriptedAnswerer answers;
    // Both flags start as true, so the checks below pass only if the call itself resets them.
    bool cancelled = true;
    bool notFound = true;
    EXPECT_FALSE(mdlInternetUtils::HTTPDownloadFileSrv(QStringLiteral("http://x.invalid/a"), target, false,
                                                       cancelled, notFound));
    EXPECT_FALSE(cancelled);
    EXPECT_FALSE(notFound);
    EXPECT_TRUE(answers.shown().isEmpty());

    EXPECT_FALSE(mdlInternetUtils::DownloadUrlToFile(QStringLiteral("file:///etc/hostname"), target));
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_EQ(answers.shown().at(0).text,
              QStringLiteral("Загрузка файлов разрешена только по защищённым протоколам HTTPS и FTPS."));
    EXPECT_EQ(answers.shown().at(0).style, MessageSeam::Critical);
    EXPECT_FALSE(QFile::exists(target));
}

TEST(mdlInternetUtilsTest, RunningObjectsByClassName)
{
    auto *object = new QObject;
    UtilityLibrary::RegisterRunningObject(QStringLiteral("Kvarnis.clsZAV_Vrk"), object);
    EXPECT_EQ(UtilityLibrary::GetLoadedInterface(QStringLiteral("KVARNIS.CLSZAV_VRK")), object);
    // The object is deleted while still registered. The lookup must then give null instead of a
    // dangling pointer, and revoking the name afterwards must still be harmless. The lookup before
    // it differs from the registered name in letter case alone.
    delete object;
    EXPECT_EQ(UtilityLibrary::GetLoadedInterface(QStringLiteral("Kvarnis.clsZAV_Vrk")), nullptr);
    UtilityLibrary::RevokeRunningObject(QStringLiteral("Kvarnis.clsZAV_Vrk"));
    EXPECT_EQ(UtilityLibrary::GetLoadedInterface(QStringLiteral("Other.Thing")), nullptr);
}

TEST(mdlInternetUtilsTest, ServerWithoutAValidSecureConnectionIsRefused)
{
    TempHome home;
    const QString target = home.filePath(QStringLiteral("got.bin"));
    // A local server that answers in plain text where a secure one is expected.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    // The server lives in this thread, so its reply is sent only while the download call runs an
    // event loop.
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server] {
        QTcpSocket *socket = server.nextPendingConnection();
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello");
        socket->disconnectFromHost();
    });
    int status = 0;
    QString error;
    const QString url = QStringLiteral("https://127.0.0.1:%1/file.zip").arg(server.serverPort());
    EXPECT_EQ(UtilityLibrary::HTTPDownloadFile(url, target, status, error, 1024, 0), 0);
    // Either status is accepted, because the plain-text reply may surface as a failed handshake or
    // as a failed connection.
    EXPECT_TRUE(status == UtilityLibrary::StatusSecureFailure || status == UtilityLibrary::StatusCannotConnect)
        << status << " " << error.toStdString();
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(target));
}

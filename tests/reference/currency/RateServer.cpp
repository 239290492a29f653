/*
 * Runs local HTTPS and FTPS servers for tests of downloading. RateServer lives in the test process
 * and answers from the Qt event loop: the requested path is looked up in maps of prepared bodies,
 * which decide whether the reply is whole, cut off, stalled or a 404. While it exists, its
 * certificate is among the default trusted ones of the whole process. FtpsServer instead starts a
 * Python script as a child process and reads the port from its output. Tests build their URLs on
 * address().
 */
#include "reference/currency/RateServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

QString RateServer::dataFile(const char *name)
{
    return QStringLiteral(ZILMOR_CURRENCY_TEST_DATA "/") + QLatin1String(name);
}

namespace {

QByteArray readFile(const QString &path)
{
    // An unreadable file gives empty bytes, from which only a null certificate or key can be
    // built.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

RateServer::RateServer()
    : m_server(std::make_unique<QSslServer>())
{
    const QSslCertificate certificate(readFile(dataFile("test-server.crt")), QSsl::Pem);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // The old list is kept for the destructor. Servers whose lifetimes overlap must be destroyed
    // in reverse order, or the last one restores a list that still holds another's certificate.
    m_trustedBefore = tls.caCertificates();
    QList<QSslCertificate> trusted = m_trustedBefore;
    trusted << certificate;
    tls.setCaCertificates(trusted);
    QSslConfiguration::setDefaultConfiguration(tls);

    // The private key goes into a separate copy, so it never enters the process-wide default.
    QSslConfiguration serverTls = QSslConfiguration::defaultConfiguration();
    serverTls.setLocalCertificate(certificate);
    serverTls.setPrivateKey(QSslKey(readFile(dataFile("test-server.key")), QSsl::Rsa, QSsl::Pem));
    serverTls.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server->setSslConfiguration(serverTls);
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QIODevice::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    // Port 0 lets the system pick a free port, which address() then asks for.
    m_server->listen(QHostAddress::LocalHost, 0);
}

RateServer::~RateServer()
{
    m_server->close();
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(m_trustedBefore);
    QSslConfiguration::setDefaultConfiguration(tls);
}

QString RateServer::address() const
{
    return QStringLiteral("https://127.0.0.1:%1/").arg(m_server->serverPort());
}

void RateServer::answer(QObject *object)
{
    auto *socket = static_cast<QTcpSocket *>(object);
    // A request can arrive in pieces, so the bytes are kept on the socket until the blank line
    // that ends the headers.
    const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    // "GET /daily.xml HTTP/1.1" yields "daily.xml"; a line without a second word yields an empty
    // path.
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    QByteArray path = words.value(1);
    if (path.startsWith('/'))
        path = path.mid(1);
    m_requests << path;
    // The length is separate from the body so that a reply can promise more than it sends: of 10
    // bytes, 5 are sent and 10 announced.
    const auto reply = [socket](const QByteArray &status, const QByteArray &body, qsizetype length) {
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: "
                      + QByteArray::number(length) + "\r\nConnection: close\r\n\r\n" + body);
        socket->flush();
    };
    if (m_bodies.contains(path)) {
        reply("200 OK", m_bodies.value(path), m_bodies.value(path).size());
        socket->disconnectFromHost();
    } else if (m_dropped.contains(path)) {
        const QByteArray body = m_dropped.value(path);
        reply("200 OK", body.left(body.size() / 2), body.size());
        socket->abort(); // the connection breaks halfway
    } else if (m_stalled.contains(path)) {
        const QByteArray body = m_stalled.value(path);
        // The connection stays open without the second half, so the client waits until it gives up
        // itself.
        reply("200 OK", body.left(body.size() / 2), body.size());
    } else {
        reply("404 Not Found", "missing", 7);
        socket->disconnectFromHost();
    }
}

FtpsServer::FtpsServer(const QString &folder, int bytesPerSecond)
{
    m_process.setProgram(QStringLiteral("/usr/bin/python3"));
    QStringList arguments {RateServer::dataFile("ftps_server.py"), folder, RateServer::dataFile("test-server.crt"),
                           RateServer::dataFile("test-server.key")};
    if (bytesPerSecond > 0)
        arguments << QString::number(bytesPerSecond);
    m_process.setArguments(arguments);
    m_process.start();
    if (!m_process.waitForStarted(5000))
        return;
    QByteArray out;
    const QDeadlineTimer deadline(10000);
    // The port line may come in pieces. Short waits let the loop notice the deadline or an early
    // exit of the script.
    while (!out.contains('\n') && !deadline.hasExpired() && m_process.state() == QProcess::Running)
        if (m_process.waitForReadyRead(200))
            out += m_process.readAllStandardOutput();
    // Output that is not a plain number gives port 0.
    m_port = out.trimmed().toInt();
}

FtpsServer::~FtpsServer()
{
    // Waiting after the kill lets the process end before its QProcess is destroyed.
    m_process.kill();
    m_process.waitForFinished(3000);
}

QString FtpsServer::address() const
{
    return QStringLiteral("ftps://127.0.0.1:%1/").arg(m_port);
}

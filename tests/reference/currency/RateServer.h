#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QProcess>
#include <QSslCertificate>
#include <QString>
#include <QStringList>

#include <memory>

class QSslServer;

// An HTTPS server in the test's own thread, with a certificate for 127.0.0.1
// that only the test trusts (trusted while the server lives). It answers
// each path (query included) with its body; other paths get 404; a path
// marked dropped sends half its body and closes the connection; one marked
// stalled sends half its body and then waits, the connection left open.
class RateServer : public QObject
{
public:
    RateServer();
    ~RateServer() override;

    QString address() const; // "https://127.0.0.1:<port>/"
    void serve(const QByteArray &path, const QByteArray &body) { m_bodies.insert(path, body); }
    void drop(const QByteArray &path, const QByteArray &body) { m_dropped.insert(path, body); }
    void stall(const QByteArray &path, const QByteArray &body) { m_stalled.insert(path, body); }
    const QList<QByteArray> &requests() const { return m_requests; }

    static QString dataFile(const char *name);

private:
    void answer(QObject *socket);

    std::unique_ptr<QSslServer> m_server;
    QMap<QByteArray, QByteArray> m_bodies;
    QMap<QByteArray, QByteArray> m_dropped;
    QMap<QByteArray, QByteArray> m_stalled;
    QList<QByteArray> m_requests;
    QList<QSslCertificate> m_trustedBefore;
};

// An FTP server with explicit TLS (Debian's pyftpdlib) serving one folder to
// anonymous users, on a free port of 127.0.0.1, with the same test certificate.
class FtpsServer
{
public:
    // bytesPerSecond > 0: each data connection sends no faster (a slow line).
    explicit FtpsServer(const QString &folder, int bytesPerSecond = 0);
    ~FtpsServer();
    bool isRunning() const { return m_port > 0; }
    QString address() const; // "ftps://127.0.0.1:<port>/"

private:
    QProcess m_process;
    int m_port = 0;
};

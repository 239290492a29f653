#pragma once

#include <QDBusConnection>
#include <QDBusError>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>

class Database;
class EdPiEvents;
class EdPiStatus;

// The link to the electronic-documents monitor "Сентал" on the session bus:
// connecting and registering the program, waiting for the monitor to be ready,
// its format versions, sending a file, its log and closing. Every wait lasts at
// most waitMs (10 seconds in the program) and keeps processing events, so the
// monitor's callbacks arrive meanwhile. All members are safe without a monitor.
class EdPiClient : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        int waitMs = 10000;
        Database *db = nullptr; // the program's archive when none is given
    };
    EdPiClient();
    explicit EdPiClient(const Options &options, const QDBusConnection &bus = QDBusConnection::sessionBus());
    ~EdPiClient() override;

    bool SendPiFile(const QString &fileName, std::unique_ptr<EdPiStatus> &status);
    bool SendAnnulment(std::unique_ptr<EdPiStatus> &status);
    bool ShowPiLog(const EdPiStatus &status);
    QString GetEdAlbumVersion();
    QString GetEdExtraVersion();
    bool SetEdAlbumVersion(const QString &version);
    bool SetEdExtraVersion(const QString &version);
    bool AlbumVersionWithDate() const { return false; }
    bool CloseMonitorLink();

    bool hasMonitor() const { return !m_monitor.isEmpty(); }
    bool Closed() const { return m_closed; }
    int waitMs() const { return m_options.waitMs; }
    Database *database() const { return m_options.db; }

    // The answer of one call to the monitor.
    struct Answer
    {
        bool ok = false;
        QVariant value;
        QDBusError error;
    };
    // Calls the monitor and waits for its answer at most timeoutMs, processing events.
    Answer call(const char *interface, const QString &method, const QVariantList &arguments = {},
                int timeoutMs = -1);
    // The prepared annulment request: <system-data folder>/ReqPI_Delete.xml.
    static QString AnnulmentRequestPath();

private:
    void connectMonitor();
    bool EnsureReady();
    bool WaitMonitorReady();
    bool CheckReadyToSend();
    void registerEvents();
    void dropEvents();
    bool monitorGone();
    void warnNotReady();

    Options m_options;
    QDBusConnection m_bus;
    QString m_monitor; // the unique bus name of the monitor's process
    bool m_closed = false;
    QPointer<EdPiEvents> m_events;
    int m_eventsSerial = 0;
};

#pragma once

#include "platform/sental/SentalBus.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDir>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class QPlainTextEdit;
class QTimer;
class SentalMonitor;

// What the monitor's behaviour may be set to, for trying the program against it.
struct SentalOptions
{
    QString outbox; // the files accepted for sending are copied here
    QString inbox;  // the answers of customs are dropped here, named by the document's GUID
    int sendDelayMs = 0;    // SendPI answers after this long
    int endLinkDelayMs = 0; // EndLink answers after this long
    bool sendFails = false; // reports a failed sending before SendPI answers
    int reportDelayMs = 0;  // the report of a sending follows SendPI's answer after this long
    int inboxPollMs = 200;
};

// ISental: the link of one program, its versions, sending and closing.
class SentalLink : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "SENTAL.ISental")
public:
    explicit SentalLink(SentalMonitor *monitor);

public Q_SLOTS:
    bool SetEventsHandler(const QString &busName, const QString &path);
    bool EndLink();
    bool SendPI(const QString &piDocumentId, const QString &docType, int action, const QString &fileName);
    int ActionRegNew() { return SentalBus::kActionRegNew; }
    int ActionUpdate() { return SentalBus::kActionUpdate; }
    int ActionAnnul() { return SentalBus::kActionAnnul; }
    QString AlbumVersion();
    bool SetAlbumVersion(const QString &version);
    QString ExtraVersion();
    bool SetExtraVersion(const QString &version);
    void SetProgramCode(const QString &code);
    void SetProgramVersion(const QString &version);

private:
    bool fromHandlerOwner() const;
    SentalMonitor &m_monitor;
};

// ISentalPI: readiness and the exchange log.
class SentalPi : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "SENTAL.ISentalPI")
public:
    explicit SentalPi(SentalMonitor *monitor);

public Q_SLOTS:
    bool IsMonitorReady() { return true; }
    bool IsPIReady();
    bool ShowPILog(const QString &filter1, const QString &filter2, const QString &piDocumentId);

private:
    SentalMonitor &m_monitor;
};

// The stand-in of the electronic-documents monitor "Сентал": it takes the files
// a program hands it, copies them into its outbox and reports the sending; the
// answers of customs, files dropped into its inbox whose names begin with the
// document's GUID, become the callbacks of the program that registered last.
class SentalMonitor : public QObject, public QDBusContext
{
    Q_OBJECT
public:
    SentalMonitor(const QDBusConnection &bus, const SentalOptions &options);
    ~SentalMonitor() override;

    // Registers the service and its object; false when the name is taken.
    bool start();

    struct Handler
    {
        QString busName; // the unique name of the program's connection
        QString path;
    };
    const Handler &handler() const { return m_handler; }
    void setHandler(const Handler &handler) { m_handler = handler; }
    const SentalOptions &options() const { return m_options; }
    QDBusConnection &bus() { return m_bus; }

    QString albumVersion = QStringLiteral("5.6.0");
    QString extraVersion = QStringLiteral("3.3.3");
    QString programCode;
    QString programVersion;

    // Copies an accepted file into the outbox; false when it is no XML file of that type.
    bool accept(const QString &piDocumentId, const QString &docType, int action, const QString &fileName);
    void callHandler(const QString &method, const QVariantList &arguments);
    void log(const QString &piDocumentId, const QString &line);
    void showLog(const QString &piDocumentId);

private:
    void readInbox();
    bool answer(const QString &file);

    QDBusConnection m_bus;
    SentalOptions m_options;
    Handler m_handler;
    QTimer *m_inboxTimer = nullptr;
    QMap<QString, QStringList> m_logs;
    QPlainTextEdit *m_logWindow = nullptr;
};

#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QHash>
#include <QObject>
#include <QSet>

class AutomationObject;
class QDBusServiceWatcher;

// The program's automation service on the session bus: a client asks the
// root object for its own object of a class and releases it when done; the
// objects of a client that left the bus are released for it. Every object
// counts as an automation client of the program, so a program started by
// automation ends when the last one goes. Only callers of the allowed Unix
// user (ours) are answered.
class AutomationService : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "QEN.Automation")
public:
    static constexpr const char *kServiceName = "QEN.Automation";

    explicit AutomationService(const QDBusConnection &bus, uint allowedUid, QObject *parent = nullptr);
    // On the session bus, for the user the program runs as.
    explicit AutomationService(QObject *parent = nullptr);
    ~AutomationService() override;

    // Registers the root object and takes the service name; false when the
    // bus is not there or the name belongs to another program.
    bool start();
    int objectCount() const { return int(m_objects.size()); }

public Q_SLOTS:
    QDBusObjectPath CreateZavQen();
    QDBusObjectPath CreateMerilan();
    QDBusObjectPath CreateEdPiRecord();
    QDBusObjectPath CreateXMLConverterService();
    QDBusObjectPath CreateZAVXMLViewerEventsHandler();
    // Releases an object of the caller; a stranger's or an unknown path is an error.
    void Release(const QDBusObjectPath &path);

private:
    // False, with an access error, for a caller of another user.
    bool callerAllowed();
    QDBusObjectPath add(AutomationObject *object, const char *className);
    void releaseObject(const QString &path);
    void clientLeft(const QString &client);

    QDBusConnection m_bus;
    uint m_allowedUid;
    QDBusServiceWatcher *m_watcher = nullptr;
    QHash<QString, AutomationObject *> m_objects; // by path
    QSet<QString> m_checkedCallers;               // unique names of callers of the allowed user
    quint64 m_serial = 0;
    bool m_started = false;
};

/*
 * Hands out automation objects over D-Bus and tracks them until they are released. A Create call
 * checks the caller, makes an object owned by the caller's unique bus name and passes it to add,
 * which registers it under its own path and moves the program's client count unless the object
 * does so itself. Release and clientLeft both end in releaseObject, which undoes those steps.
 */
#include "exchange/automation/AutomationService.h"

#include "exchange/automation/AutomationErrors.h"
#include "exchange/automation/EdPiRecordObject.h"
#include "exchange/automation/AutomationValues.h"
#include "exchange/automation/Merilan.h"
#include "exchange/automation/clsXMLConverterServiceObject.h"
#include "exchange/automation/clsZAVXMLViewerEventsHandlerObject.h"
#include "exchange/automation/clsZAV_QEN.h"
#include "shell/app/mdlMain.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>

#include <unistd.h>

namespace {
const char *const kRootPath = "/";
const auto kExport = QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties;
} // namespace

AutomationService::AutomationService(const QDBusConnection &bus, uint allowedUid, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_allowedUid(allowedUid)
    , m_watcher(new QDBusServiceWatcher(this))
{
    // Must come before any tagged value is sent or received, since QtDBus can only marshal
    // registered types.
    AutomationValues::registerTypes();
    m_watcher->setConnection(m_bus);
    m_watcher->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    // The watcher starts with no names; callerAllowed adds each accepted client, and without that
    // clientLeft would not be called for it.
    connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, &AutomationService::clientLeft);
}

AutomationService::AutomationService(QObject *parent)
    : AutomationService(QDBusConnection::sessionBus(), ::getuid(), parent)
{
}

AutomationService::~AutomationService()
{
    // the program is ending: the objects go without moving the count again (one that moves it
    // itself is given the client it takes back, so no shutdown starts from here)
    for (auto it = m_objects.cbegin(); it != m_objects.cend(); ++it) {
        m_bus.unregisterObject(it.key());
        if (it.value()->countsItself())
            mdlMain::AddAutomationClient();
        delete it.value();
    }
    if (m_started) {
        m_bus.unregisterObject(QLatin1String(kRootPath));
        m_bus.unregisterService(QLatin1String(kServiceName));
    }
}

bool AutomationService::start()
{
    if (m_started)
        return true;
    // The root object is registered before the name is taken, so a client that sees the name finds
    // the object there.
    if (!m_bus.isConnected() || !m_bus.registerObject(QLatin1String(kRootPath), this, QDBusConnection::ExportAllSlots))
        return false;
    if (!m_bus.registerService(QLatin1String(kServiceName))) {
        m_bus.unregisterObject(QLatin1String(kRootPath));
        return false;
    }
    m_started = true;
    return true;
}

bool AutomationService::callerAllowed()
{
    const QString caller = message().service();
    // The bus is asked for a caller's user only once; clientLeft drops the entry when the name
    // goes.
    if (m_checkedCallers.contains(caller))
        return true;
    const QDBusReply<uint> uid = m_bus.interface()->serviceUid(caller);
    if (!uid.isValid() || uid.value() != m_allowedUid) {
        sendErrorReply(QDBusError::AccessDenied, QStringLiteral("the automation service answers only its own user"));
        return false;
    }
    m_checkedCallers.insert(caller);
    m_watcher->addWatchedService(caller);
    return true;
}

QDBusObjectPath AutomationService::CreateZavQen()
{
    // callerAllowed has already sent the error reply, so the empty path returned here does not
    // reach the client.
    if (!callerAllowed())
        return {};
    return add(new clsZAV_QEN(message().service()), "clsZAV_QEN");
}

QDBusObjectPath AutomationService::CreateMerilan()
{
    if (!callerAllowed())
        return {};
    return add(new Merilan(message().service()), "Merilan");
}

QDBusObjectPath AutomationService::CreateEdPiRecord()
{
    if (!callerAllowed())
        return {};
    return add(new EdPiRecordObject(message().service()), "EdPiRecord");
}

QDBusObjectPath AutomationService::CreateXMLConverterService()
{
    if (!callerAllowed())
        return {};
    return add(new clsXMLConverterServiceObject(message().service()), "clsXMLConverterService");
}

QDBusObjectPath AutomationService::CreateZAVXMLViewerEventsHandler()
{
    if (!callerAllowed())
        return {};
    return add(new clsZAVXMLViewerEventsHandlerObject(message().service()), "clsZAVXMLViewerEventsHandler");
}

QDBusObjectPath AutomationService::add(AutomationObject *object, const char *className)
{
    // The serial is shared by all classes and never goes back, so no path is used twice: a first
    // Merilan gets /QEN/Merilan/1 and an EdPiRecord after it /QEN/EdPiRecord/2.
    const QString path = QStringLiteral("/QEN/%1/%2").arg(QLatin1String(className)).arg(++m_serial);
    if (!m_bus.registerObject(path, object, kExport)) {
        // add takes over the object: it is either kept in m_objects or deleted here.
        delete object;
        sendErrorReply(AutomationErrors::ReplyName(AutomationErrors::kFailed),
                       AutomationErrors::ReplyText(AutomationErrors::kFailed, QString()));
        return {};
    }
    m_objects.insert(path, object);
    if (!object->countsItself())
        mdlMain::AddAutomationClient();
    return QDBusObjectPath(path);
}

void AutomationService::Release(const QDBusObjectPath &path)
{
    if (!callerAllowed())
        return;
    AutomationObject *object = m_objects.value(path.path());
    // An unknown path and another client's object get the same answer.
    if (!object || object->owner() != message().service()) {
        sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("no object of this client at ") + path.path());
        return;
    }
    releaseObject(path.path());
}

void AutomationService::releaseObject(const QString &path)
{
    // Taken out of the map first, so a second release of the same path finds nothing and the count
    // moves only once.
    AutomationObject *object = m_objects.take(path);
    if (!object)
        return;
    m_bus.unregisterObject(path);
    // Read before goLater, after which the object is no longer this service's to use.
    const bool counted = !object->countsItself();
    object->goLater(); // one that counts itself moves the count when it goes
    if (counted)
        mdlMain::ReleaseAutomationClient();
}

void AutomationService::clientLeft(const QString &client)
{
    m_checkedCallers.remove(client);
    m_watcher->removeWatchedService(client);
    // The paths are gathered first because releaseObject removes entries from m_objects, which
    // would upset a running iteration.
    QStringList paths;
    for (auto it = m_objects.cbegin(); it != m_objects.cend(); ++it)
        if (it.value()->owner() == client)
            paths << it.key();
    for (const QString &path : paths)
        releaseObject(path);
}

#pragma once

#include "exchange/automation/AutomationService.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QString>
#include <QVariantList>

#include <functional>

// Runs events until the condition holds, at most the time given; whether it came to hold.
inline bool waitUntil(const std::function<bool()> &condition, int ms = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// A client of the automation service on a connection of its own to the private bus.
class BusClient
{
public:
    explicit BusClient(const QString &name)
        : m_name(name)
        , m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name))
    {
    }
    ~BusClient() { drop(); }
    BusClient(const BusClient &) = delete;
    BusClient &operator=(const BusClient &) = delete;

    // The connection goes as a killed client's does: the bus sees its name leave.
    void drop()
    {
        m_bus = QDBusConnection(QStringLiteral("dropped"));
        QDBusConnection::disconnectFromBus(m_name);
    }

    QDBusMessage call(const QString &path, const QString &interface, const QString &method,
                      const QVariantList &args = {}) const
    {
        QDBusMessage message = QDBusMessage::createMethodCall(QLatin1String(AutomationService::kServiceName), path,
                                                              interface, method);
        message.setArguments(args);
        // the service answers from this thread's event loop, which runs while the call waits
        return m_bus.call(message, QDBus::BlockWithGui);
    }
    // A call that does not wait for its answer.
    void callAsync(const QString &path, const QString &interface, const QString &method, const QVariantList &args = {}) const
    {
        QDBusMessage message = QDBusMessage::createMethodCall(QLatin1String(AutomationService::kServiceName), path,
                                                              interface, method);
        message.setArguments(args);
        m_bus.asyncCall(message);
    }
    QString create(const char *method) const
    {
        const QDBusMessage reply = call(QStringLiteral("/"), QStringLiteral("QEN.Automation"), QLatin1String(method));
        return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).value<QDBusObjectPath>().path()
                                                          : QString();
    }
    QDBusMessage release(const QString &path) const
    {
        return call(QStringLiteral("/"), QStringLiteral("QEN.Automation"), QStringLiteral("Release"),
                    {QVariant::fromValue(QDBusObjectPath(path))});
    }

private:
    QString m_name;
    QDBusConnection m_bus;
};

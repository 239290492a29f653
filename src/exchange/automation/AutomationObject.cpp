#include "exchange/automation/AutomationObject.h"

#include "exchange/automation/AutomationErrors.h"

#include <QDBusConnection>
#include <QDBusMessage>

AutomationObject::AutomationObject(const QString &owner, QObject *parent)
    : QObject(parent)
    , m_owner(owner)
{
}

bool AutomationObject::fromOwner()
{
    if (!calledFromDBus() || message().service() == m_owner)
        return true;
    sendErrorReply(QDBusError::AccessDenied, QStringLiteral("the object belongs to another client"));
    return false;
}

void AutomationObject::replyError(quint32 number, const QString &description)
{
    if (calledFromDBus())
        sendErrorReply(AutomationErrors::ReplyName(number), AutomationErrors::ReplyText(number, description));
}

/*
 * Restricts an automation object's calls to its owner and delays its deletion while a call is
 * running. Busy counts the running calls, and whichever comes last, goLater or the end of the last
 * Busy, schedules the deletion.
 */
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
    // Calls made inside the program have no bus caller and pass.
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

void AutomationObject::goLater()
{
    m_gone = true;
    if (m_busy == 0)
        deleteLater();
}

AutomationObject::Busy::Busy(AutomationObject &object)
    : m_object(object)
{
    ++m_object.m_busy;
}

AutomationObject::Busy::~Busy()
{
    // With nested calls, only the outermost reaches zero.
    if (--m_object.m_busy == 0 && m_object.m_gone)
        m_object.deleteLater(); // after the call has returned to the loop that delivered it
}

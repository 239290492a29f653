/*
 * Hands the owning client's status texts to the viewer handler it holds; other callers' texts go
 * no further.
 */
#include "exchange/automation/clsZAVXMLViewerEventsHandlerObject.h"

clsZAVXMLViewerEventsHandlerObject::clsZAVXMLViewerEventsHandlerObject(const QString &owner, QObject *parent)
    : AutomationObject(owner, parent)
{
}

void clsZAVXMLViewerEventsHandlerObject::StatusChanged(const QString &sStatus)
{
    if (fromOwner())
        m_handler.StatusChanged(sStatus);
}

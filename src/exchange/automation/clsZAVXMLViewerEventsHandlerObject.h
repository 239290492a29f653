#pragma once

#include "exchange/automation/AutomationObject.h"
#include "exchange/viewer/mdlZAVXMLViewer.h"

// The XML viewer's events handler for a client on the bus (the viewer, when it runs as a
// program of its own): the status texts it reports go to the main window's status line.
class clsZAVXMLViewerEventsHandlerObject : public AutomationObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "QEN.clsZAVXMLViewerEventsHandler")
public:
    explicit clsZAVXMLViewerEventsHandlerObject(const QString &owner, QObject *parent = nullptr);

public Q_SLOTS:
    void StatusChanged(const QString &sStatus);

private:
    clsZAVXMLViewerEventsHandler m_handler;
};

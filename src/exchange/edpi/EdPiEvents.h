#pragma once

#include <QDBusContext>
#include <QObject>
#include <QString>

class Database;

// The callback object the electronic-documents monitor calls: each callback
// moves the status of one document, read afresh from the archive. Calls count
// only from the monitor it was registered with; nothing a callback meets goes
// back to the monitor as an error.
class EdPiEvents : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "SENTAL.ISentalPIEventsHandler")
public:
    // monitor: the unique bus name of the monitor; db: the program's archive when none is given.
    EdPiEvents(const QString &monitor, Database *db, QObject *parent = nullptr);

public Q_SLOTS:
    Q_SCRIPTABLE void GotPIDeleteSuccessed(const QString &PIDocumentId);
    Q_SCRIPTABLE void GotPIResultError(const QString &PIDocumentId, const QString &ResultInfo);
    Q_SCRIPTABLE void GotPIResultSuccessed(const QString &PIDocumentId, const QString &RegId, const QString &ResultInfo);
    Q_SCRIPTABLE void GotPIUpdateSuccessed(const QString &PIDocumentId);
    Q_SCRIPTABLE int ShowMessage(const QString &MessageText, int MsgBoxStyle);
    Q_SCRIPTABLE void TechError(const QString &PIDocumentId, const QString &ResultInfo);
    Q_SCRIPTABLE void GotConfirm(const QString &PIDocumentId);
    Q_SCRIPTABLE void GotNotif(const QString &PIDocumentId);
    Q_SCRIPTABLE bool PIExists(const QString &PIDocumentId);
    Q_SCRIPTABLE void SendResult(const QString &PIDocumentId, bool Result);
    Q_SCRIPTABLE void SetBusyStatus(const QString &PIDocumentId, bool Busy);
    Q_SCRIPTABLE bool TestCall();
    Q_SCRIPTABLE double VersionValue();

private:
    // False, with an error to a stranger, for a call from anyone but the monitor.
    bool fromMonitor();
    template<typename Step>
    void moveStatus(const QString &PIDocumentId, Step step);

    QString m_monitor;
    Database *m_db = nullptr;
};

/*
 * Receives the monitor's calls over the bus and carries them over to the stored statuses. Each
 * call first passes fromMonitor, which refuses senders other than the process this object was made
 * for. Most notices then go through moveStatus, which finds the status by its document identifier
 * and applies one step to it.
 */
#include "exchange/edpi/EdPiEvents.h"

#include "archive/edpi/EdPiStatus.h"
#include "archive/edpi/mdlEdPiStatus.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"

#include <QDBusMessage>

EdPiEvents::EdPiEvents(const QString &monitor, Database *db, QObject *parent)
    : QObject(parent)
    , m_monitor(monitor)
    , m_db(db)
{
}

bool EdPiEvents::fromMonitor()
{
    // A direct call from within the program has no bus message to inspect, so it is let through
    // before message() is touched.
    if (!calledFromDBus())
        return true;
    if (message().service() == m_monitor)
        return true;
    // The error is the whole reply: Qt sends no return value after it, so what a refused slot
    // returns does not reach the caller.
    sendErrorReply(QDBusError::AccessDenied, QStringLiteral("not the monitor this object was registered with"));
    return false;
}

// Runs the step before returning, so the callers' lambdas may capture their arguments by
// reference. An unknown identifier changes nothing, and an error left by the look-up or the step
// is cleared rather than kept for unrelated code.
template<typename Step>
void EdPiEvents::moveStatus(const QString &PIDocumentId, Step step)
{
    if (!fromMonitor())
        return;
    if (auto status = mdlEdPiStatus::GetEdPiStatusByGuid(PIDocumentId, m_db))
        step(*status);
    PendingError::clear();
}

void EdPiEvents::GotPIDeleteSuccessed(const QString &PIDocumentId)
{
    moveStatus(PIDocumentId, [](EdPiStatus &status) { status.StepToGoalAnnul(); });
}

void EdPiEvents::GotPIResultError(const QString &PIDocumentId, const QString &ResultInfo)
{
    moveStatus(PIDocumentId, [&](EdPiStatus &status) { status.StepToErr(ResultInfo); });
}

void EdPiEvents::GotPIResultSuccessed(const QString &PIDocumentId, const QString &RegId, const QString &ResultInfo)
{
    moveStatus(PIDocumentId, [&](EdPiStatus &status) { status.StepToGoalReg(RegId, ResultInfo); });
}

void EdPiEvents::GotPIUpdateSuccessed(const QString &PIDocumentId)
{
    moveStatus(PIDocumentId, [](EdPiStatus &status) { status.StepToGoalUpd(); });
}

int EdPiEvents::ShowMessage(const QString &MessageText, int MsgBoxStyle)
{
    if (!fromMonitor())
        return 0;
    return MsgBox(MessageText, MsgBoxStyle, QString::fromUtf8("\"Сентал\""));
}

void EdPiEvents::TechError(const QString &PIDocumentId, const QString &ResultInfo)
{
    // A technical error moves the status the same way as an error result.
    moveStatus(PIDocumentId, [&](EdPiStatus &status) { status.StepToErr(ResultInfo); });
}

void EdPiEvents::GotConfirm(const QString &PIDocumentId)
{
    moveStatus(PIDocumentId, [](EdPiStatus &status) { status.StepToChecked(); });
}

void EdPiEvents::GotNotif(const QString &PIDocumentId)
{
    moveStatus(PIDocumentId, [](EdPiStatus &status) { status.StepToReceipt(); });
}

bool EdPiEvents::PIExists(const QString &PIDocumentId)
{
    if (!fromMonitor())
        return false;
    const bool exists = mdlEdPiStatus::GetEdPiStatusByGuid(PIDocumentId, m_db) != nullptr;
    PendingError::clear();
    return exists;
}

void EdPiEvents::SendResult(const QString &PIDocumentId, bool Result)
{
    moveStatus(PIDocumentId, [&](EdPiStatus &status) { status.StepToMailed(Result); });
}

void EdPiEvents::SetBusyStatus(const QString &, bool)
{
    // The notice itself is ignored; the check remains so that a foreign sender gets its refusal.
    fromMonitor();
}

bool EdPiEvents::TestCall()
{
    return fromMonitor();
}

double EdPiEvents::VersionValue()
{
    fromMonitor();
    return 0;
}

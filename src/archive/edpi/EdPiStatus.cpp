/*
 * Runs the preliminary-information status of a document as a state machine of an action (100, 200,
 * 300) and a step (111 to 777), both kept in one EdPiRecord row. An Init method must position the
 * row first. A Begin method then checks the state, sets the action and returns the step to 0, and
 * the StepTo methods move the step upward as the message goes out and answers come in. The Begin
 * checks and StepTo work on a freshly read row, and changes are saved at once.
 */
#include "archive/edpi/EdPiStatus.h"

#include "archive/edpi/mdlEdPiResultText.h"
#include "archive/edpi/mdlEdPiStatus.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/system/Clock.h"

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

enum : int { ActnRegNew = 100, ActnUpdate = 200, ActnAnnul = 300 };
// The order of the numbers matters: StepTo accepts only a higher step, and the tests against 332
// mean StepMailed (333) or later. A new step needs a value that fits its place in the sequence.
enum : int { StepSending = 111, StepFalseStart = 222, StepMailed = 333, StepReceipt = 444, StepChecked = 555,
             StepRefused = 666, StepGoal = 777 };

} // namespace

EdPiStatus::EdPiStatus(Database *db)
    : m_db(db)
{
}

EdPiRecord &EdPiStatus::record() const
{
    // Made on first use and without a row until an Init method finds or adds one; until then
    // action and step read as 0.
    if (!m_record)
        m_record = std::make_unique<EdPiRecord>(m_db);
    return *m_record;
}

QString EdPiStatus::StatusCaption() const
{
    const QString action = mdlEdPiStatus::GetEdPiActionText(Actn());
    const QString step = mdlEdPiStatus::GetEdPiStepText(Step());
    return action.isEmpty() ? step : action + QStringLiteral(" - ") + step;
}

QString EdPiStatus::ResultTextPlain() const
{
    return mdlEdPiResultText::GetResultPlainText(record().ResultText());
}

// True for 333, 444 and 555. Steps 111 and 222 do not count, so an action whose message was not
// mailed can be begun again.
bool EdPiStatus::IsInProgress() const
{
    const int step = Step();
    return step > 332 && step != StepRefused && step != StepGoal;
}

bool EdPiStatus::IsRegistered() const
{
    const int actn = Actn();
    // An update or annulment can begin only after a registration reached its goal, so an action
    // above 100 implies one; action 100 itself counts only at step 777.
    return actn > ActnRegNew || (actn == ActnRegNew && Step() == StepGoal);
}

bool EdPiStatus::IsAnnulled() const
{
    return Actn() == ActnAnnul && Step() == StepGoal;
}

bool EdPiStatus::StateForUpdate() const
{
    return IsRegistered() && !IsAnnulled();
}

bool EdPiStatus::StateLogged() const
{
    // Unlike IsInProgress, this also counts a refused (666) or completed (777) message.
    return Actn() > ActnRegNew || Step() > 332;
}

bool EdPiStatus::ActnFalseStart() const
{
    return Step() == StepFalseStart;
}

bool EdPiStatus::refuse() const
{
    MsgBox(s("Невозможно выполнить в текущем статусе ПИ: ") + QStringLiteral("\r\n\r\n") + StatusCaption(),
           MessageSeam::Exclamation);
    return false;
}

// Callbacks may have moved the row since it was read: every change starts from the stored row.
void EdPiStatus::reread()
{
    const QString declGuid = record().DeclGuid();
    if (!declGuid.isEmpty())
        record().RecordMoveToDeclGuid(declGuid);
}

bool EdPiStatus::BeginRegNew()
{
    reread();
    // IsRegistered stays true after an annulment, since 300 is above 100, so an annulled document
    // is refused here too.
    if (IsInProgress() || IsRegistered())
        return refuse();
    return BeginAction(ActnRegNew);
}

bool EdPiStatus::BeginUpdate()
{
    reread();
    if (!StateForUpdate() || IsInProgress())
        return refuse();
    return BeginAction(ActnUpdate);
}

bool EdPiStatus::BeginAnnul()
{
    reread();
    if (!IsRegistered() || IsInProgress() || IsAnnulled())
        return refuse();
    return BeginAction(ActnAnnul);
}

bool EdPiStatus::BeginAction(int actn)
{
    EdPiRecord &row = record();
    // a registration, or an action after a refusal, is a new message; a
    // replacement or annulment of what reached its goal keeps the message's GUID
    const bool needsNewAimDocId = row.Actn() <= ActnRegNew || row.Step() == StepRefused;
    row.NewAimDocId(needsNewAimDocId);
    row.setActn(actn);
    // StepTo only goes up, so without this reset an action begun after step 777 could not advance.
    row.setStep(0);
    const QDateTime now = Clock::now();
    if (actn == ActnRegNew)
        row.setDateStart(now);
    row.setDateLastActn(now);
    return row.RecordUpdate();
}

bool EdPiStatus::StepTo(int step)
{
    reread();
    EdPiRecord &row = record();
    // Late or repeated answers are ignored: at 555 a receipt (444) returns false and changes
    // nothing. From a refusal (666) the goal (777) is still accepted.
    if (step <= row.Step())
        return false;
    row.setStep(step);
    row.setDateLastStep(Clock::now());
    row.NewGoalDocId(step == StepGoal);
    return row.RecordUpdate();
}

void EdPiStatus::clearResult()
{
    record().setResultText(QString());
    record().RecordUpdate();
}

void EdPiStatus::StepToSending()
{
    if (StepTo(StepSending))
        clearResult();
}

void EdPiStatus::StepToMailed(bool result)
{
    // A failed mailing stores 222 and keeps the result text. A later success still gets through,
    // as 333 is above 222.
    if (StepTo(result ? StepMailed : StepFalseStart) && result)
        clearResult();
}

void EdPiStatus::StepToReceipt()
{
    if (StepTo(StepReceipt))
        clearResult();
}

void EdPiStatus::StepToChecked()
{
    if (StepTo(StepChecked))
        clearResult();
}

void EdPiStatus::StepToErr(const QString &result)
{
    // The step is saved before the text, so a refusal arriving after the goal was reached cannot
    // overwrite the stored result.
    if (!StepTo(StepRefused))
        return;
    record().setResultText(result);
    record().RecordUpdate();
}

void EdPiStatus::StepToGoalReg(const QString &regId, const QString &result)
{
    // A repeated goal answer ends here, leaving the first registration id and text in place.
    if (!StepTo(StepGoal))
        return;
    record().setRegId(regId);
    record().setResultText(result);
    record().RecordUpdate();
}

void EdPiStatus::StepToGoalUpd()
{
    if (StepTo(StepGoal))
        clearResult();
}

void EdPiStatus::StepToGoalAnnul()
{
    if (StepTo(StepGoal))
        clearResult();
}

bool EdPiStatus::InitAsExisting(const QString &declGuid)
{
    return record().RecordMoveToDeclGuid(declGuid);
}

bool EdPiStatus::InitAsNew(const QString &declGuid)
{
    return record().RecordAddNew(declGuid);
}

bool EdPiStatus::InitAsSendingStatus(const QString &declGuid)
{
    // The search must come first, because RecordAddNew appends even when the GUID already has a
    // row.
    return InitAsExisting(declGuid) || InitAsNew(declGuid);
}

bool EdPiStatus::InitAsIncomingStatus(const QString &declGuid)
{
    // An incoming answer does not create a row; false tells the caller that none could be found
    // for the GUID.
    return InitAsExisting(declGuid);
}

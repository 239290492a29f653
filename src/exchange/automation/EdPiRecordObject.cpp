/*
 * Offers one record to the automation client that owns the object. Its properties and calls all go
 * through get or put, which turn away other callers, mark the object busy and clear the pending
 * error afterwards. A failure in the record therefore reaches the client only through the returned
 * value, not as a D-Bus error.
 */
#include "exchange/automation/EdPiRecordObject.h"

#include "foundation/errors/PendingError.h"

EdPiRecordObject::EdPiRecordObject(const QString &owner, QObject *parent)
    : AutomationObject(owner, parent)
{
}

// A caller who is not the owner gets the fallback only in name, since fromOwner has already sent
// the error reply.
template<typename Value, typename Read>
Value EdPiRecordObject::get(Read read, Value fallback)
{
    if (!fromOwner())
        return fallback;
    // If the client leaves during that question, goLater waits for this mark, so m_record outlives
    // the read.
    const Busy busy(*this); // a database error asks the user
    const Value value = read();
    // Cleared so that later code does not take this call's error for its own.
    PendingError::clear();
    return value;
}

// The counterpart of get for setters: a refused call writes nothing, and a failed write is not
// reported to the client.
template<typename Write>
void EdPiRecordObject::put(Write write)
{
    if (!fromOwner())
        return;
    const Busy busy(*this);
    write();
    PendingError::clear();
}

// clang-format off
QString EdPiRecordObject::DeclGuid() { return get<QString>([this] { return m_record.DeclGuid(); }); }
QString EdPiRecordObject::AimDocId() { return get<QString>([this] { return m_record.AimDocId(); }); }
QString EdPiRecordObject::GoalDocId() { return get<QString>([this] { return m_record.GoalDocId(); }); }
QString EdPiRecordObject::RegId() { return get<QString>([this] { return m_record.RegId(); }); }
// Capturing value by reference is enough, as put runs the lambda before it returns.
void EdPiRecordObject::setRegId(const QString &value) { put([&] { m_record.setRegId(value); }); }
int EdPiRecordObject::Actn() { return get<int>([this] { return m_record.Actn(); }); }
void EdPiRecordObject::setActn(int value) { put([&] { m_record.setActn(value); }); }
int EdPiRecordObject::Step() { return get<int>([this] { return m_record.Step(); }); }
void EdPiRecordObject::setStep(int value) { put([&] { m_record.setStep(value); }); }
QString EdPiRecordObject::ResultText() { return get<QString>([this] { return m_record.ResultText(); }); }
void EdPiRecordObject::setResultText(const QString &value) { put([&] { m_record.setResultText(value); }); }
QDateTime EdPiRecordObject::DateStart() { return get<QDateTime>([this] { return m_record.DateStart(); }); }
void EdPiRecordObject::setDateStart(const QDateTime &value) { put([&] { m_record.setDateStart(value); }); }
QDateTime EdPiRecordObject::DateLastActn() { return get<QDateTime>([this] { return m_record.DateLastActn(); }); }
void EdPiRecordObject::setDateLastActn(const QDateTime &value) { put([&] { m_record.setDateLastActn(value); }); }
QDateTime EdPiRecordObject::DateLastStep() { return get<QDateTime>([this] { return m_record.DateLastStep(); }); }
void EdPiRecordObject::setDateLastStep(const QDateTime &value) { put([&] { m_record.setDateLastStep(value); }); }
// The calls from here on can change the record, yet use get because they return a result.
bool EdPiRecordObject::RecordMoveToDeclGuid(const QString &declGuid) { return get<bool>([&] { return m_record.RecordMoveToDeclGuid(declGuid); }); }
bool EdPiRecordObject::RecordMoveToAimDocId(const QString &aimDocId) { return get<bool>([&] { return m_record.RecordMoveToAimDocId(aimDocId); }); }
bool EdPiRecordObject::RecordAddNew(const QString &declGuid) { return get<bool>([&] { return m_record.RecordAddNew(declGuid); }); }
bool EdPiRecordObject::RecordUpdate() { return get<bool>([this] { return m_record.RecordUpdate(); }); }
bool EdPiRecordObject::NewAimDocId(bool statusChecked) { return get<bool>([&] { return m_record.NewAimDocId(statusChecked); }); }
bool EdPiRecordObject::NewGoalDocId(bool statusChecked) { return get<bool>([&] { return m_record.NewGoalDocId(statusChecked); }); }
// clang-format on

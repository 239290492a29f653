#pragma once

#include "archive/edpi/EdPiRecord.h"
#include "exchange/automation/AutomationObject.h"

#include <QDateTime>

// The preliminary-information status record of the program's archive, for a
// client: its members under their own names, each column read by its name and
// written by set and its name. They are methods, not bus properties: the bus
// hands property reads out without telling who asked, and a record answers
// only its client.
class EdPiRecordObject : public AutomationObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "QEN.EdPiRecord")
public:
    explicit EdPiRecordObject(const QString &owner, QObject *parent = nullptr);

public Q_SLOTS:
    QString DeclGuid();
    QString AimDocId();
    QString GoalDocId();
    QString RegId();
    void setRegId(const QString &value);
    int Actn();
    void setActn(int value);
    int Step();
    void setStep(int value);
    QString ResultText();
    void setResultText(const QString &value);
    QDateTime DateStart();
    void setDateStart(const QDateTime &value);
    QDateTime DateLastActn();
    void setDateLastActn(const QDateTime &value);
    QDateTime DateLastStep();
    void setDateLastStep(const QDateTime &value);
    bool RecordMoveToDeclGuid(const QString &declGuid);
    bool RecordMoveToAimDocId(const QString &aimDocId);
    bool RecordAddNew(const QString &declGuid);
    bool RecordUpdate();
    bool NewAimDocId(bool statusChecked);
    bool NewGoalDocId(bool statusChecked);

private:
    // The record's value for the owner; the fallback for anyone else.
    template<typename Value, typename Read>
    Value get(Read read, Value fallback = Value());
    template<typename Write>
    void put(Write write);

    EdPiRecord m_record;
};

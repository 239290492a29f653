#pragma once

#include "archive/edpi/EdPiRecord.h"

#include <QString>

#include <memory>

class Database;

// The preliminary-information status of one document: the action under way
// (registration 100, replacement 200, annulment 300) and how far it has come
// (steps 0 to 777, only ever forward within an action). Every caption and
// predicate is computed from the row; nothing else is kept.
class EdPiStatus
{
public:
    explicit EdPiStatus(Database *db = nullptr);

    QString StatusCaption() const;
    QString ResultTextPlain() const;
    QString DeclGuid() const { return record().DeclGuid(); }
    QString AimDocId() const { return record().AimDocId(); }
    QString GoalDocId() const { return record().GoalDocId(); }
    QString RegId() const { return record().RegId(); }
    int Actn() const { return record().Actn(); }
    int Step() const { return record().Step(); }

    bool IsInProgress() const;
    bool IsRegistered() const;
    bool IsAnnulled() const;
    bool StateForUpdate() const;
    bool StateLogged() const;
    bool ActnFalseStart() const;

    // Each starts its action when the status allows it, else warns and gives false.
    bool BeginAnnul();
    bool BeginUpdate();
    bool BeginRegNew();

    void StepToSending();
    void StepToMailed(bool result);
    void StepToReceipt();
    void StepToChecked();
    void StepToErr(const QString &result);
    void StepToGoalReg(const QString &regId, const QString &result);
    void StepToGoalUpd();
    void StepToGoalAnnul();

    bool InitAsExisting(const QString &declGuid);
    bool InitAsNew(const QString &declGuid);
    bool InitAsSendingStatus(const QString &declGuid);
    bool InitAsIncomingStatus(const QString &declGuid);

    Database *database() const { return m_db; }

private:
    EdPiRecord &record() const;
    void reread();
    bool BeginAction(int actn);
    bool refuse() const;
    bool StepTo(int step);
    void clearResult();

    Database *m_db = nullptr;
    mutable std::unique_ptr<EdPiRecord> m_record;
};

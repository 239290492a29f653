#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>

class Database;
class Recordset;

// One row of edpistatus, the preliminary-information status of a document,
// found by the document's GUID (or by the GUID of the message under way).
// Reads give the stored value, Null read as "", 0 or the zero date; writes
// enter edit mode first and store nothing until RecordUpdate. Database
// failures go to the database error handler, whose Retry runs the step again.
class EdPiRecord
{
public:
    // The archive the rows live in: the program's archive when none is given.
    explicit EdPiRecord(Database *db = nullptr);
    ~EdPiRecord();

    bool RecordMoveToDeclGuid(const QString &declGuid);
    bool RecordMoveToAimDocId(const QString &aimDocId);
    // Appends the row of declGuid with a fresh AimDocId and makes it current.
    bool RecordAddNew(const QString &declGuid);
    bool RecordUpdate();

    QString DeclGuid() const;
    QString AimDocId() const;
    QString GoalDocId() const;
    QString RegId() const;
    void setRegId(const QString &value);
    int Actn() const;
    void setActn(int value);
    int Step() const;
    void setStep(int value);
    QString ResultText() const;
    void setResultText(const QString &value);
    QDateTime DateStart() const;
    void setDateStart(const QDateTime &value);
    QDateTime DateLastActn() const;
    void setDateLastActn(const QDateTime &value);
    QDateTime DateLastStep() const;
    void setDateLastStep(const QDateTime &value);

    // A new GUID into AimDocId when statusChecked; false, nothing changed, otherwise.
    bool NewAimDocId(bool statusChecked);
    // AimDocId copied into GoalDocId when statusChecked.
    bool NewGoalDocId(bool statusChecked);

    // 30.12.1899 00:00, what a date column without a value reads as.
    static QDateTime ZeroDate();
    // A GUID as the status rows keep it: 36 upper-case characters, no braces.
    static QString NewGuid();

private:
    bool moveTo(const QString &field, const QString &value);
    QVariant read(const QString &field) const;
    void write(const QString &field, const QVariant &value);
    Database *database() const;

    Database *m_db = nullptr;
    std::unique_ptr<Recordset> m_rs;
};

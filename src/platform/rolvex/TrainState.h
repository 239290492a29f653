#pragma once

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class Database;

namespace Rolvex {

// The border-station program's state of the train being processed, over its transport-documents
// database: the trains of TRAINS, the open train's wagons of TRAINS_VAG and, among them, the
// waybill (G442) being worked on. Failures set the pending failure and answer false.
class TrainState : public QObject
{
    Q_OBJECT
public:
    struct Train
    {
        int docId = 0;
        QString docN;
        QString train;
        QDate date;
    };
    struct Wagon
    {
        int id = 0;
        QString vagon;
        QString dkdId;
        QString g442;
        int docPackageId = 0;
        int status = 0;
    };

    explicit TrainState(const QString &databasePath, QObject *parent = nullptr);
    ~TrainState() override;

    // Opens the database; E_FAIL (kFail) when there is none at its path or it holds no train tables,
    // the database failure when the file cannot be opened.
    bool OpenState();
    void CloseState();
    bool IsStateOpen() const;
    QString DatabasePath() const { return m_path; }

    QList<Train> Trains() const;
    bool OpenTrain(int trainId);
    void CloseTrain();
    bool IsTrainOpened() const { return m_trainId > 0; }
    int TrainId() const { return m_trainId; }
    // The open train's number; "Без номера" while none is open.
    QString TrainNumber() const;
    // Re-reads the open train's wagons.
    bool Refresh();
    QList<Wagon> Wagons() const { return m_wagons; }
    // The wagon selected in the control (0: none).
    int CurrentWagonId() const { return m_currentWagon; }
    void SetCurrentWagonId(int id);

    // The waybills of the open train in the order of their first wagons; the current one starts as
    // the first. NextWaybill moves on, false (staying) after the last; AfterLastWaybill starts over.
    QString CurrentWaybill() const;
    bool NextWaybill();
    void AfterLastWaybill();
    QList<int> CurrentWaybillWagonIds() const;
    // Makes the waybill of that number the current one; false (staying) when no wagon has it.
    bool SetCurrentWaybill(const QString &number);

    // Wagons passed (status 1) with the declaration's number: those of the current waybill, one
    // wagon, or the still unprocessed wagons the declaration already names.
    bool MarkWaybillPassed(const QString &declarationNumber);
    bool MarkWagonPassed(int wagonId, const QString &declarationNumber);
    bool MarkDeclarationPassed(const QString &declarationNumber);

    qint16 PDMode() const { return m_pdMode; }
    void SetPDMode(qint16 mode) { m_pdMode = mode; }

    // The control's buttons: a train opened, a train closed.
    void StartTrain(int trainId);
    void CommitTrain();

Q_SIGNALS:
    void OnStartTrain();
    void OnCommitTrain();
    void wagonsChanged();

private:
    bool requireOpen() const;
    bool markPassed(const QString &where, QVariantList values);
    QStringList waybills() const;

    QString m_path;
    std::unique_ptr<Database> m_db;
    int m_trainId = 0;
    QString m_trainNumber;
    QList<Wagon> m_wagons;
    int m_currentWagon = 0;
    int m_waybill = 0;
    qint16 m_pdMode = 0;
};

} // namespace Rolvex

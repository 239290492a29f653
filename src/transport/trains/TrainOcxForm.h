#pragma once

#include <QDialog>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class Recordset;

namespace Rolvex {
class TrainControl;
class TrainState;
} // namespace Rolvex

// "Декларирование ж/д транспорта": the border-station program's train control
// with the declarations of its wagons, one per waybill or per wagon, new or
// copied from a sample, their goods from the invoices of the wagons' package.
// The train's start and commit reach the window as the state's signals.
class TrainOcxForm : public QDialog
{
    Q_OBJECT
public:
    explicit TrainOcxForm(QWidget *parent = nullptr);
    ~TrainOcxForm() override;

    // Shows the window modally (through the dialog seam); then opens the declaration the
    // window asked to open.
    void ShowModal();
    using Answerer = std::function<void(TrainOcxForm &)>;
    static void setAnswerer(Answerer answerer);

    bool loaded() const { return m_loaded; }
    bool framesEnabled() const { return m_framesEnabled.value_or(false); }
    QString sampleNd() const { return m_sampleNd; }

    // Declarations of the wagon rows: one for all, or one per row.
    void CreateDecl2(Recordset &wagons, bool OneDeclOneVagon, const QString &SampleDeclNd, bool SaveDeclNd);
    // One declaration from the current row (all rows unless OneDeclOneVagon); with SaveDeclNd the
    // wagon's declaration is rebuilt under its number. True when a declaration was made.
    bool CreateDecl(Recordset &wagons, bool OneDeclOneVagon, const QString &SampleDeclNd, bool SaveDeclNd);
    bool AskSelectSampleDecl();
    void objTrainControlEvents_OnStartTrain();
    void objTrainControlEvents_OnCommitTrain();

    void cmdCreateDecl_Click(int index);
    void cmdOpenDecl_Click();
    void cmdWriteDecl_Click();
    void cmdWaybillNext_Click();
    void mnuConfig_Click();

    Rolvex::TrainControl *objTrainControl1 = nullptr;
    QGroupBox *fraDecl = nullptr;
    QGroupBox *fraVagon = nullptr;
    QGroupBox *fraTrain = nullptr;
    QPushButton *cmdCreateDecl_0 = nullptr;
    QPushButton *cmdCreateDecl_1 = nullptr;
    QRadioButton *optCreatingScope_0 = nullptr;
    QRadioButton *optCreatingScope_1 = nullptr;
    QCheckBox *chkCreatePerSample = nullptr;
    QComboBox *cmbUnifyCargoesLen = nullptr;
    QPushButton *cmdOpenDecl = nullptr;
    QPushButton *cmdWriteDecl = nullptr;
    QPushButton *cmdWaybillNext = nullptr;
    QPushButton *mnuConfig = nullptr;

Q_SIGNALS:
    // "Записать": the distinct declarations of the selected wagons are to be written to disk
    // by journal; the handler marks the unprocessed wagons of each written one as passed.
    void writeToDiskWanted(const QStringList &nds);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();
    void load();
    void unload();
    void enableFrames();
    bool isTrainOpen() const;
    int unifyLength() const;
    void setUnifyLength(int length);
    void setSample(const QString &nd);
    void samplePerWagonToggled(bool ticked);
    std::optional<QList<QList<qint32>>> collectWagons(bool perWagon);
    bool collectWaybills(QList<QList<qint32>> &lists);
    void createFrom(const QList<QList<qint32>> &lists, bool perWagon, const QString &sample);
    bool replaceable(const QString &nd, bool &wasOpen, int &kind);
    void markCreated(Recordset &wagons, bool perWagon, const QString &nd);
    void readSettings();
    void storeSettings();

    Rolvex::TrainState *m_state = nullptr;
    QList<QMetaObject::Connection> m_events;
    bool m_loaded = false;
    bool m_activated = false;
    std::optional<bool> m_framesEnabled;
    QString m_sampleNd;
    int m_openKind = -1;
    QString m_openNd;
};

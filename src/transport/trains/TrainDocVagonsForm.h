#pragma once

#include "foundation/db/DataControl.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

class MainGridClass;
class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class TDBGrid;

// "Вагоны": the wagons of one train transfer statement, or of all statements
// when a wagon number filters them. The user narrows the list, sets the
// wagons' status, expeditor, telegram, countries and waybill, builds
// declarations from the marked wagons, opens a wagon's declaration and writes
// the declarations of the marked wagons to disk. The list is a read-only
// snapshot; every change is one bound statement on the transport-documents
// database, after which the list is read again.
class TrainDocVagonsForm : public QDialog
{
    Q_OBJECT
public:
    explicit TrainDocVagonsForm(QWidget *parent = nullptr);
    ~TrainDocVagonsForm() override;

    // Shows the window modally (an installed answerer gets it in place of the user).
    static void ShowForm(QWidget *parent = nullptr);
    using Answerer = std::function<void(TrainDocVagonsForm &)>;
    static void setAnswerer(Answerer answerer);

    // (Re)loads the list; true when a recordset came. PreserveView keeps the
    // layout and re-applies the filters set through SetFilterCriteria.
    Q_INVOKABLE bool InitData(bool PreserveView);
    Q_INVOKABLE void SetFilterCriteria(const QString &sFilterCriteria);
    Q_INVOKABLE void OnFilterChange();

    // The status text of a wagon status code.
    static QString StatusText(int code);

    // --- commands ---
    void mnuChooseTrain_Click();
    void mnuVagonFilter_Click();
    void mnuOpenTrainFromFilter_Click();
    void mnuCancelFilter_Click();
    void cmdChangeStatus_Click();
    void cmdSelectAll_Click();
    void cmdCreateDoc_Click();
    void cmdOpenDoc_Click();
    void cmdWriteDoc_Click();
    // F4 in the grid: the current column edited by its field.
    void EditCurrentColumn();

    TDBGrid *grid() const { return m_grid; }
    DataControl &data() { return m_data; }
    QString recordSource() const { return m_data.recordSource; }
    QString sampleNd() const { return m_sampleNd; }
    QString wagonFilter() const { return m_wagonFilter; }
    // The grid's column of a field; -1 when none.
    int columnOf(const QString &field) const;
    // Moves to the wagon of that id; false when it is not listed.
    bool goToWagon(qint32 id);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildMenus(QMenuBar *bar);
    void connectControls();
    QString listSql(QVariantList &values) const;
    bool openList(const QString &sql, const QVariantList &values);
    void showColumnsForFilter();
    void showCaption();
    void showRecordCount(bool reloaded);
    void currentRowChanged();
    void readSettings();
    void writeSettings();
    void unload();
    void samplePerCreate(bool ticked);
    void colourSampleBox();
    void styleCell(int row, int column, QColor &back, QColor &fore) const;

    // The clause of a change: every marked wagon or the current one; empty after Cancel.
    bool rowsClause(QString &clause, QVariantList &ids);
    bool runUpdate(const QString &set, const QVariantList &setValues, const QString &context);
    QList<qint32> markedIds();
    qint32 currentId() const;
    QString currentText(const QString &field) const;
    void editExpeditor();
    void editTelegram();
    void editCountry(const QString &field);
    void editWaybill();

    QMenuBar *m_menuBar = nullptr;
    QMenu *m_service = nullptr;
    QAction *m_openTrainFromFilter = nullptr;
    QWidget *m_params = nullptr;
    QWidget *m_total = nullptr;
    QWidget *m_buttons = nullptr;
    QCheckBox *m_onlyUnprocessed = nullptr;
    QCheckBox *m_onlyPassed = nullptr;
    QCheckBox *m_onlyProcessed = nullptr;
    QCheckBox *m_onlyNotEmpty = nullptr;
    QCheckBox *m_perSample = nullptr;
    QCheckBox *m_perWagon = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_statusDetails = nullptr;
    QLabel *m_recCount = nullptr;
    QPushButton *m_changeStatus = nullptr;
    QPushButton *m_selectAll = nullptr;
    QPushButton *m_createDoc = nullptr;
    QPushButton *m_openDoc = nullptr;
    QPushButton *m_writeDoc = nullptr;
    QPushButton *m_close = nullptr;
    TDBGrid *m_grid = nullptr;

    DataControl m_data;
    std::unique_ptr<MainGridClass> m_gridClass;
    bool m_loaded = false;
    bool m_loadFailed = false;
    bool m_unloaded = false;
    QString m_wagonFilter;
    QStringList m_filters;
    int m_recordCount = 0;
    QString m_sampleNd;
};

#pragma once

#include "foundation/db/DataControl.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class ClfCardControl;
class ClfResponse;
class MainGridClass;
class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QSplitter;
class QWidget;
class TDBGrid;
class clsGridSearch;

namespace mdlClassificatorCommon {
struct FirmPickRequest;
}
class clsRecCountInfo;

// The firms directory window: Russian firms, foreign firms or individuals of
// VRK.db, one kind at a time, in a grid with the record card beside it. The
// caller sets the public fields, shows it modally (ShowModal), reads OK and,
// when True, takes the chosen party from Response.
class NewFirmForm : public QDialog
{
    Q_OBJECT
public:
    enum Kind { Russian = 0, Foreign = 1, Individual = 2 };

    explicit NewFirmForm(QWidget *parent = nullptr);
    ~NewFirmForm() override;

    // Set by the caller before ShowModal.
    int MainMode = 0;
    quint8 ModeOptions = 0;
    bool ModeDontGiveAChoice = false;
    // In: the party of the box (positioning); out: the chosen party.
    QString FirmName;
    QString INN;
    QString OKPO;
    qint32 FirmID = 0;
    // Out: the chosen row.
    QString FirmINN, Adress, Code, SOATO, OKATO, RegN, RegD, KPP, OGRN, ITN, RailStationCode, BrokerCode, BrokerDate,
        CountryCode, Country, DocCode, DocName, PassportSeries, PassportNumber, DocOrg, DocDate, TranspLicNo,
        TranspLicDate, PostIndex, Region, City, Street, StreetAndHome, Phone;
    using Answer = QList<QPair<QString, QVariant>>;
    Answer Response;
    bool OK = false;
    bool IsLoaded = false;

    // Loads the window for the public fields and shows it modally (an
    // installed answerer gets it in place of the user).
    void ShowModal();
    using Answerer = std::function<void(NewFirmForm &)>;
    static void setAnswerer(Answerer answerer);

    // Loads the list and the card; what ShowModal does before it shows the window.
    void Load();
    Q_INVOKABLE void SetVisible();
    Q_INVOKABLE void OnFilterChange() { SetVisible(); }
    // An empty text clears the accumulated criteria; else "(text)" joins them with " AND ".
    Q_INVOKABLE void SetFilterCriteria(const QString &sFilterCriteria);
    QString filterCriteria() const { return m_filterCriteria; }
    DataControl *GetGridDataSource(QObject *grid);

    // The commands of the window.
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdEdit_Click();
    void DeleteRows();
    void CancelFilter();
    void ToggleModeFilter(bool checked);
    void SwitchKind(int kind);
    void SetCardView(bool visible);
    void ResetView();
    void ShowAccounts();
    // F9: the address of the current Russian firm into its Adress cell.
    void FillComposedAddress();
    // A role ticked (on) or cleared on the card, into the row's WorkingID.
    void WriteRole(int bit, bool on);

    // The list query of the shown kind, with the role or partner filter that applies.
    QString ListSql();
    QString tableName() const;
    // The one-line address of the current row (Russian firms only; else "").
    QString ComposeAddress() const;
    static QString ComposeAddress(const QString &index, const QString &region, const QString &city,
                                  const QString &street);
    // The directory of the kind brought up to date: HOME merged into Street,
    // individuals of the old table moved into Individuals.
    static void RunMaintenance(int kind);
    // The role bit of a card field ("ISTRANSPORTER" ...); 0 for any other field.
    static int RoleBit(const QString &dataField);

    TDBGrid *grid() const { return m_grid; }
    DataControl &data() { return m_data; }
    ClfCardControl *card() const { return m_card; }
    QCheckBox *modeFilterBox() const { return m_modeFilter; }
    QLabel *filterLabel() const { return m_lblFilter; }
    QLabel *countLabel() const { return m_lblCount; }
    QPushButton *okButton() const { return m_cmdOK; }
    QPushButton *editButton() const { return m_cmdEdit; }
    QAction *action(const QString &name) const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void buildControls();
    void newGrid();
    void connectGrid();
    bool LoadData();
    void addColumns();
    QString roleFilter();
    QString partnerFilter();
    bool selectsRows(const QString &condition) const;
    void setUpCard();
    void position();
    bool findRow(const QString &criteria);
    void commitRow();
    int workingId() const;
    void showCount();
    void takeRow();
    void buildResponse();
    QString fieldCaption(const QString &field) const;
    QString placementKey() const;
    void saveKindLayout();
    void unloadWindow();

    TDBGrid *m_grid = nullptr;
    QSplitter *m_gridHost = nullptr; // the grid and the card beside it
    DataControl m_data;
    std::unique_ptr<MainGridClass> m_gridClass;
    clsGridSearch *m_search = nullptr;
    ClfCardControl *m_card = nullptr;
    QMenu *m_menu = nullptr;
    QList<QRadioButton *> m_optRusIno;
    QWidget *m_picMainMode = nullptr;
    QCheckBox *m_modeFilter = nullptr;
    QLabel *m_lblFilter = nullptr;
    QLabel *m_lblCount = nullptr;
    QLabel *m_lblINNName = nullptr;
    QLabel *m_lblINN = nullptr;
    QLabel *m_lblOKPOName = nullptr;
    QLabel *m_lblOKPO = nullptr;
    QPushButton *m_cmdOK = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    QPushButton *m_cmdEdit = nullptr;
    QPushButton *m_cmdDelete = nullptr;
    QPushButton *m_cmdAccount = nullptr;
    QPushButton *m_cmdSearch = nullptr;
    int m_gridKind = -1;
    QString m_hiddenColumns;
    QString m_filterCriteria;
    bool m_showModeFilter = false;
    bool m_loadedOnce = false;
    int m_filterKind = -1; // the kind the filter check box was last offered for
    bool m_loading = false;
    bool m_loadFailed = false;
    bool m_unloaded = false;
};

// The firms window as a picker for a box: mainMode and modeOptions as the
// window's fields; boxValues in: "NAME", "INN", "OKPO", "FIRMID" of the party
// in the box (any may be missing); response out: the chosen party in the
// window's order of keys. True when a party was chosen.
bool ShowFirmPicker(int mainMode, int modeOptions, const QHash<QString, QString> &boxValues,
                    NewFirmForm::Answer &response, bool viewOnly = false);

// The firms window as the picker of the classifier call's firm lists; true on
// OK with the chosen party in response.
bool PickFirmForClassifier(const mdlClassificatorCommon::FirmPickRequest &request, ClfResponse &response);

#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeView;

// The settings dialog "Конфигурация": the folders of the databases and of the
// other programs, the workplace, the firm data, the options of entry, checking,
// disk writing and printing, the customs program versions, the login password,
// the archive backups, the colours and the scale of the document forms. Each
// visible page is filled from the settings when the dialog is built and taken
// over on OK. In single-page mode only the page OnlyTabIndex is shown.
class ConfigFormLinks;

class ConfigForm : public QDialog
{
public:
    enum Tab { TabPaths, TabUser, TabSettings, TabView, TabClassifiers, TabPrint, TabFill, TabEd, TabCount };

    explicit ConfigForm(QWidget *parent = nullptr);
    ~ConfigForm() override;

    bool OnlyTabMode = false;
    qint16 OnlyTabIndex = 0;
    qint16 StartFocusOnPath = 0;
    bool UnloadStatusIsOK = false;
    // Selects that tab when it is one of the eight; anything else does nothing.
    void setActiveTab(qint16 index);

    // Fills the pages (the single-page mode is set before) and shows the dialog
    // modally, or hands it to the test's answerer when one is installed.
    void ShowModal();
    using Answerer = std::function<void(ConfigForm &)>;
    static void setAnswerer(Answerer answerer);

    // How a colour is chosen for the sample; none installed: the colour dialog
    // (nothing on a platform where no one can answer it). nullopt: cancelled.
    using ColorPicker = std::function<std::optional<qint32>(qint32 current)>;
    static void setColorPicker(ColorPicker picker);

    // The calls of the subsystems above the shell; none set: the buttons that need them are disabled.
    static void setLinks(ConfigFormLinks *links);

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdResetDirsToHome_Click();
    void FindDatabaseFolder(int BoxIndex, const QString &ProgramCode, const QString &FileName, const QString &Title);
    void pctColor_Click();
    void cmdRestoreColors_Click();
    void DostCombo_Click();

    // --- The controls, named as the form names them ---
    QTabWidget *ConfigTab = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    // Tab 0 "Рабочее место"
    std::array<QLineEdit *, 11> txtPaths {};
    std::array<QLabel *, 11> lblPaths {};
    QTreeView *Dir1 = nullptr;
    QComboBox *Drive1 = nullptr;
    QPushButton *cmdFindVrk = nullptr;
    QPushButton *cmdFindTransp = nullptr;
    QPushButton *cmdFindFinance = nullptr;
    QPushButton *cmdFindRJIstallPath = nullptr;
    QPushButton *cmdResetDirsToHome = nullptr;
    QLineEdit *txtWorkPlace = nullptr;
    QLineEdit *txtCustomCode = nullptr;
    QLineEdit *txtBorderPointID = nullptr;

    // Tab 1 "Пользователь"
    std::array<QLineEdit *, 17> UserInfo {};

    // Check boxes of tabs 2, 5, 6 and 7, by their index
    std::array<QCheckBox *, 9> Check1 {};
    std::array<QCheckBox *, 34> Check2 {};

    // Tab 2 "Настройки"
    QLineEdit *txtCU2011 = nullptr;
    QCheckBox *chkPassword = nullptr;
    std::array<QLineEdit *, 2> txtPassword {};
    QCheckBox *chkAutoReservArc = nullptr;
    QLineEdit *txtReservArcInterval = nullptr;
    QLineEdit *txtDir_3 = nullptr;
    QPushButton *cmdFind_3 = nullptr;
    QComboBox *DostCombo = nullptr;
    QLabel *lblVyvoz = nullptr;
    QComboBox *VyvozCombo = nullptr;
    std::array<QRadioButton *, 2> optGTD_OUT_ARM {};
    QComboBox *KaliningradCombo = nullptr;
    QComboBox *cmbVersionXML = nullptr;
    QLineEdit *txtMakeCopyFolder = nullptr;
    QLineEdit *tRefSymbols = nullptr;
    QCheckBox *chkProcessFirmsArc = nullptr;

    // Tab 3 "Внешний вид"
    QComboBox *cmbElements = nullptr;
    QPushButton *pctColor = nullptr;
    QCheckBox *chkUsersColors = nullptr;
    QPushButton *cmdRestoreColors = nullptr;
    QComboBox *cmbScales = nullptr;
    QPushButton *cmdScaleOnWidth = nullptr;

    // Tab 4 "Классификаторы"
    std::array<QCheckBox *, 2> chkStoresClassif {};
    QCheckBox *chkModeGdstanOuter = nullptr;
    QLineEdit *txtGdstanOuterPath = nullptr;
    QPushButton *cmdBrowseGdstan = nullptr;
    QPushButton *cmdGdstanImport = nullptr;

    // Tab 5 "Печать"
    QLineEdit *txtFormatGTD = nullptr;
    QLineEdit *txtPrintPrefixMestIn31 = nullptr;
    QLineEdit *txtUnpackedCodes = nullptr;
    QLineEdit *txtPrintableDocDatePrefix = nullptr;
    QLineEdit *txtPrintableDocCodeSuffix = nullptr;

    // Tab 6 "Заполнение"
    std::array<QRadioButton *, 2> optTdFormForm {};
    QGroupBox *fraDelivery = nullptr; // "Место доставки"
    std::array<QRadioButton *, 3> optCBX {};

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override; // Esc is the Cancel button
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Layout, one builder per page (ConfigFormLayout.cpp).
    void buildLayout();
    QWidget *buildPathsPage();
    QWidget *buildUserPage();
    QWidget *buildSettingsPage();
    QWidget *buildViewPage();
    QWidget *buildClassifiersPage();
    QWidget *buildPrintPage();
    QWidget *buildFillPage();
    QWidget *buildEdPage();
    QCheckBox *newCheck(std::array<QCheckBox *, 9> *one, std::array<QCheckBox *, 34> *two, int index,
                        const QString &caption);
    int twips(int value) const;
    void connectControls();

    // Filling and taking over the pages.
    bool tabShown(int tab) const;
    void loadPages();
    void ShowPaths();
    void LoadPathsPage();
    void LoadUserPage();
    void LoadSettingsPage();
    void LoadViewPage();
    void FillScaleList();
    void LoadClassifiersPage();
    void LoadPrintPage();
    void LoadEdPage();
    void SavePathsPage();
    bool checkFolders();
    bool checkTransportFolder();
    bool checkOtherFolders();
    void takeOverFolders();
    bool SaveWorkPlace();
    void SaveUserPage();
    void SaveSettingsPage();
    void saveVersions();
    void SaveViewPage();
    void SaveClassifiersPage();
    void SavePrintPage();
    void SaveEdPage();

    // Behaviour of the controls.
    void firstActivation();
    void focusFirstControl(int tab);
    void folderBoxFocused(int index);
    void paintFolderBoxes(int focused, bool allWhite);
    void Dir1_Change();
    void Drive1_Change();
    void updateVersionControls(const QString &dostVersion);
    void showElementColor();
    void txtCustomCode_KeyDown();
    void cmdBrowseGdstan_Click();
    void unload();

    QFileSystemModel *m_dirModel = nullptr;
    int m_targetBox = 0;
    bool m_restart = false;
    bool m_stayOpen = false;
    bool m_activated = false;
    bool m_loaded = false;
    bool m_letters = false; // the letter exchange's folder box is shown
};

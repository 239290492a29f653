#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class clsCustProgVer;

// "Записать документ для таможни": the folder of the files for customs, the
// old DBF format or the customs XML format, the format version and, for XML,
// the form of the electronic document (one transformation of the converter).
// The caller sets the folder through ShowDlg and reads the choice afterwards.
class frmCustDbfParams : public QDialog
{
public:
    explicit frmCustDbfParams(QWidget *parent = nullptr);

    // Loads the form for the current journal, titles it Caption, runs it (or
    // the test's answerer) and unloads it; true when closed with OK.
    bool ShowDlg(const QString &FilesDir, const QString &Caption);

    bool XmlSelected() const { return m_xmlSelected; }
    QStringList XslSchemesSelection() const { return m_selection; }
    clsCustProgVer *SelectedFormatVersions() const { return m_versions; }
    bool ModeAskResultFileTitle() const { return m_modeAskResultFileTitle; }
    // The folder: given to ShowDlg, read back after OK.
    QString FilesDir;

    // The control handlers, as the user's clicks and keys run them.
    void chkUseOldBeforeXML_Click();
    void cmbVersion_Click();
    void lstSchemes_Click();
    void cmdDir_Click();
    void cmdOkCancel_Click(int index);

    QGroupBox *fraFileName = nullptr;
    QLineEdit *txtDir = nullptr;
    QPushButton *cmdDir = nullptr;
    QCheckBox *chkModeAskResultFileTitle = nullptr;
    QCheckBox *chkUseOldBeforeXML = nullptr;
    QGroupBox *fraFormatVersion = nullptr;
    QComboBox *cmbVersion = nullptr;
    QGroupBox *fraXmlSchema = nullptr;
    QListWidget *lstSchemes = nullptr;
    std::array<QPushButton *, 2> cmdOkCancel {};

    // The user's "do not check again" answer to the version check at OK,
    // kept for the rest of the program run.
    static bool &NoVersionCheckFurther();

    using Answerer = std::function<void(frmCustDbfParams &)>;
    static void setAnswerer(Answerer answerer);

    // The window's close box counts as Cancel.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void Load();
    void Unload();
    void setModeAskResultFileTitle(bool ask);
    void RefreshVersionChoice();
    void SchemesListRefill();
    void setSchemesEnabled(bool enabled);
    void lstSchemes_ItemCheck(QListWidgetItem *item);
    void XslSchemesSelectionCollect();
    void okClicked();
    void askToRememberVersion();

    int m_docId = -1;
    bool m_choiceOffered = false; // the format and the file-name mode are offered
    bool m_xmlSelected = false;
    bool m_modeAskResultFileTitle = false;
    clsCustProgVer *m_versions = nullptr;
    QStringList m_selection;
    QStringList m_schemeNames; // parallel to the items of lstSchemes
    bool m_resultOk = false;
    bool m_refilling = false;
};

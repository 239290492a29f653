#pragma once

#include "archive/excel/ExcelLinks.h"
#include "archive/excel/ExcelSheetData.h"
#include "archive/excel/ExcelTransfer.h"
#include "foundation/db/DataControl.h"
#include "platform/excel/ExcelWorkbook.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QSplitter;
class QTabBar;
class QTreeWidget;
class QWidget;
class TDBGrid;

// "Копирование из Excel": rows of a worksheet are appended to a table of the
// archive (the goods of the open document, a supplement table of a box) by a
// scheme that links sheet columns to the table's fields.
class frmExcelCopy : public QDialog
{
    Q_OBJECT
public:
    explicit frmExcelCopy(const ExcelCopy::ExcelTarget &target, QWidget *parent = nullptr);
    ~frmExcelCopy() override;

    // Checks the target, shows the window modally; True when rows were added.
    static bool CopyData(const ExcelCopy::ExcelTarget &target);

    // The workbook being read.
    QString XlsFileName() const { return m_workbookPath; }

    // Opens the workbook (as a chosen file): its sheets become the tabs and the first is shown.
    void OpenWorkbook(const QString &path);
    // Shows the sheet of the tab.
    void ShowSheet(int tab);
    // "Добавить" (false) or "Перезаписать" (true) of the marked rows.
    void CopyRows(bool overwrite);
    void SelectAllRows();
    void ShowSettings(bool visible);
    // The scheme commands.
    void AddScheme();
    void EditScheme();
    void RenameScheme();
    void DeleteScheme();
    // The settings panel: link the selected sheet column to the selected field, remove the
    // selected link, and OK (asks to save) of the panel.
    void AddSelectedLink();
    void RemoveSelectedLink();
    void SettingsOK();

    bool copied() const { return m_copied; }
    bool dataLoaded() const { return m_enabled; }
    const ExcelLinks &links() const { return m_links; }

    // The controls, by their names.
    QPushButton *cmdFile = nullptr;
    QLabel *lblFile = nullptr;
    QTabBar *tabSheets = nullptr;
    QComboBox *cboSchemes = nullptr;
    QPushButton *cmdAddScheme = nullptr;
    QPushButton *cmdEditScheme = nullptr;
    QPushButton *cmdRenameScheme = nullptr;
    QPushButton *cmdDeleteScheme = nullptr;
    TDBGrid *grdExcel = nullptr;
    QPushButton *cmdSelectAll = nullptr;
    QPushButton *cmdOverwrite = nullptr;
    QPushButton *cmdAppend = nullptr;
    QPushButton *cmdClose = nullptr;
    QWidget *picSettings = nullptr;
    QLabel *lblExcelColumns = nullptr;
    QListWidget *lstExcelColumns = nullptr;
    QLabel *lblFields = nullptr;
    QListWidget *lstFields = nullptr;
    QTreeWidget *lvLinks = nullptr;
    QPushButton *cmdSettingsOK = nullptr;
    QPushButton *cmdSettingsCancel = nullptr;
    QMenu *mnuService = nullptr;

    // A test answers the name questions of the scheme commands (nullopt: cancelled).
    using NameAsker = std::function<std::optional<QString>(const QString &prompt, const QString &proposed)>;
    static void setNameAsker(NameAsker asker);
    using Answerer = std::function<void(frmExcelCopy &)>;
    static void setAnswerer(Answerer answerer);

    // The member by which the parent's caption is known.
    static QString DestinationTitle(const QObject *parentForm);

    // A drop of a dragged sheet column ("List_" + its index in the column list, "Grid_" + its
    // grid column) on the field at the point: links them.
    bool DropColumn(const QString &dragText, const QPoint &at);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    QWidget *buildTopPanel();
    QWidget *buildBottomPanel();
    QWidget *buildSettingsPanel();
    void buildServiceMenu();
    void FillTargetFields();
    void LoadSchemeList(const QString &select = QString());
    bool LoadScheme();
    void RefreshLinks();
    void EnableFileCommands(bool enabled);
    void EnableFileControls(bool enabled);
    void ChooseFile();
    void ReloadSheet();
    QString selectedScheme() const;
    bool schemesListed() const;
    QStringList sheetColumnNames() const;

    ExcelCopy::ExcelTarget m_target;
    ExcelLinks m_links;
    QString m_workbookPath;
    ExcelWorkbook::Workbook m_workbook;
    ExcelCopy::SheetColumns m_columns;
    DataControl m_data;
    QSplitter *m_splitter = nullptr;
    QWidget *m_topPanel = nullptr;
    QWidget *m_bottomPanel = nullptr;
    bool m_enabled = false;
    bool m_copied = false;
};

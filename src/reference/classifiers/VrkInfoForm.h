#pragma once

#include "foundation/db/DataControl.h"
#include "foundation/grid/clsRecCountInfo.h"
#include "foundation/ui/DialogSeam.h"
#include "foundation/ui/clsStatusLineContext.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

class ClfCardControl;
class Database;
class MainGridClass;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QSplitter;
class TDBGrid;
class VrkInfoFormCellDelegate;
class clsGridSearch;
class clsUnboundColumnFetch;
class clsUnboundColumnFetchInfo;

// The classifier browser: the rows of a classifier's statement in a grid, to
// search, filter, sort, edit where allowed and choose from. The opener sets
// the public members, calls ShowModal and reads OK and Response.
class VrkInfoForm : public QDialog, public clsStatusLineContext
{
    Q_OBJECT
    Q_PROPERTY(bool GridSearch_PartialMatch READ GridSearch_PartialMatch)

public:
    explicit VrkInfoForm(QWidget *parent = nullptr);
    ~VrkInfoForm() override;

    QString FormCaption;
    QString SQLStmt;
    QString SQLStmtAlt;
    QString MainSQLCaption;
    QString AltSQLCaption;
    bool isArc = false;
    QString AltDbName;
    Database *AltDb = nullptr; // not closed by the window
    QString FooterDataField;
    int VisFieldsCount = 0;
    QString InitialText;
    bool isAddAllowed = false;
    bool ModeDontGiveAChoice = false;
    QString RestoreDataProcName;

    void setJoinInfo(const QList<clsUnboundColumnFetchInfo> &joins);
    // (field name, constant) written into every added row.
    void setUpdateConstantsInfo(const QList<QPair<QString, QString>> &pairs);

    // Out: a row was chosen, and its fields keyed by the upper-cased field name,
    // in field order.
    bool OK = false;
    QList<QPair<QString, QVariant>> Response;
    QVariant responseValue(const QString &fieldName) const;

    // Loads the window, shows it modally (or hands it to the test's answerer)
    // and unloads it, saving its settings.
    void ShowModal();
    using Answerer = DialogSeam::Answerers<VrkInfoForm>::Answerer;
    static void setAnswerer(Answerer answerer) { DialogSeam::Answerers<VrkInfoForm>::install(std::move(answerer)); }

    // The window's load and unload, which ShowModal runs around the showing.
    void Load();
    void Unload();

    // "Software\ZAV\QEN\Grid\VrkInfoForm\GridClassif\<caption>" of the user's settings.
    static QString ClassifRegistryKey(const QString &caption);
    // The system parameters [WP], [ND], [InitialText] and [ActDate] of a
    // statement's text turned into bound parameters ?1 ... with their values
    // in order; every other part of the text keeps its meaning.
    struct BoundStatement
    {
        QString sql;
        QVariantList values;
    };
    static BoundStatement BindSystemParameters(const QString &jetSql, const QString &initialText);
    // The value of a system parameter by its name (any case); unset for another name.
    static QVariant SystemParameterValue(const QString &name, const QString &initialText);

    // Callbacks of the find and filter dialogs and of the grid framework.
    Q_INVOKABLE void SetFilterCriteria(const QString &criteria);
    bool IsFilterVisible() const;
    Q_INVOKABLE void OnFilterChange();
    // The status line's hints are chosen by the window's caption once it is loaded.
    Q_INVOKABLE QString clsStatusLineContext_FormName() const;
    QString FormName() const override { return clsStatusLineContext_FormName(); }
    bool GridSearch_PartialMatch() const;

    // The parts of the window, for its hosts and tests.
    TDBGrid *grid() const { return GridClassif; }
    DataControl &data() { return DataClassif; }
    ClfCardControl *card() const { return objCardVCE; }
    QAction *action(const QString &name) const;
    bool isEditMode() const { return m_editMode; }
    bool loadFailed() const { return m_failed; }
    bool hasNonClassifRows() const { return m_hasNonClassif; }
    // A row of the list (by position) that does not come from the classifier
    // itself: its field NonClassifRecordId holds "1".
    bool isNonClassifRow(int position) const;
    // The grid column captioned "Код станции" (or bound to such a field); -1 when none.
    int StationCodeColumn() const;

    // Commands of the window.
    void Choose();
    void CancelChoice();
    void ToggleEditMode();
    void DeleteRows();
    void SwitchStatement(int index);
    void CancelFilter();
    void Sort(bool ascending);
    void ResetView();
    void ShowCard(bool visible);
    void Restore();
    void ShowStation();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void buildWindow();
    void buildMenus();
    void buildButtons();
    void connectGrid();
    void styleOptions();
    bool saveGrid();

    // Data (the statement in use, the database, the columns).
    void OpenData();
    bool openDatabase();
    Database *ownDatabase(const QString &file, bool readOnly);
    bool openRecords();
    void addFieldColumns();
    void SetupGridColumns();
    // Columns as wide as their texts, the last one to the grid's right edge.
    void fitColumns();
    void ApplySavedFilter();
    void positionOnInitialText();
    void applyRowStyles();

    // Layout.
    void SetupColumns(bool layout);
    void layOutFirst();
    void InitCard();

    // Choosing and moving.
    void skipNonClassifRows(int lastRow);
    // F4, Esc, Enter and Delete of the window; true when the key was taken.
    bool windowKey(int keyCode, int shift, bool inCard);
    void callClassifier(bool inCard);
    void writeUpdateConstants();
    void firstActivate();

    TDBGrid *GridClassif = nullptr;
    DataControl DataClassif;
    ClfCardControl *objCardVCE = nullptr;
    QSplitter *m_splitter = nullptr;
    QWidget *m_gridPane = nullptr;
    QWidget *pctCount = nullptr;
    QLabel *lblFilter = nullptr;
    QLabel *LabelCount = nullptr;
    QLabel *lblFooter = nullptr;
    QWidget *frameAltSQL = nullptr;
    QRadioButton *optSQL_0 = nullptr;
    QRadioButton *optSQL_1 = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdSearch = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdStalmap = nullptr;
    QWidget *m_buttonRow = nullptr;
    QMenu *m_serviceMenu = nullptr;

    std::unique_ptr<Database> m_ownDb; // opened by the window
    Database *m_db = nullptr;          // the database in use
    QString m_source;                  // the statement in use
    MainGridClass *m_gridClass = nullptr;
    clsGridSearch *m_search = nullptr;
    clsUnboundColumnFetch *m_unbound = nullptr;
    clsRecCountInfo m_count;
    VrkInfoFormCellDelegate *m_cellDelegate = nullptr;
    QList<clsUnboundColumnFetchInfo> m_joins;
    QList<QPair<QString, QString>> m_updateConstants;
    bool m_useConstants = false;
    bool m_failed = false;
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_activated = false;
    bool m_editMode = false;
    bool m_hasNonClassif = false;
    bool m_skipping = false;
    bool m_readOnlyList = false;
    bool m_columnsRebuilt = false; // since the card was laid out
};

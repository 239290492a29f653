#pragma once

#include "archive/chooser/ExtendedSearchHost.h"
#include "foundation/db/DataControl.h"
#include "foundation/ui/DialogSeam.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

extern bool gSyncExternalArc; // "Следить за внешним архивом"

class Database;
struct DeletionResult;
class MainGridClass;
class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class TDBGrid;
class clsUnboundColumnFetch;
class ClfCardControl;
class QComboBox;
class QSplitter;
namespace mdlReadWrite {
class DiskDatabase;
}

// The journal chooser: the one window through which the user picks documents
// from a journal (or rows of another list) for a purpose: opening, writing to
// disk or the external archive, reading, a sample for a new document, the
// receivers of copied boxes, the source of a conversion. The caller sets the
// public members, shows the window modally and reads the choice back.
class ChoiceDocForm : public QDialog, public ExtendedSearchHost
{
    Q_OBJECT
public:
    // What the window is opened for.
    enum Purpose : int {
        PurposeOpen = 0,
        PurposeWriteDisk = 1,
        PurposeReadDisk = 2,
        PurposeFromVrkDecl = 3,
        PurposeFromVrkTransit = 4,
        PurposeFromVrkTir = 5,
        PurposeSample = 6,
        PurposeFromLetter = 7,
        PurposeReadExternal = 8,
        PurposeWriteExternal = 9,
        PurposeTirDestination = 10,
        PurposeChooseReceivers = 11,
        PurposeFromSmgs = 17,
        PurposeFromCmr = 30,
        PurposeFromAirWaybill = 31,
        PurposeFromTrain = 33,
    };

    explicit ChoiceDocForm(QWidget *parent = nullptr);

Q_SIGNALS:
    // The train list of this workplace is to be shown, modally, before the signal returns.
    void trainListWanted();

public:
    ~ChoiceDocForm() override;

    // --- the caller's contract ---
    int PurposeOfSelection = PurposeOpen;
    int nTypeArcDoc = -1;
    bool IsGTD = false;
    QString Choice;
    QStringList SelectedND;
    QString DataBaseName;
    QString FileTitle;
    QString FileExtention;
    int oDocId = -1;
    // Reading from disk: the journal whose file set the file dialog offers; 0 for the window's kind.
    int DiskSourceKind = 0;

    // Loads the journal for the purpose and kind; exec() does it when it was not done.
    void Load();
    // Runs the chooser modally, or hands it to the answerer a test installed (which loads it when it
    // needs the journal); on the offscreen platform without one it closes unanswered.
    void ShowModal();
    using Answerer = DialogSeam::Answerers<ChoiceDocForm>::Answerer;
    static void setAnswerer(Answerer answerer) { DialogSeam::Answerers<ChoiceDocForm>::install(std::move(answerer)); }
    bool isJournalLoaded() const { return m_loaded; }

    // One map per accepted row (in the order the rows were accepted) of the
    // requested fields (all when none are named) present in the journal.
    QList<QVariantMap> SelectedValues(const QStringList &FieldNames = QStringList()) const;

    Q_INVOKABLE void ChoiceDataRefresh(bool NoPreservingND = false);
    Q_INVOKABLE void OnFilterChange();
    Q_INVOKABLE void CancelFilter();
    Q_INVOKABLE void SetVisible(int docId);
    // The one-field search in a lookup column: to the first document whose lookup holds FindValue.
    Q_INVOKABLE void UnboundFind(const QString &FindValue);

    // --- the journal query ---
    struct JournalQuery
    {
        int kind = -1;
        int purpose = PurposeOpen;
        bool withExternal = false;   // the external archive's header has External + key
        bool onlyTemplates = false;  // purpose 6 with the only-templates switch
        bool allowMail = false;      // the letter column PreDecl
        bool shipName = false;       // the customs format below 450: SHIPNAME of kind 11
    };
    // The SELECT list of kinds 9, 10, 11, 14 and 15; empty for the others.
    static QString JournalFieldList(int kind, bool withExternal, bool shipName = false);
    // The journal of a kind; empty for a kind without one. statusJoin tells
    // whether the rows carry the preliminary-information status columns.
    static QString BuildJournalSql(const JournalQuery &query, bool *statusJoin = nullptr);
    // The list of the non-journal purposes (3, 17, 30, 31, 33); empty for the others.
    static QString ListSqlOfPurpose(int purpose);
    // The letters of the transport documents, newest first; the filters by
    // this workplace's natur list and by letters not yet processed.
    static QString LetterListSql(bool naturFilter, bool unprocessedOnly, const QString &workPlace);
    // The kind whose columns, layout and settings the window uses for a purpose and a kind.
    static int DisplayKind(int purpose, int kind);
    // Whether a purpose lists rows of its own (letters, transport documents, trains) rather than documents.
    static bool IsListPurpose(int purpose);
    // fieldName when fields hold it, else "First_" + fieldName.
    static QString MayPrefixedFieldName(const QString &fieldName, const QStringList &fields);
    // The list of a disk file read into table: the declaration program's header
    // with its computed number, any other DBF file whole; empty for another extension.
    static QString DiskListSql(const QString &table, const QString &title, const QString &extension);
    // The key field of a disk file's journal; empty when the journal gives none.
    static QString DiskKeyField(int journal);
    // The text of the record counter.
    static QString RecordCounterText(int position, int count, int marked);

    // An item of the additional-information panel: its name, an SQL text that may hold
    // "[CRITERIA]" and the links (field of the journal row, field of the detail rows).
    struct AddInfoItem
    {
        QString name;
        QString sql;
        QList<QPair<QString, QString>> links;
    };
    // The items of a purpose: the waybill's wagons, border stations and goods of a
    // letter (7), the wagons of a transfer statement (33); none for the others.
    static QList<AddInfoItem> AddInfoItemsOfPurpose(int purpose);
    // The item's SQL for a journal row: "[CRITERIA]", in any letter case, becomes
    // " WHERE " + a condition per link on the row's value (the empty value of its type for Null).
    static QString AddInfoSql(const AddInfoItem &item, const Recordset &row);
    // The text of a letter's status code; empty for a code without one.
    static QString LetterStatusText(const QVariant &code);
    void FillAddInfoList();
    void InitAddData();
    void RefreshLetterStatus();
    // "Поиск по номеру вагона" of the transfer statements: the one-field search over all
    // wagons; each wagon found moves the journal to its statement and marks it in the panel.
    void FindByWagonNumber();
    // "Поиск по данным о поезде" of the letters: the train list window, asked for by
    // trainListWanted (the caller of the letters' chooser opens it), then the journal
    // again while it is filtered by the train.
    void FindByTrainData();
    // The documents of the period and workplace not written to the external archive.
    // Silent: only whether there are any (this year, this workplace); otherwise the
    // period is asked and the journal shows only those documents.
    bool ShowDocsNotInExtArc(bool Silent);
    // Called by the find dialog when it moved its recordset to a found row.
    Q_INVOKABLE void OnFindDataReposition();
    DataControl &wagonSearchData() { return m_searchData; }
    QComboBox *addInfoList() const { return m_cboAddInfo; }
    TDBGrid *addInfoGrid() const { return m_addInfoGrid; }
    QLabel *letterStatusLabel() const { return m_lblLetterStatus; }
    QSplitter *gridArea() const { return m_gridArea; }

    // --- window parts, for the menus and the tests ---
    TDBGrid *grid() const { return m_grid; }
    DataControl &data() { return m_data; }
    QPushButton *mainButton() const { return m_cmdChoice; }
    QPushButton *statusButton() const { return m_cmdStatus; }
    QCheckBox *onlyTemplatesBox() const { return m_chkOnlyTemplates; }
    QLabel *recordCounter() const { return m_lblRecCount; }
    QWidget *toolStrip(int index) const;
    QRadioButton *journalOption(int kind) const { return m_journalOptions.value(kind); }
    QAction *serviceAction(const QString &caption) const;
    ClfCardControl *card() const { return m_card; }

    // The main button, "Отмена", "Выделить все" and the status button.
    void AcceptChoice();
    void CancelChoice();
    void SelectAllRows();
    void ToggleTemplateStatus();
    void SwitchJournal(int kind);
    // "Удалить": deletes the marked documents (else the current one) from the listed archive.
    void DeleteSelectedDocuments();
    QPushButton *deleteButton() const { return m_cmdDelete; }

    // The extended search of the archive ("Расширенный поиск в архиве") over the kind listed.
    void ShowExtendedSearch();
    void InitExtendedSearch(Database *&DBSearch, QList<clsExtendedSearch> &Tables) override;
    void OnExtendedSearchMatchFound(const QString &sTableName, const QString &sFieldName, const QString &sFieldValue,
                                    const QVariantList &vRetFieldValues) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;

private:
    void buildWindow();
    // Tells the main window which of the numbers were deleted from its archive.
    void forgetDeleted(const QStringList &numbers, const DeletionResult &result);
    void buildToolStrips(QVBoxLayout *layout);
    void buildJournalSelector(QVBoxLayout *layout);
    void buildMenus(QVBoxLayout *layout);
    void makeGrid();
    void connectGrid();

    void SetJournalKind(int kind);
    void checkJournalOption(int kind);
    void addFieldColumns();
    void InitTools();
    void InitServiceMenu();
    void initLetterFilters();
    void showLetterTrain();
    void buildAddInfoPanel();
    void storeLetterFilters();
    void fitAddInfoColumns();
    bool deletionAllowed() const;
    QString deletionKeyField() const;
    bool InitData(bool KeepSource);
    bool openJournal(const QString &databasePath, const QString &sql);
    bool chooseDiskFile();
    bool listDiskFile(bool KeepSource);
    QString journalDatabasePath() const;
    bool externalNumberSwitch(const QString &databasePath) const;
    void positionAfterLoad();
    // The first row whose field equals key; -1 when none.
    static int positionOfKey(const Recordset &rs, const QString &field, const QString &key);
    void InitView();
    void InitCard();
    QString GetStartND() const;

    void SetupGridColumns();
    void SetupGridColumn(int column);
    void SetupGridColumnsEdPi();
    void SetupLetterColumns();
    void captionDiskColumns();
    void InitUnboundColumns();
    void SetupColumnValueItems(int column, const QList<QPair<int, QString>> &pairs);
    // The description of a journal field: the chooser's own hint of the field, else the hint of
    // the box the kind's document form binds to it; empty when neither has one.
    QString FieldCaptionFromTables(const QString &field);
    // The preliminary-information status columns after every other column.
    void putStatusColumnsLast();
    // A shown column at least as wide as its heading needs.
    void fitHeading(int column);

    void refreshIndicators();
    void refreshRecordCounter();
    void refreshStatusButton();
    bool CheckSelectionAllowed();
    bool CheckBlankNumbers();
    void CollectSelectedND();
    QString rowKeyField() const;
    QString currentKeyValue() const;
    void onBeforeColUpdate(int column, const QString &oldValue, bool &cancel);
    void onCellButton(int column);
    void onOnlyTemplatesToggled(bool checked);
    void saveWindowPlacement();
    void restoreWindowPlacement();
    QString placementKey() const;
    void sortByCurrentColumn(bool ascending);
    void showStepText();

    QSplitter *m_gridArea = nullptr;
    ClfCardControl *m_card = nullptr;
    QAction *m_cardItem = nullptr;
    QList<QWidget *> m_strips;
    QPushButton *m_cmdChoice = nullptr;
    QPushButton *m_cmdFind = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    QPushButton *m_cmdDelete = nullptr;
    QPushButton *m_cmdSelectAll = nullptr;
    QPushButton *m_cmdStatus = nullptr;
    QCheckBox *m_chkOnlyTemplates = nullptr;
    QHash<int, QRadioButton *> m_journalOptions;
    QLabel *m_lblExtArc = nullptr;
    QCheckBox *m_chkTrainFilter = nullptr;
    QCheckBox *m_chkUnprocessedLetters = nullptr;
    QLabel *m_lblTrain = nullptr; // the caption of the letters list
    QLabel *m_lblRecCount = nullptr;
    QLabel *m_lblLetterStatus = nullptr;
    QWidget *m_addInfoPanel = nullptr;
    QComboBox *m_cboAddInfo = nullptr;
    TDBGrid *m_addInfoGrid = nullptr;
    DataControl m_addInfoData;
    QList<AddInfoItem> m_addInfoItems;
    DataControl m_searchData; // all wagons of all transfer statements, while the wagon search runs
    bool m_wagonSearch = false;
    QMenu *m_serviceMenu = nullptr;
    QHash<QString, QAction *> m_actions;

    TDBGrid *m_grid = nullptr;
    MainGridClass *m_gridHelper = nullptr;
    clsUnboundColumnFetch *m_unbound = nullptr;
    DataControl m_data;
    std::unique_ptr<Database> m_db;
    QString m_sql;
    bool m_statusJoin = false;
    QHash<QString, QString> m_fieldCaptions; // description by field name (in capitals), for the window's life
    bool m_loading = false;
    bool m_loaded = false;
    bool m_loadRan = false;
    bool m_countPending = false;
    bool m_countKnown = false;
    QList<int> m_bookmarks;
    std::unique_ptr<Recordset> m_keptRecordset;
    std::unique_ptr<mdlReadWrite::DiskDatabase> m_diskDb;
    QString m_diskFolder;
};

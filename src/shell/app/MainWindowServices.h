#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class Recordset;
class clsCustProgVer;

// What the main window calls in the other subsystems and in the command
// modules of the shell. Each owner fills its own entries at start-up; a load
// step whose entry is empty is skipped, and a menu item or button whose entry
// is empty is shown disabled.
struct MainWindowServices
{
    // --- documents and their forms ---
    std::function<QString(int docId)> DocumentKindTitle;
    std::function<QWidget *(int docId)> ActiveDocumentForm;
    std::function<bool()> UnloadDocumentForms;
    std::function<bool()> NewDocument;
    // The document exists in the journal of the kind (-1: the current one) and, with lock, is held for this workplace.
    std::function<bool(const QString &nd, bool showMsg, bool lock, int docId)> CanOpenDocument;
    // Codes of the transit declaration kinds: TypeQEN, box 1's direction and procedure codes.
    std::function<QString(int kind)> TransitTypeCode;
    std::function<QString(int kind)> TransitDirectionCode;
    std::function<QString(int kind)> TransitProcedureCode;
    std::function<int(const QString &code, int defaultKind)> TransitKindFromCode;
    // The journal that holds the number, searched from the given one; -1 when none (said when ask).
    std::function<int(const QString &nd, int docId, bool ask)> DetectDocumentJournalId;
    std::function<QString()> GetTdFormName; // the class name of the declaration form in use
    std::function<QString(int docId, bool goods)> DocumentTableName;
    std::function<void(Recordset &goods, int docId)> ClearClosedGrafas;
    // The session of the current document: opened (or its goods read again) for the kind and
    // number, closed, and its goods rows. The window shows its goods and listens to its signals.
    std::function<QObject *(int docId, const QString &nd)> OpenDocumentSession;
    std::function<void()> CloseDocumentSession;
    std::function<Recordset *()> CurrentGoods;
    std::function<bool(const QString &nd)> RemoveCargo;
    std::function<void()> AddGoodsItem;
    std::function<void()> CheckCompleteness;
    std::function<void(int index)> ActiveControlSample;
    // Stores the visibility flags of a box for the current kind.
    std::function<void(const QString &field, bool visible, bool enabled)> SaveVisibilityFlag;
    std::function<QString(int docId)> KeyFieldName; // "ND", "IE015ID" for the IE015 kind
    std::function<bool(int index)> HasUserVisibility;
    std::function<void(int index)> RestoreDefaultVisibility;
    std::function<void(QWidget *window, int index)> OpenDeclarationForm; // mnuFileOpenDKD_Click of the form in use

    // --- reference data ---
    std::function<void()> OpenClassifDescriptors;
    std::function<void()> InitCurrencies; // the currency list, the euro and the dollar objects
    std::function<bool(const QDate &day)> CheckCoursesOnDate;
    std::function<void()> ShowValutaForm;
    std::function<void(bool silent)> LoadRJ;
    std::function<void(QWidget *owner)> GetTNVEDCode;
    std::function<void(int flags, const QString &objectName)> FindAndCallClassif;
    // The goods item chosen in the list chooser: its G32, or an invalid value.
    std::function<QVariant(const QString &title, const QString &sql)> SelectGoodsItem;
    std::function<void()> InsertConstant; // F8: the constants of the firms database into the focused box
    std::function<void()> FinanceCall;
    std::function<void()> FreeFinance; // the finance program's library is unloaded at shutdown
    // The document currency (gValutaDoc) takes the currency code of box 22.
    std::function<void(const QString &code)> SetDocumentCurrency;

    // --- window toolkit ---
    std::function<void()> CalendarForControl; // the calendar for no control

    // --- box rules ---
    std::function<void(int index)> EditCommand;
    // Fills the other code of a pair (numeric and letter country or currency codes).
    std::function<void(QWidget *box)> OnLostFocusTwinCodes;
    std::function<void()> ShowCalculator;
    std::function<void(QWidget *window)> SaveFirmsAttrib;
    std::function<void()> AutoGrafa06;
    std::function<void()> ClearDoubleClickChoice;
    // The rules and pickers that the edit commands hand the focused box to; field empty: the active box.
    std::function<void(QWidget *form, const QString &field)> ChooseForDeclarationBox;
    std::function<void(QWidget *form, const QString &field)> ChooseForPageBox;
    std::function<void(QWidget *form, const QString &field, int mode)> AutoFillGrafa;
    std::function<void(QWidget *form)> AutoFillPageBox;
    std::function<void(QWidget *form)> AutoFillListedGrafas;
    std::function<void(QWidget *box)> EditInTextualList;
    std::function<void(QWidget *box, int goodsNumber)> GrafaTableDialog;
    std::function<void(QWidget *form)> FillGrafa18_21;
    std::function<bool(const QString &fromNd, int fromG32, const QString &toNd, int toG32)> Copy_QenDopPresDocs;

    // --- archive and disk exchange ---
    std::function<void(int mode, bool flag)> ExternalArcExchange;
    std::function<bool(const QString &archivePath, bool ask)> MigrateArchive2005;
    std::function<void()> ShowDiskViewer;
    // The disk reader's chooser: the chosen numbers, database, file title and extension; false when none.
    struct DiskChoice
    {
        QStringList numbers;
        QString database;
        QString fileTitle;
        QString fileExtension;
    };
    std::function<bool(int sourceKind, DiskChoice &choice)> ChooseDocumentsOnDisk;
    std::function<void(const DiskChoice &choice)> ReadDocsFromDisk;
    std::function<void()> ShiftNumbering;
    // The journal chooser, shown modally. The caller sets the kind, the starting number and the purpose;
    // afterwards choice is the chosen number (empty: none) and kind the journal the user ended in.
    struct DocumentChoice
    {
        int kind = -1;
        QString choice;
        int purpose = 0;
        bool isGtd = false;
    };
    std::function<void(DocumentChoice &choice)> ChooseDocument;
    // The save-as dialog: copies the current document under a new number and makes it current;
    // false when the user cancelled or nothing was copied.
    std::function<bool()> ShowSaveAsDialog;
    // The field chooser "Выбор заполняемых полей": the text boxes of the form to copy; false when cancelled.
    std::function<bool(QWidget *form, QList<QWidget *> &boxes)> SelectFormDataFields;
    // The numbers of documents the user marks in the journal chooser for a purpose.
    std::function<QStringList(int purpose, int docId, bool isGtd)> ChooseDocumentNds;
    std::function<void(const QString &archivePath)> BackupNow;
    std::function<void()> RestoreBackup;
    std::function<void()> CreateExternalArc;
    std::function<void()> UpdateExternalArc;

    // --- transport documents ---
    std::function<void()> ConvertFromWaybillOnly;
    std::function<void()> ConvertFromTrainDoc;
    std::function<void()> ConvertFromLetter;
    std::function<void()> RestoreStoresList;
    std::function<void()> ExtendStoresList;
    std::function<void(const QString &value)> ShowStationOnMap;
    std::function<bool()> AllowMail;
    std::function<bool()> TrainStateAvailable;
    std::function<bool()> TrainDataExists;
    std::function<bool()> TtsExchange;
    std::function<void()> ShowTrainForm;
    std::function<QString()> DocPackageNd;
    std::function<QString()> DocPackageId;
    std::function<void(const QString &packageId)> PrintPackageDoc;

    // --- electronic documents and XML ---
    std::function<void()> CreateEdPiClient;
    std::function<void()> CloseEdPiClient; // the link to the electronic-documents monitor, at shutdown
    struct EdPiStatus
    {
        QString registrationId;
        QString caption;
    };
    std::function<std::optional<EdPiStatus>(const QString &nd, int docId)> GetDocEdPiStatus;
    std::function<void(int index)> ExportToTransp;
    std::function<void()> ShowXmlInViewer;
    // Whether the kind has a converter scheme, and whether it offers reading a declaration file.
    std::function<bool(int docId)> HasConverterScheme;
    std::function<bool(int docId)> IsConvAvailable;

    // --- printing ---
    std::function<void()> InitReports;
    std::function<void()> OpenStatusLines;
    std::function<void()> ShowPrintSetup;
    std::function<void()> RestorePrintFiles;
    std::function<void()> PrintDocument;
    std::function<bool(bool showMessage)> IsPrinterInstalled; // "Принтер не установлен" when not and asked
    std::function<void(int showMode)> ShowPrintForm;

    // --- document commands of the shell ---
    std::function<void()> SaveCurrentDocument;
    std::function<void()> SaveDocumentAs;
    std::function<void()> CloseCurrentJournal;
    std::function<int(int current)> SelectJournal; // the current kind when cancelled
    std::function<void(int docId)> SwitchJournal;
    std::function<bool()> OpenDocumentSelect;
    std::function<void()> MoveDocumentToJournal;
    std::function<void()> MoveTirToJournal;
    std::function<void(QWidget *window, int index)> EditAutoCommand;
    std::function<void(QWidget *window)> OnPunchData;
    std::function<void(QWidget *window)> SpreadToAllGoods;
    std::function<void(QWidget *window)> ShowGoodsSum;
    std::function<void(QWidget *window, bool close)> CloseGrafa;
    std::function<void(QWidget *window)> SaveDocForm;
    std::function<void(bool ask)> UnlockArchive;
    std::function<bool()> WriteDocumentsToDisk;
    // The write dialog "Записать документ для таможни": the caller puts the start folder into
    // FilesDir; after OK it holds the chosen folder and the rest is the user's choice. False when
    // cancelled. The format versions are one of the program's version objects (or none); their
    // active version is the one chosen for this write.
    struct CustDbfParams
    {
        QString FilesDir;
        bool XmlSelected = false;
        QStringList XslSchemesSelection;
        clsCustProgVer *SelectedFormatVersions = nullptr;
        bool ModeAskResultFileTitle = false;
    };
    std::function<bool(const QString &caption, CustDbfParams &params)> ShowCustDbfParams;

    // --- choosing and writing several documents ---
    // The journal chooser, shown modally, with all it hands back: the chosen number (empty when
    // cancelled), the journal the user ended in, the marked numbers and their values of fieldNames
    // (every field when none are named).
    struct DocumentSelection
    {
        int kind = -1;
        int purpose = 0;
        bool isGtd = false;
        QStringList fieldNames;
        QString choice;
        QStringList selectedNd;
        QList<QVariantMap> selectedValues;
    };
    std::function<void(DocumentSelection &selection)> ChooseDocumentSelection;
    // The documents of the disk write that the XML writer works through: the open document, or
    // the numbers the journal chooser handed over last.
    std::function<QStringList()> DocumentsToWrite;
    std::function<void(const QStringList &nds)> SetDocumentsToWrite;
    // The checks of a document window before its document is written; false blocks the write.
    std::function<bool(QWidget *form)> VerifyBeforeWrite;
    std::function<QString()> PresDocsOrderBy; // the ORDER BY list of the presented-documents rows
    // The DBF file set of the current journal: writes the documents into folder; moreFollow
    // leaves the closing messages to the last of several writes.
    std::function<bool(const QStringList &nds, const QString &folder, bool moreFollow)> WriteDocsToDisk;
    // The writer of customs XML files, one for each write.
    class DocWriteXml
    {
    public:
        virtual ~DocWriteXml() = default;
        virtual bool NewWriting(const QString &SrcSchemaId, const QString &DstSchemaId, const QString &XslFileName,
                                bool WorkUnattended) = 0;
        // File names of the documents, keyed by archive number.
        virtual void setOptionalNames(const QMap<QString, QString> &names) = 0;
        virtual bool WriteCollection(const QStringList &Nds, const QString &DstDir, bool ModeAskResultFile) = 0;
        // Says "Успешно выполнено.", "Не выполнено N из M." or "Не выполнено.".
        virtual bool ShowResult(int FilesCountExpected, const QString &DstDir) = 0;
    };
    std::function<std::unique_ptr<DocWriteXml>()> NewDocWriteXml;
    // Offers the written documents to the external archive ("Произвести запись во внешний архив?");
    // true when they were written there.
    std::function<bool(QStringList &nds)> WriteToExternalArc;
    // A switch of the package exchange ("Создание копии БД" ...): on, with its second flag.
    std::function<bool(const QString &valueName, bool &secondFlag)> GetPkxExchangeFlags;
    std::function<bool(int docId, const QStringList &nds, bool report, bool throughPackage, const QString &packagePath,
                       const QString &packageFileName, const QString &path, bool runMinimized, bool runAsync,
                       QString &errorText)>
        RunPkxExportTask;
    std::function<void(int docId)> ToZAVFormat;
    std::function<void()> FromZAVFormat;
    std::function<void()> SaveSettingsFile;
    std::function<bool(int page)> OpenConfigForm; // the settings dialog, modally; true when confirmed

    // --- file, inventory and electronic-information commands of the main window ---
    std::function<void()> OpenInventory;
    std::function<void()> EdPiShowStatus;
    std::function<void()> EdPiShowLog;
    std::function<void()> EdPiSend;
    std::function<void()> EdPiSendAnnul;
    std::function<void()> EdPiPrint;
    std::function<void()> DiskReadXml;
    std::function<void()> SaveToQnFile;
    std::function<void()> ReadFromQnFile;

    // --- help and remote support ---
    std::function<void(int topic)> ShowHelp;
    std::function<void()> RunRemoteSupport;
};

// The one set of the program.
MainWindowServices &MainServices();

#pragma once

#include "exchange/automation/AutomationWindow.h"
#include "transport/trains/TrainDeclarationWriter.h"
#include "documents/session/DocumentHost.h"
#include "shell/app/StartupWindow.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QPushButton;
class QTimer;
class DocumentSession;
class clsZavConvBatchLoad;

extern bool gMdiBinding;        // the goods rows are being bound and prepared
extern int gDiskReadSourceKind; // not 0: the disk reader offers documents of this kind

// The main frame window: document and journal windows are children of its
// MDI area. It holds the identity of the current document (its kind DocId and
// archive number ND) and that document's session, the menus and the toolbar,
// the lower bar and the caption and lock-release timers. Its menus, toolbar
// and goods counter follow the document window in front and the session's
// signals (updateMenus). It hosts the document forms (DocumentHost) and is
// the window start-up shows (StartupWindow).
class QENMDIForm : public QMainWindow,
                   public DocumentHost,
                   public StartupWindow,
                   public TrainDeclarationWriter,
                   public AutomationWindow
{
    Q_OBJECT
    Q_PROPERTY(int DocId READ DocId WRITE setDocId)
    Q_PROPERTY(QString ND READ ND WRITE setND)
public:
    explicit QENMDIForm(QWidget *parent = nullptr);
    ~QENMDIForm() override;

    QMdiArea *mdiArea() const { return m_mdiArea; }
    // The disk write of the train windows, through the document commands.
    void GroupNdsByJournal(const QStringList &Nds, QList<QStringList> &Groups, QList<int> &Journals) override;
    bool WriteToDisk(const QStringList &Nds, bool ReuseSettings, bool MoreFollow) override;
    QMainWindow *mainWindow() override { return this; }
    // What the automation clients ask of the window, through the document commands.
    bool OpenDeclaration(const QString &ND, int Journal) override;
    bool WriteDeclarationsToDisk(const QStringList &Nds) override;
    void ShowMaximized() override;
    void ShowMinimized() override;
    // The main window of the program (start-up's, or one a test made), or null.
    static QENMDIForm *MainForm();
    // Makes start-up create this window.
    static void installAsMainWindow();

    static QString productTitle();
    // Caption: title + " " + version + " " + (" - " kind [" - " nd] [" - " e-info status]).
    static QString CaptionText(const QString &version, const QString &kindTitle, const QString &nd, bool edPiKind,
                               const QString &edPiStatus);
    // Kinds 0-3 and 5-8 carry electronic preliminary information.
    static bool IsEdPiJournal(int docId);

    Q_INVOKABLE bool StopButtonPressed() const override;
    Q_INVOKABLE void StopButtonRelease() override;
    Q_INVOKABLE void StopButtonHide() override;
    // Closes the window without the exit question (start-up and settings decide to end).
    Q_INVOKABLE void UnloadWithoutQuestion() override;
    // Runs when the window has been closed, after its documents were put away.
    void setOnUnload(std::function<void()> onUnload) override { m_onUnload = std::move(onUnload); }

    Q_INVOKABLE void mnuFileDiskWrite_Click();
    Q_INVOKABLE void mnuFileDiskRead_Click();
    Q_INVOKABLE void mnuFileDiskViewXml_Click();
    Q_INVOKABLE void mnuFileDiskView_Click();
    Q_INVOKABLE void mnuFileDiskFrom_Click(int Index);
    Q_INVOKABLE void mnuFileOpen_Click(int Index);
    Q_INVOKABLE void mnuSettingsOpen_Click();
    Q_INVOKABLE void mnuFileEdPiStatus_Click();
    Q_INVOKABLE void mnuFileEdPiLog_Click();
    // The document sent as preliminary information, its annulment, the print form of the answer.
    Q_INVOKABLE void mnuFileEdPiSend_Click();
    Q_INVOKABLE void mnuFileEdPiSendAnnul_Click();
    Q_INVOKABLE void mnuFileEdPiPrint_Click();
    // The documents' inventory of the current document in the form designer.
    Q_INVOKABLE void mnuFileOpenInventory_Click();
    // One document into a file of the program's own scheme; files of that scheme into their journals.
    Q_INVOKABLE void mnuFileSaveQn_Click();
    Q_INVOKABLE void mnuFileFromQn_Click();
    // Customs XML files loaded into the current journal.
    Q_INVOKABLE void mnuFileDiskReadXml_Click();
    // The open-file dialog of the XML file commands: several existing files, starting in the
    // disk-exchange folder; Files gets the chosen paths (empty when cancelled).
    void ChooseXmlFiles(QStringList &Files);

    QString ND() const override;
    void setND(const QString &nd) override;
    int DocId() const override { return m_docId; }
    void setDocId(int value) override;

    Q_INVOKABLE void ShowForm();
    Q_INVOKABLE void OpenLastDoc(const QString &OpenNd = QString());
    Q_INVOKABLE void OpenLastJournal(bool AskIfNone);
    Q_INVOKABLE void ShowDocument() override;
    void OpenDocumentInJournal(int kind, const QString &nd) override;
    void forgetDocument(int kind, const QString &nd) override;
    // Opens the session of the current document; the goods counter follows it.
    Q_INVOKABLE void SetMDIData();
    Q_INVOKABLE void UpdateCaption();
    Q_INVOKABLE void GoToGoods();
    Q_INVOKABLE void FocusGoodsBox(bool Always);
    // Every activation; the first one also opens the journal used last.
    void MDIForm_Activate();

    // The status-line text of the lower bar.
    void setStatusText(const QString &text);
    QLabel *lblStatus() const override { return m_lblStatus; }
    // A menu item, sub-menu, separator or toolbar button by its name ("mnuFileOpen_1"); null when none.
    QAction *item(const QString &name) const { return m_items.value(name); }
    QMenu *menu(const QString &name) const { return m_menus.value(name); }
    QStringList itemNames() const { return m_items.keys(); }
    QTimer *captionTimer() const { return m_tmrEdPiStatusRefresh; }
    QTimer *unlockTimer() const { return m_tmrUnlockDB; }
    // The active document window, or null.
    QWidget *activeDocumentWindow() const;
    QMdiArea *documentArea() const override { return m_mdiArea; }
    QMenu *editMenu() const override { return menu(QStringLiteral("mnuEdit")); }
    void setItemVisible(const QString &name, bool visible);
    // Re-reads which commands have their subsystem.
    void refreshCommands();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What a batch of customs XML files has loaded so far.
    struct XmlBatch
    {
        int loaded = 0;
        bool addFirms = false;
        QString lastNd;
        int lastJournal = -1;
        QString lastFile;
    };
    bool loadCustomsXmlFile(clsZavConvBatchLoad &loader, const QString &file, bool moreFollow, XmlBatch &batch);
    // Where the window's place, size and state are kept.
    QString placementKey() const;
    // Whether the screen's work area can show the window maximised.
    bool workAreaHoldsWindow() const;
    void buildLowerBar();
    void buildMenus();
    void bindDocumentMenu();
    void bindDiskMenu();
    void bindEditMenu();
    void bindInfoMenu();
    void bindServiceMenu();
    void bindArchiveMenu();
    void bindWindowsAndHelpMenus();
    void bindToolbar();
    void bind(const QString &name, std::function<void()> run, std::function<bool()> available = {});
    // The declaration form in use shows its page (mnuFileOpenDKD_Click).
    void openDeclarationForm(int index);
    void setItemEnabled(const QString &name, bool enabled);
    void applyEnabled(const QString &name);

    void MDIForm_Load();
    void loadCurrencies();
    void loadExternalArchiveWatch();
    void loadSpecialButtons();
    void firstActivation();
    void DisableDocumentButtons();
    void switchToNoJournal();
    void switchToJournal(int value);
    void switchConverterItems();
    void SetEdPiCommands(bool on);
    QString EdPiStatusText() const;
    void CloseMainData();
    // The goods counter: the goods panel and the goods buttons are shown, and the moves offered,
    // exactly when it holds a number.
    void showGoodsCount(const QString &text);
    void showCurrentGoods();
    void showSessionGoods();
    int sessionGoodsCount() const;
    void followSession(DocumentSession *session);

    // --- what the window offers follows the document window in front ---
    // What decides the commands: whether a document window is in front, its kind, and whether it
    // shows the session's document with its goods.
    struct FrontWindow
    {
        bool open = false;
        int kind = -1;
        bool goods = false;
    };
    // Works the commands and the goods counter out again (Qt's MDI updateMenus): a group of
    // commands is switched the first time and then only when what decides it changed.
    void updateMenus();
    FrontWindow frontWindow() const;
    // The document window the commands act on: the active one, else the front one shown.
    QWidget *frontDocumentForm() const;
    void setEditCommands(bool on, int kind);
    void setCargoListCommands(bool on);
    void setGoodsCommands(bool on);
    // The document windows' showing and hiding reach updateMenus.
    bool watchDocumentWindows(QObject *watched, QEvent *event);
    void ChooseJournal();
    void closeCurrentJournal();
    void switchJournal(int docId);
    void unloadDocumentForms();
    bool canOpen(const QString &nd, bool ask) const;
    void showChosenDocument();
    void cmdTovar_Click(int Index);
    void moveGoods(int Index);
    void cmdSave_Click();
    void cmdPrint_Click();
    void mnuFileMoveInJournal_Click();
    void mnuFromTrainDoc_Click();
    void mnuFromLetter_Click();
    void showTrainForm();
    void mnuFromWaybill_Click();
    void mnuSetupCheck_Click();
    void mnuArcExternalSyncAuto_Click();
    void UpdateVisibilityChecks();
    void chkStop_Click();
    void InsOwr_Click();
    void OnToolbarKey(QKeyEvent *event);
    void focusActiveWindow();
    void arrangeSubWindows(Qt::Orientation orientation);
    void arrangeIcons();
    bool callActive(const char *member);

    QMdiArea *m_mdiArea = nullptr;
    QWidget *m_picture2 = nullptr;
    QPushButton *m_chkStop = nullptr;
    QLabel *m_lblStatus = nullptr;
    QLabel *m_insOwr = nullptr;
    QLabel *m_lblCurrGoods = nullptr;
    QLabel *m_lblCountGoods = nullptr;
    QTimer *m_tmrEdPiStatusRefresh = nullptr;
    QTimer *m_tmrUnlockDB = nullptr;
    QHash<QString, QAction *> m_items;
    QHash<QString, QMenu *> m_menus;
    QHash<QString, std::function<bool()>> m_available;
    QHash<QString, bool> m_wanted;
    QPointer<DocumentSession> m_session; // the session of the current document, whose goods the labels show
    FrontWindow m_front;                 // what the commands were last worked out from
    bool m_frontApplied = false;         // whether they have been worked out at all
    int m_docId = -1;
    bool m_activated = false;
    bool m_withoutQuestion = false;
    std::function<void()> m_onUnload;
};

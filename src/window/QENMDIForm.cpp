/*
 * Runs the program's main window: it switches journals, opens documents and keeps commands,
 * caption and goods labels in step with them. A journal change goes through setDocId, which leaves
 * the old journal before it sets the items of the new one. A document is opened by setND, then
 * SetMDIData, which ties the window to the document's session, then ShowForm. The session's
 * signals and the sub-windows' events lead back to updateMenus, which compares the window in front
 * with the state it applied last. Start-up has two phases: MDIForm_Load in the constructor, and
 * firstActivation once the window is shown.
 */
#include "window/QENMDIForm.h"
#include "foundation/ui/BoundBoxes.h"

#include "archive/chooser/ChoiceDocForm.h"
#include "archive/disk/mdlReadWriteMigrate2005.h"
#include "archive/edpi/EdPiStatus.h"
#include "archive/edpi/mdlEdPiStatus.h"
#include "exchange/edpi/mdlEdMonitor.h"
#include "archive/disk/mdlReadWriteRead.h"
#include "archive/external/mdlExternalArc.h"
#include "printing/catalogue/ReportCatalogue.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/session/DocumentSession.h"
#include "foundation/db/Database.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/Clock.h"
#include "foundation/system/ProgramTitle.h"
#include "foundation/text/StringUtilities.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "foundation/ui/mdlFormUtilities.h"
#include "documents/boxes/mdlVisibility.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "documents/kinds/mdlGoodsOpening.h"
#include "exchange/converter/XmlConverterListsInstall.h"
#include "shell/settings/LetterSettings.h"
#include "shell/databases/ProgramDatabases.h"
#include "window/mdlButtons.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/app/UtilitiesLastDocument.h"
#include "shell/app/UtilitiesShell.h"
#include "reference/classifiers/mdlClassificatorCommon.h"
#include "reference/commodity/mdlRJDeclarations.h"
#include "reference/currency/CurrencyInstall.h"
#include "reference/currency/ValutaForm.h"
#include "reference/currency/mdlValuta.h"
#include "shell/app/mdlMain.h"
#include "shell/links/UtilitiesHelp.h"
#include "shell/settings/ConfigClass.h"
#include "shell/settings/UtilitiesSettings.h"
#include "transport/conversions/mdlReadWriteTrain.h"
#include "transport/links/mdlRolvex.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

bool gMdiBinding = false;
int gDiskReadSourceKind = 0;

namespace {

// Timer intervals in milliseconds. The second one is used when gUnlockInterval gives no positive
// value, the third when a dialog or menu holds up the first activation.
constexpr int kCaptionInterval = 5000;
constexpr int kDefaultUnlockInterval = 1000;
constexpr int kFirstActivationRetry = 50;

// A step that left a failure pending is reported without a place; the next step runs.
void afterStep()
{
    ErrorHandle::ShowPendingError();
}

QString externalArchiveKey(const char *exe)
{
    return mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\ВНЕШНИЙ АРХИВ"), QLatin1String(exe));
}

} // namespace

QENMDIForm::QENMDIForm(QWidget *parent)
    : QMainWindow(parent)
    , m_mdiArea(new QMdiArea(this))
    , m_tmrEdPiStatusRefresh(new QTimer(this))
    , m_tmrUnlockDB(new QTimer(this))
{
    // The window registers itself in three program-wide roles; the destructor gives back each one
    // it still holds.
    setDocumentHost(this);
    setTrainDeclarationWriter(this);
    setAutomationWindow(this);
    setObjectName(QStringLiteral("QENMDIForm"));
    setWindowTitle(productTitle());
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_mdiArea);
    // The commands follow the document window in front: its activation, showing and closing.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] { updateMenus(); });
    // Installed while the area is still empty: the viewport's ChildAdded events are how
    // watchDocumentWindows learns of new sub-windows.
    m_mdiArea->viewport()->installEventFilter(this);
    m_tmrEdPiStatusRefresh->setObjectName(QStringLiteral("tmrEdPiStatusRefresh"));
    m_tmrEdPiStatusRefresh->setInterval(kCaptionInterval);
    m_tmrUnlockDB->setObjectName(QStringLiteral("tmrUnlockDB"));
    m_tmrUnlockDB->setInterval(kDefaultUnlockInterval);
    connect(m_tmrEdPiStatusRefresh, &QTimer::timeout, this, [this] {
        // Stopped during the refresh and started after it, so a slow status lookup is followed by
        // a full interval and is not overlapped by the next tick.
        m_tmrEdPiStatusRefresh->stop();
        UpdateCaption();
        PendingError::clear();
        m_tmrEdPiStatusRefresh->start();
    });
    connect(m_tmrUnlockDB, &QTimer::timeout, this, [] {
        zavUtilitiesDB::FreeDbLocks();
        // A failure of this background step is dropped; reporting it could raise a message on
        // every tick.
        PendingError::clear();
    });
    buildLowerBar();
    buildMenus();
    resize(1024, 768);
    // Where the user last left it; a window never closed here fills the work area.
    if (!mdlFormUtilities::RestoreFormPlacement(this, placementKey())) {
        // Centred even when it is maximised next, as this is the place the window returns to when
        // it is restored.
        mdlFormUtilities::CentreOnOwner(this);
        if (workAreaHoldsWindow())
            setWindowState(Qt::WindowMaximized);
    }
    // Comes last because it sets the timers, the lower bar and the menu items made above.
    MDIForm_Load();
}

bool QENMDIForm::workAreaHoldsWindow() const
{
    // A screen smaller than the window's least size cannot show it maximised; it keeps it inside.
    constexpr int kFrameRoom = 16;
    // Takes the larger of the layout's hint and the set minimum in each direction, plus 16 pixels.
    // A least size of 1000 by 700 needs a work area of at least 1016 by 716. With no screen the
    // area is empty and the answer is false.
    const QSize least = minimumSizeHint().expandedTo(minimumSize()) + QSize(kFrameRoom, kFrameRoom);
    const QRect area = screen() ? screen()->availableGeometry() : QRect();
    return area.width() >= least.width() && area.height() >= least.height();
}

QENMDIForm::~QENMDIForm()
{
    // The document windows go with the area after this window's members: they tell nothing any more.
    m_mdiArea->disconnect(this);
    m_mdiArea->viewport()->removeEventFilter(this);
    for (QMdiSubWindow *window : m_mdiArea->subWindowList()) {
        window->removeEventFilter(this);
        if (QWidget *form = window->widget())
            form->removeEventFilter(this);
    }
    // Both callbacks capture this window and write to its labels, so they are emptied before the
    // labels are destroyed.
    QENDeclarations::setInsOwrCaptionHook({});
    Utilities::SetStatusSink({});
    CloseMainData();
    // A role that another window has taken over meanwhile stays with that window; the same holds
    // for the two below.
    if (documentHost() == this)
        setDocumentHost(nullptr);
    if (trainDeclarationWriter() == this)
        setTrainDeclarationWriter(nullptr);
    if (automationWindow() == this)
        setAutomationWindow(nullptr);
}

// Gives null when the program's main window is of another class, so callers have to check the
// result.
QENMDIForm *QENMDIForm::MainForm()
{
    return qobject_cast<QENMDIForm *>(Utilities::GetMainForm());
}

void QENMDIForm::installAsMainWindow()
{
    // Stores a maker and builds nothing yet; the window is constructed when the maker is called.
    mdlMain::setMainWindowMaker([]() -> std::unique_ptr<StartupWindow> { return std::make_unique<QENMDIForm>(); });
}

QString QENMDIForm::productTitle()
{
    return ProgramTitle();
}

QString QENMDIForm::placementKey() const
{
    // The key is built from the object name, so the name has to be set before the placement is
    // restored, and changing it would lose the places already saved.
    return mdlRegistry::GetProgramKeyPath(objectName());
}

// True for journals 0 to 3 and 5 to 8. Journal 4 and the -1 of "no journal" fall outside, so
// setDocId(-1) also switches the EdPi commands off.
bool QENMDIForm::IsEdPiJournal(int docId)
{
    return (docId >= 0 && docId <= 3) || (docId >= 5 && docId <= 8);
}

// Kind "A", number "12" and status "B" give the tail " - A - 12 - B" after title and version. An
// empty number is left out, and an empty kind title drops the whole tail, number and status
// included.
QString QENMDIForm::CaptionText(const QString &version, const QString &kindTitle, const QString &nd, bool edPiKind,
                                const QString &edPiStatus)
{
    QString tail;
    if (!kindTitle.isEmpty()) {
        tail = QStringLiteral(" - ") + kindTitle;
        if (!nd.isEmpty())
            tail += QStringLiteral(" - ") + nd;
        if (edPiKind)
            tail += QStringLiteral(" - ") + edPiStatus;
    }
    return productTitle() + QLatin1Char(' ') + version + QLatin1Char(' ') + tail;
}

// --- the lower bar ---

// The bar's layout is its LayoutStatusBar: chkStop at the left while it is
// shown, lblStatus taking the rest of the width, InsOwr after it; it lays them
// out again on every resize and when StopButtonRelease or StopButtonHide shows
// or hides chkStop.
void QENMDIForm::buildLowerBar()
{
    m_picture2 = new QWidget(this);
    m_picture2->setObjectName(QStringLiteral("Picture2"));
    auto *layout = new QHBoxLayout(m_picture2);
    layout->setContentsMargins(2, 0, 2, 0);
    m_chkStop = new QPushButton(QStringLiteral("СТОП"), m_picture2);
    m_chkStop->setObjectName(QStringLiteral("chkStop"));
    m_chkStop->setCheckable(true);
    m_lblStatus = new QLabel(m_picture2);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    m_insOwr = new QLabel(QStringLiteral("ВСТ"), m_picture2);
    m_insOwr->setObjectName(QStringLiteral("InsOwr"));
    // A label has no click signal; eventFilter catches the mouse release on it instead.
    m_insOwr->installEventFilter(this);
    layout->addWidget(m_chkStop);
    layout->addWidget(m_lblStatus, 1);
    layout->addWidget(m_insOwr);
    statusBar()->addWidget(m_picture2, 1);
    m_picture2->installEventFilter(this);
    connect(m_chkStop, &QPushButton::clicked, this, [this] { chkStop_Click(); });
    QENDeclarations::setInsOwrCaptionHook([this](const QString &text) { m_insOwr->setText(text); });
    Utilities::SetStatusSink([this](const QString &text) { setStatusText(text); });
}

void QENMDIForm::setStatusText(const QString &text)
{
    m_lblStatus->setText(text);
}

// The checked state is the whole request to stop. Nothing is interrupted here: the code doing the
// work has to ask, and the state stays until it is released.
bool QENMDIForm::StopButtonPressed() const
{
    return m_chkStop->isChecked();
}

void QENMDIForm::StopButtonRelease()
{
    // Unchecked before it is shown, so a stop left over from earlier work does not count for the
    // next.
    m_chkStop->setChecked(false);
    m_chkStop->setVisible(true);
}

void QENMDIForm::StopButtonHide()
{
    m_chkStop->setVisible(false);
}

void QENMDIForm::chkStop_Click()
{
    // The click has already toggled the button, so an unchecked one means the user took the stop
    // back, which needs no question.
    if (!m_chkStop->isChecked())
        return;
    // The button counts as pressed while the question is open; any answer but Yes releases it.
    if (MsgBox(QStringLiteral("Прервать выполнение?"), MessageSeam::YesNo | MessageSeam::Question) != MessageSeam::Yes)
        m_chkStop->setChecked(false);
}

void QENMDIForm::InsOwr_Click()
{
    QENDeclarations::SetOverwriteMode(!QENDeclarations::IsOverwriteMode());
}

bool QENMDIForm::eventFilter(QObject *watched, QEvent *event)
{
    // Events of the document windows are dealt with first and go on to the base class, so the
    // clicks and keys below concern other watched objects.
    if (watchDocumentWindows(watched, event))
        return QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_insOwr) {
            InsOwr_Click();
            return true;
        }
        // These widgets are recognised by object name, the labels by its beginning, so renaming
        // one would silently cut its click off.
        const QString name = watched->objectName();
        if (name == QLatin1String("Picture1") || name.startsWith(QLatin1String("lblCurrGoods"))
            || name.startsWith(QLatin1String("lblCountGoods"))) {
            GoToGoods();
            return true;
        }
        if (name == QLatin1String("pctToolbar")) {
            // A click on the bar gives the focus back to the document; the event is not consumed,
            // so the bar still handles it.
            focusActiveWindow();
            return false;
        }
    }
    // The key is passed to OnToolbarKey and then goes on to the base class as well.
    if (event->type() == QEvent::KeyPress && (watched == m_picture2 || watched->objectName() == QLatin1String("pctToolbar")))
        OnToolbarKey(static_cast<QKeyEvent *>(event));
    return QMainWindow::eventFilter(watched, event);
}

// --- load, activation and unload ---

void QENMDIForm::MDIForm_Load()
{
    // Cleared first, so that the steps of firstActivation are still to come after a load.
    m_activated = false;
    zavUtilities::BusyCursorGuard busy;
    m_docId = -1;
    // The login password is asked by the start-up before the window is made.
    mdlClassificatorCommon::OpenClassifDescriptors();
    afterStep();
    // The report catalogue lies in the system database, which the start-up has opened.
    if (gSystemDb)
        InitReports();
    afterStep();
    loadCurrencies();
    mdlRJDeclarations::LoadRJ(false);
    afterStep();
    // The buttons start disabled, and updateMenus then enables what the window in front allows.
    DisableDocumentButtons();
    updateMenus();
    loadExternalArchiveWatch();
    QENDeclarations::SetOverwriteMode(false);
    gMdiBinding = false;
    PendingError::clear();
    // A zero or negative gUnlockInterval falls back to one second. The timer itself runs only with
    // gNetBase set.
    m_tmrUnlockDB->setInterval(gUnlockInterval > 0 ? gUnlockInterval : kDefaultUnlockInterval);
    m_tmrUnlockDB->stop();
    if (gNetBase)
        m_tmrUnlockDB->start();
    loadSpecialButtons();
    if (ConfigClass::EdStartOnStartup())
        mdlEdMonitor::CreateEdPiClient();
    afterStep();
    setWindowTitle(productTitle() + QLatin1Char(' ') + Utilities::RunningVersionText());
    if (Utilities::IsNewVersionRun(true))
        Utilities::ShowHelp(2);
    afterStep();
    // Hidden until setEditCommands shows it for a document window in front.
    setItemVisible(QStringLiteral("SubMnuHelp_8"), false);
}

void QENMDIForm::loadCurrencies()
{
    InitCurrencies();
    afterStep();
    // Nothing is asked when the setting is off or when CheckCoursesOnDate already answers true for
    // today.
    if (!ConfigClass::isReadValuta() || mdlValuta::CheckCoursesOnDate(Clock::today()))
        return;
    const QString question = QStringLiteral("Курс валют на ") + Clock::today().toString(QStringLiteral("dd.MM.yyyy"))
        + QStringLiteral(" отсутствует в архиве валют") + QLatin1Char('\n') + QStringLiteral("Прочитать курсы валют?");
    if (MsgBox(question, MessageSeam::YesNo | MessageSeam::Question) == MessageSeam::Yes)
        ValutaForm::ShowModal(QString(), QDate(), false);
    afterStep();
}

void QENMDIForm::loadExternalArchiveWatch()
{
    const QString value = QStringLiteral("Активная работа ВТТ");
    const QString stored = Registry().GetValueAsString(HKEY_CURRENT_USER, externalArchiveKey("QEN"), value,
                                                       QStringLiteral("*"));
    // The default "*" tells a value that was never stored from a stored false. With nothing under
    // the QEN key, the setting under the VRK key decides; otherwise the QEN value is read again as
    // a boolean.
    if (stored == QLatin1String("*"))
        gSyncExternalArc = Registry().GetValueAsBoolean(HKEY_CURRENT_USER, externalArchiveKey("VRK"),
                                                        QStringLiteral("Активная работа"), false);
    else
        gSyncExternalArc = Registry().GetValueAsBoolean(HKEY_CURRENT_USER, externalArchiveKey("QEN"), value, false);
    afterStep();
    if (QAction *sync = item(QStringLiteral("mnuArcExternalSyncAuto")))
        sync->setChecked(gSyncExternalArc);
}

void QENMDIForm::GroupNdsByJournal(const QStringList &Nds, QList<QStringList> &Groups, QList<int> &Journals)
{
    mdlButtons::GroupNdsByJournal(Nds, Groups, Journals);
}

bool QENMDIForm::WriteToDisk(const QStringList &Nds, bool ReuseSettings, bool MoreFollow)
{
    return mdlButtons::WriteToDisk(Nds, ReuseSettings, MoreFollow);
}

bool QENMDIForm::OpenDeclaration(const QString &ND, int Journal)
{
    return mdlButtons::OpenDeclaration(ND, Journal);
}

bool QENMDIForm::WriteDeclarationsToDisk(const QStringList &Nds)
{
    bool cancelled = false;
    const bool written = mdlButtons::WriteToDisk(Nds, false, false, &cancelled);
    // The caller tells a cancelled dialog from a write that failed (the user has seen why).
    if (!written && !cancelled && !PendingError::isSet())
        PendingError::set(-1, QStringLiteral("Документы не записаны на диск."));
    return written;
}

void QENMDIForm::ShowMaximized()
{
    showMaximized();
    raise();
    activateWindow();
}

void QENMDIForm::ShowMinimized()
{
    showMinimized();
}

void QENMDIForm::loadSpecialButtons()
{
    setItemVisible(QStringLiteral("cmdFromLetter"), gAllowMail);
    setItemVisible(QStringLiteral("cmdFromTrainDoc_1"), mdlRolvex::TrainStateAvailable());
    // TrainDataExists may give no answer at all, which counts as "no data" and hides the button.
    setItemVisible(QStringLiteral("cmdFromTrainDoc_0"), mdlReadWrite::TrainDataExists().value_or(false));
    setItemVisible(QStringLiteral("cmdToTTSBase"), gTtsExchange);
    // Hidden at load; MDIForm_Activate shows it when the current document is the one of the
    // package.
    setItemVisible(QStringLiteral("cmdFromTrainDoc_2"), false);
    afterStep();
}

void QENMDIForm::DisableDocumentButtons()
{
    for (const char *name : {"cmdSave", "cmdToDisk", "cmdEdPi", "cmdPrint", "cmdFromLetter", "cmdTovar_0", "cmdTovar_1"})
        setItemEnabled(QString::fromLatin1(name), false);
}

bool QENMDIForm::event(QEvent *event)
{
    // The base class handles the event first, so the position is corrected on a window already
    // shown.
    const bool result = QMainWindow::event(event);
    // Now that the desktop's frame is known, the framed window is kept inside the work area.
    if (event->type() == QEvent::Show && !m_activated && windowState() == Qt::WindowNoState)
        mdlFormUtilities::KeepInsideWorkArea(this);
    // A desktop may activate the window late, or only when the user first clicks into it: the first
    // activation runs as soon as the window is shown.
    if (event->type() == QEvent::WindowActivate || (event->type() == QEvent::Show && !m_activated))
        QTimer::singleShot(0, this, [this] { MDIForm_Activate(); });
    return result;
}

void QENMDIForm::MDIForm_Activate()
{
    // This part runs on every activation, since the package or the current document may have
    // changed while the user was elsewhere; the part after the m_activated check runs once.
    const QString packageNd = mdlRolvex::gDocPackageNd();
    const bool package = !packageNd.isEmpty() && packageNd == ND();
    setItemVisible(QStringLiteral("cmdFromTrainDoc_2"), package);
    if (package)
        item(QStringLiteral("cmdFromTrainDoc_2"))
            ->setToolTip(packageNd + QStringLiteral(" (пакет #") + QString::number(mdlRolvex::gDocPackageId())
                         + QLatin1Char(')'));
    PendingError::clear();
    if (m_activated)
        return;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        // The user is already in a command that asks something: the first-activation steps wait for it.
        QTimer::singleShot(kFirstActivationRetry, this, [this] { MDIForm_Activate(); });
        return;
    }
    // Set before the steps run: a message box closed among them activates the window again, which
    // would otherwise start them a second time.
    m_activated = true;
    firstActivation();
}

void QENMDIForm::firstActivation()
{
    mdlExternalArc::ExternalArcExchange(2, {}, false);
    afterStep();
    // An archive the start could not open was said once; nothing further is tried on it.
    const bool archiveOpen = gArchiveDb != nullptr;
    // A failed migration blocks the document menu, the archive menu and the toolbar, leaving the
    // user to restart the program.
    if (archiveOpen && !mdlReadWrite::MigrateArchive2005(Utilities::WorkingArchivePath(), false)) {
        MsgBox(QStringLiteral("Для работы необходимо выполнить обновление структуры") + QLatin1Char('\n')
                   + QStringLiteral("и миграцию рабочего архива, перезапустите программу."),
               MessageSeam::Exclamation);
        for (const char *name : {"mnuDocument", "cmdFromTrainDoc_0"})
            setItemEnabled(QString::fromLatin1(name), false);
        if (QAction *arc = item(QStringLiteral("mnuArc")))
            arc->setEnabled(false);
        if (auto *toolbar = findChild<QToolBar *>(QStringLiteral("pctToolbar")))
            toolbar->setEnabled(false);
    }
    afterStep();
    // A journal the user has opened meanwhile (a new document made at once) stays as it is.
    if (m_docId == -1 && archiveOpen)
        OpenLastJournal(true);
}

void QENMDIForm::UnloadWithoutQuestion()
{
    // The flag covers this one close call. If a document refuses to close, the next close by the
    // user asks again.
    m_withoutQuestion = true;
    close();
    m_withoutQuestion = false;
}

void QENMDIForm::closeEvent(QCloseEvent *event)
{
    if (!m_withoutQuestion
        && MsgBox(QStringLiteral("Выход из программы ?"),
                  MessageSeam::YesNo | MessageSeam::Question | MessageSeam::DefaultButton2) != MessageSeam::Yes) {
        event->ignore();
        return;
    }
    // Brought out of the minimised state first, so the placement saved below is not that of a
    // minimised window.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    // Remembers which timers ran: when a document refuses to close, just those are started again
    // and the window goes on as before.
    const bool captionTimer = m_tmrEdPiStatusRefresh->isActive();
    const bool unlockTimer = m_tmrUnlockDB->isActive();
    m_tmrEdPiStatusRefresh->stop();
    m_tmrUnlockDB->stop();
    m_mdiArea->closeAllSubWindows();
    if (!m_mdiArea->subWindowList().isEmpty()) { // a document stayed open to be corrected
        if (captionTimer)
            m_tmrEdPiStatusRefresh->start();
        if (unlockTimer)
            m_tmrUnlockDB->start();
        event->ignore();
        return;
    }
    // Saved once it is certain that the window closes, and while it is still on screen.
    mdlFormUtilities::SaveFormPlacement(this, placementKey());
    if (m_docId != -1)
        closeCurrentJournal(); // the journal in use is remembered as the one used last
    CloseMainData();
    event->accept();
    hide();
    // The callback comes last, with the session closed, the event accepted and the window hidden.
    if (m_onUnload)
        m_onUnload();
}

// --- the identity of the current document ---

QString QENMDIForm::ND() const
{
    // The number lives in a program-wide variable and not in the window. If other code changes it
    // directly, the caption follows at the next UpdateCaption.
    return gCurrentND;
}

void QENMDIForm::setND(const QString &nd)
{
    gCurrentND = nd;
    UpdateCaption();
    PendingError::clear();
}

// Each journal change passes through here. Setting the journal already open does not save the
// document or unload its forms, but applies the menu items again.
void QENMDIForm::setDocId(int value)
{
    // Has to come before the switch, while m_docId and ND still belong to the journal being left.
    Utilities::SaveLastNd(m_docId, ND());
    if (value != m_docId) {
        mdlButtons::SaveCurrentDocument();
        afterStep();
        unloadDocumentForms();
    }
    // Records the journal being left, not the new one. Going from 2 to 5 through switchJournal,
    // the call with -1 writes 2 and the call with 5 writes nothing; 5 is written when it is left
    // in turn, at the latest when the window closes.
    if (m_docId != -1)
        WriteJournalId(m_docId);
    zavUtilities::BusyCursorGuard busy;
    if (value < 0)
        switchToNoJournal();
    else
        switchToJournal(value);
    afterStep();
    switchConverterItems();
    SetEdPiCommands(IsEdPiJournal(m_docId));
    afterStep();
}

void QENMDIForm::switchToNoJournal()
{
    // The session goes first, so updateMenus below finds no goods to offer.
    CloseMainData();
    m_docId = -1;
    setND(QString());
    updateMenus();
    for (const char *name : {"cmdSave", "cmdToDisk", "cmdPrint", "cmdTovar_0", "cmdTovar_1", "cmdToTTSBase"})
        setItemEnabled(QString::fromLatin1(name), false);
    // Unlike the buttons above, this one stays enabled without a journal.
    setItemEnabled(QStringLiteral("cmdFromLetter"), true);
    for (const char *name : {"mnuFileOpen_1", "mnuFileOpen_2", "cmdOpenCargoList", "mnuFileLine1", "mnuFileDiskWrite",
                             "mnuFileDiskRead", "mnuFileDisk", "mnuFileDiskView", "mnuFileDiskViewXml", "mnuFromWaybill",
                             "mnuFromTrainDoc", "mnuFromLetter", "mnuExportToTransp_0", "mnuQuickDoc",
                             "mnuExternalLocal_0", "mnuExternalLocal_1", "ExtLocalLine", "mnuToZavFormat",
                             "mnuFromZavFormat", "LineZavFmt", "mnuFileFromQn", "mnuFileSaveQn", "mnuLineFileQn",
                             "mnuFileLine3", "LineConv"})
        setItemVisible(QString::fromLatin1(name), false);
}

void QENMDIForm::switchToJournal(int value)
{
    // Set before setND at the end, because the caption is built from m_docId.
    m_docId = value;
    setItemEnabled(QStringLiteral("cmdToDisk"), true);
    const auto show = [this](std::initializer_list<const char *> names, bool visible) {
        for (const char *name : names)
            setItemVisible(QString::fromLatin1(name), visible);
    };
    // setDocId sends negative values elsewhere, so this is 0 to 3. The branches set just what
    // differs between journals; 4, 12 or 13 match none of them and keep those items as they were.
    if (value <= 3) {
        show({"mnuFromWaybill", "mnuFromTrainDoc", "mnuFromLetter", "mnuExportToTransp_0", "LineConv"}, true);
        show({"mnuQuickDoc"}, false);
        setItemEnabled(QStringLiteral("cmdFromLetter"), true);
        setItemEnabled(QStringLiteral("cmdToTTSBase"), true);
    } else if (value >= 5 && value <= 7) {
        show({"LineConv"}, true);
        show({"mnuQuickDoc"}, false);
    } else if (value == 8) {
        show({"LineConv", "mnuFileDisk"}, true);
        show({"mnuQuickDoc"}, false);
    } else if (value == 9 || value == 10 || value == 11 || value == 14) {
        show({"mnuQuickDoc", "LineConv"}, true);
    }
    show({"mnuFileOpen_1", "mnuFileDiskWrite", "mnuFileDiskRead", "mnuFileDiskView", "mnuFileDiskViewXml",
          "mnuFileLine1", "mnuFileLine3", "mnuExternalLocal_0", "mnuExternalLocal_1", "ExtLocalLine", "mnuToZavFormat",
          "mnuFromZavFormat", "LineZavFmt", "mnuFileFromQn", "mnuFileSaveQn", "mnuLineFileQn"},
         true);
    // Brings back the number last used in this journal. No session and no form is opened here;
    // that is left to the caller.
    setND(Utilities::GetLastNd(value));
}

void QENMDIForm::switchConverterItems()
{
    // A journal without a converter scheme leaves the item's visibility unchanged.
    if (ConverterSchemes::HasConverterScheme(m_docId))
        setItemVisible(QStringLiteral("mnuFileFromGTD"), ConverterSchemes::IsConvAvailable(m_docId));
    afterStep();
    // These two copy the visibility of other items, so they have to run after those have been set,
    // here and in the journal switch.
    setItemVisible(QStringLiteral("mnuFileDiskReadXml"), item(QStringLiteral("mnuFileFromGTD"))->isVisible());
    setItemVisible(QStringLiteral("mnuFileImportLine"), item(QStringLiteral("mnuFileDisk"))->isVisible());
}

void QENMDIForm::SetEdPiCommands(bool on)
{
    // Stopped in either case: the interval starts afresh for a journal with EdPi commands, and for
    // the others the caption is no longer refreshed.
    m_tmrEdPiStatusRefresh->stop();
    if (on) {
        m_tmrEdPiStatusRefresh->setInterval(kCaptionInterval);
        m_tmrEdPiStatusRefresh->start();
    }
    setItemEnabled(QStringLiteral("cmdEdPi"), on);
    setItemVisible(QStringLiteral("mnuFileEdPi"), on);
    setItemVisible(QStringLiteral("mnuFileEdPiLine"), on);
    if (on)
        UpdateCaption();
}

void QENMDIForm::UpdateCaption()
{
    const QString title = m_docId >= 0 ? mdlGoods::DocumentKindTitle(m_docId) : QString();
    const bool edPi = IsEdPiJournal(m_docId);
    // The status is looked up just when it will be shown, as CaptionText drops it when the kind
    // has no title.
    const QString status = edPi && !title.isEmpty() ? EdPiStatusText() : QString();
    setWindowTitle(CaptionText(Utilities::RunningVersionText(), title, ND(), edPi, status));
    PendingError::clear();
}

QString QENMDIForm::EdPiStatusText() const
{
    const auto status = mdlEdPiStatus::GetDocEdPiStatus(ND(), m_docId);
    // A failed lookup reads as an empty status and is cleared, since the timer repeats it every
    // five seconds.
    if (PendingError::isSet() || !status) {
        PendingError::clear();
        return QString();
    }
    const QString regId = status->RegId();
    // An id of 77 becomes "{77}", while an empty id stays an empty string and does not turn into
    // "{}".
    const QString id = regId.isEmpty() ? QString() : QLatin1Char('{') + regId + QLatin1Char('}');
    return StringUtilities::JoinNonEmpty(QStringLiteral(" - "), {id, status->StatusCaption()});
}

// --- the goods rows of the current document ---

void QENMDIForm::CloseMainData()
{
    // Disconnected before the session is closed, so its signals during closing do not reach the
    // window. A second call finds m_session null and does nothing, which the close and the
    // destructor rely on.
    if (m_session) {
        m_session->disconnect(this);
        CurrentDocument::CloseSession();
    }
    m_session = nullptr;
}

int QENMDIForm::sessionGoodsCount() const
{
    return m_session ? m_session->goodsCount() : 0;
}

void QENMDIForm::SetMDIData()
{
    // The session is opened by journal and number, so both have to be set before this call. No
    // session for them means that the previous one is closed.
    DocumentSession *session = CurrentDocument::OpenSession(m_docId, ND());
    if (!session)
        CloseMainData();
    else
        followSession(session);
    updateMenus();
    ErrorHandle::ShowPendingError(QStringLiteral("SetMDIData"));
}

void QENMDIForm::followSession(DocumentSession *session)
{
    // The same session can come back; connecting to it again would deliver each signal twice.
    if (session == m_session)
        return;
    if (m_session)
        m_session->disconnect(this);
    m_session = session;
    // The labels follow the session's goods: moves, additions, removals, a re-read.
    connect(session, &DocumentSession::goodsMoved, this, &QENMDIForm::showCurrentGoods);
    for (auto told : {&DocumentSession::goodsAdded, &DocumentSession::goodsRemoved})
        connect(session, told, this, [this] { updateMenus(); });
    connect(session, &DocumentSession::goodsChanged, this, [this] { updateMenus(); });
}

void QENMDIForm::showSessionGoods()
{
    // A document form always shows a goods item: a document without any yet shows its first one,
    // written with the first value typed into it.
    showGoodsCount(m_front.goods ? QString::number(std::max(sessionGoodsCount(), 1)) : QString());
}

void QENMDIForm::showGoodsCount(const QString &text)
{
    m_lblCountGoods = findChild<QLabel *>(QStringLiteral("lblCountGoods"));
    m_lblCountGoods->setText(text);
    // An empty text is how showSessionGoods says that no goods document is in front. It does not
    // convert to a number, so the goods items are hidden; "1" or "12" shows them.
    bool isNumber = false;
    text.toInt(&isNumber);
    setItemVisible(QStringLiteral("Picture1"), isNumber);
    for (int index = 0; index <= 5; ++index)
        setItemVisible(QStringLiteral("cmdTovar_%1").arg(index), isNumber);
    // With no document the moves are not offered at all, not even by their shortcuts.
    for (const char *name : {"cmdGoTovar", "cmdTovar_2", "cmdTovar_3", "cmdTovar_4", "cmdTovar_5"}) {
        setItemVisible(QString::fromLatin1(name), isNumber);
        setItemEnabled(QString::fromLatin1(name), isNumber);
    }
    // The current number is refreshed with the count, so the two labels do not disagree.
    showCurrentGoods();
}

void QENMDIForm::showCurrentGoods()
{
    m_lblCurrGoods = findChild<QLabel *>(QStringLiteral("lblCurrGoods"));
    // Reads m_front as updateMenus stored it, not the window in front at this moment.
    int current = m_front.goods && m_session ? m_session->currentGoods() : 0;
    if (m_front.goods && sessionGoodsCount() == 0)
        current = 1; // the first item the form shows
    m_lblCurrGoods->setText(current > 0 ? QString::number(current) : QString());
    PendingError::clear();
}

// --- what the window offers follows the document window in front ---

void QENMDIForm::updateMenus()
{
    const FrontWindow front = frontWindow();
    // Until a first pass has been applied, each group is set regardless of the comparison. After
    // that a group is touched on a change: moving between two transit declarations of different
    // kinds renews the edit commands but not the cargo list ones.
    const bool all = !m_frontApplied;
    if (all || front.open != m_front.open || (front.open && front.kind != m_front.kind))
        setEditCommands(front.open, front.kind);
    const bool declaration = front.open && IsTransitDeclarationKind(front.kind);
    if (all || declaration != (m_front.open && IsTransitDeclarationKind(m_front.kind)))
        setCargoListCommands(declaration);
    if (all || front.goods != m_front.goods)
        setGoodsCommands(front.goods);
    // Stored before showSessionGoods, which reads it; the labels would otherwise describe the
    // window that was in front before.
    m_front = front;
    m_frontApplied = true;
    showSessionGoods();
}

QENMDIForm::FrontWindow QENMDIForm::frontWindow() const
{
    FrontWindow front;
    QWidget *form = frontDocumentForm();
    if (!form)
        return front;
    front.open = true;
    front.kind = form->property("DocId").toInt();
    // The form's number has to be that of the session. A document window whose session is not the
    // current one therefore gets no goods commands.
    front.goods = m_session && m_session->hasGoods() && form->property("ND").toString() == m_session->nd();
    return front;
}

QWidget *QENMDIForm::frontDocumentForm() const
{
    // A document window names its kind (DocId); one closed or not shown yet does not count.
    const auto documentForm = [this](QMdiSubWindow *sub) -> QWidget * {
        QWidget *form = sub ? sub->widget() : nullptr;
        return form && form->isVisibleTo(m_mdiArea) && form->property("DocId").isValid() ? form : nullptr;
    };
    QMdiSubWindow *active = m_mdiArea->currentSubWindow();
    if (!active)
        active = m_mdiArea->activeSubWindow();
    // A visible active window settles the answer even when it is no document: the result is then
    // null, and no document behind it is offered in its place.
    if (active && active->widget() && active->widget()->isVisibleTo(m_mdiArea))
        return documentForm(active);
    const QList<QMdiSubWindow *> windows = m_mdiArea->subWindowList(QMdiArea::StackingOrder);
    // The stacking order lists the topmost window last, so the search runs from the end.
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        if (QWidget *form = documentForm(*it))
            return form;
    return nullptr;
}

// The result tells eventFilter whether the event belongs to the document windows; it does not
// consume the event.
bool QENMDIForm::watchDocumentWindows(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ChildAdded && (watched == m_mdiArea->viewport() || qobject_cast<QMdiSubWindow *>(watched))) {
        // A new sub-window, or the form a sub-window takes: both are watched.
        if (QObject *child = static_cast<QChildEvent *>(event)->child(); child && child->isWidgetType())
            child->installEventFilter(this);
        return true;
    }
    // Either the sub-window itself or an object directly inside it, such as its form.
    const bool documentWindow = qobject_cast<QMdiSubWindow *>(watched)
        || (watched->parent() && qobject_cast<QMdiSubWindow *>(watched->parent()));
    if (!documentWindow)
        return false;
    // Showing or hiding a form can change which document is in front without any change of the
    // active sub-window.
    if (type == QEvent::Show || type == QEvent::Hide)
        updateMenus();
    return true;
}

void QENMDIForm::setEditCommands(bool on, int kind)
{
    // With no document window in front, kind has no meaning and is not read.
    if (!on) {
        for (const char *name : {"mnuEdit", "mnuEditSum", "mnuEditAuto_3", "mnuFileSave", "mnuFileSave_Line",
                                 "mnuFileSaveAs", "mnuFileMoveInJournal", "mnuFileMoveInJournal_Line",
                                 "mnuFilePrintSetup", "mnuFilePrint", "mnuLineFileQn", "mnuWindows", "SubMnuHelp_8"})
            setItemVisible(QString::fromLatin1(name), false);
        setItemEnabled(QStringLiteral("cmdSave"), false);
        setItemEnabled(QStringLiteral("cmdPrint"), false);
        return;
    }
    // The goods sum and the boxes' auto-fill act on the document window in front.
    for (const char *name : {"mnuEdit", "mnuEditSum", "mnuEditAuto_3"})
        setItemVisible(QString::fromLatin1(name), true);
    setItemVisible(QStringLiteral("mnuEditAuto_1"), IsTransitDeclarationKind(kind));
    setItemEnabled(QStringLiteral("cmdSave"), true);
    for (const char *name : {"mnuFileSave", "mnuFileSave_Line", "mnuFileSaveAs"})
        setItemVisible(QString::fromLatin1(name), true);
    // Moving within the journal is offered for transit declarations and TIR carnets and hidden for
    // other kinds.
    for (const char *name : {"mnuFileMoveInJournal", "mnuFileMoveInJournal_Line"})
        setItemVisible(QString::fromLatin1(name), IsTransitDeclarationKind(kind) || IsTirCarnetKind(kind));
    // The IE015 declaration is not printed on a blank.
    const bool print = kind != gcDeclTrKD;
    setItemEnabled(QStringLiteral("cmdPrint"), print);
    for (const char *name : {"mnuFilePrintSetup", "mnuFilePrint", "mnuLineFileQn"})
        setItemVisible(QString::fromLatin1(name), print);
    setItemVisible(QStringLiteral("mnuWindows"), true);
    setItemVisible(QStringLiteral("SubMnuHelp_8"), true);
}

void QENMDIForm::setCargoListCommands(bool on)
{
    // A declaration in front offers its cargo list in place of "the last document".
    setItemVisible(QStringLiteral("mnuFileOpen_1"), !on && m_docId != -1);
    for (const char *name : {"mnuFileOpen_2", "cmdOpenCargoList", "mnuCloseGrafa_1"})
        setItemVisible(QString::fromLatin1(name), on);
}

void QENMDIForm::setGoodsCommands(bool on)
{
    // Enables or disables just these two; whether they are visible is decided in showGoodsCount,
    // which both shows and enables numbers 2 to 5.
    setItemEnabled(QStringLiteral("cmdTovar_0"), on);
    setItemEnabled(QStringLiteral("cmdTovar_1"), on);
}

// --- showing documents ---

QWidget *QENMDIForm::activeDocumentWindow() const
{
    // Unlike frontDocumentForm, this takes the current sub-window as it is, without asking whether
    // it is visible or names a kind.
    QMdiSubWindow *sub = m_mdiArea->currentSubWindow();
    if (!sub)
        sub = m_mdiArea->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

bool QENMDIForm::callActive(const char *member)
{
    QWidget *window = activeDocumentWindow();
    // The method is found by name at run time and has to be a slot or invokable without arguments.
    // With no window, or no such method in it, the answer is false.
    return window && QMetaObject::invokeMethod(window, member);
}

void QENMDIForm::focusActiveWindow()
{
    callActive("SetFocus");
}

void QENMDIForm::ShowForm()
{
    // The form is chosen by the current journal, so m_docId has to be set first. Without a form
    // nothing is shown, and a pending failure is reported.
    QWidget *form = mdlGoods::DocumentFormOfKind(m_docId);
    if (form) {
        form->show();
        form->raise();
        form->activateWindow();
    }
    afterStep();
}

void QENMDIForm::OpenDocumentInJournal(int kind, const QString &nd)
{
    // The journal is switched first, because the session and the form opened next are chosen by
    // m_docId.
    mdlButtons::SwitchJournal(kind);
    OpenLastDoc(nd);
}

void QENMDIForm::forgetDocument(int kind, const QString &nd)
{
    // Any document but the current one of the current journal leaves the window untouched.
    if (kind != m_docId || nd.isEmpty() || nd != ND())
        return;
    unloadDocumentForms();
    CloseMainData();
    setND(QString());
    updateMenus();
}

void QENMDIForm::ShowDocument()
{
    // The session comes before the form, so it is there when the form appears. The Show event of a
    // newly shown form then runs updateMenus again, now with that form in front.
    SetMDIData();
    ShowForm();
}

void QENMDIForm::unloadDocumentForms()
{
    Utilities::UnloadDocumentForms();
    afterStep();
}

bool QENMDIForm::canOpen(const QString &nd, bool ask) const
{
    // With no archive database open the answer is false and the user is asked nothing.
    return gArchiveDb && mdlGoods::CanOpenDocument(*gArchiveDb, nd, ask, true, -1);
}

void QENMDIForm::OpenLastDoc(const QString &OpenNd)
{
    // An empty number stands for the document added last.
    const QString nd = OpenNd.isEmpty() ? gLastAddedNd : OpenNd;
    const QString place = QStringLiteral("при открытии добавленного последним документа ") + nd;
    // Checked before the forms are unloaded, so a refusal leaves the present document on screen.
    if (!canOpen(nd, true)) {
        ErrorHandle::ShowPendingError(place);
        return;
    }
    unloadDocumentForms();
    zavUtilities::BusyCursorGuard busy;
    // ShowDocument opens the session by ND(), so the number has to be set first.
    setND(nd);
    ShowDocument();
    ErrorHandle::ShowPendingError(place);
}

void QENMDIForm::ChooseJournal()
{
    const int chosen = mdlButtons::SelectJournal(m_docId);
    // A negative answer keeps the present journal.
    if (chosen >= 0)
        switchJournal(chosen);
    afterStep();
}

void QENMDIForm::OpenLastJournal(bool AskIfNone)
{
    int journal = ReadJournalId(-1);
    if (journal == -1 && AskIfNone) {
        ChooseJournal();
        // ChooseJournal has already switched to the choice, so the switchJournal call below
        // returns at once; -1 here means that nothing was chosen.
        journal = m_docId;
    }
    if (journal == -1)
        return;
    switchJournal(journal);
    afterStep();
    mnuFileOpen_Click(1);
}

void QENMDIForm::switchJournal(int docId)
{
    // Another journal closes the open one first; the same journal keeps its document.
    if (m_docId == docId)
        return;
    // Passing through -1 hides the items of the old journal; switchToJournal mostly shows its own
    // and would leave the others visible.
    closeCurrentJournal();
    setDocId(docId);
}

void QENMDIForm::closeCurrentJournal()
{
    setDocId(-1);
    afterStep();
}

void QENMDIForm::GoToGoods()
{
    // Without a goods table or a session the list is skipped, and just the focus step at the end
    // may run.
    const QString table = Utilities::DocumentTableName(m_docId, true);
    if (!table.isEmpty() && m_session) {
        const QString sql = QStringLiteral("select G32,G33,G312 from ") + table + QStringLiteral(" WHERE ND=")
            + zavUtilitiesDB::QuoteSqlText(ND()) + QStringLiteral(" order by g32");
        // Starts with one empty entry. If it comes back unchanged it is not a number, and the
        // current goods item stays.
        QStringList chosen {QString()};
        mdlClassificatorCommon::SelectClassifValues(QStringLiteral("Перейти к товару"), gArchiveDb.get(), sql,
                                                    QStringLiteral("G32"), QStringLiteral("G312"), 0, chosen);
        bool isNumber = false;
        const double number = chosen.first().toDouble(&isNumber);
        if (isNumber) {
            // The chosen text is read as a floating-point number and cut to a whole one, so "3"
            // and "3.0" both lead to item 3.
            m_session->goToGoods(int(number));
            showCurrentGoods();
            // In journals 0 to 3 the form is also told to reposition itself; a form without that
            // method ignores the call.
            if (m_docId >= 0 && m_docId <= 3)
                callActive("Goods_Reposition");
        }
    }
    PendingError::clear();
    if (m_docId != gcDeclTrKD)
        FocusGoodsBox(false);
}

// Puts the cursor into the G33 box, either unconditionally or when the focus is in a box of the
// document's header, so a user already working in a goods box is not moved.
void QENMDIForm::FocusGoodsBox(bool Always)
{
    QWidget *window = activeDocumentWindow();
    if (!window)
        return;
    bool goodsBox = Always;
    if (!Always) {
        QWidget *focused = window->focusWidget();
        const QVariant header = window->property("DataMainFields");
        const QVariant goods = window->property("DataFields");
        const QString field = BoundBoxes::column(focused);
        // The focused column has to be among the header fields and not among the goods fields,
        // compared without regard to case. A box with no column, or with one in both lists, keeps
        // the focus.
        goodsBox = !field.isEmpty() && header.toStringList().contains(field, Qt::CaseInsensitive)
            && !goods.toStringList().contains(field, Qt::CaseInsensitive);
    }
    if (!goodsBox)
        return;
    QWidget *box = nullptr;
    // Looked up by name in the document window; box stays null when the window has no such method,
    // and the focus is then left alone.
    QMetaObject::invokeMethod(window, "FindGrafa", Q_RETURN_ARG(QWidget *, box), Q_ARG(QString, QStringLiteral("G33")));
    if (box)
        box->setFocus();
    PendingError::clear();
}

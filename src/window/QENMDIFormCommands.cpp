// The menus, the toolbar and the command groups of the main window.
#include "window/QENMDIForm.h"
#include "transport/conversions/mdlReadWriteWaybill.h"
#include "transport/letters/mdlLetters.h"
#include "transport/stores/mdlStores.h"
#include "transport/trains/TrainOcxForm.h"
#include "platform/rolvex/TrainState.h"
#include "transport/links/mdlRolvex.h"

#include "archive/chooser/ChoiceDocForm.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/AppFolders.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "foundation/text/zavUtilitiesPaths.h"
#include "foundation/ui/FileChoice.h"
#include "foundation/ui/mdlCalendar.h"
#include "foundation/ui/FileDialogSeam.h"
#include "archive/backup/mdlReserv.h"
#include "archive/chooser/ChoiceDocFormInstall.h"
#include "archive/disk/DbWiewForm.h"
#include "archive/disk/mdlReadWriteMigrate2005.h"
#include "archive/disk/mdlReadWriteRead.h"
#include "archive/external/mdlExternalArc.h"
#include "printing/dialogs/RPTAdjust1Form.h"
#include "printing/host/mdlJEP.h"
#include "archive/numbering/mdlArchiveDocNumCounter.h"
#include "archive/pkx/mdlZAVFormatExchange.h"
#include "exchange/converter/mdlZavConvVrk.h"
#include "exchange/sibling/clsXMLConverterExportService.h"
#include "exchange/viewer/mdlZAVXMLViewer.h"
#include "forms/commands/UtilitiesBoxTable.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/boxes/mdlGrafaTemplates.h"
#include "documents/boxes/mdlVisibility.h"
#include "documents/session/DocumentSession.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "documents/kinds/mdlGoodsItems.h"
#include "archive/numbering/mdlGoodsNewDocument.h"
#include "forms/commands/mdlButtonsGoods.h"
#include "documents/kinds/mdlTdFormFormSetter.h"
#include "reference/classifiers/mdlClassificatorCommon.h"
#include "reference/commodity/mdlRJDeclarations.h"
#include "reference/currency/CurrencyInstall.h"
#include "rules/calculator/frmCalculator.h"
#include "rules/parties/mdlEditAuto.h"
#include "rules/totals/mdlEditAutoTotals.h"
#include "shell/app/mdlMain.h"
#include "shell/commands/NetUtils.h"
#include "shell/links/mdlConvertSettings.h"
#include "documents/kinds/mdlVerifying.h"
#include "window/mdlButtons.h"
#include "shell/app/UtilitiesShell.h"
#include "window/QENMDIFormMenus.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/links/UtilitiesHelp.h"
#include "shell/links/clsZAVFinance.h"
#include "shell/links/clsZAVTools.h"
#include "shell/settings/UtilitiesSettings.h"
#include "transport/links/mdlMxr.h"
#include "transport/trains/mdlReadWriteTrainDoc.h"
#include "transport/links/mdlRolvex.h"
#include "reference/stations/mdlStalmap.h"
#include "archive/edpi/EdPiStatus.h"
#include "archive/edpi/mdlEdPiStatus.h"
#include "exchange/edpi/EdPiClient.h"
#include "exchange/edpi/mdlEdMonitor.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProcess>
#include <QToolBar>

namespace {

// Passed to bind as the availability test of items that stay disabled: applyEnabled gets false
// from it whatever setItemEnabled has asked for.
const std::function<bool()> never = [] { return false; };

// A write into the external archive (0) or a read from it (1); after a read the
// journal of the documents read opens on the last of them.
void exchangeWithExternalArchive(int mode)
{
    // The journal opens only when the exchange names a last document; an empty lastNd ends the
    // command here and leaves the windows as they are.
    mdlExternalArc::ExchangeRead read = mdlExternalArc::ExternalArcExchange(mode, {}, false);
    if (read.lastNd.isEmpty())
        return;
    gLastAddedNd = read.lastNd;
    mdlButtons::OpenDocumentInJournal(read.lastNd, read.kind, false);
}

// Run first by the punch-data and goods-sum commands and by the three train buttons, so that each
// works on a document that has just been saved.
void saveCurrentDocument()
{
    Utilities::SaveOpenDocument();
}

} // namespace

// --- electronic preliminary information ---

namespace {

// "Последнее действие и результат: " with the caption and the plain result text of the status.
void showEdPiStatus(const EdPiStatus *status)
{
    // A null status is an expected case, not an error: both callers pass on whatever the lookup
    // returned, and the user is told that there is no information.
    if (!status) {
        MsgBox(QString::fromUtf8("Нет сведений о процедуре таможенного предварительного информирования."),
               MessageSeam::Exclamation);
        return;
    }
    MsgBox(QString::fromUtf8("Последнее действие и результат: ") + QStringLiteral("\r\n") + status->StatusCaption()
               + QStringLiteral("\r\n\r\n") + status->ResultTextPlain(),
           MessageSeam::Information);
}

} // namespace

// The status is looked up by number and kind together. Whatever error the lookup leaves pending is
// dropped, so the user sees one message, either the last action or the notice that nothing is
// known.
void QENMDIForm::mnuFileEdPiStatus_Click()
{
    const auto status = mdlEdPiStatus::GetDocEdPiStatus(ND(), m_docId);
    PendingError::clear();
    showEdPiStatus(status.get());
}

void QENMDIForm::mnuFileEdPiLog_Click()
{
    const auto status = mdlEdPiStatus::GetDocEdPiStatus(ND(), m_docId);
    PendingError::clear();
    // The null test has to come first because StateLogged is called on the status. A status with
    // no logged state has no log to open, so the plain status message is shown in its place.
    if (!status || !status->StateLogged()) {
        showEdPiStatus(status.get());
        return;
    }
    // Without a client the command ends silently. The status is known to be non-null at this
    // point, which makes the dereference valid.
    if (EdPiClient *client = mdlEdMonitor::GetEdPiClient())
        client->ShowPiLog(*status);
}

// --- building and binding ---

void QENMDIForm::buildMenus()
{
    // This has to run before any bind call: bind looks names up in m_items and skips those it does
    // not find, so binding earlier would connect nothing.
    QENMDIFormMenus::Items items = QENMDIFormMenus::Build(this);
    m_items = items.actions;
    m_menus = items.menus;
    // From here the window's eventFilter sees the events of the toolbar, the goods panel and the
    // panel's direct children; widgets nested deeper are not watched.
    items.toolbar->installEventFilter(this);
    for (QWidget *panel : {items.goodsPanel})
        for (QObject *object : panel->children() + QObjectList{panel})
            object->installEventFilter(this);
    // Qt emits aboutToShow just before a menu appears, so availability is worked out afresh at
    // each opening and a subsystem that has come or gone since the last one is noticed.
    for (QMenu *menu : std::as_const(m_menus))
        connect(menu, &QMenu::aboutToShow, this, [this] { refreshCommands(); });
    // The archive menu gets a second handler, because its check marks depend on stored settings
    // and refreshCommands deals only with enabling.
    connect(m_menus.value(QStringLiteral("mnuArc")), &QMenu::aboutToShow, this, [this] { UpdateVisibilityChecks(); });
    // A checkable action toggles itself before it emits triggered, and
    // mnuArcExternalSyncAuto_Click relies on that. The name must be among the built items, since
    // the result of item is used here without a null test.
    item(QStringLiteral("mnuArcExternalSyncAuto"))->setCheckable(true);
    for (int index = 0; index <= 5; ++index)
        item(QStringLiteral("mnuVisibilityRestoreCommand_%1").arg(index))->setCheckable(true);
    // Binding an empty handler together with the never test registers the name in m_available,
    // which is what keeps the item greyed at every refresh.
    for (const char *name : {"mnuQuickDoc", "FromARM_0", "FromARM_1", "FromARM_2", "mnuArcExternalCommand_0",
                             "cmdToTTSBase"})
        bind(QString::fromLatin1(name), [] {}, never); // these carry no command
    bindDocumentMenu();
    bindDiskMenu();
    bindEditMenu();
    bindInfoMenu();
    bindServiceMenu();
    bindArchiveMenu();
    bindWindowsAndHelpMenus();
    bindToolbar();
    // Has to follow all the binding: bind only stores the availability tests, and toolbar buttons
    // would otherwise keep their initial state until some menu was opened.
    refreshCommands();
}

// Joins a command to its item and wraps it in the common error report. Call it once per name: a
// second call would add another connection, and one click would then run both handlers.
void QENMDIForm::bind(const QString &name, std::function<void()> run, std::function<bool()> available)
{
    QAction *action = item(name);
    // A name that was not built is skipped without a message, so a misspelt name shows up only as
    // an item that does nothing.
    if (!action)
        return;
    // Only a real test is stored. An item bound without one is not visited by refreshCommands, and
    // its state is then left to setItemEnabled alone.
    if (available)
        m_available.insert(name, std::move(available));
    // With the window as context object, Qt drops the connection when the window is destroyed, so
    // the captured pointers are not used after that.
    connect(action, &QAction::triggered, this, [run = std::move(run)] {
        run();
        // Shows what the handler left pending. A handler whose errors should stay silent therefore
        // has to call PendingError::clear before it returns, as several below do.
        ErrorHandle::ShowPendingError();
    });
}

// Walks only the items that have an availability test; the others cannot change by themselves
// between two calls of setItemEnabled.
void QENMDIForm::refreshCommands()
{
    for (auto it = m_available.cbegin(); it != m_available.cend(); ++it)
        applyEnabled(it.key());
}

// Combines two independent conditions: what the window wants (m_wanted) and what the subsystem
// allows (m_available). An item in neither table is enabled; one wanted but bound with never is
// disabled.
void QENMDIForm::applyEnabled(const QString &name)
{
    QAction *action = item(name);
    if (!action)
        return;
    const auto available = m_available.value(name);
    // A missing wish counts as true and a missing test as available. The test is not run for an
    // item that is not wanted, so its cost is spared there.
    action->setEnabled(m_wanted.value(name, true) && (!available || available()));
}

// The wish is remembered, not just applied, so later refreshes keep it. Calling setEnabled
// directly on an item with an availability test would last only until the next menu opens.
void QENMDIForm::setItemEnabled(const QString &name, bool enabled)
{
    m_wanted.insert(name, enabled);
    applyEnabled(name);
}

// Visibility has no stored wish and no test behind it: the last call wins, and refreshCommands
// does not touch it.
void QENMDIForm::setItemVisible(const QString &name, bool visible)
{
    if (QAction *action = item(name))
        action->setVisible(visible);
}

void QENMDIForm::bindDocumentMenu()
{
    // Only 0, 1 and 3 are bound; mnuFileOpen_Click turns index 2 away.
    bind(QStringLiteral("mnuFileOpen_0"), [this] { mnuFileOpen_Click(0); });
    bind(QStringLiteral("mnuFileOpen_1"), [this] { mnuFileOpen_Click(1); });
    bind(QStringLiteral("mnuFileOpen_3"), [this] { mnuFileOpen_Click(3); });
    // The kind is tested inside the handler, so it is the journal current at the click that
    // counts, not the one at start-up. For other kinds the click does nothing.
    for (int index : {0, 2})
        bind(QStringLiteral("mnuFileOpenDKD_%1").arg(index), [this, index] {
            if (IsTransitDeclarationKind(m_docId))
                openDeclarationForm(index);
        });
    bind(QStringLiteral("mnuFileOpenInventory"), [this] { mnuFileOpenInventory_Click(); });
    bind(QStringLiteral("mnuFileSave"), [] { Utilities::SaveCurrentDocumentIgnoringErrors(); });
    // Clearing here keeps the wrapper in bind from reporting an error left by the save.
    bind(QStringLiteral("mnuFileSaveAs"), [] {
        mdlButtons::SaveDocumentAs();
        PendingError::clear();
    });
    bind(QStringLiteral("mnuFileMoveInJournal"), [this] { mnuFileMoveInJournal_Click(); });
    // Index 1 passes true and index 0 passes false; the loop variable is captured by value, so
    // each item keeps its own.
    for (int index : {0, 1})
        bind(QStringLiteral("mnuExportToTransp_%1").arg(index), [index] { ExportToTransportDocument(index == 1); });
    bind(QStringLiteral("mnuFileEdPiStatus"), [this] { mnuFileEdPiStatus_Click(); });
    bind(QStringLiteral("mnuFileEdPiLog"), [this] { mnuFileEdPiLog_Click(); });
    bind(QStringLiteral("mnuFileEdPiSend"), [this] { mnuFileEdPiSend_Click(); });
    bind(QStringLiteral("mnuFileEdPiSendAnnul"), [this] { mnuFileEdPiSendAnnul_Click(); });
    bind(QStringLiteral("mnuFileEdPiPrint"), [this] { mnuFileEdPiPrint_Click(); });
    bind(QStringLiteral("mnuFilePrintSetup"), [] { RPTAdjust1Form::Show(); });
    // The active window is asked to verify first, but the outcome does not hold back printing: its
    // error is cleared and PrintDocument runs in either case.
    bind(QStringLiteral("mnuFilePrint"), [this] {
        callActive("Verify");
        PendingError::clear();
        mdlButtons::PrintDocument();
    });
    // Leaves through close(), so closeEvent decides whether the window really goes, just as with
    // the title-bar button.
    bind(QStringLiteral("mnuFileExit"), [this] {
        close();
        ErrorHandle::ShowPendingError(QStringLiteral("mnuFileExit_Click"));
    });
}

void QENMDIForm::bindDiskMenu()
{
    bind(QStringLiteral("mnuFileDiskWrite"), [this] { mnuFileDiskWrite_Click(); });
    bind(QStringLiteral("mnuFileDiskView"), [this] { mnuFileDiskView_Click(); });
    bind(QStringLiteral("mnuFileDiskRead"), [this] { mnuFileDiskRead_Click(); });
    bind(QStringLiteral("mnuFileDiskFrom_0"), [this] { mnuFileDiskFrom_Click(0); });
    bind(QStringLiteral("mnuFileDiskViewXml"), [this] { mnuFileDiskViewXml_Click(); });
    // "Прочитать с диска из XML" and "Прочитать из файла ДТ" are one batch load of customs XML files.
    for (const char *name : {"mnuFileDiskReadXml", "mnuFileFromGTD"})
        bind(QString::fromLatin1(name), [this] { mnuFileDiskReadXml_Click(); });
    bind(QStringLiteral("mnuFromWaybill"), [this] { mnuFromWaybill_Click(); });
    bind(QStringLiteral("mnuFromTrainDoc"), [this] { mnuFromTrainDoc_Click(); });
    bind(QStringLiteral("mnuFromLetter"), [this] { mnuFromLetter_Click(); });
    // The suffix is the exchange mode itself: item 0 writes into the external archive, item 1
    // reads from it and then opens the journal.
    for (int mode : {0, 1})
        bind(QStringLiteral("mnuExternalLocal_%1").arg(mode),
             [mode] { exchangeWithExternalArchive(mode); });
    bind(QStringLiteral("mnuToZavFormat"), [this] {
        // A local copy of the kind goes into the call, so m_docId cannot be changed by it without
        // passing through setDocId.
        int kind = m_docId;
        QString file;
        QString error;
        mdlZAVFormatExchange::ToZAVFormat(kind, {}, QString(), false, file, error);
    });
    bind(QStringLiteral("mnuFromZavFormat"), [] { mdlZAVFormatExchange::FromZAVFormat(); });
    bind(QStringLiteral("mnuFileSaveQn"), [this] { mnuFileSaveQn_Click(); });
    bind(QStringLiteral("mnuFileFromQn"), [this] { mnuFileFromQn_Click(); });
}

void QENMDIForm::bindEditMenu()
{
    // Cut, copy, paste and delete on the focused box of the document window.
    for (int index = 0; index <= 3; ++index)
        bind(QStringLiteral("mnuEditClipBoard_%1").arg(index), [index] { Utilities::EditCommand(index); });
    bind(QStringLiteral("mnuEditPunchData"), [this] {
        saveCurrentDocument();
        QWidget *box = nullptr;
        mdlButtons::OnPunchData(activeDocumentWindow(), box);
    });
    bind(QStringLiteral("mnuSpreadGrafatoRecords"), [this] {
        QWidget *box = nullptr;
        mdlButtons::SpreadToAllGoods(activeDocumentWindow(), box, false);
    });
    bind(QStringLiteral("mnuEditSum"), [this] {
        saveCurrentDocument();
        mdlButtons::ShowGoodsSum(activeDocumentWindow());
    });
    for (int index : {0, 1})
        bind(QStringLiteral("mnuDefaults_%1").arg(index), [index] { mdlGrafaTemplates::ActiveControlSample(index); });
    // Index 0 passes true and index 1 passes false, so the two items are opposite forms of one
    // command.
    for (int index : {0, 1})
        bind(QStringLiteral("mnuCloseGrafa_%1").arg(index),
             [this, index] { mdlButtons::CloseGrafa(activeDocumentWindow(), index == 0); });
    for (int index = 0; index <= 4; ++index)
        bind(QStringLiteral("mnuEditAuto_%1").arg(index),
             [this, index] { mdlButtons::EditAutoCommand(activeDocumentWindow(), index); });
    bind(QStringLiteral("mnuEditValutaCalc"), [] {
        // The calculator is a local object and is destroyed as soon as ShowCalculator returns;
        // nothing may keep a pointer to it.
        frmCalculator form(QApplication::activeWindow());
        form.ShowCalculator();
    });
    bind(QStringLiteral("mnuSaveFirmsAttrib"), [this] {
        bool dontCheck = false;
        // With an empty MDI area there is no form to take the attributes from, so the command does
        // nothing.
        if (!m_mdiArea->subWindowList().isEmpty())
            mdlEditAuto::SaveFirmsAttrib(activeDocumentWindow(), dontCheck);
    });
}

void QENMDIForm::bindInfoMenu()
{
    // The position in this list is the number in the item's name: CURRENCY belongs to ClassMenu_0,
    // FIRMS to ClassMenu_5 and EDIZM to ClassMenu_10. Inserting or reordering codes therefore
    // moves them to other menu items.
    static const char *const codes[] = {"CURRENCY", "COUNTRIES", "CUSTOMS", "STATIONS_JOIN", "STATIONSCUSTOMS", "FIRMS",
                                        "SOATO", "OKATO", "CATEGORY", "TRANSPORT", "EDIZM"};
    bind(QStringLiteral("InfoTnvd"), [this] { mdlRJDeclarations::GetTNVEDCode(this, 1, QString()); });
    bind(QStringLiteral("mnuStalmap"), [] {
        // The text is read as a Qt property, so any kind of box will do. With no focused widget,
        // or one without a text property, the result is an empty string.
        QWidget *focused = QApplication::focusWidget();
        mdlStalmap::ShowStationOnMap(focused ? focused->property("text").toString() : QString());
    });
    int index = 0;
    for (const char *code : codes)
        bind(QStringLiteral("ClassMenu_%1").arg(index++), [code] {
            // The argument is a fixed prefix with the code appended, for example NO_FORM;;FIRMS
            // for ClassMenu_5. The captured pointer stays valid because it points to a string
            // literal.
            mdlClassificatorCommon::FindAndCallClassif(mdlClassificatorCommon::ViewOnly,
                                                       QStringLiteral("NO_FORM;;") + QLatin1String(code));
        });
    // The calendar puts its day into the date box that has the focus; for any other box it does nothing.
    bind(QStringLiteral("mnuCalendar"), [] { mdlCalendar::CalendarForControl(QApplication::focusWidget()); });
    bind(QStringLiteral("mnuFinance"), [] { ZAVFinance().FinanceCallWithoutParams(1, false); });
}

void QENMDIForm::bindServiceMenu()
{
    bind(QStringLiteral("mnuSettingsOpen"), [this] { mnuSettingsOpen_Click(); });
    bind(QStringLiteral("mnuSettingsExportFile"), [] { mdlConvertSettings::SaveSettingsFile(); });
    bind(QStringLiteral("mnuServiceReportsOpen"), [] { RPTAdjust1Form::Show(); });
    bind(QStringLiteral("mnuServiceReportsRestore"), [] { mdlJEP::RestorePrintFiles(); });
    bind(QStringLiteral("mnuToolsOrderRenew"), [] { ZAVTools().OrderRenew(AppFolders::programDir()); });
    bind(QStringLiteral("mnuSupportRequest"), [] { ZAVTools().SupportRequest(QString(), 0); });
    bind(QStringLiteral("mnuSetupCheck"), [this] { mnuSetupCheck_Click(); });
}

void QENMDIForm::bindArchiveMenu()
{
    // The journal is closed first, so that no document window is still working on the archive when
    // it is restored.
    bind(QStringLiteral("mnuArcRepair"), [this] {
        closeCurrentJournal();
        Utilities::RestoreArchive();
    });
    bind(QStringLiteral("mnuArcUnlock"), [] { NetUtils::UnlockArchive(true); });
    bind(QStringLiteral("mnuArcNumberingShift"), [] { mdlArchiveDocNumCounter::ShiftNumbering(); });
    bind(QStringLiteral("mnuArcBackupMake"), [this] {
        // The open document is saved and put away while the archive is packed, and comes back after.
        const bool documentOpen = frontDocumentForm() != nullptr;
        // Kind and number are copied before the journal is closed, so reopening the document does
        // not depend on what closing leaves in m_docId and ND().
        const int kind = m_docId;
        const QString nd = ND();
        closeCurrentJournal();
        mdlReserv::BackupIfDue(Utilities::WorkingArchivePath(), false);
        // Reopens only what was really open: a kind of -1 means no journal was current, and an
        // empty number means there was no document.
        if (documentOpen && kind >= 0 && !nd.isEmpty())
            OpenDocumentInJournal(kind, nd);
    });
    bind(QStringLiteral("mnuArcBackupRestore"), [this] {
        closeCurrentJournal(); // the open document is saved and closed before the archive is
        mdlReserv::RestoreBackup();
    });
    for (int index = 0; index <= 5; ++index)
        bind(QStringLiteral("mnuVisibilityRestoreCommand_%1").arg(index), [this, index] {
            // The defaults are restored first, then the journal is closed and opened again so that
            // its windows come up with the restored visibility. The false argument keeps
            // OpenLastJournal from asking when there is no last journal.
            mdlVisibility::RestoreDefaultVisibility(index);
            closeCurrentJournal();
            OpenLastJournal(false);
        });
    bind(QStringLiteral("mnuClassifStoresCommand_0"), [] { mdlStores::RestoreStoresList(true, true); });
    bind(QStringLiteral("mnuClassifStoresCommand_1"), [] { mdlStores::ExtendStoresList(); });
    bind(QStringLiteral("mnuArcExternalExchange_1"), [] { exchangeWithExternalArchive(1); });
    bind(QStringLiteral("mnuExtArcServ_0"), [] { mdlExternalArc::CreateExternalArc(); });
    bind(QStringLiteral("mnuExtArcServ_1"), [] { mdlExternalArc::UpdateExternalArc(); });
    bind(QStringLiteral("mnuArcExternalSyncAuto"), [this] { mnuArcExternalSyncAuto_Click(); });
    bind(QStringLiteral("mnuMigrate2005Arc"),
         [] { mdlReadWrite::MigrateArchive2005(Utilities::WorkingArchivePath(), true); });
    // Calls the exchange directly with mode 2 instead of going through
    // exchangeWithExternalArchive, so no journal is opened afterwards.
    bind(QStringLiteral("mnuMigrate2005External"), [] { mdlExternalArc::ExternalArcExchange(2, {}, true); });
}

void QENMDIForm::bindWindowsAndHelpMenus()
{
    bind(QStringLiteral("mnuArrange_0"), [this] { m_mdiArea->cascadeSubWindows(); });
    // Vertical stacks the windows from top to bottom at full width; Horizontal sets them side by
    // side at full height.
    bind(QStringLiteral("mnuArrange_1"), [this] { arrangeSubWindows(Qt::Vertical); });
    bind(QStringLiteral("mnuArrange_2"), [this] { arrangeSubWindows(Qt::Horizontal); });
    bind(QStringLiteral("mnuArrange_3"), [this] { arrangeIcons(); });
    bind(QStringLiteral("mnuCloseAll"), [] { Utilities::UnloadDocumentForms(); });
    bind(QStringLiteral("mnuHelpRunTeamViewer"), [] { Utilities::RunRemoteSupport(); });
    // Topics 3, 6 and 7 are not bound here; the number in the item's name is passed to ShowHelp
    // unchanged.
    for (int topic : {0, 1, 2, 4, 5, 8})
        bind(QStringLiteral("SubMnuHelp_%1").arg(topic), [topic] { Utilities::ShowHelp(topic); });
    bind(QStringLiteral("mnuHelpAbout"), [] { ZAVTools().ShowAbout(); });
}

void QENMDIForm::bindToolbar()
{
    // New and Open share the menu's handler. Open passes 3, so the button goes to the chooser even
    // when a last document is known.
    bind(QStringLiteral("cmdNew"), [this] { mnuFileOpen_Click(0); });
    bind(QStringLiteral("cmdOpen"), [this] { mnuFileOpen_Click(3); });
    bind(QStringLiteral("cmdSave"), [this] { cmdSave_Click(); });
    bind(QStringLiteral("cmdPrint"), [this] { cmdPrint_Click(); });
    bind(QStringLiteral("cmdToDisk"), [this] {
        mnuFileDiskWrite_Click();
        focusActiveWindow();
    });
    // Unlike the menu item, the button puts the document windows away first, and starts the
    // conversion only if that succeeded.
    bind(QStringLiteral("cmdFromLetter"), [this] {
        if (Utilities::UnloadDocumentForms())
            mnuFromLetter_Click();
    });
    for (int index = 0; index <= 5; ++index)
        bind(QStringLiteral("cmdTovar_%1").arg(index), [this, index] { cmdTovar_Click(index); });
    bind(QStringLiteral("cmdOpenCargoList"), [this] {
        if (IsTransitDeclarationKind(m_docId))
            openDeclarationForm(2);
        focusActiveWindow();
    });
    // Saves before the conversion, because mnuFromTrainDoc_Click goes on to unload the document
    // windows.
    bind(QStringLiteral("cmdFromTrainDoc_0"), [this] {
        saveCurrentDocument();
        mnuFromTrainDoc_Click();
    });
    bind(QStringLiteral("cmdFromTrainDoc_1"), [this] {
        saveCurrentDocument();
        showTrainForm();
        focusActiveWindow();
    });
    bind(QStringLiteral("cmdFromTrainDoc_2"), [this] {
        saveCurrentDocument();
        const QString nd = mdlRolvex::gDocPackageNd();
        // Prints only when the document package belongs to the current document. The empty test is
        // needed because two empty numbers would also compare equal.
        if (!nd.isEmpty() && nd == ND())
            mdlRolvex::PrintDoc(mdlRolvex::gDocPackageId(), false);
    });
    bind(QStringLiteral("cmdGoTovar"), [this] {
        GoToGoods();
        focusActiveWindow();
    });
    // The caption is brought up to date before the menu appears. popup returns at once, and since
    // this menu is one of m_menus, showing it also refreshes which of its commands are enabled.
    bind(QStringLiteral("cmdEdPi"), [this] {
        UpdateCaption();
        if (QMenu *menu = this->menu(QStringLiteral("mnuFileEdPi")))
            menu->popup(QCursor::pos());
    });
}

// The form's method is called by name through Qt's meta-object system, so this window needs no
// knowledge of the form's class. The form has to expose that name as invokable with one int; with
// no form there is nothing to do.
void QENMDIForm::openDeclarationForm(int index)
{
    if (QWidget *form = mdlTdFormFormSetter::GetTdForm())
        QMetaObject::invokeMethod(form, "mnuFileOpenDKD_Click", Q_ARG(int, index));
}

// --- the archive menu ---

void QENMDIForm::UpdateVisibilityChecks()
{
    // setChecked emits toggled but not triggered, so setting the marks does not run the restore
    // command bound to the same items.
    for (int index = 0; index <= 5; ++index)
        item(QStringLiteral("mnuVisibilityRestoreCommand_%1").arg(index))
            ->setChecked(mdlVisibility::HasUserVisibility(index));
    // Runs while a menu is opening, so an error from reading the settings is dropped and no
    // message box gets in the way.
    PendingError::clear();
}

// --- the open command ---

void QENMDIForm::mnuFileOpen_Click(int Index)
{
    // The accepted values are 0 for a new document, 1 for the current one and 3 for the chooser.
    if (Index == 2 || Index < 0 || Index > 3)
        return;
    // Happens before the choice is known, so cancelling any of the dialogs below leaves the
    // document windows closed.
    unloadDocumentForms();
    if (Index == 0) {
        mdlGoods::WarehouseChoice warehouse;
        mdlGoods::DeclarationChoice declaration;
        // NewDocument either creates the document itself or fills in one of the two choices. When
        // a choice is marked chosen, the creation is done below and its result replaces the one
        // returned here.
        bool created = mdlGoods::NewDocument(mdlMxr::IsMxrInstalled(), &warehouse, &declaration);
        if (warehouse.chosen) {
            created = mdlMxr::NewDocFromMXR(warehouse.newDate, warehouse.customsCode);
            // The finishing step works on a document that must already exist, so it is skipped
            // when creation failed. The declaration branch keeps the same rule.
            if (created)
                mdlGoods::FinishWarehouseDocument(warehouse);
        }
        if (declaration.chosen) {
            created = mdlZavConvVrk::CreateFromDeclaration(declaration.GroupTnved, declaration.FilterDoc44,
                                                           declaration.FilterDup44, declaration.FilterDup40);
            if (created)
                mdlGoods::FinishDeclarationDocument(declaration);
        }
        // Creation errors are shown before canOpen runs, so they cannot be mixed up with a refusal
        // to open, which the second call reports.
        ErrorHandle::ShowPendingError();
        if (created && canOpen(ND(), false))
            showChosenDocument();
        ErrorHandle::ShowPendingError();
        return;
    }
    // A kind of -1 means no journal is current. The user is asked for one, and if the kind is
    // still -1 afterwards the command is given up.
    if (m_docId == -1)
        ChooseJournal();
    if (m_docId == -1)
        return;
    // A journal without a last document (a fresh one) goes straight to the chooser, without a complaint.
    if (Index == 1 && !ND().isEmpty() && canOpen(ND(), true)) {
        ErrorHandle::ShowPendingError();
        showChosenDocument();
        return;
    }
    // Reached for index 3, and for index 1 when there is no current number or canOpen refused it.
    // The reason for a refusal is shown before the chooser appears.
    ErrorHandle::ShowPendingError();
    if (mdlButtons::OpenDocumentSelect())
        showChosenDocument();
    ErrorHandle::ShowPendingError();
}

// The session is opened before the form is shown, since the form and the goods counter work from
// it. The guard keeps the busy cursor for both steps.
void QENMDIForm::showChosenDocument()
{
    zavUtilities::BusyCursorGuard busy;
    SetMDIData();
    ShowForm();
}

void QENMDIForm::mnuSettingsOpen_Click()
{
    // The journal is closed while settings are edited and opened again afterwards, so its windows
    // start with the new values. Errors from the settings form are shown before the reopening can
    // add its own.
    closeCurrentJournal();
    mdlMain::OpenConfigForm(0);
    ErrorHandle::ShowPendingError();
    OpenLastJournal(false);
}

// --- disk commands ---

void QENMDIForm::mnuFileDiskWrite_Click()
{
    QStringList nds;
    // WriteDocuments_Before fills the list of numbers, and its false result stops the write; the
    // error report follows either way.
    if (mdlButtons::WriteDocuments_Before(nds))
        mdlButtons::WriteToDisk(nds, false, false);
    ErrorHandle::ShowPendingError(QStringLiteral("mnuFileDiskWrite_Click"));
}

void QENMDIForm::mnuFileDiskView_Click()
{
    DbWiewForm::ShowView(QApplication::activeWindow());
    ErrorHandle::ShowPendingError(QStringLiteral("mnuFileDiskView_Click"));
}

void QENMDIForm::mnuFileDiskViewXml_Click()
{
    mdlZAVXMLViewer::ShowXmlInViewer(QString(), QString(), 0);
    ErrorHandle::ShowPendingError();
}

void QENMDIForm::mnuFileDiskRead_Click()
{
    ChoiceDocFormRuns::DiskChoice choice;
    // Both a cancelled dialog and an empty selection end here, before the open windows are
    // touched.
    if (ChoiceDocFormRuns::ChooseDocumentsOnDisk(gDiskReadSourceKind, choice) && !choice.numbers.isEmpty()) {
        unloadDocumentForms();
        // The set is found by the file's full name.
        const QString file = choice.fileExtension.isEmpty() ? choice.fileTitle
                                                            : choice.fileTitle + QLatin1Char('.') + choice.fileExtension;
        // With the title set1 and the extension dat the file passed is set1.dat; with an empty
        // extension it is the title alone, with no trailing dot.
        mdlReadWrite::ReadDocsFromDisk(choice.numbers, choice.database, file, choice.fileExtension);
        ErrorHandle::ShowPendingError(QStringLiteral("mnuFileDiskRead_Click"));
        // Comes after the error report, so the user learns of a failed read before a document
        // window opens.
        OpenLastDoc();
    }
    ErrorHandle::ShowPendingError(QStringLiteral("mnuFileDiskRead_Click"));
}

void QENMDIForm::mnuFileDiskFrom_Click(int Index)
{
    if (Index != 0)
        return;
    // The kind travels through a global that mnuFileDiskRead_Click reads when it opens the
    // chooser. It must go back to 0 afterwards, or the ordinary disk read would offer this source
    // too.
    gDiskReadSourceKind = 10;
    mnuFileDiskRead_Click();
    gDiskReadSourceKind = 0;
}

// --- conversions ---

void QENMDIForm::mnuFileMoveInJournal_Click()
{
    // The two families of kinds are moved by different routines; any other kind, including -1 for
    // no journal, gets the message.
    if (IsTransitDeclarationKind(m_docId)) {
        int docId = -1;
        mdlButtons::MoveDocumentToJournal(true, false, docId);
    } else if (IsTirCarnetKind(m_docId)) {
        mdlButtons::MoveTirToJournal();
    }
    else
        MsgBox(QStringLiteral("Не предусмотрено для этого журнала."), MessageSeam::Information);
}

void QENMDIForm::mnuFromWaybill_Click()
{
    // Having no journal at all is refused as well, since the kind is then -1.
    if (!IsTransitDeclarationKind(m_docId)) {
        MsgBox(QStringLiteral("Конвертирование из накладных в этот журнал не предусмотрено"), MessageSeam::Information);
        return;
    }
    mdlReadWrite::ConvertFromWaibillOnly();
    PendingError::clear();
}

void QENMDIForm::mnuFromTrainDoc_Click()
{
    // Having no journal is allowed here, unlike in the waybill and letter conversions, so -1 is
    // let through explicitly.
    if (!IsTransitDeclarationKind(m_docId) && m_docId != -1) {
        MsgBox(QStringLiteral("Конвертирование из передаточной ведомости в этот журнал не предусмотрено"),
               MessageSeam::Information);
        return;
    }
    // If a document window refuses to be put away, the conversion does not start and the user
    // stays in the document.
    if (Utilities::UnloadDocumentForms())
        mdlReadWrite::ConvertFromTrainDoc(this);
    PendingError::clear();
}

// "Декларирование ж/д транспорта", modal; its "Записать" writes the declarations by journal, and the
// unprocessed wagons of each one written are passed.
void QENMDIForm::showTrainForm()
{
    // The form lives on the stack and serves as the connection's context, so the handler can run
    // only while ShowModal is in progress.
    TrainOcxForm form(this);
    connect(&form, &TrainOcxForm::writeToDiskWanted, &form, [](const QStringList &nds) {
        QStringList written;
        // Only the numbers returned in written are marked below, so a declaration that failed to
        // write keeps its wagons unprocessed.
        mdlButtons::WriteDeclarationsByJournal(nds, written);
        // Without a train state the writing still counts and the marking is skipped. A number that
        // cannot be marked is reported by itself, and the loop goes on with the rest.
        if (Rolvex::TrainState *state = mdlRolvex::GetTrainState())
            for (const QString &nd : written)
                if (!state->MarkDeclarationPassed(nd))
                    ErrorHandle::ShowPendingError(QStringLiteral("при установке статуса \"пропущен\" необработанным вагонам декларации ") + nd);
    });
    form.ShowModal();
}

void QENMDIForm::mnuFromLetter_Click()
{
    // As with waybills, a kind of -1 is refused too, so a journal has to be open before letters
    // can be converted.
    if (!IsTransitDeclarationKind(m_docId)) {
        MsgBox(QStringLiteral("Конвертирование из писем в этот журнал не предусмотрено"), MessageSeam::Information);
        return;
    }
    mdlReadWrite::ConvertFromLetter();
    PendingError::clear();
}

// --- service commands ---

void QENMDIForm::mnuArcExternalSyncAuto_Click()
{
    QAction *sync = item(QStringLiteral("mnuArcExternalSyncAuto"));
    gSyncExternalArc = sync->isChecked(); // the click has already toggled the check mark
    // The same value goes to the global and to the user's registry branch, so the running program
    // and the stored setting agree.
    Registry().PutBoolean(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\ВНЕШНИЙ АРХИВ")),
                          QStringLiteral("Активная работа ВТТ"), gSyncExternalArc);
}

void QENMDIForm::mnuSetupCheck_Click()
{
    const QDir folder(AppFolders::programDir());
    QString setup;
    // The name is compared without regard to case because file systems may tell cases apart. The
    // loop does not stop at a match, so a later one replaces an earlier; in name order setup.exe
    // follows setup and is taken when both exist.
    for (const QString &name : folder.entryList(QDir::Files))
        if (name.compare(QLatin1String("setup.exe"), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String("setup"), Qt::CaseInsensitive) == 0)
            setup = folder.absoluteFilePath(name);
    if (setup.isEmpty()) {
        MsgBox(QStringLiteral("Не найден модуль setup.exe!"), MessageSeam::Exclamation);
        return;
    }
    // A file without the execute right is not started at all, and both failures lead to the same
    // error. The process is detached, so it can outlive this program, and it runs in the program's
    // folder.
    if (!QFileInfo(setup).isExecutable() || !QProcess::startDetached(setup, {QStringLiteral("/check")}, folder.path()))
        PendingError::set(53, QStringLiteral("Не удалось запустить ") + setup);
    ErrorHandle::ShowPendingError(QStringLiteral("при вызове модуля обслуживания"));
}

// --- toolbar commands ---

void QENMDIForm::cmdSave_Click()
{
    // With no child windows there is nothing to save, and the focus is left where it is.
    if (m_mdiArea->subWindowList().isEmpty())
        return;
    callActive("OnSave");
    focusActiveWindow();
}

void QENMDIForm::cmdPrint_Click()
{
    if (m_mdiArea->subWindowList().isEmpty())
        return;
    callActive("OnSave");
    // The completeness check applies to transit declarations only, and it runs after the save so
    // that it sees the latest entries. Printing follows whatever it finds.
    if (IsTransitDeclarationKind(m_docId))
        mdlVerifying::CheckCompleteness();
    mdlButtons::PrintDocument();
    focusActiveWindow();
}

void QENMDIForm::cmdTovar_Click(int Index)
{
    // What has been typed is saved before the goods rows change, and an error from that save does
    // not stop the command. Index 0 removes items, 1 adds one, and 2 and above move between them.
    callActive("OnSave");
    PendingError::clear();
    // The message only informs: the method goes on, and moveGoods makes its own test for an empty
    // list.
    if (Index >= 2 && sessionGoodsCount() < 2)
        MsgBox(QStringLiteral("Всего один товар в декларации."), MessageSeam::Information);
    if (Index == 0) {
        // The automatic recalculation follows only when items were really removed; a cancelled
        // removal leaves the document as it was.
        if (mdlButtons::RemoveGoodsItems(activeDocumentWindow()))
            mdlEditAuto::AutoGrafa06(true);
    } else if (Index == 1)
        mdlButtons::AddGoodsItem(true);
    else if (Index >= 2)
        moveGoods(Index);
    // Adding and removing an item move the goods rows too: the label follows the current row.
    if (Index <= 1 && m_session)
        showCurrentGoods();
    // Errors of the goods command are shown here, before the focus and repositioning steps, whose
    // own errors are cleared at the end.
    ErrorHandle::ShowPendingError();
    focusActiveWindow();
    // True is passed only after an item was added. The kind gcDeclTrKD is left out of this focus
    // step altogether.
    if (m_docId != gcDeclTrKD)
        FocusGoodsBox(Index == 1);
    // Runs last, once the current row and the focus are settled, so that the form repositions on
    // the final row.
    if (IsTransitDeclarationKind(m_docId))
        callActive("Goods_Reposition");
    PendingError::clear();
}

void QENMDIForm::moveGoods(int Index)
{
    // The data control refuses moves while no document or journal window is open.
    if (sessionGoodsCount() == 0 || m_mdiArea->subWindowList().isEmpty())
        return;
    // The pointer is used without a test of its own, so a non-zero count from sessionGoodsCount
    // has to imply a live session.
    m_session->moveGoods(Index);
    showCurrentGoods();
}

void QENMDIForm::OnToolbarKey(QKeyEvent *event)
{
    // The Latin letter and the Cyrillic one share a physical key on the standard Russian layout,
    // so the shortcut works in either layout and in both cases.
    static const QString keys = QStringLiteral("PpЗз");
    if (!(event->modifiers() & Qt::ControlModifier))
        return;
    // Three sources are tried because the key code and the text depend on the layout and on Ctrl
    // being held. The empty text must be excluded first: contains returns true for an empty
    // string, and every Ctrl combination without text would match.
    const bool match = event->key() == Qt::Key_P || keys.contains(QChar(event->key()))
        || (!event->text().isEmpty() && keys.contains(event->text()));
    // Triggering the action takes the same path as a click on the button, including the error
    // report in bind, and respects its disabled state.
    if (match)
        if (QAction *action = item(QStringLiteral("cmdFromTrainDoc_0")); action && action->isEnabled())
            action->trigger();
}

// --- window arrangement ---

void QENMDIForm::arrangeSubWindows(Qt::Orientation orientation)
{
    // Hidden and minimised windows are left out, so they take no share of the area.
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *window : m_mdiArea->subWindowList())
        if (window->isVisible() && !window->isMinimized())
            windows.append(window);
    // Also protects the divisions below, where the count is the divisor.
    if (windows.isEmpty())
        return;
    const QRect area = m_mdiArea->viewport()->rect();
    const int count = int(windows.size());
    for (int i = 0; i < count; ++i) {
        // A maximised window is brought back to its normal state first, so that the geometry set
        // next takes effect as a tile.
        windows[i]->showNormal();
        if (orientation == Qt::Vertical) {
            // Whole-number division: three windows in an area 700 high get 233 each, at 0, 233 and
            // 466, and the last pixel row stays free. Widths in the other branch are divided in
            // the same way.
            const int h = area.height() / count;
            windows[i]->setGeometry(0, i * h, area.width(), h);
        } else {
            const int w = area.width() / count;
            windows[i]->setGeometry(i * w, 0, w, area.height());
        }
    }
}

void QENMDIForm::arrangeIcons()
{
    int x = 0;
    const int bottom = m_mdiArea->viewport()->height();
    for (QMdiSubWindow *window : m_mdiArea->subWindowList())
        if (window->isMinimized()) {
            // Each icon stands on the bottom edge and begins where the previous one ended: with
            // widths of 160 they start at 0, 160 and 320.
            window->move(x, bottom - window->height());
            x += window->width();
        }
}

// --- the XML file commands ---

void QENMDIForm::ChooseXmlFiles(QStringList &Files)
{
    // Emptied before the dialog opens, so a cancelled choice cannot leave the caller with paths
    // from an earlier one.
    Files.clear();
    FileDialogSeam::OpenRequest dialog;
    dialog.DialogTitle = QStringLiteral("Выбор файла для загрузки");
    dialog.Filter = QStringLiteral("Файлы XML |*.xml|Все файлы |*.*");
    // The exchange folder is suggested only if it exists at this moment; a blank or vanished path
    // leaves the starting folder to the dialog.
    if (!gDiskPath.trimmed().isEmpty() && QFileInfo(gDiskPath).isDir())
        dialog.InitDir = gDiskPath;
    // The dialog returns all chosen files packed in one string, which has to be split before the
    // paths can be used.
    if (zavUtilities::ShowOpenMultiSelect(dialog))
        Files = zavUtilities::SplitMultiSelectFileNames(dialog.FileName);
    ErrorHandle::ShowPendingError(QStringLiteral("при управлении диалогом выбора файлов"));
}

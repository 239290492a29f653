// The menus, the toolbar and the command groups of the main window.
#include "shell/app/QENMDIForm.h"

#include "foundation/db/Recordset.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/AppFolders.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "foundation/text/zavUtilitiesPaths.h"
#include "foundation/ui/FileDialogSeam.h"
#include "shell/app/MainWindowServices.h"
#include "shell/app/UtilitiesShell.h"
#include "shell/app/QENMDIFormMenus.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/links/clsZAVTools.h"
#include "shell/settings/UtilitiesSettings.h"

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

// Builds the availability test that bind stores for a command. The lambda looks the service up
// again on each call, so a service set after the menus were built counts from the next
// refreshCommands. An unset member converts to false and leaves the command disabled.
template <typename Member>
std::function<bool()> needs(Member MainWindowServices::*member)
{
    return [member] { return bool(MainServices().*member); };
}

// The same test for commands that depend on two services: one empty member is enough to disable
// the command. Handlers bound with it may call both members without testing them again.
template <typename First, typename Second>
std::function<bool()> needs(First MainWindowServices::*first, Second MainWindowServices::*second)
{
    return [first, second] { return bool(MainServices().*first) && bool(MainServices().*second); };
}

// Availability test for items without a command. Because applyEnabled combines it with the wanted
// state by a logical and, even setItemEnabled(name, true) cannot enable such an item.
const std::function<bool()> never = [] { return false; };

// Journals 0 to 3 count as declarations. The value -1, used while no journal is chosen, fails the
// lower bound, so commands guarded by this test do nothing or show a message then.
bool isDeclaration(int docId)
{
    return docId >= 0 && docId <= 3;
}

// Journals 5 to 8. Number 4 lies between the two ranges and belongs to neither group, as does 15,
// which several commands test on its own.
bool isTir(int docId)
{
    return docId >= 5 && docId <= 8;
}

void saveCurrentDocument()
{
    Utilities::SaveOpenDocument();
}

} // namespace

// --- building and binding ---

void QENMDIForm::buildMenus()
{
    // The action and menu tables are taken over before the first bind call, because bind finds its
    // action by name and silently skips a name it cannot find.
    QENMDIFormMenus::Items items = QENMDIFormMenus::Build(this);
    m_items = items.actions;
    m_menus = items.menus;
    items.toolbar->installEventFilter(this);
    // The filter goes on the panel and its direct children; widgets nested deeper are not covered
    // by children().
    for (QWidget *panel : {items.goodsPanel})
        for (QObject *object : panel->children() + QObjectList{panel})
            object->installEventFilter(this);
    // Availability is worked out again just before a menu appears, so services or wanted states
    // that changed since the last opening show up without any explicit notification.
    for (QMenu *menu : std::as_const(m_menus))
        connect(menu, &QMenu::aboutToShow, this, [this] { refreshCommands(); });
    // A second connection on the same signal. Qt runs slots in the order they were connected, so
    // the enabled states are refreshed first and the check marks after them.
    connect(m_menus.value(QStringLiteral("mnuArc")), &QMenu::aboutToShow, this, [this] { UpdateVisibilityChecks(); });
    // Only a checkable action toggles on a click, and mnuArcExternalSyncAuto_Click relies on that
    // toggle. The result of item is used without a null test here and in the loop below, so these
    // names must exist in the built menus.
    item(QStringLiteral("mnuArcExternalSyncAuto"))->setCheckable(true);
    for (int index = 0; index <= 5; ++index)
        item(QStringLiteral("mnuVisibilityRestoreCommand_%1").arg(index))->setCheckable(true);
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
    // The bind calls only record the availability tests; this first refresh applies them, so
    // toolbar buttons, which have no aboutToShow of their own, start in the right state.
    refreshCommands();
}

// Connects a named action to its handler and records when it may be enabled. An action bound
// without a test is not in m_available, so refreshCommands leaves it alone and only setItemEnabled
// changes its state. Binding one name twice would replace the test but run both handlers.
void QENMDIForm::bind(const QString &name, std::function<void()> run, std::function<bool()> available)
{
    QAction *action = item(name);
    if (!action)
        return;
    if (available)
        m_available.insert(name, std::move(available));
    // Each handler is followed by ShowPendingError, so a command may just leave its error pending
    // and return. Handlers that want silence must clear the error themselves before they end.
    connect(action, &QAction::triggered, this, [run = std::move(run)] {
        run();
        ErrorHandle::ShowPendingError();
    });
}

void QENMDIForm::refreshCommands()
{
    for (auto it = m_available.cbegin(); it != m_available.cend(); ++it)
        applyEnabled(it.key());
}

// An action is enabled only when the window wants it and its services exist; a name that was never
// set counts as wanted. Example: SwitchOff stores false for cmdPrint, so it is disabled. SwitchOn
// stores true, yet the button stays disabled while PrintDocument or ShowPrintForm is unset.
void QENMDIForm::applyEnabled(const QString &name)
{
    QAction *action = item(name);
    if (!action)
        return;
    const auto available = m_available.value(name);
    action->setEnabled(m_wanted.value(name, true) && (!available || available()));
}

// Remembers the wish instead of setting the action directly. Calling setEnabled on the action
// itself would be undone by the next refreshCommands if the command has an availability test.
void QENMDIForm::setItemEnabled(const QString &name, bool enabled)
{
    m_wanted.insert(name, enabled);
    applyEnabled(name);
}

// Visibility is applied at once and not remembered; refreshCommands never touches it, so a hidden
// item can still be enabled.
void QENMDIForm::setItemVisible(const QString &name, bool visible)
{
    if (QAction *action = item(name))
        action->setVisible(visible);
}

void QENMDIForm::bindDocumentMenu()
{
    // The handlers below capture this reference, not a copy, so they see the services as they are
    // at the moment of the click. The object behind MainServices() must outlive the window's
    // actions.
    auto &s = MainServices();
    bind(QStringLiteral("mnuFileOpen_0"), [this] { mnuFileOpen_Click(0); }, needs(&MainWindowServices::NewDocument));
    bind(QStringLiteral("mnuFileOpen_1"), [this] { mnuFileOpen_Click(1); },
         needs(&MainWindowServices::CanOpenDocument, &MainWindowServices::ChooseDocument));
    bind(QStringLiteral("mnuFileOpen_3"), [this] { mnuFileOpen_Click(3); },
         needs(&MainWindowServices::OpenDocumentSelect, &MainWindowServices::ChooseDocument));
    for (int index : {0, 2})
        bind(QStringLiteral("mnuFileOpenDKD_%1").arg(index), [this, index] {
            // The journal is tested at click time because availability covers only the service: in
            // other journals the item stays enabled and the click has no effect.
            if (isDeclaration(m_docId))
                MainServices().OpenDeclarationForm(activeDocumentWindow(), index);
        }, needs(&MainWindowServices::OpenDeclarationForm));
    bind(QStringLiteral("mnuFileOpenInventory"), [&s] { s.OpenInventory(); }, needs(&MainWindowServices::OpenInventory));
    bind(QStringLiteral("mnuFileSave"), [] { Utilities::SaveCurrentDocumentIgnoringErrors(); },
         needs(&MainWindowServices::SaveCurrentDocument));
    // Whatever SaveDocumentAs leaves pending is cleared, so the ShowPendingError call that bind
    // adds after the handler does not report it.
    bind(QStringLiteral("mnuFileSaveAs"), [&s] {
        s.SaveDocumentAs();
        PendingError::clear();
    }, needs(&MainWindowServices::SaveDocumentAs, &MainWindowServices::ShowSaveAsDialog));
    bind(QStringLiteral("mnuFileMoveInJournal"), [this] { mnuFileMoveInJournal_Click(); },
         needs(&MainWindowServices::MoveDocumentToJournal, &MainWindowServices::MoveTirToJournal));
    for (int index : {0, 1})
        bind(QStringLiteral("mnuExportToTransp_%1").arg(index), [&s, index] { s.ExportToTransp(index); },
             needs(&MainWindowServices::ExportToTransp));
    bind(QStringLiteral("mnuFileEdPiStatus"), [&s] { s.EdPiShowStatus(); }, needs(&MainWindowServices::EdPiShowStatus));
    bind(QStringLiteral("mnuFileEdPiLog"), [&s] { s.EdPiShowLog(); }, needs(&MainWindowServices::EdPiShowLog));
    bind(QStringLiteral("mnuFileEdPiSend"), [&s] { s.EdPiSend(); }, needs(&MainWindowServices::EdPiSend));
    bind(QStringLiteral("mnuFileEdPiSendAnnul"), [&s] { s.EdPiSendAnnul(); }, needs(&MainWindowServices::EdPiSendAnnul));
    bind(QStringLiteral("mnuFileEdPiPrint"), [&s] { s.EdPiPrint(); }, needs(&MainWindowServices::EdPiPrint));
    bind(QStringLiteral("mnuFilePrintSetup"), [&s] { s.ShowPrintSetup(); }, needs(&MainWindowServices::ShowPrintSetup));
    // The outcome of Verify does not decide anything here: its pending error is dropped and
    // printing follows in any case. Clearing comes before PrintDocument, so errors of the printing
    // itself are still shown by bind.
    bind(QStringLiteral("mnuFilePrint"), [this, &s] {
        callActive("Verify");
        PendingError::clear();
        s.PrintDocument();
    }, needs(&MainWindowServices::PrintDocument, &MainWindowServices::ShowPrintForm));
    bind(QStringLiteral("mnuFileExit"), [this] {
        close();
        ErrorHandle::ShowPendingError(QStringLiteral("mnuFileExit_Click"));
    });
}

void QENMDIForm::bindDiskMenu()
{
    auto &s = MainServices();
    bind(QStringLiteral("mnuFileDiskWrite"), [this] { mnuFileDiskWrite_Click(); },
         needs(&MainWindowServices::WriteDocumentsToDisk));
    bind(QStringLiteral("mnuFileDiskView"), [this] { mnuFileDiskView_Click(); },
         needs(&MainWindowServices::ShowDiskViewer));
    bind(QStringLiteral("mnuFileDiskRead"), [this] { mnuFileDiskRead_Click(); },
         needs(&MainWindowServices::ChooseDocumentsOnDisk, &MainWindowServices::ReadDocsFromDisk));
    bind(QStringLiteral("mnuFileDiskFrom_0"), [this] { mnuFileDiskFrom_Click(0); },
         needs(&MainWindowServices::ChooseDocumentsOnDisk, &MainWindowServices::ReadDocsFromDisk));
    bind(QStringLiteral("mnuFileDiskViewXml"), [this] { mnuFileDiskViewXml_Click(); },
         needs(&MainWindowServices::ShowXmlInViewer));
    // Two menu items share one command; both are available under the same condition.
    for (const char *name : {"mnuFileDiskReadXml", "mnuFileFromGTD"})
        bind(QString::fromLatin1(name), [&s] { s.DiskReadXml(); }, needs(&MainWindowServices::DiskReadXml));
    bind(QStringLiteral("mnuFromWaybill"), [this] { mnuFromWaybill_Click(); },
         needs(&MainWindowServices::ConvertFromWaybillOnly));
    bind(QStringLiteral("mnuFromTrainDoc"), [this] { mnuFromTrainDoc_Click(); },
         needs(&MainWindowServices::ConvertFromTrainDoc, &MainWindowServices::UnloadDocumentForms));
    bind(QStringLiteral("mnuFromLetter"), [this] { mnuFromLetter_Click(); },
         needs(&MainWindowServices::ConvertFromLetter));
    // The number in the item name is passed on as the exchange mode. The archive menu calls the
    // same service with mode 1 and, for mnuMigrate2005External, with mode 2 and true as the second
    // argument.
    for (int mode : {0, 1})
        bind(QStringLiteral("mnuExternalLocal_%1").arg(mode), [&s, mode] { s.ExternalArcExchange(mode, false); },
             needs(&MainWindowServices::ExternalArcExchange));
    bind(QStringLiteral("mnuToZavFormat"), [this, &s] { s.ToZAVFormat(m_docId); }, needs(&MainWindowServices::ToZAVFormat));
    bind(QStringLiteral("mnuFromZavFormat"), [&s] { s.FromZAVFormat(); }, needs(&MainWindowServices::FromZAVFormat));
    bind(QStringLiteral("mnuFileSaveQn"), [&s] { s.SaveToQnFile(); }, needs(&MainWindowServices::SaveToQnFile));
    bind(QStringLiteral("mnuFileFromQn"), [&s] { s.ReadFromQnFile(); }, needs(&MainWindowServices::ReadFromQnFile));
}

void QENMDIForm::bindEditMenu()
{
    auto &s = MainServices();
    for (int index = 0; index <= 3; ++index)
        bind(QStringLiteral("mnuEditClipBoard_%1").arg(index), [&s, index] { s.EditCommand(index); },
             needs(&MainWindowServices::EditCommand));
    // The open document is saved before the service gets the window, so edits still in the form
    // are not left out. mnuEditSum keeps the same order.
    bind(QStringLiteral("mnuEditPunchData"), [this, &s] {
        saveCurrentDocument();
        s.OnPunchData(activeDocumentWindow());
    }, needs(&MainWindowServices::OnPunchData, &MainWindowServices::SelectFormDataFields));
    bind(QStringLiteral("mnuSpreadGrafatoRecords"), [this, &s] { s.SpreadToAllGoods(activeDocumentWindow()); },
         needs(&MainWindowServices::SpreadToAllGoods));
    bind(QStringLiteral("mnuEditSum"), [this, &s] {
        saveCurrentDocument();
        s.ShowGoodsSum(activeDocumentWindow());
    }, needs(&MainWindowServices::ShowGoodsSum));
    for (int index : {0, 1})
        bind(QStringLiteral("mnuDefaults_%1").arg(index), [&s, index] { s.ActiveControlSample(index); },
             needs(&MainWindowServices::ActiveControlSample));
    // The index becomes a flag: mnuCloseGrafa_0 passes true and mnuCloseGrafa_1 passes false.
    for (int index : {0, 1})
        bind(QStringLiteral("mnuCloseGrafa_%1").arg(index),
             [this, &s, index] { s.CloseGrafa(activeDocumentWindow(), index == 0); },
             needs(&MainWindowServices::CloseGrafa));
    for (int index = 0; index <= 4; ++index)
        bind(QStringLiteral("mnuEditAuto_%1").arg(index),
             [this, &s, index] { s.EditAutoCommand(activeDocumentWindow(), index); },
             needs(&MainWindowServices::EditAutoCommand));
    bind(QStringLiteral("mnuEditValutaCalc"), [&s] { s.ShowCalculator(); }, needs(&MainWindowServices::ShowCalculator));
    // With no document or journal window open there is nothing to take the attributes from, so the
    // click is ignored.
    bind(QStringLiteral("mnuSaveFirmsAttrib"), [this, &s] {
        if (!m_mdiArea->subWindowList().isEmpty())
            s.SaveFirmsAttrib(activeDocumentWindow());
    }, needs(&MainWindowServices::SaveFirmsAttrib));
}

void QENMDIForm::bindInfoMenu()
{
    // The position in this table is the number in the menu item name, so the order must match the
    // menu. ClassMenu_0 opens CURRENCY, and ClassMenu_5 passes "NO_FORM;;FIRMS". Inserting a code
    // in the middle would shift all items after it.
    static const char *const codes[] = {"CURRENCY", "COUNTRIES", "CUSTOMS", "STATIONS_JOIN", "STATIONSCUSTOMS", "FIRMS",
                                        "SOATO", "OKATO", "CATEGORY", "TRANSPORT", "EDIZM"};
    auto &s = MainServices();
    bind(QStringLiteral("InfoTnvd"), [this, &s] { s.GetTNVEDCode(this); }, needs(&MainWindowServices::GetTNVEDCode));
    // Takes the text of the focused widget through its Qt property, so any widget type with a
    // "text" property works. No focus, or a widget without that property, gives an empty string.
    bind(QStringLiteral("mnuStalmap"), [&s] {
        QWidget *focused = QApplication::focusWidget();
        s.ShowStationOnMap(focused ? focused->property("text").toString() : QString());
    }, needs(&MainWindowServices::ShowStationOnMap));
    int index = 0;
    for (const char *code : codes)
        bind(QStringLiteral("ClassMenu_%1").arg(index++), [&s, code] {
            s.FindAndCallClassif(1, QStringLiteral("NO_FORM;;") + QLatin1String(code));
        }, needs(&MainWindowServices::FindAndCallClassif));
    bind(QStringLiteral("mnuCalendar"), [&s] { s.CalendarForControl(); }, needs(&MainWindowServices::CalendarForControl));
    bind(QStringLiteral("mnuFinance"), [&s] { s.FinanceCall(); }, needs(&MainWindowServices::FinanceCall));
}

void QENMDIForm::bindServiceMenu()
{
    auto &s = MainServices();
    bind(QStringLiteral("mnuSettingsOpen"), [this] { mnuSettingsOpen_Click(); },
         needs(&MainWindowServices::OpenConfigForm));
    bind(QStringLiteral("mnuSettingsExportFile"), [&s] { s.SaveSettingsFile(); },
         needs(&MainWindowServices::SaveSettingsFile));
    bind(QStringLiteral("mnuServiceReportsOpen"), [&s] { s.ShowPrintSetup(); },
         needs(&MainWindowServices::ShowPrintSetup));
    bind(QStringLiteral("mnuServiceReportsRestore"), [&s] { s.RestorePrintFiles(); },
         needs(&MainWindowServices::RestorePrintFiles));
    // This command and the two after it have no availability test, since they do not go through an
    // optional service; refreshCommands leaves them as they are.
    bind(QStringLiteral("mnuToolsOrderRenew"), [] { ZAVTools().OrderRenew(AppFolders::programDir()); });
    bind(QStringLiteral("mnuSupportRequest"), [] { ZAVTools().SupportRequest(QString(), 0); });
    bind(QStringLiteral("mnuSetupCheck"), [this] { mnuSetupCheck_Click(); });
}

void QENMDIForm::bindArchiveMenu()
{
    auto &s = MainServices();
    // The journal is closed before the archive is repaired, so the window does not keep working
    // with data that is being restored. The backup command below closes it first for the same
    // reason.
    bind(QStringLiteral("mnuArcRepair"), [this] {
        closeCurrentJournal();
        Utilities::RestoreArchive();
    });
    bind(QStringLiteral("mnuArcUnlock"), [&s] { s.UnlockArchive(true); }, needs(&MainWindowServices::UnlockArchive));
    bind(QStringLiteral("mnuArcNumberingShift"), [&s] { s.ShiftNumbering(); }, needs(&MainWindowServices::ShiftNumbering));
    bind(QStringLiteral("mnuArcBackupMake"), [this, &s] {
        closeCurrentJournal();
        s.BackupNow(Utilities::WorkingArchivePath());
    }, needs(&MainWindowServices::BackupNow));
    bind(QStringLiteral("mnuArcBackupRestore"), [this, &s] {
        closeCurrentJournal(); // the open document is saved and closed before the archive is
        s.RestoreBackup();
    }, needs(&MainWindowServices::RestoreBackup));
    // The journal is closed and opened again after the reset, so that it is built anew with the
    // restored visibility. The click also toggles the item's check mark; UpdateVisibilityChecks
    // sets it from the real state when the menu next opens.
    for (int index = 0; index <= 5; ++index)
        bind(QStringLiteral("mnuVisibilityRestoreCommand_%1").arg(index), [this, &s, index] {
            s.RestoreDefaultVisibility(index);
            closeCurrentJournal();
            OpenLastJournal(false);
        }, needs(&MainWindowServices::RestoreDefaultVisibility));
    bind(QStringLiteral("mnuClassifStoresCommand_0"), [&s] { s.RestoreStoresList(); },
         needs(&MainWindowServices::RestoreStoresList));
    bind(QStringLiteral("mnuClassifStoresCommand_1"), [&s] { s.ExtendStoresList(); },
         needs(&MainWindowServices::ExtendStoresList));
    bind(QStringLiteral("mnuArcExternalExchange_1"), [&s] { s.ExternalArcExchange(1, false); },
         needs(&MainWindowServices::ExternalArcExchange));
    bind(QStringLiteral("mnuExtArcServ_0"), [&s] { s.CreateExternalArc(); }, needs(&MainWindowServices::CreateExternalArc));
    bind(QStringLiteral("mnuExtArcServ_1"), [&s] { s.UpdateExternalArc(); }, needs(&MainWindowServices::UpdateExternalArc));
    bind(QStringLiteral("mnuArcExternalSyncAuto"), [this] { mnuArcExternalSyncAuto_Click(); });
    bind(QStringLiteral("mnuMigrate2005Arc"), [&s] { s.MigrateArchive2005(Utilities::WorkingArchivePath(), true); },
         needs(&MainWindowServices::MigrateArchive2005));
    bind(QStringLiteral("mnuMigrate2005External"), [&s] { s.ExternalArcExchange(2, true); },
         needs(&MainWindowServices::ExternalArcExchange));
}

void QENMDIForm::bindWindowsAndHelpMenus()
{
    auto &s = MainServices();
    bind(QStringLiteral("mnuArrange_0"), [this] { m_mdiArea->cascadeSubWindows(); });
    bind(QStringLiteral("mnuArrange_1"), [this] { arrangeSubWindows(Qt::Vertical); });
    bind(QStringLiteral("mnuArrange_2"), [this] { arrangeSubWindows(Qt::Horizontal); });
    bind(QStringLiteral("mnuArrange_3"), [this] { arrangeIcons(); });
    // Needs no availability test because it has a fallback: without the service the windows are
    // closed directly through the MDI area.
    bind(QStringLiteral("mnuCloseAll"), [this, &s] {
        if (s.UnloadDocumentForms)
            s.UnloadDocumentForms();
        else
            m_mdiArea->closeAllSubWindows();
    });
    bind(QStringLiteral("mnuHelpRunTeamViewer"), [&s] { s.RunRemoteSupport(); },
         needs(&MainWindowServices::RunRemoteSupport));
    // The topic number is part of the item name. Topics 3, 6 and 7 are not bound here, so the list
    // is written out instead of counted.
    for (int topic : {0, 1, 2, 4, 5, 8})
        bind(QStringLiteral("SubMnuHelp_%1").arg(topic), [&s, topic] { s.ShowHelp(topic); },
             needs(&MainWindowServices::ShowHelp));
    bind(QStringLiteral("mnuHelpAbout"), [] { ZAVTools().ShowAbout(); });
}

void QENMDIForm::bindToolbar()
{
    auto &s = MainServices();
    bind(QStringLiteral("cmdNew"), [this] { mnuFileOpen_Click(0); }, needs(&MainWindowServices::NewDocument));
    bind(QStringLiteral("cmdOpen"), [this] { mnuFileOpen_Click(3); },
         needs(&MainWindowServices::OpenDocumentSelect, &MainWindowServices::ChooseDocument));
    // Has no availability test: cmdSave is enabled and disabled only by SwitchOn and SwitchOff,
    // through the wanted state.
    bind(QStringLiteral("cmdSave"), [this] { cmdSave_Click(); });
    bind(QStringLiteral("cmdPrint"), [this] { cmdPrint_Click(); },
         needs(&MainWindowServices::PrintDocument, &MainWindowServices::ShowPrintForm));
    bind(QStringLiteral("cmdToDisk"), [this] {
        mnuFileDiskWrite_Click();
        focusActiveWindow();
    }, needs(&MainWindowServices::WriteDocumentsToDisk));
    // The service is called without a null test because the action is disabled while it is unset.
    // A false result, when the forms were not unloaded, stops the conversion.
    bind(QStringLiteral("cmdFromLetter"), [this, &s] {
        if (s.UnloadDocumentForms())
            mnuFromLetter_Click();
    }, needs(&MainWindowServices::UnloadDocumentForms, &MainWindowServices::ConvertFromLetter));
    bind(QStringLiteral("cmdTovar_0"), [this] { cmdTovar_Click(0); }, needs(&MainWindowServices::RemoveCargo));
    bind(QStringLiteral("cmdTovar_1"), [this] { cmdTovar_Click(1); }, needs(&MainWindowServices::AddGoodsItem));
    // Buttons 2 to 5 move between goods and need no service, unlike 0 and 1, which remove and add
    // an item and depend on one.
    for (int index = 2; index <= 5; ++index)
        bind(QStringLiteral("cmdTovar_%1").arg(index), [this, index] { cmdTovar_Click(index); });
    bind(QStringLiteral("cmdOpenCargoList"), [this, &s] {
        if (isDeclaration(m_docId))
            s.OpenDeclarationForm(activeDocumentWindow(), 2);
        focusActiveWindow();
    }, needs(&MainWindowServices::OpenDeclarationForm));
    // Also reached from the keyboard: OnToolbarKey triggers this action, so the save before the
    // conversion happens there too.
    bind(QStringLiteral("cmdFromTrainDoc_0"), [this] {
        saveCurrentDocument();
        mnuFromTrainDoc_Click();
    }, needs(&MainWindowServices::ConvertFromTrainDoc, &MainWindowServices::UnloadDocumentForms));
    bind(QStringLiteral("cmdFromTrainDoc_1"), [this, &s] {
        saveCurrentDocument();
        s.ShowTrainForm();
        focusActiveWindow();
    }, needs(&MainWindowServices::ShowTrainForm));
    // Prints only when the package belongs to the open document. The test for an empty number
    // matters: without it, a missing package and a missing document, both with empty numbers,
    // would count as a match.
    bind(QStringLiteral("cmdFromTrainDoc_2"), [this, &s] {
        saveCurrentDocument();
        const QString nd = s.DocPackageNd ? s.DocPackageNd() : QString();
        if (!nd.isEmpty() && nd == ND())
            s.PrintPackageDoc(s.DocPackageId ? s.DocPackageId() : QString());
    }, needs(&MainWindowServices::PrintPackageDoc));
    bind(QStringLiteral("cmdGoTovar"), [this] {
        GoToGoods();
        focusActiveWindow();
    }, needs(&MainWindowServices::SelectGoodsItem));
    // The popup opens at the mouse pointer and does not block: popup returns at once, and the
    // chosen item runs later through its own binding.
    bind(QStringLiteral("cmdEdPi"), [this] {
        UpdateCaption();
        if (QMenu *menu = this->menu(QStringLiteral("mnuFileEdPi")))
            menu->popup(QCursor::pos());
    });
}

// --- command groups ---

void QENMDIForm::SwitchOn(const QString &WhatToSwitch)
{
    // Any value other than "Edit" addresses just the two buttons that remove and add goods; "Edit"
    // handles the whole set of document commands. SwitchOff splits the values in the same way, so
    // the two must change together.
    if (WhatToSwitch != QLatin1String("Edit")) {
        setItemEnabled(QStringLiteral("cmdTovar_0"), true);
        setItemEnabled(QStringLiteral("cmdTovar_1"), true);
        return;
    }
    const bool notKd = m_docId != 15;
    setItemVisible(QStringLiteral("mnuEdit"), true);
    // Set in both directions, not just shown, because the journal may have changed since the last
    // call. With m_docId 2 the item appears, with 6 it is hidden.
    setItemVisible(QStringLiteral("mnuEditAuto_1"), isDeclaration(m_docId));
    setItemEnabled(QStringLiteral("cmdSave"), true);
    for (const char *name : {"mnuFileSave", "mnuFileSave_Line", "mnuFileSaveAs"})
        setItemVisible(QString::fromLatin1(name), true);
    // Moving between journals exists for the two groups that mnuFileMoveInJournal_Click handles;
    // for 4 or 15 the item and its separator line are hidden.
    for (const char *name : {"mnuFileMoveInJournal", "mnuFileMoveInJournal_Line"})
        setItemVisible(QString::fromLatin1(name), isDeclaration(m_docId) || isTir(m_docId));
    // For journal 15 the print commands are left untouched, so after a SwitchOff they remain
    // hidden and disabled.
    if (notKd) {
        setItemEnabled(QStringLiteral("cmdPrint"), true);
        for (const char *name : {"mnuFilePrintSetup", "mnuFilePrint", "mnuLineFileQn"})
            setItemVisible(QString::fromLatin1(name), true);
    }
    setItemVisible(QStringLiteral("mnuWindows"), true);
    setItemVisible(QStringLiteral("SubMnuHelp_8"), true);
}

void QENMDIForm::SwitchOff(const QString &WhatToSwitch)
{
    if (WhatToSwitch != QLatin1String("Edit")) {
        setItemEnabled(QStringLiteral("cmdTovar_0"), false);
        setItemEnabled(QStringLiteral("cmdTovar_1"), false);
        return;
    }
    // Hides the commands of an open document. The save and print buttons on the toolbar are
    // disabled instead of hidden, so the toolbar keeps its layout.
    for (const char *name : {"mnuEdit", "mnuEditSum", "mnuEditAuto_3", "mnuFileSave", "mnuFileSave_Line", "mnuFileSaveAs",
                             "mnuFileMoveInJournal", "mnuFileMoveInJournal_Line", "mnuFilePrintSetup", "mnuFilePrint",
                             "mnuLineFileQn", "mnuWindows", "SubMnuHelp_8"})
        setItemVisible(QString::fromLatin1(name), false);
    setItemEnabled(QStringLiteral("cmdSave"), false);
    setItemEnabled(QStringLiteral("cmdPrint"), false);
}

void QENMDIForm::UpdateVisibilityChecks()
{
    auto &s = MainServices();
    // Each mark is read afresh from the service, which also undoes the toggle a click made on the
    // item. Without the service all six marks are off.
    for (int index = 0; index <= 5; ++index)
        item(QStringLiteral("mnuVisibilityRestoreCommand_%1").arg(index))
            ->setChecked(s.HasUserVisibility && s.HasUserVisibility(index));
    // An error from these queries is dropped, so that merely opening the menu leaves nothing
    // behind for a later command to report.
    PendingError::clear();
}

// --- the open command ---

void QENMDIForm::mnuFileOpen_Click(int Index)
{
    // Accepts 0 for a new document, 1 for the last one and 3 for the chooser. Other values return
    // before anything is closed.
    if (Index == 2 || Index < 0 || Index > 3)
        return;
    auto &s = MainServices();
    // Open forms are unloaded before the user has chosen anything, so cancelling the chooser
    // afterwards does not bring the previous document back.
    unloadDocumentForms();
    if (Index == 0) {
        // ND() is read only after NewDocument succeeded, so canOpen checks the current number at
        // that point. Errors of the creation are shown before those of the opening, each in its
        // own message.
        const bool created = s.NewDocument && s.NewDocument();
        ErrorHandle::ShowPendingError();
        if (created && canOpen(ND(), false))
            showChosenDocument();
        ErrorHandle::ShowPendingError();
        return;
    }
    // Asks for a journal when none is chosen. The second test catches a user who leaves that
    // choice without picking one.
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
    // Reached with index 3, and with index 1 when there is no last document or it cannot be
    // opened. In the latter case the reason is shown first and the chooser follows, so the user
    // can pick another document.
    ErrorHandle::ShowPendingError();
    if (s.OpenDocumentSelect && s.OpenDocumentSelect())
        showChosenDocument();
    ErrorHandle::ShowPendingError();
}

void QENMDIForm::showChosenDocument()
{
    // The guard is a named local, so the busy cursor lasts through both calls and is restored on
    // every way out of the function.
    zavUtilities::BusyCursorGuard busy;
    SetMDIData();
    ShowForm();
}

void QENMDIForm::mnuSettingsOpen_Click()
{
    auto &s = MainServices();
    if (!s.OpenConfigForm)
        return;
    // The journal is closed while the settings are edited and reopened afterwards, so it starts
    // with the new values. The service is tested before this, otherwise a missing form would cost
    // the user the open journal for nothing.
    closeCurrentJournal();
    s.OpenConfigForm(0);
    ErrorHandle::ShowPendingError();
    OpenLastJournal(false);
}

// --- disk commands ---

void QENMDIForm::mnuFileDiskWrite_Click()
{
    // Shows its own errors because cmdToDisk also calls it and moves the focus afterwards; the
    // message must come before that.
    auto &s = MainServices();
    if (s.WriteDocumentsToDisk)
        s.WriteDocumentsToDisk();
    ErrorHandle::ShowPendingError(QStringLiteral("mnuFileDiskWrite_Click"));
}

void QENMDIForm::mnuFileDiskView_Click()
{
    auto &s = MainServices();
    if (s.ShowDiskViewer)
        s.ShowDiskViewer();
    ErrorHandle::ShowPendingError(QStringLiteral("mnuFileDiskView_Click"));
}

void QENMDIForm::mnuFileDiskViewXml_Click()
{
    auto &s = MainServices();
    if (s.ShowXmlInViewer)
        s.ShowXmlInViewer();
    ErrorHandle::ShowPendingError();
}

void QENMDIForm::mnuFileDiskRead_Click()
{
    auto &s = MainServices();
    MainWindowServices::DiskChoice choice;
    // The open forms are unloaded only after at least one document was chosen, so a cancelled or
    // empty choice leaves the window as it was. The short-circuit order also keeps
    // ChooseDocumentsOnDisk from running when the reading service is unset.
    if (s.ChooseDocumentsOnDisk && s.ReadDocsFromDisk && s.ChooseDocumentsOnDisk(gDiskReadSourceKind, choice)
        && !choice.numbers.isEmpty()) {
        unloadDocumentForms();
        s.ReadDocsFromDisk(choice);
        // Reading errors are shown before OpenLastDoc runs, so they are not mixed with errors of
        // the opening. The call at the end covers that opening and also a failed choice.
        ErrorHandle::ShowPendingError(QStringLiteral("mnuFileDiskRead_Click"));
        OpenLastDoc();
    }
    ErrorHandle::ShowPendingError(QStringLiteral("mnuFileDiskRead_Click"));
}

void QENMDIForm::mnuFileDiskFrom_Click(int Index)
{
    if (Index != 0)
        return;
    // The source kind travels to mnuFileDiskRead_Click through this global, which is 10 only while
    // the call runs. It must go back to 0, or the next plain disk read would use the other source.
    gDiskReadSourceKind = 10;
    mnuFileDiskRead_Click();
    gDiskReadSourceKind = 0;
}

// --- conversions ---

void QENMDIForm::mnuFileMoveInJournal_Click()
{
    // The last branch tests the journal again on purpose: with m_docId 2 and no service nothing
    // happens, and the message that the journal is not supported appears only for journals such as
    // 4 or 15.
    auto &s = MainServices();
    if (isDeclaration(m_docId) && s.MoveDocumentToJournal)
        s.MoveDocumentToJournal();
    else if (isTir(m_docId) && s.MoveTirToJournal)
        s.MoveTirToJournal();
    else if (!isDeclaration(m_docId) && !isTir(m_docId))
        MsgBox(QStringLiteral("Не предусмотрено для этого журнала."), MessageSeam::Information);
}

void QENMDIForm::mnuFromWaybill_Click()
{
    if (!isDeclaration(m_docId)) {
        MsgBox(QStringLiteral("Конвертирование из накладных в этот журнал не предусмотрено"), MessageSeam::Information);
        return;
    }
    if (MainServices().ConvertFromWaybillOnly)
        MainServices().ConvertFromWaybillOnly();
}

void QENMDIForm::mnuFromTrainDoc_Click()
{
    // Unlike the waybill and letter conversions, this one is also allowed when no journal is
    // chosen (-1). Journals such as 5 or 15 get the message.
    if (!isDeclaration(m_docId) && m_docId != -1) {
        MsgBox(QStringLiteral("Конвертирование из передаточной ведомости в этот журнал не предусмотрено"),
               MessageSeam::Information);
        return;
    }
    auto &s = MainServices();
    // The conversion starts only after the open forms were really unloaded; a false result leaves
    // everything as it is.
    if (s.UnloadDocumentForms && s.ConvertFromTrainDoc && s.UnloadDocumentForms())
        s.ConvertFromTrainDoc();
}

void QENMDIForm::mnuFromLetter_Click()
{
    if (!isDeclaration(m_docId)) {
        MsgBox(QStringLiteral("Конвертирование из писем в этот журнал не предусмотрено"), MessageSeam::Information);
        return;
    }
    if (MainServices().ConvertFromLetter)
        MainServices().ConvertFromLetter();
}

// --- service commands ---

void QENMDIForm::mnuArcExternalSyncAuto_Click()
{
    QAction *sync = item(QStringLiteral("mnuArcExternalSyncAuto"));
    gSyncExternalArc = sync->isChecked(); // the click has already toggled the check mark
    // Stored under the current user, so the choice is kept per Windows account. The key and value
    // texts are part of the stored data: renaming them would make earlier choices unreadable.
    Registry().PutBoolean(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\ВНЕШНИЙ АРХИВ")),
                          QStringLiteral("Активная работа ВТТ"), gSyncExternalArc);
}

void QENMDIForm::mnuSetupCheck_Click()
{
    const QDir folder(AppFolders::programDir());
    QString setup;
    // Names are compared without case so that Setup.EXE is found on case-sensitive file systems
    // too. The loop keeps the last match; QDir sorts by name by default, so with both "setup" and
    // "setup.exe" present the latter is used.
    for (const QString &name : folder.entryList(QDir::Files))
        if (name.compare(QLatin1String("setup.exe"), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String("setup"), Qt::CaseInsensitive) == 0)
            setup = folder.absoluteFilePath(name);
    if (setup.isEmpty()) {
        MsgBox(QStringLiteral("Не найден модуль setup.exe!"), MessageSeam::Exclamation);
        return;
    }
    // The executable test comes first, so no start is attempted for a plain file. The program is
    // started detached in its own folder and not waited for; only a failure to start is reported,
    // through the pending error shown below.
    if (!QFileInfo(setup).isExecutable() || !QProcess::startDetached(setup, {QStringLiteral("/check")}, folder.path()))
        PendingError::set(53, QStringLiteral("Не удалось запустить ") + setup);
    ErrorHandle::ShowPendingError(QStringLiteral("при вызове модуля обслуживания"));
}

// --- toolbar commands ---

void QENMDIForm::cmdSave_Click()
{
    if (m_mdiArea->subWindowList().isEmpty())
        return;
    // Calls the save method of the active window by name, then returns the focus to that window,
    // since the click was made on the toolbar.
    callActive("OnSave");
    focusActiveWindow();
}

void QENMDIForm::cmdPrint_Click()
{
    if (m_mdiArea->subWindowList().isEmpty())
        return;
    auto &s = MainServices();
    callActive("OnSave");
    // The completeness check is optional and applies to declarations only. Its result is not
    // tested, so printing follows either way.
    if (isDeclaration(m_docId) && s.CheckCompleteness)
        s.CheckCompleteness();
    // Called without a null test: the action is bound with a test for PrintDocument, so it cannot
    // be triggered while the service is unset.
    s.PrintDocument();
    focusActiveWindow();
}

void QENMDIForm::cmdTovar_Click(int Index)
{
    auto &s = MainServices();
    // If the active window does not handle OnSave, the form is saved through the service instead.
    // Saving comes before any change of the goods rows, so edits belong to the item they were made
    // on.
    if (!callActive("OnSave") && s.SaveDocForm)
        s.SaveDocForm(activeDocumentWindow());
    PendingError::clear();
    // Only informs: the code still goes on to moveGoods.
    if (Index >= 2 && sessionGoodsCount() < 2)
        MsgBox(QStringLiteral("Всего один товар в декларации."), MessageSeam::Information);
    // AutoGrafa06 runs only after a successful removal. When RemoveCargo returns false, the other
    // branches do not match index 0 either, so nothing more is done.
    if (Index == 0 && s.RemoveCargo && s.RemoveCargo(ND()) && s.AutoGrafa06)
        s.AutoGrafa06();
    else if (Index == 1 && s.AddGoodsItem)
        s.AddGoodsItem();
    else if (Index >= 2)
        moveGoods(Index);
    // Adding and removing an item move the goods rows too: the label follows the current row.
    if (Index <= 1 && m_session)
        showCurrentGoods();
    ErrorHandle::ShowPendingError();
    focusActiveWindow();
    // The argument is true only after adding an item. Journal 15 skips the goods box.
    if (m_docId != 15)
        FocusGoodsBox(Index == 1);
    if (isDeclaration(m_docId))
        callActive("Goods_Reposition");
    // Drops what the focus change and Goods_Reposition left pending; errors of the command itself
    // were already shown above.
    PendingError::clear();
}

void QENMDIForm::moveGoods(int Index)
{
    // The data control refuses moves while no document or journal window is open.
    if (sessionGoodsCount() == 0 || m_mdiArea->subWindowList().isEmpty())
        return;
    // The method is called by name through Qt's meta-object system, so the compiler does not check
    // it: a rename in the session class must be repeated here. The button index, 2 to 5, is passed
    // unchanged.
    QMetaObject::invokeMethod(m_session, "moveGoods", Q_ARG(int, Index));
    showCurrentGoods();
}

void QENMDIForm::OnToolbarKey(QKeyEvent *event)
{
    // Ctrl+P for both keyboard layouts: the Cyrillic letter З sits on the P key of the Russian
    // layout, so the command works without switching.
    static const QString keys = QStringLiteral("PpЗз");
    if (!(event->modifiers() & Qt::ControlModifier))
        return;
    // The test for an empty text is needed because contains returns true for an empty string;
    // without it, any Ctrl combination that yields no text would match.
    const bool match = event->key() == Qt::Key_P || keys.contains(QChar(event->key()))
        || (!event->text().isEmpty() && keys.contains(event->text()));
    if (match)
        if (QAction *action = item(QStringLiteral("cmdFromTrainDoc_0")); action && action->isEnabled())
            action->trigger();
}

// --- window arrangement ---

void QENMDIForm::arrangeSubWindows(Qt::Orientation orientation)
{
    // Hidden and minimized windows are left out, so the area is divided only among windows the
    // user can see.
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *window : m_mdiArea->subWindowList())
        if (window->isVisible() && !window->isMinimized())
            windows.append(window);
    if (windows.isEmpty())
        return;
    const QRect area = m_mdiArea->viewport()->rect();
    const int count = int(windows.size());
    for (int i = 0; i < count; ++i) {
        // Leaves the maximized state first, so that the geometry set next takes effect.
        windows[i]->showNormal();
        if (orientation == Qt::Vertical) {
            // Integer division: three windows in a height of 500 get 166 each at 0, 166 and 332,
            // and the last 2 pixels stay free. The horizontal case divides the width in the same
            // way.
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
            // The minimized windows form one row from the left, their lower edges on the bottom of
            // the viewport. With two of width 160, the first goes to x 0 and the second to 160.
            window->move(x, bottom - window->height());
            x += window->width();
        }
}

// --- the XML file commands ---

void QENMDIForm::ChooseXmlFiles(QStringList &Files)
{
    // Cleared first, so after a cancelled dialog the caller gets an empty list and not its earlier
    // contents.
    Files.clear();
    FileDialogSeam::OpenRequest dialog;
    dialog.DialogTitle = QStringLiteral("Выбор файла для загрузки");
    dialog.Filter = QStringLiteral("Файлы XML |*.xml|Все файлы |*.*");
    // The start folder is set only when the path is an existing directory; otherwise InitDir keeps
    // its default.
    if (!gDiskPath.trimmed().isEmpty() && QFileInfo(gDiskPath).isDir())
        dialog.InitDir = gDiskPath;
    // The dialog returns all selected names in one string, which is split here into separate
    // files.
    if (zavUtilities::ShowOpenMultiSelect(dialog))
        Files = zavUtilities::SplitMultiSelectFileNames(dialog.FileName);
    ErrorHandle::ShowPendingError(QStringLiteral("при управлении диалогом выбора файлов"));
}

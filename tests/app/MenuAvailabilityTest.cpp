#include "ProgramHome.h"

#include "window/QENMDIForm.h"

#include <QAction>
#include <QSet>

namespace {

// The items the program offers disabled with no journal open: the commands of the
// subsystems still to come, the items without a command and those of an open document.
const char *const kDisabledWithoutJournal[] = {"FromARM_0", "FromARM_1", "FromARM_2", "Picture1", "SubMnuHelp_8", "SubMnuHelp_8", "cmdEdPi", "cmdFromLetter", "cmdFromTrainDoc_0", "cmdFromTrainDoc_1", "cmdFromTrainDoc_2", "cmdGoTovar", "cmdPrint", "cmdSave", "cmdToDisk", "cmdToTTSBase", "cmdTovar_0", "cmdTovar_1", "cmdTovar_2", "cmdTovar_3", "cmdTovar_4", "cmdTovar_5", "mnuArcExternalCommand_0", "mnuClassifStoresCommand_0", "mnuClassifStoresCommand_1", "mnuEditClipBoard_0", "mnuEditClipBoard_1", "mnuEditClipBoard_2", "mnuEditClipBoard_3", "mnuExportToTransp_0", "mnuExportToTransp_1", "mnuFileDiskReadXml", "mnuFileDiskViewXml", "mnuFileEdPiLog", "mnuFileEdPiPrint", "mnuFileEdPiSend", "mnuFileEdPiSendAnnul", "mnuFileEdPiStatus", "mnuFileFromGTD", "mnuFileFromQn", "mnuFileOpenInventory", "mnuFileSaveQn", "mnuFromLetter", "mnuFromTrainDoc", "mnuFromWaybill", "mnuQuickDoc", "mnuStalmap"};

// Opening a declaration turns on its save, print, disk and goods buttons and turns off "Открыть последний".
const char *const kTurnedOnByADeclaration[] = {"Picture1", "cmdGoTovar", "SubMnuHelp_8", "cmdEdPi", "cmdPrint", "cmdSave", "cmdToDisk", "cmdTovar_0",
                                               "cmdTovar_1", "cmdTovar_2", "cmdTovar_3", "cmdTovar_4", "cmdTovar_5"};

QSet<QString> disabledItems(QENMDIForm &window)
{
    window.refreshCommands();
    QSet<QString> names;
    for (const QString &name : window.itemNames())
        if (!window.item(name)->isEnabled())
            names.insert(name);
    return names;
}

} // namespace

using MenuAvailability = ProgramHome;

TEST_F(MenuAvailability, OnlyTheCommandsOfBuiltSubsystemsAreEnabled)
{
    QSet<QString> expected;
    for (const char *name : kDisabledWithoutJournal)
        expected.insert(QString::fromLatin1(name));
    EXPECT_EQ(disabledItems(window()), expected);

    newDocument(0);
    settle();
    for (const char *name : kTurnedOnByADeclaration)
        expected.remove(QString::fromLatin1(name));
    expected.insert(QStringLiteral("mnuFileOpen_1"));
    EXPECT_EQ(disabledItems(window()), expected);
}

#include "ProgramHome.h"
#include "support/StandInDocumentWindow.h"

#include "documents/kinds/DocumentKinds.h"
#include "forms/declaration/TdFormGeneral.h"
#include "window/QENMDIForm.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>

namespace {

// The items the program offers disabled with no journal open: the items without a
// command and those of an open document (hidden, as after a document window was closed).
const char *const kDisabledWithoutJournal[] = {"FromARM_0", "FromARM_1", "FromARM_2", "Picture1", "SubMnuHelp_8", "cmdEdPi", "cmdFromLetter", "cmdFromTrainDoc_0", "cmdFromTrainDoc_1", "cmdFromTrainDoc_2", "cmdGoTovar", "cmdPrint", "cmdSave", "cmdToDisk", "cmdToTTSBase", "cmdTovar_0", "cmdTovar_1", "cmdTovar_2", "cmdTovar_3", "cmdTovar_4", "cmdTovar_5", "mnuArcExternalCommand_0", "mnuQuickDoc",
    "mnuEdit", "mnuEditSum", "mnuEditAuto_3", "mnuFileSave", "mnuFileSave_Line", "mnuFileSaveAs", "mnuFileMoveInJournal",
    "mnuFileMoveInJournal_Line", "mnuFilePrintSetup", "mnuFilePrint", "mnuLineFileQn", "mnuWindows", "mnuFileOpen_1",
    "mnuFileOpen_2", "cmdOpenCargoList", "mnuCloseGrafa_1"};

// Opening a declaration turns on its save, print, disk and goods buttons and its menu items, and turns off
// "Открыть последний".
const char *const kTurnedOnByADeclaration[] = {"Picture1", "cmdGoTovar", "SubMnuHelp_8", "cmdEdPi", "cmdPrint", "cmdSave", "cmdToDisk", "cmdTovar_0",
                                               "cmdTovar_1", "cmdTovar_2", "cmdTovar_3", "cmdTovar_4", "cmdTovar_5",
    "mnuEdit", "mnuEditSum", "mnuEditAuto_3", "mnuFileSave", "mnuFileSave_Line", "mnuFileSaveAs", "mnuFileMoveInJournal",
    "mnuFileMoveInJournal_Line", "mnuFilePrintSetup", "mnuFilePrint", "mnuLineFileQn", "mnuWindows", "mnuFileOpen_2",
    "cmdOpenCargoList", "mnuCloseGrafa_1"};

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

// Two document windows open, a declaration and one of a TIR carnet (whose form stands in for the
// forms of the other kinds): the menus, the toolbar and the goods counter follow the window in
// front as the user goes from one to the other.
TEST_F(MenuAvailability, TheCommandsAndTheGoodsCounterFollowTheDocumentWindowInFront)
{
    newDocument(0);
    addGoodsItem();
    TdFormGeneral *declaration = declarationForm();
    ASSERT_TRUE(declaration);
    auto *declarationWindow = qobject_cast<QMdiSubWindow *>(declaration->parentWidget());
    ASSERT_TRUE(declarationWindow);
    auto shown = [this](const char *name) { return window().item(QString::fromLatin1(name))->isVisible(); };
    auto on = [this](const char *name) { return window().item(QString::fromLatin1(name))->isEnabled(); };
    auto counter = [this] { return window().findChild<QLabel *>(QStringLiteral("lblCountGoods"))->text(); };
    auto current = [this] { return window().findChild<QLabel *>(QStringLiteral("lblCurrGoods"))->text(); };
    auto expectDeclaration = [&](const char *item) {
        EXPECT_EQ(counter(), QStringLiteral("2"));
        EXPECT_EQ(current(), QString::fromLatin1(item));
        for (const char *name : {"cmdTovar_0", "cmdTovar_1", "cmdTovar_2", "cmdGoTovar", "cmdSave"})
            EXPECT_TRUE(on(name)) << name;
        for (const char *name : {"cmdOpenCargoList", "mnuFileOpen_2", "mnuEditAuto_1", "mnuCloseGrafa_1", "Picture1"})
            EXPECT_TRUE(shown(name)) << name;
        EXPECT_FALSE(shown("mnuFileOpen_1"));
    };
    expectDeclaration("2"); // the item just added

    QMdiSubWindow *carnet = showStandInDocumentWindow(window().mdiArea(), gcTirEx, QStringLiteral("МДП-1"));
    settle();
    EXPECT_EQ(counter(), QString());
    EXPECT_EQ(current(), QString());
    for (const char *name : {"cmdTovar_0", "cmdTovar_1", "cmdTovar_2", "cmdGoTovar"})
        EXPECT_FALSE(on(name)) << name;
    for (const char *name : {"cmdOpenCargoList", "mnuFileOpen_2", "mnuEditAuto_1", "mnuCloseGrafa_1", "Picture1"})
        EXPECT_FALSE(shown(name)) << name;
    EXPECT_TRUE(shown("mnuFileOpen_1"));
    EXPECT_TRUE(on("cmdSave"));
    EXPECT_TRUE(shown("mnuFileMoveInJournal")); // a carnet moves to another journal too

    window().mdiArea()->setActiveSubWindow(declarationWindow);
    settle();
    expectDeclaration("1"); // the declaration comes back on its first item
    trigger("cmdTovar_3"); // the goods buttons act on the declaration's goods again
    EXPECT_EQ(current(), QStringLiteral("2"));

    window().mdiArea()->setActiveSubWindow(carnet);
    settle();
    EXPECT_EQ(counter(), QString());
    carnet->close();
    settle();
    EXPECT_EQ(counter(), QStringLiteral("2"));
    EXPECT_TRUE(shown("cmdOpenCargoList"));

    closeDocumentWindows();
    EXPECT_EQ(counter(), QString());
    for (const char *name : {"cmdOpenCargoList", "mnuEdit", "mnuFileSave", "Picture1"})
        EXPECT_FALSE(shown(name)) << name;
    EXPECT_FALSE(on("cmdSave"));
}

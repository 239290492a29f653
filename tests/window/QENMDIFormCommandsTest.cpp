/*
 * Triggers the main window's commands by item name and checks what they reach. The dialogs behind
 * them are replaced by answerers that write to a local log, a counter or a record of arguments, so
 * nothing waits for a user. Settings that the window reads while loading, such as registry values,
 * the transport file and the document package, are stored before the window is built. The shared
 * fixture puts back the chooser and print answerers; the options dialog, the file picker and the
 * globals set here are put back by the tests that change them.
 */
#include "MainWindowTestHome.h"

#include "archive/chooser/ChoiceDocForm.h"
#include "printing/dialogs/PrintForm.h"
#include "support/FakePrinters.h"

#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "shell/databases/ProgramDatabases.h"
#include "transport/links/mdlRolvex.h"
#include "window/QENMDIForm.h"
#include "shell/app/UtilitiesLastDocument.h"
#include "shell/settings/UtilitiesSettings.h"
#include "shell/settings/DirectorySettings.h"
#include "foundation/ui/FileDialogSeam.h"
#include "foundation/db/Database.h"
#include "foundation/ui/OptionsDialog.h"
#include "shell/commands/SchemaTemplates.h"

#include <QPushButton>
#include <QRadioButton>

#include <QDir>

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QToolBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace {

// A document window as the main window sees it: members reached by name.
class RecordingDocument : public QWidget
{
    Q_OBJECT
public:
    // Holds the names in the order of the calls, so a comparison checks the order too. The tests
    // clear it between commands.
    QStringList calls;
    // Q_INVOKABLE enters these methods in the meta-object. Without it a call by name would not
    // find them and the log would stay empty.
    Q_INVOKABLE void OnSave() { calls << QStringLiteral("OnSave"); }
    Q_INVOKABLE void Verify() { calls << QStringLiteral("Verify"); }
    Q_INVOKABLE void SetFocus() { calls << QStringLiteral("SetFocus"); }
    Q_INVOKABLE void Goods_Reposition() { calls << QStringLiteral("Goods_Reposition"); }
};

// Gives the external archive's settings key of one program. The tests use "QEN" for this program's
// own value and "VRK" for the other product's.
QString syncKey(const char *exe)
{
    return mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\ВНЕШНИЙ АРХИВ"), QLatin1String(exe));
}

} // namespace

using QENMDIFormCommands = MainWindowTestHome;

// Goes through three states: the last number is in no open archive, then it is in the archive, and
// then the command that goes to the chooser even though the document could be found.
TEST_F(QENMDIFormCommands, OpenLastAsksForAJournalAndFallsBackToTheChooser)
{
    QStringList log;
    OptionsDialog::setAnswerer([&log](OptionsDialog &d) {
        log << QStringLiteral("select");
        // The tags are parted by tabs and stand in the same order as the option buttons, so the
        // position of tag "2" is the index of its button. The tag must be present, since a
        // position of -1 is no valid index.
        const QStringList tags = d.sOptionTags.split(QLatin1Char('\t'));
        d.Option1.at(tags.indexOf(QStringLiteral("2")))->setChecked(true);
        d.OKButton->click();
    });
    ChoiceDocForm::setAnswerer([&log](ChoiceDocForm &chooser) {
        log << QStringLiteral("chooser %1 %2").arg(chooser.nTypeArcDoc).arg(chooser.Choice);
    });
    Utilities::SaveLastNd(2, QStringLiteral("N7"));
    QENMDIForm window;
    // No archive holds N7: the journal is asked for, then the chooser starts at the number.
    window.item(QStringLiteral("mnuFileOpen_1"))->trigger();
    // Both the order and the arguments count: the journal is asked for first, and the chooser then
    // gets type 2 and the number N7 that was saved.
    EXPECT_EQ(log, QStringList({"select", "chooser 2 N7"}));
    EXPECT_EQ(window.DocId(), 2);
    log.clear();

    // From here on the archive is open and holds N7, so the same command must open the document
    // without asking.
    const QString file = home.filePath(QStringLiteral("QEN.db"));
    ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), file));
    gArchiveDb = std::make_unique<Database>();
    ASSERT_TRUE(gArchiveDb->open(file));
    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN) VALUES ('N7', 'ТР')")));
    window.item(QStringLiteral("mnuFileOpen_1"))->trigger(); // the last document opens at once
    EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(window.ND(), QStringLiteral("N7"));
    window.item(QStringLiteral("mnuFileOpen_3"))->trigger(); // always the chooser
    EXPECT_EQ(log, QStringList({"chooser 2 N7"}));
    log.clear();
    window.mnuFileOpen_Click(2); // the sub-menu itself does nothing
    EXPECT_TRUE(log.isEmpty());
    // The answerer refers to the local log and the fixture does not remove it, so it has to go
    // before the test returns.
    OptionsDialog::setAnswerer({});
    gArchiveDb.reset();
}

TEST_F(QENMDIFormCommands, DocumentCommandsGoToTheActiveWindowByName)
{
    QStringList printed;
    FakePrinters::install({QStringLiteral("Лазерный")}, QStringLiteral("Лазерный"));
    PrintForm::setAnswerer([&printed](PrintForm &) { printed << QStringLiteral("print"); });
    QENMDIForm form;
    form.setDocId(1);
    // The MDI sub-window takes over the widget, so the test does not delete it.
    auto *document = new RecordingDocument;
    document->setProperty("DocId", 1); // a document window: its save and print are offered
    form.mdiArea()->addSubWindow(document)->show();
    // The window is activated explicitly, because the commands below go to whichever document
    // window is active.
    form.mdiArea()->setActiveSubWindow(form.mdiArea()->subWindowList().first());
    ASSERT_EQ(form.activeDocumentWindow(), document);

    form.item(QStringLiteral("cmdSave"))->trigger();
    EXPECT_EQ(document->calls, QStringList({"OnSave", "SetFocus"}));
    document->calls.clear();
    // The toolbar's print saves the document first, so the window sees the same calls as for a
    // save, and the print form then opens once.
    form.item(QStringLiteral("cmdPrint"))->trigger();
    EXPECT_EQ(document->calls, QStringList({"OnSave", "SetFocus"}));
    EXPECT_EQ(printed, QStringList({"print"}));
    document->calls.clear();
    printed.clear();
    // The menu's print checks the document with Verify and does not save it.
    form.item(QStringLiteral("mnuFilePrint"))->trigger();
    EXPECT_EQ(document->calls, QStringList({"Verify"}));
    EXPECT_EQ(printed, QStringList({"print"}));
}

// The XML file commands pick several files from the disk-exchange folder, when it exists.
TEST_F(QENMDIFormCommands, XmlFilesAreChosenSeveralAtATimeFromTheDiskFolder)
{
    QENMDIForm form;
    const QString disk = home.filePath(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(disk));
    // Keeps the arguments of the latest picker call; each case overwrites them.
    struct Asked { QString title, folder, filter; bool multi = false; };
    Asked asked;
    // The picker refers to this list, so setting it before a call decides what that call returns.
    QStringList answer;
    FileDialogSeam::setFilesPicker([&](const QString &title, const QString &folder, const QString &filter, bool multi) {
        asked = {title, folder, filter, multi};
        return answer;
    });
    struct Case { QString diskPath; QStringList picked; QString folder; };
    // An existing disk folder is passed to the picker as its start folder. A path that does not
    // exist and an empty path both give an empty one. The last two cases pick nothing, as when the
    // dialog is cancelled.
    const Case cases[] = {
        {disk, {disk + QStringLiteral("/a.xml"), disk + QStringLiteral("/b.xml")}, disk},
        {disk, {disk + QStringLiteral("/один.xml")}, disk},
        {home.filePath(QStringLiteral("нет такой")), {}, QString()},
        {QString(), {}, QString()},
    };
    for (const Case &c : cases) {
        gDiskPath = c.diskPath;
        answer = c.picked;
        // The list starts with an old name to show that the result replaces it. After a cancelled
        // choice the list must be empty and not keep the old file.
        QStringList files {QStringLiteral("прежний.xml")};
        form.ChooseXmlFiles(files);
        EXPECT_EQ(asked.title, QStringLiteral("Выбор файла для загрузки"));
        EXPECT_EQ(asked.filter, QStringLiteral("Файлы XML (*.xml);;Все файлы (*)"));
        EXPECT_TRUE(asked.multi);
        // Both paths are normalised, so a trailing or doubled separator makes no difference.
        EXPECT_EQ(QDir::cleanPath(asked.folder), QDir::cleanPath(c.folder)) << c.diskPath.toStdString();
        EXPECT_EQ(files, c.picked) << c.diskPath.toStdString();
    }
    // The picker refers to locals of this test and would outlive them if it were left in place.
    FileDialogSeam::setFilesPicker({});
    gDiskPath.clear();
}

TEST_F(QENMDIFormCommands, ExternalArchiveWatchIsReadAndToggled)
{
    struct Case
    {
        const char *own;   // "Активная работа ВТТ" of this program, nullptr when not stored
        const char *other; // "Активная работа" of the declaration product, nullptr when not stored
        bool expected;
    };
    // The program's own value decides when it is stored: "0" against the other's "1" gives false,
    // and "1" against "0" gives true. The other's value counts only when there is no own one. With
    // neither, or with a text that is no number, the watch is off.
    const Case cases[] = {
        {nullptr, nullptr, false}, {nullptr, "1", true}, {"0", "1", false}, {"1", "0", true}, {"garbage", nullptr, false},
    };
    for (const Case &c : cases) {
        // Each case starts from no stored values, otherwise a nullptr case would read what the
        // case before it had written.
        RegistryStore::instance().reload();
        Registry().DeleteKey(HKEY_CURRENT_USER, syncKey("QEN"));
        Registry().DeleteKey(HKEY_CURRENT_USER, syncKey("VRK"));
        if (c.own)
            Registry().PutString(HKEY_CURRENT_USER, syncKey("QEN"), QStringLiteral("Активная работа ВТТ"),
                                 QString::fromLatin1(c.own));
        if (c.other)
            Registry().PutString(HKEY_CURRENT_USER, syncKey("VRK"), QStringLiteral("Активная работа"),
                                 QString::fromLatin1(c.other));
        // The window is built anew for each case, after the registry is filled, because it reads
        // the setting while loading.
        QENMDIForm form;
        EXPECT_EQ(gSyncExternalArc, c.expected) << c.own << " " << c.other;
        EXPECT_EQ(form.item(QStringLiteral("mnuArcExternalSyncAuto"))->isChecked(), c.expected);
    }
    // The last case left "garbage" as the own value, which reads as off, so the first click turns
    // the watch on and stores "1", and the second stores "0".
    QENMDIForm form;
    form.item(QStringLiteral("mnuArcExternalSyncAuto"))->trigger();
    EXPECT_TRUE(gSyncExternalArc);
    EXPECT_EQ(Registry().GetValueAsString(HKEY_CURRENT_USER, syncKey("QEN"), QStringLiteral("Активная работа ВТТ"), {}),
              QStringLiteral("1"));
    form.item(QStringLiteral("mnuArcExternalSyncAuto"))->trigger();
    EXPECT_FALSE(gSyncExternalArc);
    EXPECT_EQ(Registry().GetValueAsString(HKEY_CURRENT_USER, syncKey("QEN"), QStringLiteral("Активная работа ВТТ"), {}),
              QStringLiteral("0"));
}

TEST_F(QENMDIFormCommands, TrainButtonsFollowTheTrainDataAndThePackage)
{
    int converted = 0;
    // A transport-documents file that holds a train.
    gTranspDir = home.filePath(QStringLiteral("transp"));
    QDir().mkpath(gTranspDir);
    ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("TRANSP"), gTranspDir + QStringLiteral("/TRANSP.db")));
    {
        // This connection lives only in the inner block, so the file is closed again before the
        // window looks for a train in it.
        Database transp;
        ASSERT_TRUE(transp.open(gTranspDir + QStringLiteral("/TRANSP.db")));
        ASSERT_TRUE(transp.executeScript(QStringLiteral("INSERT INTO TRAINS (DOC_ID, DOC_N) VALUES (1, '1')")));
    }
    ChoiceDocForm::setAnswerer([&converted](ChoiceDocForm &chooser) {
        if (chooser.PurposeOfSelection == 33)
            ++converted;
    });
    // These functions return references, so the package is set by assigning to them.
    mdlRolvex::gDocPackageNd() = QStringLiteral("P-1");
    mdlRolvex::gDocPackageId() = 42;
    QENMDIForm form;
    EXPECT_TRUE(form.item(QStringLiteral("cmdFromTrainDoc_0"))->isVisible());
    EXPECT_FALSE(form.item(QStringLiteral("cmdFromTrainDoc_1"))->isVisible()); // no border-station program
    auto *toolbar = form.findChild<QToolBar *>(QStringLiteral("pctToolbar"));
    // The count is the total after the key press, not the increase: the first two keys convert and
    // bring it to 1 and 2, while P without Ctrl and Ctrl+L leave it at 2.
    struct Key
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        int converted;
    };
    for (const Key &k : {Key {Qt::Key_P, Qt::ControlModifier, 1}, Key {0x0417, Qt::ControlModifier, 2},
                         Key {Qt::Key_P, Qt::NoModifier, 2}, Key {Qt::Key_L, Qt::ControlModifier, 2}}) {
        QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers);
        // sendEvent delivers the key straight to the toolbar and returns after it is handled, so
        // focus plays no part and the count can be checked at once.
        QCoreApplication::sendEvent(toolbar, &press);
        EXPECT_EQ(converted, k.converted) << k.key;
    }
    ChoiceDocForm::setAnswerer({});

    form.setDocId(0);
    // The package button shows only while the current document is the package's own: P-2 hides it
    // and P-1 brings it back. The activation handler is called directly because a changed number
    // alone is not expected to refresh the button.
    form.setND(QStringLiteral("P-2"));
    form.MDIForm_Activate();
    EXPECT_FALSE(form.item(QStringLiteral("cmdFromTrainDoc_2"))->isVisible());
    form.setND(QStringLiteral("P-1"));
    form.MDIForm_Activate();
    EXPECT_TRUE(form.item(QStringLiteral("cmdFromTrainDoc_2"))->isVisible());
    EXPECT_EQ(form.item(QStringLiteral("cmdFromTrainDoc_2"))->toolTip(), QStringLiteral("P-1 (пакет #42)"));
    // The package and the transport folder are globals that the fixture does not reset, so they
    // are cleared for the next test.
    mdlRolvex::gDocPackageNd().clear();
    mdlRolvex::gDocPackageId() = 0;
    gTranspDir.clear();
}

#include "QENMDIFormCommandsTest.moc"

/*
 * Exercises the commands that write documents to disk, name the files after waybills, group
 * numbers by journal and sum up declarations, with dialogs and the DBF writer replaced by
 * recorders. Hooks append short entries such as "dialog" or "dbf(A1,out,0)" to one list, so a test
 * checks both which steps ran and in what order. WriteDocuments_Before supplies the numbers, from
 * the open document or from the chooser; WriteToDisk asks for the folder and format, writes, and
 * may keep that choice for a following group. The kept choice outlives a call, so the fixture
 * clears it after each test.
 */
#include "foundation/errors/PendingError.h"
#include "MainWindowTestHome.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "platform/pkx/PkxEngine.h"
#include "shell/links/clsPKX.h"

#include "documents/kinds/DocumentForms.h"
#include "documents/kinds/DocumentKinds.h"
#include "foundation/db/Database.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/ui/FileDialogSeam.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "window/mdlButtons.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/clsCustProgVer.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>

namespace {

// Unlike QStringLiteral, this also takes a const char pointer at run time, which the tables of
// cases below need for their texts.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// A document window whose saving is recorded, and whose check of its number before writing is
// recorded and passes or not as the test says.
class WriteDocument : public QWidget
{
    Q_OBJECT
public:
    // The outcome of the check is passed as a pointer so that a test can change it after the
    // window has been built. Without one, the check counts as failed.
    explicit WriteDocument(QStringList &steps, const bool *passes = nullptr) : m_steps(steps), m_passes(passes) {}
    Q_INVOKABLE void OnSave() { m_steps << s("save"); }
    Q_INVOKABLE bool CheckDocNum()
    {
        // Recorded before the answer is given, so a refused check leaves its trace as well.
        m_steps << s("check");
        return m_passes && *m_passes;
    }

private:
    // The list belongs to the fixture, which destroys the form and the windows in it while the
    // list still exists.
    QStringList &m_steps;
    const bool *m_passes;
};

// Starts each test with an empty archive of the full schema, an existing output folder, a main
// window in journal 0, and hooks that accept the dialog and report a successful write. Tests
// change the answers through the members.
class DiskWriteCommands : public MainWindowTestHome
{
protected:
    void SetUp() override
    {
        MainWindowTestHome::SetUp();
        const QString file = home.filePath(s("QEN.db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(s("QEN"), file));
        gArchiveDb = std::make_unique<Database>();
        ASSERT_TRUE(gArchiveDb->open(file));
        folder = home.filePath(s("out"));
        ASSERT_TRUE(QDir().mkpath(folder));
        form = std::make_unique<QENMDIForm>();
        form->setDocId(0);

        // The steps are kept outside the fixture and changed in place. The lambdas use the
        // fixture's members, so what a test sets there takes effect at the next call.
        auto &sv = mdlButtons::diskWriteSteps();
        sv.ShowCustDbfParams = [this](const QString &caption, CustDbfParamsDialog::CustDbfParams &params) {
            steps << s("dialog");
            dialogCaption = caption;
            // Keeps the folder the dialog was offered, before the answer overwrites it.
            dialogStart = params.FilesDir;
            // A cancelled dialog returns false and leaves the parameters as they came.
            if (!dialogOk)
                return false;
            params = dialogAnswer;
            return true;
        };
        dialogAnswer.FilesDir = folder;
        sv.WriteDocsToDisk = [this](const QStringList &nds, const QString &to, bool moreFollow) {
            // Writes one line per call: numbers joined with semicolons, the last part of the
            // folder, and 1 or 0 for further groups to come. A2 and A3 into the out folder as the
            // last group give "dbf(A2;A3,out,0)".
            steps << QStringLiteral("dbf(%1,%2,%3)").arg(nds.join(QLatin1Char(';')), QDir(to).dirName()).arg(moreFollow);
            return true;
        };
        ChoiceDocForm::setAnswerer([this](ChoiceDocForm &chooser) {
            steps << QStringLiteral("chooser(%1,%2)").arg(chooser.PurposeOfSelection).arg(chooser.IsGTD);
            // value(0) gives an empty text for an empty list, so a test that clears chooserAnswer
            // gets a cancelled chooser.
            chooser.Choice = chooserAnswer.value(0);
            chooser.SelectedND = chooserAnswer;
        });
    }

    void TearDown() override
    {
        dialogOk = false; // a cancelled dialog forgets the folder for the next test
        mdlButtons::WriteToDisk({s("X")}, false, false);
        // The window goes before the databases, as it may still refer to them while it closes.
        form.reset();
        gArchiveDb.reset();
        gSystemDb.reset();
        // These settings are globals that some tests change; they are put back so that the next
        // test starts from the defaults.
        gDiskPath.clear();
        gCommonDisk = false;
        gCommonDiskDir.clear();
        gFileNameWithConsignment = false;
        MainWindowTestHome::TearDown();
    }

    // "Записать на диск" as the main window runs it.
    static bool writeDocumentsToDisk()
    {
        QStringList nds;
        // The && stops at a failed check or a cancelled chooser, so WriteToDisk is not reached and
        // no dialog comes up.
        return mdlButtons::WriteDocuments_Before(nds) && mdlButtons::WriteToDisk(nds, false, false);
    }

    void run(const QString &sql) { ASSERT_TRUE(gArchiveDb->executeScript(sql)) << sql.toStdString(); }

    void openDocumentWindow(const QString &nd)
    {
        form->setND(nd);
        form->show();
        form->mdiArea()->addSubWindow(new WriteDocument(steps))->show();
    }

    std::unique_ptr<QENMDIForm> form;
    QString folder;
    QStringList steps;
    bool dialogOk = true;
    // Handed back as a whole when the dialog is accepted. SetUp fills in the folder; tests add the
    // XML choice or another folder.
    CustDbfParamsDialog::CustDbfParams dialogAnswer;
    QString dialogCaption;
    QString dialogStart;
    QStringList chooserAnswer;
};

} // namespace

TEST_F(DiskWriteCommands, AnOpenDocumentIsCheckedFirstThenSavedAndWrittenAlone)
{
    // The IE015 declaration's window checks its number before it is written.
    bool passes = false;
    // The window is made by a factory registered under the form's name, so the program finds this
    // recording widget where it would look for the real one. The factory refers to locals of the
    // test.
    DocumentForms::Register(s("IE15Form"), [&] { return new WriteDocument(steps, &passes); });
    // The guard takes the factory out again on whichever way the test is left, before the locals
    // it captures are gone.
    const auto unregister = qScopeGuard([] { DocumentForms::Register(s("IE15Form"), {}); });
    form->setDocId(gcDeclTrKD);
    form->setND(s("A1"));
    form->show();
    form->mdiArea()->addSubWindow(DocumentForms::Instance(s("IE15Form")))->show();
    EXPECT_FALSE(writeDocumentsToDisk());
    EXPECT_EQ(steps, QStringList {s("check")}); // nothing saved, no dialog, no chooser

    passes = true;
    steps.clear();
    // The number comes from the open document, A1, so the chooser does not appear. The save comes
    // after the check and before the dialog, so what is written is the saved state.
    EXPECT_TRUE(writeDocumentsToDisk());
    EXPECT_EQ(steps, (QStringList {s("check"), s("save"), s("dialog"), s("dbf(A1,out,0)")}));
    EXPECT_EQ(dialogCaption, s("Записать на диск"));
}

TEST_F(DiskWriteCommands, WithoutADocumentWindowTheChooserForWritingIsAsked)
{
    chooserAnswer = {s("A1"), s("A2")};
    EXPECT_TRUE(writeDocumentsToDisk());
    // The chooser is asked with purpose 1 and IsGTD off. Both chosen numbers go into a single
    // write after a single dialog.
    EXPECT_EQ(steps, (QStringList {s("chooser(1,0)"), s("dialog"), s("dbf(A1;A2,out,0)")}));

    chooserAnswer.clear(); // cancelled: neither dialog nor write
    steps.clear();
    EXPECT_FALSE(writeDocumentsToDisk());
    EXPECT_EQ(steps, QStringList {s("chooser(1,0)")});
}

TEST_F(DiskWriteCommands, TheDialogStartsInTheDiskFolderAndItsChoiceBecomesTheDiskFolder)
{
    // Neither folder has to exist: they are just offered as the starting point, and the fixture's
    // answer replaces them.
    gDiskPath = s("/disk/");
    gCommonDiskDir = s("/common/");
    ASSERT_TRUE(mdlButtons::WriteToDisk({s("A1")}, false, false));
    EXPECT_EQ(dialogStart, s("/disk/"));
    // Compared through QDir, since the stored path ends with a slash and the fixture's folder does
    // not. The next line checks that slash by itself.
    EXPECT_EQ(QDir(gDiskPath).absolutePath(), QDir(folder).absolutePath());
    EXPECT_TRUE(gDiskPath.endsWith(QLatin1Char('/')));

    // With the common disk on, the dialog starts in the common folder, even though the write
    // before has just set gDiskPath to a real one.
    gCommonDisk = true;
    ASSERT_TRUE(mdlButtons::WriteToDisk({s("A1")}, false, false));
    EXPECT_EQ(dialogStart, s("/common/"));

    // No documents: nothing is asked and the write counts as done.
    steps.clear();
    EXPECT_TRUE(mdlButtons::WriteToDisk({}, false, false));
    EXPECT_TRUE(steps.isEmpty());
}

TEST_F(DiskWriteCommands, LaterGroupsReuseTheFolderAndWriteDbfUntilADialogIsCancelled)
{
    // XML chosen, but no transformation is installed here: nothing is written, the folder is kept.
    dialogAnswer.XmlSelected = true;
    EXPECT_FALSE(mdlButtons::WriteToDisk({s("A1")}, false, true));
    // The folder is remembered although the write failed, so that the next group can go there
    // without asking.
    EXPECT_EQ(mdlButtons::RememberedWriteFolder(), folder);

    steps.clear();
    // The second argument being true means going on with the remembered folder, which is why no
    // "dialog" entry appears.
    ASSERT_TRUE(mdlButtons::WriteToDisk({s("A2"), s("A3")}, true, false));
    EXPECT_EQ(steps, QStringList {s("dbf(A2;A3,out,0)")}); // no dialog, DBF although XML was chosen

    dialogOk = false;
    steps.clear();
    EXPECT_FALSE(mdlButtons::WriteToDisk({s("A2")}, false, false));
    EXPECT_EQ(steps, QStringList {s("dialog")});
    // The cancel wipes the remembered folder. The call after it shows the result: even with the
    // second argument true, the dialog is asked again.
    EXPECT_TRUE(mdlButtons::RememberedWriteFolder().isEmpty());
    steps.clear();
    EXPECT_FALSE(mdlButtons::WriteToDisk({s("A2")}, true, false)); // the next group asks again
    EXPECT_EQ(steps, QStringList {s("dialog")});
}

TEST_F(DiskWriteCommands, WithoutTheWriteDialogOnlyTheFolderIsAskedForADbfSet)
{
    // An empty hook stands for a program without this dialog. The write then falls back to the
    // folder picker, with the same title, and to DBF.
    mdlButtons::diskWriteSteps().ShowCustDbfParams = {};
    QString asked;
    FileDialogSeam::setFolderPicker([&](const QString &title, const QString &) {
        asked = title;
        return folder;
    });
    EXPECT_TRUE(mdlButtons::WriteToDisk({s("A1")}, false, false));
    // The picker refers to the local asked and is removed before the test ends.
    FileDialogSeam::setFolderPicker({});
    EXPECT_EQ(asked, s("Записать на диск"));
    EXPECT_EQ(steps, QStringList {s("dbf(A1,out,0)")});
}

TEST_F(DiskWriteCommands, AFolderThatIsNotThereIsRefusedWithAWarning)
{
    gDiskPath = s("/disk/");
    dialogAnswer.FilesDir = home.filePath(s("missing"));
    EXPECT_FALSE(mdlButtons::WriteToDisk({s("A1")}, false, false));
    EXPECT_EQ(answers.texts(), QStringList {s("Выбранная папка недоступна. Выберите другую папку для записи.")});
    EXPECT_EQ(answers.shown().value(0).style, MessageSeam::Exclamation);
    EXPECT_EQ(steps, QStringList {s("dialog")});
    // The disk folder is taken over from an accepted dialog only once the folder proves usable, so
    // the refused one does not replace the old value.
    EXPECT_EQ(gDiskPath, s("/disk/"));
}

// What an automation client is told: a cancelled dialog leaves no error, a failed write does.
TEST_F(DiskWriteCommands, AWriteForAnotherProgramTellsACancelledDialogFromAFailedWrite)
{
    struct Case
    {
        bool dialog;
        const char *folder;
        bool written;
        bool failure;
    };
    // The cancelled dialog and the missing folder both return false. The pending error is what
    // tells them apart: it is set for the missing folder, and clear for the cancel and for the
    // successful write.
    for (const Case &c : {Case {false, "out", false, false}, Case {true, "missing", false, true}, Case {true, "out", true, false}}) {
        // The error is kept globally, so it is cleared per case; otherwise the second case would
        // decide the outcome of the third.
        PendingError::clear();
        dialogOk = c.dialog;
        dialogAnswer.FilesDir = home.filePath(QString::fromLatin1(c.folder));
        EXPECT_EQ(form->WriteDeclarationsToDisk({s("A1")}), c.written) << c.folder << c.dialog;
        EXPECT_EQ(PendingError::isSet(), c.failure) << c.folder << c.dialog;
    }
    PendingError::clear();
}

TEST_F(DiskWriteCommands, XmlIsRefusedWithoutAJournalForOtherJournalsAndWithoutAWriter)
{
    struct Case
    {
        int kind;
        const char *message;
    };
    // The cases take three ways: no journal at all, a journal without XML, and journal 2, which
    // gets as far as looking for the transformation and names no scheme because none was selected.
    const Case cases[] = {
        {-1, "Невозможно выполнить: не открыт журнал."},
        {9, "Не предусмотрена выгрузка в XML для этого журнала."},
        {10, "Не предусмотрена выгрузка в XML для этого журнала."},
        {14, "Не предусмотрена выгрузка в XML для этого журнала."},
        {11, "Не предусмотрена выгрузка в XML для этого журнала."},
        {2, "Не найдена схема выгрузки.\n\n\n"},
    };
    dialogAnswer.XmlSelected = true;
    for (const Case &c : cases) {
        form->setDocId(c.kind);
        // Messages pile up over the cases. Counting them first lets mid() cut out just those of
        // the current one.
        const int before = int(answers.texts().size());
        EXPECT_FALSE(mdlButtons::WriteToDisk({s("A1")}, false, false)) << c.kind;
        EXPECT_EQ(answers.texts().mid(before), QStringList {s(c.message)}) << c.kind;
    }
    // A refused XML write must not fall back to DBF.
    EXPECT_FALSE(steps.join(QLatin1Char(' ')).contains(s("dbf")));
}

// The files of an XML write are named by the waybills of the documents; a write without its
// transformation stops at the message and leaves the folder empty.
TEST_F(DiskWriteCommands, XmlFilesAreNamedByWaybillsAndNothingIsWrittenWithoutATransformation)
{
    // A1 gets one goods item with one document, coded 2015, whose number W7 becomes the file name.
    run(s("INSERT INTO QENPRIM (ND, TypeQEN) VALUES ('A1', 'ЭК');"
          "INSERT INTO QENDOP (ND, G32) VALUES ('A1', 1);"
          "INSERT INTO QenDopPresDocs (ND, G32, NPP, LineNumber, DocCode, DocNum) VALUES ('A1', 1, 1, 1, 2015, 'W7');"));
    form->setDocId(0);
    // B has no waybill, so it has no entry in the map rather than an empty name.
    EXPECT_EQ(mdlButtons::CollectWaybillFileNames({s("A1"), s("B")}), (QMap<QString, QString> {{s("A1"), s("W7")}}));
    chooserAnswer = {s("A1"), s("B")};
    QStringList chosen;
    ASSERT_TRUE(mdlButtons::WriteDocuments_Before(chosen));
    dialogAnswer.XmlSelected = true;
    // A scheme is selected this time, and the message has to name the file that could not be
    // found.
    dialogAnswer.XslSchemesSelection = {s("first.xsl")};
    EXPECT_FALSE(mdlButtons::WriteToDisk({s("A1")}, false, false));
    EXPECT_TRUE(answers.texts().last().startsWith(s("Не найдена схема выгрузки.\n"))) << answers.texts().last().toStdString();
    EXPECT_TRUE(answers.texts().last().contains(s("first.xsl")));
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

TEST_F(DiskWriteCommands, AfterAWriteTheExternalArchiveAndThePackageExportAreOffered)
{
    QStringList calls;
    // The external archive is watched: each write asks to write there too.
    Registry().PutBoolean(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(s("MAIN\\ВНЕШНИЙ АРХИВ")),
                          s("Активная работа ВТТ"), true);
    // The package engine is asked for; none is there, so the run ends with its message.
    clsPKX::setEngineFactory([&](const QString &) {
        calls << s("package engine");
        return std::unique_ptr<PkxEngine>();
    });
    // The engine's task file is written into the system data folder.
    const QString systemDir = gSystemDir;
    // The folder is swapped for one under the test's home and put back once the writes are done.
    gSystemDir = home.filePath(s("sys"));
    QDir().mkpath(gSystemDir);
    const QString key = mdlRegistry::GetProgramKeyPath(s("MAIN\\PKX_QEN"));
    Registry().PutBoolean(HKEY_CURRENT_USER, key, s("Включить"), true);
    Registry().PutString(HKEY_CURRENT_USER, key, s("Создание копии БД"), s("1;0"));
    Registry().PutString(HKEY_CURRENT_USER, key, s("Создание копии БД_WTD"), s("1;1"));
    form->setDocId(5);
    // Yes: the documents go to the external archive (here without a folder, which it says), and the
    // package copy goes with it.
    answers.push(MessageSeam::Yes);
    ASSERT_TRUE(mdlButtons::WriteToDisk({s("T1")}, false, false));
    // After Yes the package engine is not called by this write: the documents went the way of the
    // external archive.
    EXPECT_TRUE(calls.isEmpty()) << calls.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(answers.texts(), (QStringList {s("Произвести запись во внешний архив?"),
                                             s("Путь к внешнему архиву указан неверно. Изменить конфигурацию?")}));

    // No: the package export of the write is offered instead.
    answers.push(MessageSeam::No);
    ASSERT_TRUE(mdlButtons::WriteToDisk({s("T1")}, false, false));
    // The factory captures the local list, so it is taken out before that list goes.
    clsPKX::setEngineFactory({});
    gSystemDir = systemDir;
    EXPECT_EQ(calls, (QStringList {s("package engine")}));
    // Index 2 is the first message of the second write, as the first write left two.
    EXPECT_EQ(answers.texts().value(2), s("Произвести запись во внешний архив?"));
}

TEST_F(DiskWriteCommands, TheVersionsChosenInTheDialogHoldForOneWrite)
{
    const QString sysFile = home.filePath(s("SYSQEN.db"));
    ASSERT_TRUE(SchemaTemplates::createFromScript(s("SYSQEN"), sysFile));
    gSystemDb = std::make_unique<Database>();
    ASSERT_TRUE(gSystemDb->open(sysFile));
    // The shipped versions are replaced by two known ones, so the test does not depend on what the
    // schema script puts in.
    ASSERT_TRUE(gSystemDb->executeScript(s("DELETE FROM DOST_VERSIONS; INSERT INTO DOST_VERSIONS (ID, VER_TMPL) VALUES (1, '400'), (2, '500')")));
    clsCustProgVer versions;
    versions.Initialize(s("DBF"), s("DOST_VERSIONS"), s("400"), s("Dost"));
    versions.Load();
    ASSERT_EQ(versions.ActiveVersion(), s("400"));
    QStringList activeAtWrite;
    // The version is noted at the moment of writing. Looking afterwards would show the restored
    // one and miss the change.
    mdlButtons::diskWriteSteps().WriteDocsToDisk = [&](const QStringList &, const QString &, bool) {
        activeAtWrite << versions.ActiveVersion();
        return true;
    };
    mdlButtons::diskWriteSteps().ShowCustDbfParams = [&](const QString &, CustDbfParamsDialog::CustDbfParams &params) {
        versions.setActiveVersion(s("500"));
        params.FilesDir = folder;
        // WriteToDisk keeps this pointer for later groups, so the object must stay alive until the
        // remembered choice has been dropped.
        params.SelectedFormatVersions = &versions;
        return true;
    };
    ASSERT_TRUE(mdlButtons::WriteToDisk({s("A1")}, false, true));
    EXPECT_EQ(versions.ActiveVersion(), s("400")); // the saved version is back
    ASSERT_TRUE(mdlButtons::WriteToDisk({s("A2")}, true, false)); // the next group keeps the choice
    // The dialog switches 400 to 500 and the first write sees 500, then 400 is restored. The
    // second group has no dialog and yet sees 500 as well, and 400 is active again after it.
    EXPECT_EQ(activeAtWrite, (QStringList {s("500"), s("500")}));
    EXPECT_EQ(versions.ActiveVersion(), s("400"));
    mdlButtons::diskWriteSteps().ShowCustDbfParams = {}; // no dialog: the settings are forgotten before the versions go
    EXPECT_FALSE(mdlButtons::WriteToDisk({s("A3")}, false, false));
}

TEST_F(DiskWriteCommands, WaybillNamesComeFromTheTransportDocumentsOfTheJournal)
{
    run(s("INSERT INTO QENPRIM (ND, TypeQEN) VALUES ('A1', 'ЭК'), ('A2', 'ЭК'), ('A''3', 'ЭК');"
          "INSERT INTO QENDOP (ND, G32) VALUES ('A1', 1), ('A1', 2), ('A2', 1), ('A''3', 1);"
          "INSERT INTO QenDopPresDocs (ND, G32, NPP, LineNumber, DocCode, DocNum, DocDate) VALUES"
          " ('A1', 1, 1, 1, 1001, 'CONTRACT', NULL),"        // not a transport document
          " ('A1', 2, 1, 1, 2015, 'ITEM2', NULL),"           // not the first goods item
          " ('A1', 1, 3, 1, 2015, 'LATER', NULL),"
          " ('A1', 1, 2, 1, 2015, 'SMGS 5', '2026-12-01 00:00:00'),"
          " ('A2', 1, 1, 1, 2041, '', '2026-11-30 00:00:00'),"
          " ('A''3', 1, 1, 1, 1001, 'X', NULL);"
          "INSERT INTO jTIR_XX (ND) VALUES ('T1'), ('T2');"
          "INSERT INTO jTIR_XX_CSGNT (ND, N_TD) VALUES ('T1', ''), ('T1', NULL), ('T1', 'CMR-9'), ('T1', 'CMR-10');"));
    const QMap<QString, QString> declarations = mdlButtons::CollectWaybillFileNames({s("A1"), s("A2"), s("A'3"), s("NONE")});
    // For A1 the contract is skipped, item 2 is not looked at, and NPP 2 goes before 3, so "SMGS
    // 5" and its date give "SMGS 5_01.12.2026". A2 has an empty number and is named by the date
    // alone. A'3 has no transport document and NONE is not in the archive, so both are left out.
    EXPECT_EQ(declarations, (QMap<QString, QString> {{s("A1"), s("SMGS 5_01.12.2026")}, {s("A2"), s("30.11.2026")}}));

    form->setDocId(6);
    // In journal 6 the names come from the consignments instead: the empty and the NULL number of
    // T1 are passed over, CMR-9 is the first usable one, and T2 has none.
    EXPECT_EQ(mdlButtons::CollectWaybillFileNames({s("T1"), s("T2")}), (QMap<QString, QString> {{s("T1"), s("CMR-9")}}));
    form->setDocId(11);
    // Journal 11 gives no names at all, even for a number that has a waybill in journal 0.
    EXPECT_TRUE(mdlButtons::CollectWaybillFileNames({s("A1")}).isEmpty());
    EXPECT_TRUE(answers.texts().isEmpty());
}

TEST_F(DiskWriteCommands, NumbersAreGroupedByJournalInTheOrderTheKindsAppear)
{
    run(s("INSERT INTO QENPRIM (ND, TypeQEN) VALUES ('A1', 'ТР'), ('A''2', 'ЭК'), ('A3', 'ТР'), ('A4', 'ZZ');"));
    // Both output lists start with old content, to show that they are replaced and not added to.
    QList<QStringList> groups {{s("old")}};
    QList<int> journals {7};
    mdlButtons::GroupNdsByJournal({s("A1"), s("A'2"), s("A3"), s("MISSING"), s("A4")}, groups, journals);
    // Journals are listed as they first turn up: A1 brings 2, A'2 brings 0. An unknown type and a
    // number that is not in the archive share the group -1. Numbers keep their order within a
    // group.
    EXPECT_EQ(journals, (QList<int> {2, 0, -1}));
    EXPECT_EQ(groups, (QList<QStringList> {{s("A1"), s("A3")}, {s("A'2")}, {s("MISSING"), s("A4")}}));
}

TEST_F(DiskWriteCommands, TheSummaryAddsWeightsValueAndContainersOfExportDocuments)
{
    // The sums are shown with the decimal separator of the locale, so it is fixed to a comma here
    // to make the expected text the same on any machine.
    mdlDecimalInString::SetLocaleDecimalSeparator(s(","));
    run(s("INSERT INTO jPRIL8 (ND) VALUES ('E1'), ('E''2'), ('E3');"
          "INSERT INTO jPGDS8 (ND, G32, G35, G38, G45, G3161) VALUES"
          " ('E1', 1, 10.5, 9.25, 100, 'A,B'), ('E1', 2, 1, 0.5, 0.25, ''), ('E1', 3, NULL, NULL, NULL, NULL),"
          " ('E''2', 1, 2, 2, 3, ' C ');"));

    // Journal 0 has no summary. The next call shows that an empty selection is reported before the
    // journal is looked at, as its message is the same there and in journal 11.
    mdlButtons::OnSummarySelected({s("E1")});
    mdlButtons::OnSummarySelected({});
    form->setDocId(11);
    mdlButtons::OnSummarySelected({});
    mdlButtons::OnSummarySelected({s("E1"), s("E'2"), s("E3")});
    mdlDecimalInString::SetLocaleDecimalSeparator(QString());

    ASSERT_EQ(answers.texts().size(), 4);
    EXPECT_EQ(answers.texts().at(0), s("Не рассчитывается в этом журнале."));
    EXPECT_EQ(answers.texts().at(1), s("Нет выбранных деклараций для сводки."));
    EXPECT_EQ(answers.texts().at(2), s("Нет выбранных деклараций для сводки."));
    EXPECT_EQ(answers.shown().at(3).style, MessageSeam::Information);
    // Gross is 10.5 + 1 + 2 = 13.5, net 9.25 + 0.5 + 2 = 11.75, value 100 + 0.25 + 3 = 103.25;
    // NULL adds nothing. Containers are counted by commas: "A,B" gives two, " C " one, empty and
    // NULL none. E3 has no goods but still counts among the three declarations.
    EXPECT_EQ(answers.texts().at(3),
              s("Сводка по данным декларациям (3)\r\n\r\nВес брутто: \t13,5\r\n\r\nВес нетто: \t11,75\r\n\r\n"
                "Таможенная\r\nстоимость: \t103,25\r\n\r\nКоличество\r\nномеров\r\nконтейнеров*: \t3\r\n\r\n\r\n"
                " * - номера контейнеров считаются заполненными через запятую"));
}

#include "mdlButtonsDiskTest.moc"

// Declarations written by journal: one dialog for the first group, the later groups in its folder,
// the journal set back; a number not in the archive is named first, the list of them cut after 400
// characters, and with several groups the user may stop before anything is written.
TEST_F(DiskWriteCommands, DeclarationsAreWrittenJournalByJournalAndMissingOnesAreToldFirst)
{
    run(s("INSERT INTO QENPRIM (ND, TypeQEN) VALUES ('E1', 'ЭК'), ('I1', 'ИМ'), ('I2', 'ИМ')"));
    form->setDocId(3);
    QStringList written;
    mdlButtons::WriteDeclarationsByJournal({s("I1"), s("E1"), s("I2")}, written);
    // I1 comes first, so its journal is written first and takes I2 along, although E1 stands
    // between them. The last value is 1 while another group follows and 0 for the last.
    EXPECT_EQ(steps, (QStringList {s("dialog"), s("dbf(I1;I2,out,1)"), s("dbf(E1,out,0)")}));
    EXPECT_EQ(written, (QStringList {s("I1"), s("I2"), s("E1")}));
    EXPECT_EQ(form->DocId(), 3);

    QStringList missing;
    // Forty numbers of 23 characters with their separators make 998 characters, well past the cut.
    // The total of 40 in the message still counts the ones cut off.
    for (int i = 0; i < 40; ++i)
        missing << QStringLiteral("10210000/191226/01%1").arg(i, 5, 10, QLatin1Char('0'));
    steps.clear();
    // The question is whether to stop, so Yes ends the run: E1 is in the archive and is still not
    // written.
    answers.push(MessageSeam::Yes);
    mdlButtons::WriteDeclarationsByJournal(QStringList {s("E1")} + missing, written);
    ASSERT_EQ(answers.texts().size(), 1);
    const QString text = answers.texts().first();
    EXPECT_TRUE(text.startsWith(s("Не найдена в архиве транзитная декларация: 10210000/191226/0100000, ")));
    EXPECT_TRUE(text.endsWith(s("... (всего 40)\n\nПрекратить?"))) << text.toStdString();
    EXPECT_TRUE(steps.isEmpty());
    // The list still held three numbers from the first call, so a stopped run has to empty it.
    EXPECT_TRUE(written.isEmpty());

    // With no document left to write there is nothing to stop, so the message is a plain notice
    // without the question or the total.
    answers.push(MessageSeam::OK);
    mdlButtons::WriteDeclarationsByJournal({s("X1")}, written);
    EXPECT_EQ(answers.texts().last(), s("Не найдена в архиве транзитная декларация: X1"));
    EXPECT_TRUE(steps.isEmpty());
}

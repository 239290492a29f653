#include "MainWindowTestHome.h"
#include "support/StandInDocumentWindow.h"

#include "documents/session/DocumentSession.h"
#include "foundation/db/Database.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/db/Recordset.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/AppFolders.h"
#include "shell/databases/ProgramDatabases.h"
#include "window/QENMDIForm.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/app/UtilitiesLastDocument.h"
#include "shell/app/mdlMain.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/settings/ConfigClass.h"
#include "shell/settings/DirectorySettings.h"
#include "foundation/ui/OptionsDialog.h"
#include "reference/classifiers/VrkInfoForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>

#include <memory>

namespace {

// A document window whose save is recorded.
class SavingDocument : public QWidget
{
    Q_OBJECT
public:
    // One entry is added per call, so a test can tell no save, one save and repeated saves apart.
    QStringList saved;
    // The MDI area holds this widget as a plain QWidget. Q_INVOKABLE makes OnSave callable by name
    // through the meta-object, without the caller knowing the class.
    Q_INVOKABLE void OnSave() { saved << QStringLiteral("save"); }
};

} // namespace

namespace {

// Expected captions are built from the running version rather than from a fixed text, so a new
// program version does not break them. The value is fetched during static initialisation, before a
// fixture's SetUp runs.
const QString kVersion = Utilities::RunningVersionText();

// The items are actions, so this reads the action's own flag. It does not depend on the window
// being on screen, which is why tests that never call show() can use it. The name has to be one
// the form knows, as the result is used unchecked.
bool visible(const QENMDIForm &form, const char *name)
{
    return form.item(QString::fromLatin1(name))->isVisible();
}

// Kept apart from visible() because the two states change separately: a toolbar button may be
// shown but greyed out.
bool enabled(const QENMDIForm &form, const char *name)
{
    return form.item(QString::fromLatin1(name))->isEnabled();
}

// A QLabel has no click() of its own, so the mouse release is delivered by hand. No press is sent,
// which is enough only for widgets that act on the release. sendEvent works synchronously, so the
// effect can be checked as soon as this returns.
void click(QWidget *widget)
{
    // The left button is named as the cause of the event, while the set of buttons still held down
    // is empty, as it is after a real release.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

} // namespace

using QENMDIForm_ = MainWindowTestHome;

// State of a window on a fresh home, where no journal has been opened and no document is shown.
TEST_F(QENMDIForm_, OpensCaptionedWithMdiArea)
{
    QENMDIForm form;
    form.show();
    // No space follows the version here, unlike the caption CaptionText gives for an empty kind in
    // the next test.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Зилмор ") + kVersion);
    ASSERT_NE(form.mdiArea(), nullptr);
    EXPECT_EQ(form.centralWidget(), form.mdiArea());
    // The data folder has to lie under the fixture's home. Otherwise the tests would read and
    // write the files of the user who runs them.
    EXPECT_TRUE(AppFolders::dataDir().startsWith(home.path()));
    EXPECT_FALSE(visible(form, "SubMnuHelp_8"));
    // These wait for something to work on: cmdToDisk comes on with a journal, cmdSave and cmdPrint
    // with a document window, the two goods buttons with goods on show.
    for (const char *name : {"cmdSave", "cmdToDisk", "cmdEdPi", "cmdPrint", "cmdFromLetter", "cmdTovar_0", "cmdTovar_1"})
        EXPECT_FALSE(enabled(form, name)) << name;
}

// CaptionText and IsEdPiJournal are static and take what they need as arguments, so neither a form
// nor a database is set up here.
TEST_F(QENMDIForm_, CaptionFollowsKindNumberAndElectronicStatus)
{
    struct Case
    {
        QString kind, nd;
        bool edPi;
        QString status, caption;
    };
    // The trailing space belongs to the head. Since the parts are joined with " - ", a caption
    // with a kind has two spaces after the version, as in "Зилмор 6.84  - ТН ВТТ".
    const QString head = QStringLiteral("Зилмор 6.84 ");
    // Without a kind the number and the status are dropped too, as row two shows. An empty number
    // is left out together with its dash, but an electronic document with an empty status still
    // gets the dash, giving "ТД - 7 - ". The status counts only while edPi is true.
    const QList<Case> cases = {
        {"", "", false, "", head},
        {"", "X1", true, "{R} - Принят", head},
        {"ТН ВТТ", "", false, "", head + " - ТН ВТТ"},
        {"ТН ВТТ", "10001", false, "", head + " - ТН ВТТ - 10001"},
        {"ТД", "7", true, "{123} - Выпуск", head + " - ТД - 7 - {123} - Выпуск"},
        {"ТД", "7", true, "", head + " - ТД - 7 - "},
        {"МДП", "", true, "Отправлено", head + " - МДП - Отправлено"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QENMDIForm::CaptionText(QStringLiteral("6.84"), c.kind, c.nd, c.edPi, c.status), c.caption)
            << c.caption.toStdString();
    // The range runs one past both ends of the kinds used, and 4 is the gap inside it: 0 to 3 and
    // 5 to 8 are electronic, while -1, 4 and 9 to 16 are not.
    for (int kind = -1; kind <= 16; ++kind)
        EXPECT_EQ(QENMDIForm::IsEdPiJournal(kind), (kind >= 0 && kind <= 3) || (kind >= 5 && kind <= 8)) << kind;
}

TEST_F(QENMDIForm_, WindowCaptionAsksTheKindTitleAndStatus)
{
    // The title needs the declaration type and the status from the archive, so a database with the
    // full schema is opened in the global the form reads.
    const QString file = home.filePath(QStringLiteral("QEN.db"));
    ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), file));
    gArchiveDb = std::make_unique<Database>();
    ASSERT_TRUE(gArchiveDb->open(file));
    // A has no DeclGuid, so no status row can belong to it and the caption says it was never sent.
    // B is tied to its edpistatus row through GB; RegId 77 appears in braces, followed by the
    // wording for the row's Actn and Step.
    ASSERT_TRUE(gArchiveDb->executeScript(QStringLiteral(
        "INSERT INTO QENPRIM (ND, TypeQEN) VALUES ('A', 'ИМ');"
        "INSERT INTO QENPRIM (ND, TypeQEN, DeclGuid) VALUES ('B', 'ИМ', 'GB');"
        "INSERT INTO edpistatus (DeclGuid, RegId, Actn, Step) VALUES ('GB', '77', 100, 777);")));
    {
        // The form lives in a block of its own, so that it is destroyed before gArchiveDb is reset
        // below.
        QENMDIForm form;
        form.setDocId(1);
        form.setND(QStringLiteral("A"));
        EXPECT_EQ(form.windowTitle(),
                  QStringLiteral("Зилмор ") + kVersion + QStringLiteral("  - Транзитная декларация - ИМ - A - Никогда не отправлялась"));
        form.setND(QStringLiteral("B"));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Зилмор ") + kVersion
                                          + QStringLiteral("  - Транзитная декларация - ИМ - B - {77} - Регистрация - Успешно завершено"));
        // Kind 11 is not an electronic journal, so the caption ends with the number and has no
        // status part. C need not exist in the archive for that.
        form.setDocId(11);
        form.setND(QStringLiteral("C"));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Зилмор ") + kVersion + QStringLiteral("  - Вывоз товаров - C"));
    }
    gArchiveDb.reset();
}

TEST_F(QENMDIForm_, WritingDocIdStoresTheLastNumbersAndReloadsTheNewOne)
{
    // A number is stored for journal 5 beforehand, so that entering this journal later has
    // something to load.
    Utilities::SaveLastNd(5, QStringLiteral("TIR-5"));
    QENMDIForm form;
    form.show();
    // addSubWindow reparents the widget, so the form's MDI area owns it from then on and the test
    // must not delete it. The reference to its list below is valid as long as the widget lives.
    auto *document = new SavingDocument;
    form.mdiArea()->addSubWindow(document)->show();
    QStringList &saved = document->saved;
    form.setDocId(0);
    EXPECT_EQ(form.ND(), QString());
    form.setND(QStringLiteral("X"));
    // Earlier calls may have caused saves of their own. The list is emptied so that it shows just
    // what the change of journal does.
    saved.clear();
    // Going from journal 0 to 5 stores X as the last number of 0, has the open document saved
    // once, then loads TIR-5 for 5 and copies it to gCurrentND.
    form.setDocId(5);
    EXPECT_EQ(Utilities::GetLastNd(0), QStringLiteral("X"));
    // The journal written down is the one being left, 0, not the one being entered. After the
    // second setDocId(5) below it reads 5.
    EXPECT_EQ(ReadJournalId(-1), 0);
    EXPECT_EQ(form.ND(), QStringLiteral("TIR-5"));
    EXPECT_EQ(gCurrentND, QStringLiteral("TIR-5"));
    EXPECT_EQ(saved, QStringList({QStringLiteral("save")}));
    // The same kind again stores and reloads, but saves nothing.
    form.setND(QStringLiteral("Y"));
    saved.clear();
    form.setDocId(5);
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_EQ(Utilities::GetLastNd(5), QStringLiteral("Y"));
    EXPECT_EQ(ReadJournalId(-1), 5);
    EXPECT_EQ(form.ND(), QStringLiteral("Y"));
    // With -1 no journal is open, so the number becomes empty. The same value must be readable as
    // the Qt property "DocId", for callers that reach it by name.
    form.setDocId(-1);
    EXPECT_EQ(form.DocId(), -1);
    EXPECT_EQ(form.ND(), QString());
    EXPECT_EQ(form.property("DocId").toInt(), -1);
}

TEST_F(QENMDIForm_, JournalKindsShowTheirOwnItems)
{
    struct Case
    {
        int docId;
        bool conversions, quickDoc, lineConv, fileDisk, edPi;
    };
    // The kinds stand for groups that share a set of items: 0 and 3 have the conversions, 9 and 14
    // the quick document, 8 adds the disk import, and 15 has none of the five.
    const QList<Case> cases = {
        {0, true, false, true, false, true},   {3, true, false, true, false, true},
        {6, false, false, true, false, true},  {8, false, false, true, true, true},
        {9, false, true, true, false, false},  {14, false, true, true, false, false},
        {15, false, false, false, false, false},
    };
    // One form serves the whole table, so an item that a former kind left switched on would show
    // up in a later row.
    QENMDIForm form;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.docId);
        // Closing the journal between rows also proves that the items common to the listed kinds
        // go off again when none is open.
        form.setDocId(-1);
        EXPECT_FALSE(visible(form, "mnuFileOpen_1"));
        EXPECT_FALSE(visible(form, "mnuFileDiskWrite"));
        EXPECT_FALSE(enabled(form, "cmdToDisk"));
        form.setDocId(c.docId);
        for (const char *name : {"mnuFromWaybill", "mnuFromTrainDoc", "mnuFromLetter", "mnuExportToTransp_0"})
            EXPECT_EQ(visible(form, name), c.conversions) << name;
        EXPECT_EQ(visible(form, "mnuQuickDoc"), c.quickDoc);
        EXPECT_EQ(visible(form, "LineConv"), c.lineConv);
        EXPECT_EQ(visible(form, "mnuFileDisk"), c.fileDisk);
        EXPECT_EQ(visible(form, "mnuFileImportLine"), c.fileDisk);
        EXPECT_EQ(visible(form, "mnuFileEdPi"), c.edPi);
        EXPECT_EQ(form.item(QStringLiteral("cmdEdPi"))->isEnabled(), c.edPi);
        // The timer runs just for the electronic kinds, whose caption carries a status that can
        // change while the window stands open. Its interval of 5000 ms stays set even when it is
        // stopped.
        EXPECT_EQ(form.captionTimer()->isActive(), c.edPi);
        EXPECT_EQ(form.captionTimer()->interval(), 5000);
        // These come with whichever listed journal is open, so they are expected in each row, even
        // for kind 15.
        for (const char *name : {"mnuFileOpen_1", "mnuFileDiskWrite", "mnuFileSaveQn", "mnuToZavFormat", "mnuFileLine3"})
            EXPECT_TRUE(visible(form, name)) << name;
        EXPECT_TRUE(enabled(form, "cmdToDisk"));
    }
}

// The document window in front decides the commands of a document: opened they come on for its kind,
// closed they go off again.
TEST_F(QENMDIForm_, CommandGroupsFollowTheDocumentWindowInFront)
{
    // fillTable stands for the commands of a declaration with goods, move for moving within the
    // journal, print for the print menu and its button.
    struct Case
    {
        int docId;
        bool fillTable, move, print;
    };
    QENMDIForm form;
    // Kind 1 has all three groups, 7 lacks the table filling, and 15 has none of them, though
    // editing and saving are offered there as well.
    for (const Case &c : {Case {1, true, true, true}, Case {7, false, true, true}, Case {15, false, false, false}}) {
        SCOPED_TRACE(c.docId);
        form.setDocId(-1);
        form.setDocId(c.docId);
        // Setting the journal alone does not bring the document commands on; a window in front
        // does. The returned sub-window is what the test closes further down.
        QMdiSubWindow *window = showStandInDocumentWindow(form.mdiArea(), c.docId, QStringLiteral("N"));
        EXPECT_TRUE(visible(form, "mnuEdit"));
        EXPECT_TRUE(visible(form, "mnuFileSave"));
        EXPECT_TRUE(visible(form, "mnuWindows"));
        EXPECT_TRUE(visible(form, "SubMnuHelp_8"));
        EXPECT_TRUE(enabled(form, "cmdSave"));
        EXPECT_EQ(visible(form, "mnuEditAuto_1"), c.fillTable);
        EXPECT_EQ(visible(form, "mnuFileMoveInJournal"), c.move);
        EXPECT_EQ(visible(form, "mnuFilePrint"), c.print);
        EXPECT_EQ(enabled(form, "cmdPrint"), c.print);
        // A declaration offers its cargo list in place of the last document.
        EXPECT_EQ(visible(form, "cmdOpenCargoList"), c.fillTable);
        EXPECT_EQ(visible(form, "mnuFileOpen_2"), c.fillTable);
        // The last-document item and the cargo list exclude each other: for kind 1 it gives way
        // while the window is open and is back after the close, for 7 and 15 it stays.
        EXPECT_EQ(visible(form, "mnuFileOpen_1"), !c.fillTable);
        // The journal remains open after this, so the checks that follow show what depends on the
        // window alone.
        window->close();
        for (const char *name : {"mnuEdit", "mnuEditSum", "mnuEditAuto_3", "mnuFileSave", "mnuFileSave_Line",
                                 "mnuFileSaveAs", "mnuFileMoveInJournal", "mnuFilePrint", "mnuWindows", "SubMnuHelp_8",
                                 "cmdOpenCargoList", "mnuFileOpen_2"})
            EXPECT_FALSE(visible(form, name)) << name;
        EXPECT_TRUE(visible(form, "mnuFileOpen_1"));
        EXPECT_FALSE(enabled(form, "cmdSave"));
        EXPECT_FALSE(enabled(form, "cmdPrint"));
    }
}

TEST_F(QENMDIForm_, LockReleaseTimerTakesTheNetworkSettings)
{
    struct Case
    {
        bool net;
        qint32 interval;
        int expected;
    };
    // Zero and negative intervals fall back to 1000 ms, as a QTimer at 0 would fire without pause.
    // The row with 700 shows that the interval is taken over even when the network setting is off
    // and the timer stays idle.
    for (const Case &c : {Case {true, 2500, 2500}, Case {false, 700, 700}, Case {true, 0, 1000}, Case {true, -5, 1000}}) {
        gNetBase = c.net;
        gUnlockInterval = c.interval;
        // A new form is built per row, after the globals have been set, because it is the new
        // window whose timer is checked.
        QENMDIForm form;
        EXPECT_EQ(form.unlockTimer()->isActive(), c.net) << c.interval;
        EXPECT_EQ(form.unlockTimer()->interval(), c.expected) << c.interval;
    }
}

// The first activation checks the external archive and migrates the working
// archive: an archive that cannot be opened leaves the program without its
// document commands; one that opens brings back the stored journal at once.
// An archive the start could not open (a broken file) was said at the start: the first
// activation tries no migration and no journal on it, and leaves the archive menu for its
// repair. Once the archive is open, the stored journal is reopened at its last document.
TEST_F(QENMDIForm_, FirstActivationMigratesThenOpensTheLastJournalOnce)
{
    // The archive folder is a global, so its former value is kept here and put back at the end of
    // the test.
    const QString savedDir = gArchiveDir;
    gArchiveDir = home.filePath(QStringLiteral("archive"));
    QDir().mkpath(gArchiveDir);
    QFile broken(Utilities::WorkingArchivePath());
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The file exists but is no database. That is a different case from a missing file and makes
    // opening it fail.
    broken.write("not a database at all, only text that fills more than one page of a database file");
    broken.close();
    QStringList log;
    // An options dialog is not expected. Should one appear, it is logged and cancelled, so the
    // test fails on its check instead of waiting for a user.
    OptionsDialog::setAnswerer([&log](OptionsDialog &dialog) {
        log << QStringLiteral("select");
        dialog.CancelButton->click();
    });
    QENMDIForm form;
    // Activation is run twice to show that the second one brings no late dialog, message or
    // journal either.
    form.MDIForm_Activate();
    form.MDIForm_Activate();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(form.DocId(), -1);
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(enabled(form, "mnuArc"));

    // A stored journal is reopened at its last document without asking.
    ASSERT_TRUE(QFile::remove(Utilities::WorkingArchivePath()));
    ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), Utilities::WorkingArchivePath()));
    Utilities::OpenWorkDatabase();
    ASSERT_TRUE(gArchiveDb);
    // The journal is stored before the second form exists, since that form looks for it on its
    // first activation. The first form has already used up its own.
    WriteJournalId(7);
    QENMDIForm next;
    next.MDIForm_Activate();
    // The answerer holds a reference to the local log and has to be taken out before the test
    // ends.
    OptionsDialog::setAnswerer({});
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(next.DocId(), 7);
    EXPECT_TRUE(enabled(next, "mnuDocument"));
    // The journal is closed first, so that the window no longer works on an archive document when
    // the database goes away.
    next.setDocId(-1);
    Utilities::CloseWorkDatabase();
    gArchiveDir = savedDir;
}

TEST_F(QENMDIForm_, LowerBarStopButtonAndInsertMode)
{
    QENMDIForm form;
    auto *stop = form.findChild<QPushButton *>(QStringLiteral("chkStop"));
    auto *insOwr = form.findChild<QLabel *>(QStringLiteral("InsOwr"));
    ASSERT_NE(stop, nullptr);
    ASSERT_NE(insOwr, nullptr);
    EXPECT_EQ(insOwr->text(), QStringLiteral("ВСТ"));
    // The label switches the global overwrite mode and shows it: ВСТ for insert, ЗАМ for
    // overwrite. The second click puts the mode back, which also leaves the global as it was
    // found.
    click(insOwr);
    EXPECT_EQ(insOwr->text(), QStringLiteral("ЗАМ"));
    EXPECT_TRUE(QENDeclarations::IsOverwriteMode());
    click(insOwr);
    EXPECT_EQ(insOwr->text(), QStringLiteral("ВСТ"));

    // The answers are used in the order they are queued: the first click gets No and does not
    // count as pressed, the second gets Yes and does.
    answers.push(MessageSeam::No);
    answers.push(MessageSeam::Yes);
    stop->click();
    EXPECT_FALSE(form.StopButtonPressed());
    stop->click();
    EXPECT_TRUE(form.StopButtonPressed());
    EXPECT_EQ(answers.texts(), QStringList({QStringLiteral("Прервать выполнение?"), QStringLiteral("Прервать выполнение?")}));
    // Hiding takes the button off the bar; StopButtonRelease shows it again and clears the pressed
    // state. isHidden is asked because the form is never shown, so isVisible would be false in
    // both cases.
    form.StopButtonHide();
    EXPECT_TRUE(stop->isHidden());
    form.StopButtonRelease();
    EXPECT_FALSE(form.StopButtonPressed());
    EXPECT_FALSE(stop->isHidden());

    Utilities::SetStatusSink({}); // the window owns the sink while it lives
    form.setStatusText(QStringLiteral("Готово"));
    EXPECT_EQ(form.lblStatus()->text(), QStringLiteral("Готово"));
}

// The status text takes the bar's width but the stop button's, when shown,
// and the insert mode's label; the bar is laid out again when the stop button
// shows or hides and when the window is resized.
TEST_F(QENMDIForm_, TheStatusTextTakesWhatTheStopButtonLeaves)
{
    QENMDIForm form;
    form.resize(800, 600);
    form.show();
    auto *stop = form.findChild<QPushButton *>(QStringLiteral("chkStop"));
    auto *insOwr = form.findChild<QLabel *>(QStringLiteral("InsOwr"));
    QLabel *status = form.lblStatus();
    // A change only schedules a new layout. The events are processed and the layout activated, so
    // that the geometry read afterwards is final.
    const auto settle = [&] {
        QApplication::processEvents();
        status->parentWidget()->layout()->activate();
    };
    const auto check = [&](bool stopShown) {
        settle();
        // The status starts right of the stop button when that is shown, else at the left edge of
        // the bar. The 20 pixels leave room for margins and spacing, which differ between styles.
        const int start = stopShown ? stop->geometry().right() : 0;
        EXPECT_GT(status->x(), start) << stopShown;
        EXPECT_LT(status->x(), start + 20) << stopShown;
        EXPECT_GT(insOwr->x(), status->geometry().right()) << stopShown;
        EXPECT_GE(insOwr->geometry().right(), status->parentWidget()->width() - 20) << stopShown;
    };
    form.StopButtonRelease();
    check(true);
    form.StopButtonHide();
    check(false);
    // The width at 800 pixels is kept to prove that the status text, not the insert label, takes
    // the space gained at 1000.
    const int narrow = status->width();
    form.resize(1000, 600);
    check(false);
    EXPECT_GT(status->width(), narrow);
    form.StopButtonRelease();
    check(true);
}

// --- the goods rows of the current document ---

class QENMDIFormGoods : public MainWindowTestHome
{
protected:
    void SetUp() override
    {
        MainWindowTestHome::SetUp();
        gArchiveDb = std::make_unique<Database>();
        ASSERT_TRUE(gArchiveDb->open(home.filePath(QStringLiteral("QEN.db")), Database::Options {false, false, true}));
        // The small table has the document number and the columns that the goods browser selects:
        // G32, G33 and G312.
        ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("CREATE TABLE QENDOP (ND TEXT, G32 INTEGER, G33 TEXT, G312 TEXT)")));
        // The rows of A'1 go in as 3, 1, 2, so the right order can only come from sorting. A'1x
        // begins with the same characters: a match by prefix would count four goods where three
        // are expected.
        const QList<std::pair<QString, int>> rows = {{"A'1", 3}, {"A'1", 1}, {"A'1", 2}, {"B", 1}, {"A'1x", 9}};
        for (const auto &[nd, g32] : rows)
            ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("INSERT INTO QENDOP (ND, G32) VALUES (?, ?)"), {nd, g32}));
        // The session of a document reads its header row with its goods.
        ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("CREATE TABLE QENPRIM (ND TEXT PRIMARY KEY, MODIFIED_D DATETIME)")));
        for (const char *nd : {"A'1", "B", "A'1x"})
            ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("INSERT INTO QENPRIM (ND) VALUES (?)"), {QString::fromUtf8(nd)}));
    }
    void TearDown() override
    {
        // The form is a local of the test and already gone, so the archive can be closed here,
        // before the base fixture takes down its own part.
        gArchiveDb.reset();
        MainWindowTestHome::TearDown();
    }

    static QString label(const QENMDIForm &form, const char *name)
    {
        return form.findChild<QLabel *>(QString::fromLatin1(name))->text();
    }
};

TEST_F(QENMDIFormGoods, BindsTheRowsOfTheCurrentDocumentInBoxOrder)
{
    QENMDIForm form;
    form.setDocId(2);
    form.setND(QStringLiteral("A'1")); // an apostrophe in the number changes nothing
    // Binds the goods to the number set just before, so it has to come after setND.
    form.SetMDIData();
    ASSERT_NE(CurrentDocument::Goods(), nullptr);
    // No window shows the document yet: the goods are not offered.
    EXPECT_EQ(label(form, "lblCountGoods"), QString());
    EXPECT_FALSE(visible(form, "cmdTovar_3"));
    showStandInDocumentWindow(form.mdiArea(), 2, QStringLiteral("A'1"));
    EXPECT_EQ(label(form, "lblCountGoods"), QStringLiteral("3"));
    EXPECT_EQ(label(form, "lblCurrGoods"), QStringLiteral("1"));
    EXPECT_TRUE(visible(form, "cmdTovar_3"));
    EXPECT_TRUE(visible(form, "Picture1"));
    struct Move
    {
        const char *button;
        const char *current;
    };
    // Starting at item 1: the step back stays at 1, two steps forward reach 2 and 3, a third stays
    // at 3, cmdTovar_4 jumps to the first, cmdTovar_5 to the last, and one step back ends at 2.
    for (const Move &m : {Move {"cmdTovar_2", "1"}, Move {"cmdTovar_3", "2"}, Move {"cmdTovar_3", "3"},
                          Move {"cmdTovar_3", "3"}, Move {"cmdTovar_4", "1"}, Move {"cmdTovar_5", "3"},
                          Move {"cmdTovar_2", "2"}}) {
        form.item(QString::fromLatin1(m.button))->trigger();
        EXPECT_EQ(label(form, "lblCurrGoods"), QString::fromLatin1(m.current)) << m.button;
    }
    // Running into either end is silent. The message of the next test belongs to a document with a
    // single item.
    EXPECT_TRUE(answers.texts().isEmpty());
}

TEST_F(QENMDIFormGoods, OneGoodsItemIsSaidAtEveryMove)
{
    QENMDIForm form;
    form.setDocId(0);
    form.setND(QStringLiteral("B"));
    form.SetMDIData();
    showStandInDocumentWindow(form.mdiArea(), 0, QStringLiteral("B"));
    EXPECT_EQ(label(form, "lblCountGoods"), QStringLiteral("1"));
    EXPECT_TRUE(visible(form, "cmdGoTovar"));
    // All four moves are tried, as none has anywhere to go with a single item. Each gives the
    // message once, which makes four equal texts.
    for (const char *button : {"cmdTovar_2", "cmdTovar_3", "cmdTovar_4", "cmdTovar_5"})
        form.item(QString::fromLatin1(button))->trigger();
    EXPECT_EQ(answers.texts(), QStringList(4, QStringLiteral("Всего один товар в декларации.")));
    EXPECT_EQ(label(form, "lblCurrGoods"), QStringLiteral("1"));
}

TEST_F(QENMDIFormGoods, KindFifteenAndNoJournalLeaveNoGoods)
{
    QENMDIForm form;
    form.setDocId(15);
    form.setND(QStringLiteral("A'1"));
    form.SetMDIData();
    QMdiSubWindow *window = showStandInDocumentWindow(form.mdiArea(), 15, QStringLiteral("A'1"));
    // The IE015 declaration's rows are its session's; its goods have a window of their own, not the toolbar's.
    ASSERT_NE(CurrentDocument::Session(), nullptr);
    EXPECT_EQ(CurrentDocument::Session()->kind(), 15);
    EXPECT_EQ(label(form, "lblCountGoods"), QString());
    EXPECT_FALSE(visible(form, "cmdTovar_0"));
    EXPECT_FALSE(visible(form, "Picture1"));
    window->close();
    form.setDocId(-1);
    // The same number under kind 1 does offer its goods, so it was the kind and not the document
    // that kept them away above.
    form.setDocId(1);
    form.setND(QStringLiteral("A'1"));
    form.SetMDIData();
    showStandInDocumentWindow(form.mdiArea(), 1, QStringLiteral("A'1"));
    ASSERT_NE(CurrentDocument::Goods(), nullptr);
    EXPECT_TRUE(visible(form, "cmdGoTovar"));
    // The test leaves the document window alone here: closing the journal is enough to drop the
    // session and hide the goods group.
    form.setDocId(-1);
    EXPECT_EQ(CurrentDocument::Session(), nullptr);
    EXPECT_FALSE(visible(form, "cmdGoTovar"));
}

TEST_F(QENMDIFormGoods, GoodsButtonsFollowTheGoodsGroupWhenTheirSubsystemIsThere)
{
    QENMDIForm form;
    form.setDocId(2);
    form.setND(QStringLiteral("B"));
    form.SetMDIData();
    EXPECT_FALSE(enabled(form, "cmdTovar_0"));
    EXPECT_FALSE(enabled(form, "cmdTovar_1"));
    QMdiSubWindow *window = showStandInDocumentWindow(form.mdiArea(), 2, QStringLiteral("B"));
    EXPECT_TRUE(enabled(form, "cmdTovar_0"));
    EXPECT_TRUE(enabled(form, "cmdTovar_1"));
    EXPECT_TRUE(enabled(form, "cmdTovar_4"));
    // A window of another document shows none of these goods.
    QMdiSubWindow *other = showStandInDocumentWindow(form.mdiArea(), 2, QStringLiteral("A'1"));
    EXPECT_FALSE(enabled(form, "cmdTovar_0"));
    EXPECT_EQ(label(form, "lblCountGoods"), QString());
    other->close();
    // The first window is activated explicitly, so the check does not hang on which window the MDI
    // area picks after a close.
    form.mdiArea()->setActiveSubWindow(window);
    EXPECT_TRUE(enabled(form, "cmdTovar_1"));
    EXPECT_EQ(label(form, "lblCountGoods"), QStringLiteral("1"));
    window->close();
    EXPECT_FALSE(enabled(form, "cmdTovar_0"));
    EXPECT_EQ(label(form, "lblCountGoods"), QString());
}

// The item is taken in the classifier browser over the document's goods; closing it without a choice stays put.
TEST_F(QENMDIFormGoods, GoToGoodsMovesToTheChosenItem)
{
    QStringList asked;
    // The answerer captures this flag by reference, so changing it later turns the same answerer
    // from choosing into cancelling.
    bool choose = true;
    VrkInfoForm::setAnswerer([&](VrkInfoForm &browser) {
        // Caption and query are joined into one string, so that a single comparison covers both.
        asked << browser.FormCaption + QLatin1Char('|') + browser.SQLStmt;
        browser.OK = choose;
        if (choose)
            browser.Response = {{QStringLiteral("G32"), 2}, {QStringLiteral("G312"), QString()}};
    });
    QENMDIForm form;
    form.setDocId(3);
    form.setND(QStringLiteral("A'1"));
    form.SetMDIData();
    showStandInDocumentWindow(form.mdiArea(), 3, QStringLiteral("A'1"));
    form.item(QStringLiteral("cmdGoTovar"))->trigger();
    // The apostrophe of the number is doubled inside the SQL literal, A'1 becoming 'A''1'. The
    // answer carries G32 = 2, and the current item becomes 2.
    EXPECT_EQ(asked, QStringList {QStringLiteral("Перейти к товару|select G32,G33,G312 from QENDOP WHERE ND='A''1' "
                                                 "order by g32")});
    EXPECT_EQ(label(form, "lblCurrGoods"), QStringLiteral("2"));
    choose = false;
    form.item(QStringLiteral("cmdGoTovar"))->trigger();
    // The answerer refers to locals of this test and is removed before they go out of scope.
    VrkInfoForm::setAnswerer({});
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(label(form, "lblCurrGoods"), QStringLiteral("2"));
}

// The main window opens maximised on a fresh home, inside the screen's work
// area, and comes back where and as big as it was when it was closed.
TEST_F(QENMDIForm_, OpensInsideTheWorkAreaAndComesBackAsClosed)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    {
        QENMDIForm form;
        form.show();
        EXPECT_TRUE(form.isMaximized());
        // geometry() leaves out the window frame, so it is the inner area that has to fit into the
        // work area.
        const QRect inner = form.geometry();
        EXPECT_TRUE(screen.contains(inner)) << inner.x() << "," << inner.y() << " " << inner.width() << "x"
                                            << inner.height() << " in " << screen.width() << "x" << screen.height();
        // The maximised state is left first; the size set next is then that of a normal window,
        // and this is what the second form must come back with.
        form.showNormal();
        form.setGeometry(30, 40, 700, 500);
        // Closes the window without asking. The position has to be stored by now, since the second
        // form is created right after this block.
        form.UnloadWithoutQuestion();
    }
    QENMDIForm again;
    again.show();
    EXPECT_FALSE(again.isMaximized());
    EXPECT_EQ(again.geometry(), QRect(30, 40, 700, 500));
}

#include "QENMDIFormTest.moc"

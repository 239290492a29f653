// The external archive: its folder checks, its creation and the copy of
// documents into it and back.
#include "ExternalArchiveHome.h"

#include "foundation/db/Recordset.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"

#include "foundation/ui/ProcessForm.h"
#include "shell/app/ConfigForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QTabWidget>
#include <QTimer>

using namespace mdlExternalArc;

namespace {

// Compared whole with the texts the answerer collected, so a change of wording in the program
// fails the tests that use these two.
const QString kInternal = QStringLiteral("Путь к внешнему архиву указывает на внутренний архив. Изменить конфигурацию?");
const QString kWrong = QStringLiteral("Путь к внешнему архиву указан неверно. Изменить конфигурацию?");

using ExternalArcPath = ExternalArchiveHome;

// Runs CheckExternalArcPath over a table of folders, answering No to whatever it asks. The flag
// matters for a folder that exists but holds no archive: sys/ passes when an archive is to be
// created there and fails when one is to be used. The working archive's folder fails in both
// modes.
TEST_F(ExternalArcPath, TheFolderMustExistAndDifferFromTheWorkingArchive)
{
    // The first row passes with forCreate false, so an archive has to be in ext/ already.
    // ExternalFile() follows gExternalArchiveDir, hence the call before the loop changes that
    // folder.
    makeExternalArchive();
    const QString ext = gExternalArchiveDir;
    const struct
    {
        QString folder;
        bool forCreate;
        bool passes;
        // Empty means that no message at all may appear.
        QString question;
    } cases[] = {
        {ext, false, true, QString()},
        {home.filePath(QStringLiteral("none")) + QLatin1Char('/'), true, false, kWrong},
        {gArchiveDir, false, false, kInternal},
        // the same folder written otherwise is still the working archive's
        {home.filePath(QStringLiteral("work/../work")), true, false, kInternal},
        {gSystemDir, true, true, QString()},
        {gSystemDir, false, false, kWrong},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        // A new answerer for each row, so that texts() holds only the messages of that row. No
        // keeps the settings form from being opened.
        ScriptedAnswerer answer({MessageSeam::No});
        gExternalArchiveDir = c.folder;
        EXPECT_EQ(CheckExternalArcPath(c.forCreate), c.passes);
        EXPECT_EQ(answer.texts(), c.question.isEmpty() ? QStringList() : QStringList {c.question});
    }
}

// After Yes the check opens the configuration form and still returns false. The handler leaves the
// folder as it was, so the test says nothing about a folder corrected in the form.
TEST_F(ExternalArcPath, YesOpensTheSettingsOnTheFolderAndTheCheckStillFails)
{
    int opened = 0;
    // The handler holds a reference to the local counter, so it has to be taken off before the
    // test returns. TearDown clears only the chooser's handler, not this one.
    ConfigForm::setAnswerer([&opened](ConfigForm &form) {
        ++opened;
        EXPECT_EQ(form.ConfigTab->currentIndex(), 0);
        EXPECT_EQ(form.StartFocusOnPath, 7);
    });
    gExternalArchiveDir = gArchiveDir;
    ScriptedAnswerer answer({MessageSeam::Yes});
    EXPECT_FALSE(CheckExternalArcPath(false));
    ConfigForm::setAnswerer({});
    EXPECT_EQ(opened, 1);
}

using CreateExternalArcTest = ExternalArchiveHome;

TEST_F(CreateExternalArcTest, ANewArchiveIsMadeFromTheTemplateAfterTheQuestion)
{
    // Yes goes to the question about creating, OK to the report that follows it.
    ScriptedAnswerer answer({MessageSeam::Yes, MessageSeam::OK});
    CreateExternalArc();
    // An ASSERT, because the lines below index both messages.
    ASSERT_EQ(answer.texts().size(), 2);
    EXPECT_EQ(answer.texts()[0], QStringLiteral("Создать внешний архив QEN.db в каталоге ")
                                     + QDir::toNativeSeparators(gExternalArchiveDir).toUpper() + QStringLiteral(" ?"));
    EXPECT_EQ(answer.texts()[1], QStringLiteral("Внешний архив создан."));
    Database ext;
    ASSERT_TRUE(ext.open(ExternalFile()));
    EXPECT_TRUE(ext.tableExists(QStringLiteral("QENPRIM")));
    // nothing to migrate in a new archive
    EXPECT_EQ(count(ext, QStringLiteral("SELECT Migration2005 FROM Config")), 1);
}

// E-1 marks the old file: it is still counted after No, and the count falls to 0 once Yes has put
// an empty archive in its place.
TEST_F(CreateExternalArcTest, AnExistingArchiveIsReplacedOnlyOnYes)
{
    makeExternalArchive();
    {
        // The inner scope ends this connection before the command runs, since an open file might
        // not be replaceable.
        Database ext;
        ASSERT_TRUE(ext.open(ExternalFile()));
        addDeclaration(ext, QStringLiteral("E-1"));
    }
    {
        ScriptedAnswerer answer({MessageSeam::No});
        CreateExternalArc();
        EXPECT_EQ(answer.texts(), QStringList {QStringLiteral("Внешний архив уже существует.\nПерезаписать?")});
        // The second button of a Yes/No box is No, so pressing Enter by habit does not overwrite
        // the archive.
        EXPECT_TRUE(answer.shown().first().style & MessageSeam::DefaultButton2);
    }
    Database before;
    ASSERT_TRUE(before.open(ExternalFile()));
    EXPECT_EQ(count(before, QStringLiteral("SELECT COUNT(*) FROM QENPRIM")), 1);
    // Given up by hand, because the next CreateExternalArc replaces this very file.
    before.close();
    ScriptedAnswerer answer({MessageSeam::Yes, MessageSeam::OK});
    CreateExternalArc();
    Database after;
    ASSERT_TRUE(after.open(ExternalFile()));
    EXPECT_EQ(count(after, QStringLiteral("SELECT COUNT(*) FROM QENPRIM")), 0);
}

// Pointed at the working archive's folder, the command stops at the check:
// the working archive is never made anew from the template.
TEST_F(CreateExternalArcTest, TheWorkingArchiveIsNeverOverwritten)
{
    addDeclaration(*gArchiveDb, QStringLiteral("W-1"));
    gExternalArchiveDir = gArchiveDir;
    // Only the No should be used up. The Yes and OK behind it would let an overwrite run to its
    // end if the check did not stop the command, and the count of W-1 below would then show the
    // loss.
    ScriptedAnswerer answer({MessageSeam::No, MessageSeam::Yes, MessageSeam::OK});
    CreateExternalArc();
    EXPECT_EQ(answer.texts(), QStringList {kInternal});
    EXPECT_EQ(count(*gArchiveDb, QStringLiteral("SELECT COUNT(*) FROM QENPRIM")), 1);
}

// Starts each copy test with an empty external archive and one declaration, W-1, in the working
// one. The external archive is created but not opened here; write() or the test itself does that.
class ExternalArcCopyTest : public ExternalArchiveHome
{
protected:
    void SetUp() override
    {
        ExternalArchiveHome::SetUp();
        makeExternalArchive();
        addDeclaration(*gArchiveDb, QStringLiteral("W-1"));
    }
    // Valid only while the external archive is open: the pointer is null after an exchange has
    // closed it, so call write() or OpenExternalArc first.
    Database &ext() { return *gExternalArchiveDb; }
    // Copies one working document out and returns the number of the copy, or an empty string when
    // the copy failed. It may be called again with the archive still open. The check is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value.
    QString write(const QString &nd)
    {
        EXPECT_TRUE(OpenExternalArc(false));
        return CopyDocument(0, nd, 0);
    }
};

// The copy gets a number of its own, and ExternalND on each side holds the number of the other.
// The child rows are looked up by the new number, which shows they were renumbered along with the
// main row: two goods items and one GTD44 row.
TEST_F(ExternalArcCopyTest, AWrittenCopyAndItsSourceNameEachOther)
{
    const QString copy = write(QStringLiteral("W-1"));
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_NE(copy, QStringLiteral("W-1"));
    EXPECT_EQ(text(ext(), QStringLiteral("SELECT ExternalND FROM QENPRIM WHERE ND = ?1"), {copy}), QStringLiteral("W-1"));
    EXPECT_EQ(text(*gArchiveDb, QStringLiteral("SELECT ExternalND FROM QENPRIM WHERE ND = 'W-1'")), copy);
    EXPECT_EQ(count(ext(), QStringLiteral("SELECT COUNT(*) FROM QENDOP WHERE ND = ?1"), {copy}), 2);
    EXPECT_EQ(count(ext(), QStringLiteral("SELECT COUNT(*) FROM GTD44 WHERE ND = ?1 AND G441 = '02015'"), {copy}), 1);
    EXPECT_EQ(text(ext(), QStringLiteral("SELECT G07 FROM QENPRIM WHERE ND = ?1"), {copy}), QStringLiteral("МОСКВА"));
}

// With gExtArcDeleteOld set, a second write keeps the number of the first copy and leaves 1 main
// row, 2 goods items and 1 GTD44 row, not twice as many. With the flag off, the same document gets
// a further copy under another number.
TEST_F(ExternalArcCopyTest, ASecondWriteReplacesTheCopyOrAddsOneAsSet)
{
    const QString first = write(QStringLiteral("W-1"));
    // Changes the source between the writes, so that the text of item 2 tells a renewed copy from
    // one merely left in place.
    gArchiveDb->executeScript(QStringLiteral("UPDATE QENDOP SET G312 = 'НОВЫЙ' WHERE ND = 'W-1' AND G32 = 2"));
    EXPECT_EQ(write(QStringLiteral("W-1")), first);
    EXPECT_EQ(count(ext(), QStringLiteral("SELECT COUNT(*) FROM QENPRIM")), 1);
    EXPECT_EQ(count(ext(), QStringLiteral("SELECT COUNT(*) FROM QENDOP")), 2);
    EXPECT_EQ(count(ext(), QStringLiteral("SELECT COUNT(*) FROM GTD44")), 1);
    EXPECT_EQ(text(ext(), QStringLiteral("SELECT G312 FROM QENDOP WHERE G32 = 2")), QStringLiteral("НОВЫЙ"));

    gExtArcDeleteOld = false;
    const QString third = write(QStringLiteral("W-1"));
    EXPECT_NE(third, first);
    EXPECT_EQ(count(ext(), QStringLiteral("SELECT COUNT(*) FROM QENPRIM")), 2) << answers.texts().join('|').toStdString() << third.toStdString() << first.toStdString();
}

// A table that cannot be stored, and No to going on: the earlier copy is
// still there, whole, and the working document still names it.
TEST_F(ExternalArcCopyTest, AFailedPumpKeepsTheEarlierCopy)
{
    const QString first = write(QStringLiteral("W-1"));
    ASSERT_FALSE(first.isEmpty());
    CloseExternalArc();
    // A column that only the working table has makes the two GTD44 structures differ, which is
    // what the copy has to report.
    gArchiveDb->executeScript(QStringLiteral("ALTER TABLE GTD44 ADD COLUMN OnlyHere VARCHAR(10)"));
    gArchiveDb->schemaChanged();
    // OK to the report of the mismatch, No to the question whether to go on.
    ScriptedAnswerer answer({MessageSeam::OK, MessageSeam::No});
    EXPECT_EQ(write(QStringLiteral("W-1")), QString());
    ASSERT_EQ(answer.texts().size(), 2);
    EXPECT_TRUE(answer.texts()[0].startsWith(
        QStringLiteral("Не все данные удаётся скопировать. Обнаружено несовпадение структуры таблицы GTD44")));
    EXPECT_EQ(answer.texts()[1], QStringLiteral("Не все данные удаётся скопировать. Продолжать?"));
    // The counts are those of the first write: 1 main row, 2 goods items, 1 GTD44 row. Fewer would
    // mean the earlier copy was removed before the new one was complete.
    EXPECT_EQ(count(ext(), QStringLiteral("SELECT COUNT(*) FROM QENPRIM WHERE ND = ?1"), {first}), 1);
    EXPECT_EQ(count(ext(), QStringLiteral("SELECT COUNT(*) FROM QENDOP WHERE ND = ?1"), {first}), 2);
    EXPECT_EQ(count(ext(), QStringLiteral("SELECT COUNT(*) FROM GTD44 WHERE ND = ?1"), {first}), 1);
    EXPECT_EQ(text(*gArchiveDb, QStringLiteral("SELECT ExternalND FROM QENPRIM WHERE ND = 'W-1'")), first);
}

// The missing table is reported by name, then the whole selection is reported as not done. The
// main table stays empty, so W-1 is not left behind half written.
TEST_F(ExternalArcCopyTest, ATableMissingInTheExternalArchiveStopsTheSelection)
{
    {
        Database e;
        ASSERT_TRUE(e.open(ExternalFile()));
        ASSERT_TRUE(e.executeScript(QStringLiteral("DROP TABLE GTDAVTO")));
    }
    ASSERT_TRUE(OpenExternalArc(false));
    ScriptedAnswerer answer({MessageSeam::OK, MessageSeam::OK});
    EXPECT_FALSE(CopySelectedDocuments(0, 0, {QStringLiteral("W-1")}));
    ASSERT_EQ(answer.texts().size(), 2);
    EXPECT_TRUE(answer.texts()[0].contains(QStringLiteral("Во внешнем архиве отсутствует таблица GTDAVTO. ")));
    EXPECT_EQ(answer.texts()[1], QStringLiteral("Копирование деклараций не выполнено."));
    EXPECT_EQ(count(ext(), QStringLiteral("SELECT COUNT(*) FROM QENPRIM")), 0);
}

// From 200 documents on the progress window is shown; its stop box ends the
// copy after the documents copied so far, and the message counts them.
TEST_F(ExternalArcCopyTest, StoppingALargeSelectionReportsTheCopiesMade)
{
    QStringList nds {QStringLiteral("W-1")};
    // One transaction for the 249 inserts, as SQLite would otherwise commit each of them
    // separately. These rows have a number only and no goods items.
    gArchiveDb->beginTrans();
    for (int i = 2; i <= 250; ++i) {
        nds << QStringLiteral("W-%1").arg(i);
        ASSERT_TRUE(gArchiveDb->executeScript(QStringLiteral("INSERT INTO QENPRIM (ND) VALUES (?1)"), {nds.last()}));
    }
    gArchiveDb->commitTrans();
    ASSERT_TRUE(OpenExternalArc(false));
    bool shown = false;
    QTimer poll;
    // CopySelectedDocuments does not return until it is done, so the window can be reached only
    // from inside it. A timer with interval 0 fires whenever the copy lets events be processed.
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&shown] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *form = dynamic_cast<ProcessForm *>(w); form && form->isVisible()) {
                shown = true;
                // Sets the stop box as a user would. Later ticks find it checked already, and Qt
                // sends no toggle signal for an unchanged state.
                form->chkStop->setChecked(true);
            }
    });
    poll.start();
    ScriptedAnswerer answer({MessageSeam::Yes, MessageSeam::OK}); // the stop box asks first
    // A copy stopped by the user still counts as a success.
    EXPECT_TRUE(CopySelectedDocuments(0, 0, nds));
    poll.stop();
    EXPECT_TRUE(shown);
    EXPECT_EQ(answer.texts().value(1), QStringLiteral("Декларации (100 из 250) записаны во внешний архив"));
    EXPECT_EQ(count(ext(), QStringLiteral("SELECT COUNT(*) FROM QENPRIM")), 100);
    // Only the documents really copied are marked: 100 of the 250 name an external copy, matching
    // the 100 rows in the external archive.
    EXPECT_EQ(count(*gArchiveDb, QStringLiteral("SELECT COUNT(*) FROM QENPRIM WHERE ExternalND IS NOT NULL")), 100);
}

// Written and read back through the command: the copy read in gets a new
// working number, names the external copy, has its status cleared, and the
// main window is asked to show it.
TEST_F(ExternalArcCopyTest, AReadCopyGetsANewNumberAndTheMainWindowShowsIt)
{
    // A value that belongs to no copy, so the check after the write can tell that ExternalND was
    // set anew.
    gArchiveDb->executeScript(QStringLiteral("UPDATE QENPRIM SET ExternalND = 'X'"));
    // One answer for the report of each exchange, the write first and the read second; the texts
    // are checked by that position.
    ScriptedAnswerer answer({MessageSeam::OK, MessageSeam::OK});
    ExternalArcExchange(0, {QStringLiteral("W-1")}, false);
    const QString external = text(*gArchiveDb, QStringLiteral("SELECT ExternalND FROM QENPRIM WHERE ND = 'W-1'"));
    ASSERT_NE(external, QStringLiteral("X"));
    EXPECT_EQ(answer.texts().value(0),
              QStringLiteral("Декларации записаны во внешний архив под номерами:\n") + external);
    EXPECT_EQ(gExternalArchiveDb, nullptr) << "closed after the exchange";

    // Plays the user's choice for the read, which is given an empty list and takes its documents
    // from the chooser.
    ChoiceDocForm::setAnswerer([&](ChoiceDocForm &chooser) {
        EXPECT_EQ(chooser.PurposeOfSelection, 8);
        chooser.nTypeArcDoc = 0;
        chooser.Choice = external;
        chooser.SelectedND = QStringList {external};
    });
    // Differs from the 0 expected in read.kind, so that result cannot be this value carried over.
    kind = 5; // the chooser ended in the declarations
    const ExchangeRead read = ExternalArcExchange(1, {}, false);
    const QString shownNd = read.lastNd;
    EXPECT_EQ(read.kind, 0) << answer.texts().join('|').toStdString();
    ASSERT_FALSE(shownNd.isEmpty());
    EXPECT_NE(shownNd, QStringLiteral("W-1"));
    EXPECT_EQ(answer.texts().value(1), QStringLiteral("Декларации записаны в архив под номерами:\n") + shownNd);
    EXPECT_EQ(text(*gArchiveDb, QStringLiteral("SELECT ExternalND FROM QENPRIM WHERE ND = ?1"), {shownNd}), external);
    // The source has Status 5, so a plain copy would give 5. count() also gives 0 for a missing
    // row, but the line above has already found the row.
    EXPECT_EQ(count(*gArchiveDb, QStringLiteral("SELECT Status FROM QENPRIM WHERE ND = ?1"), {shownNd}), 0);
    EXPECT_EQ(count(*gArchiveDb, QStringLiteral("SELECT COUNT(*) FROM QENDOP WHERE ND = ?1"), {shownNd}), 2);
}

// Three steps: without the setting nothing is asked or written; with it the question comes, and No
// writes nothing; with gExtraFunctions on as well, the write goes ahead.
TEST_F(ExternalArcCopyTest, TheWriteForCustomsAsksOnlyWhenTheSettingsSaySo)
{
    const QString key = mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\ВНЕШНИЙ АРХИВ"));
    QStringList nds {QStringLiteral("W-1")};
    {
        ScriptedAnswerer answer;
        EXPECT_FALSE(WriteToExternalArc(nds));
        EXPECT_TRUE(answer.texts().isEmpty());
        Database e;
        ASSERT_TRUE(e.open(ExternalFile()));
        EXPECT_EQ(count(e, QStringLiteral("SELECT COUNT(*) FROM QENPRIM")), 0);
    }
    // Stays on for the rest of the test, so the last step runs with both this setting and
    // gExtraFunctions.
    Registry().PutBoolean(HKEY_CURRENT_USER, key, QStringLiteral("Активная работа ВТТ"), true);
    {
        ScriptedAnswerer answer({MessageSeam::No});
        EXPECT_FALSE(WriteToExternalArc(nds));
        EXPECT_EQ(answer.texts(), QStringList {QStringLiteral("Произвести запись во внешний архив?")});
    }
    gExtraFunctions = true;
    // Only an OK is scripted, for the report; there is no Yes here for a question about writing.
    ScriptedAnswerer answer({MessageSeam::OK});
    EXPECT_TRUE(WriteToExternalArc(nds));
    Database e;
    ASSERT_TRUE(e.open(ExternalFile()));
    EXPECT_EQ(count(e, QStringLiteral("SELECT COUNT(*) FROM QENPRIM")), 1);
}

} // namespace

namespace {

// The archive's own query of the declarations still to be written: those of
// the workplace and the dates whose ExternalND is empty.
TEST_F(ExternalArchiveHome, TheStoredQueryListsTheDeclarationsNotYetWritten)
{
    const struct
    {
        const char *nd;
        const char *date;
        // Null is stored as NULL and "" as an empty string; the query has to take both as not yet
        // written.
        const char *external;
    } rows[] = {
        {"10210000/011226/0100001", "2026-12-01", nullptr},
        {"10210000/011226/0100002", "2026-12-01", "10210000/011226/0100007"},
        {"10210000/011226/0200003", "2026-12-01", nullptr},
        {"10210000/011226/0100004", "2026-11-01", ""},
        {"10210000/011226/0100005", "2026-12-10", ""},
    };
    for (const auto &r : rows)
        ASSERT_TRUE(gArchiveDb->executeScript(
            QStringLiteral("INSERT INTO QENPRIM (ND, G542, ExternalND) VALUES (?1, ?2, ?3)"),
            {QString::fromUtf8(r.nd), QDate::fromString(QLatin1String(r.date), Qt::ISODate),
             r.external ? QVariant(QString::fromUtf8(r.external)) : QVariant()}));
    const QString sql = gArchiveDb->querySql(QStringLiteral("Не сброшенные во внешний архив QENPRIM"));
    // The values go in by position: first date, last date, workplace.
    auto rs = Recordset::open(*gArchiveDb, sql, Recordset::Snapshot,
                              {QDate(2026, 12, 1), QDate(2026, 12, 31), QStringLiteral("01")});
    ASSERT_TRUE(rs && rs->isOpen()) << PendingError::description().toStdString();
    QStringList found;
    for (bool more = rs->moveFirst(); more && !rs->isEOF(); more = rs->moveNext())
        found << rs->value(QStringLiteral("ND")).toString();
    // Compared as a list, so the order of the rows counts too.
    EXPECT_EQ(found, QStringList({QStringLiteral("10210000/011226/0100001"), QStringLiteral("10210000/011226/0100005")}));
}

} // namespace

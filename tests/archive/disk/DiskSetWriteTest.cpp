/*
 * Checks writing archive declarations into a disk set: the questions about existing files,
 * replacing and appending, templates, values that do not fit, extra copies and an interrupted
 * write. Tests put declarations into the archive with addDeclaration, call WriteDocsToDisk and
 * load the resulting DBF files into a scratch database to compare columns. Answers to message
 * boxes are queued before the call that asks. Two further tests call the statement helpers and
 * StoreDiskFiles directly, the latter to check how a working copy takes the place of a set file.
 */
#include "DiskSetHome.h"

#include "archive/disk/mdlReadWriteDiskSets.h"
#include "archive/disk/mdlReadWriteWrite.h"

#include <QFileInfo>

namespace {

// Failed ASSERTs in addDeclaration leave that helper but not the test calling it, so a later
// mismatch may really come from the insert.
class DiskSetWriteTest : public DiskSetHome
{
protected:
    // An archive declaration with its goods; g07 empty: the archive number goes to the file.
    void addDeclaration(const QString &nd, const QString &g07, const QVariant &g06, const QString &g022, int goods)
    {
        // goods is stored as the count in G05 and also sets how many rows the loop inserts, so the
        // two agree until a test changes one of them.
        ASSERT_TRUE(gArchiveDb->executeScript(
            QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN, G07, G542, G011, G06, OnlyOneGds, G022, G05)"
                           " VALUES (?1, 'ЭК', ?2, '2026-12-20 00:00:00', 'ЭК', ?3, 0, ?4, ?5)"),
            {nd, g07.isEmpty() ? QVariant() : QVariant(g07), g06, g022, goods}));
        for (int i = 1; i <= goods; ++i)
            ASSERT_TRUE(gArchiveDb->executeScript(
                QStringLiteral("INSERT INTO QENDOP (ND, G32, G35, G312, AddG44) VALUES (?1, ?2, 1.5, 'Товар', 'Док 44')"),
                {nd, i}));
    }

    // The values of one column of a written file, in record order.
    QStringList column(const QString &path, const QString &name)
    {
        Database scratch;
        Database::Options create;
        create.create = true;
        // Each call gets a database file of its own, read1.db, read2.db and so on, so the table T
        // never holds rows of an earlier file.
        EXPECT_TRUE(scratch.open(home.filePath(QStringLiteral("read%1.db").arg(++reads)), create));
        EXPECT_TRUE(DbfTables::LoadDbfIntoTable(scratch, QStringLiteral("T"), path));
        QStringList values;
        auto rs = Recordset::open(scratch, QStringLiteral("T"));
        // A failed open gives no recordset and an empty file has no first row; both end the loop
        // at once and return an empty list. Trimming takes off the padding of fixed-width fields.
        for (bool more = rs && rs->moveFirst(); more && !rs->isEOF(); more = rs->moveNext())
            values.append(rs->value(name).toString().trimmed());
        return values;
    }

    // Both files carry the document number in G07, so the same column shows which documents are in
    // the set and in what order.
    QStringList written(const char *file = "DECL01.DBF") { return column(inFolder(QString::fromLatin1(file)), QStringLiteral("G07")); }

    int reads = 0;
};

const QString kLong = QStringLiteral("10210000/211226/0000001");

TEST_F(DiskSetWriteTest, WritingAgainAsksAndReplacesMatchingDocuments)
{
    addDeclaration(QStringLiteral("A1"), kLong, 1.5, QStringLiteral("x"), 2);
    addDeclaration(QStringLiteral("A2"), QString(), 2.5, QStringLiteral("y"), 1);
    ASSERT_TRUE(mdlReadWrite::WriteDocsToDisk({QStringLiteral("A1"), QStringLiteral("A2")}, folder));
    // A1 goes out under its own G07, while A2 has none and uses its archive number. In the goods
    // file the number is repeated for each item.
    ASSERT_EQ(written(), (QStringList {kLong, QStringLiteral("A2")}));
    EXPECT_EQ(written("DOBL01.DBF"), (QStringList {kLong, kLong, QStringLiteral("A2")}));
    EXPECT_EQ(column(inFolder(QStringLiteral("DOBL01.DBF")), QStringLiteral("ADDG44")).first(), QStringLiteral("Док 44"));

    // No, then No: nothing changes and no closing message.
    const QByteArray before = DbfFixture::read(inFolder(QStringLiteral("DECL01.DBF")));
    answers.push(MessageSeam::No);
    answers.push(MessageSeam::No);
    // Declining both questions counts as success, although nothing is written.
    EXPECT_TRUE(mdlReadWrite::WriteDocsToDisk({QStringLiteral("A1")}, folder));
    const QList<MessageSeam::Request> &shown = answers.shown();
    // One box is the first write's closing message and two are the questions, so a closing message
    // now would make four.
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[1].text, QStringLiteral("Удалять старую информацию с диска?\n\nВТТ ЭК: основной лист (DECL01.DBF)\n"
                                            "ВТТ ЭК: товары (DOBL01.DBF)"));
    // The second button, No, is the default, so pressing Enter does not delete the old files.
    EXPECT_EQ(shown[1].style, MessageSeam::YesNo | MessageSeam::Question | MessageSeam::DefaultButton2);
    EXPECT_TRUE(shown[2].text.startsWith(QStringLiteral("В случае совпадения номеров записываемых документов\r\n")));
    EXPECT_EQ(DbfFixture::read(inFolder(QStringLiteral("DECL01.DBF"))), before);

    // No, then Yes: A1 is replaced, A2 stays.
    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("UPDATE QENPRIM SET G06 = 9 WHERE ND = 'A1'")));
    answers.push(MessageSeam::No);
    answers.push(MessageSeam::Yes);
    ASSERT_TRUE(mdlReadWrite::WriteDocsToDisk({QStringLiteral("A1")}, folder));
    // The old record is removed and the new one appended, which moves A1 behind A2. Matching goes
    // by the number in the file, kLong, not by A1.
    EXPECT_EQ(written(), (QStringList {QStringLiteral("A2"), kLong}));
    // The changed 9 shows that the record comes from the archive anew and is not the old one
    // moved.
    EXPECT_EQ(column(inFolder(QStringLiteral("DECL01.DBF")), QStringLiteral("G06")), (QStringList {QStringLiteral("2.5"), QStringLiteral("9")}));
    EXPECT_EQ(written("DOBL01.DBF"), (QStringList {QStringLiteral("A2"), kLong, kLong}));
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Запись на диск завершена"));

    // Yes: the set is emptied first.
    answers.push(MessageSeam::Yes);
    ASSERT_TRUE(mdlReadWrite::WriteDocsToDisk({QStringLiteral("A2")}, folder));
    // kLong is gone although it was not among the documents chosen.
    EXPECT_EQ(written(), QStringList {QStringLiteral("A2")});
}

// The presented documents kept as rows of the XML mode are put back into the plain box-44 columns the write reads.
TEST_F(DiskSetWriteTest, PresentedDocumentsGoBackIntoBox44BeforeTheFileIsWritten)
{
    addDeclaration(QStringLiteral("A1"), kLong, 1.5, QStringLiteral("x"), 1);
    ASSERT_TRUE(gArchiveDb->executeScript(
        QStringLiteral("INSERT INTO QenDopPresDocs (ND, G32, NPP, LineNumber, DocCode, DocNum) VALUES ('A1', 1, 1, 2, 2015, 'CMR-9')")));
    ASSERT_TRUE(mdlReadWrite::WriteDocsToDisk({QStringLiteral("A1")}, folder));
    // The archive is checked here, not the file, because the write changes the declaration itself:
    // the row with line number 2 ends up in G442.
    auto rs = Recordset::open(*gArchiveDb, QStringLiteral("SELECT G442 FROM QENDOP WHERE ND = 'A1'"), Recordset::Snapshot);
    ASSERT_TRUE(rs && !rs->isEOF());
    EXPECT_EQ(rs->value(0).toString(), QStringLiteral("CMR-9"));
}

TEST_F(DiskSetWriteTest, TheCommonFolderIsAppendedToWithoutQuestions)
{
    setOption("CommonDisk", QStringLiteral("1"));
    addDeclaration(QStringLiteral("A1"), QString(), 1, QString(), 1);
    ASSERT_TRUE(mdlReadWrite::WriteDocsToDisk({QStringLiteral("A1")}, folder));
    ASSERT_TRUE(mdlReadWrite::WriteDocsToDisk({QStringLiteral("A1")}, folder));
    // Records with the same number are not replaced in a common folder, so writing A1 twice leaves
    // it there twice.
    EXPECT_EQ(written(), (QStringList {QStringLiteral("A1"), QStringLiteral("A1")}));
    EXPECT_EQ(answers.texts(), (QStringList {QStringLiteral("Запись на диск завершена"), QStringLiteral("Запись на диск завершена")}));

    // A drive letter A: or B: is never the common folder.
    mdlReadWrite::DiskOptions options;
    options.CommonDisk = true;
    // The pair covers a lower-case letter with a path and a bare drive in upper case.
    for (const char *path : {"a:/x", "B:"})
        EXPECT_FALSE(mdlReadWrite::IsSharedFolder(QString::fromLatin1(path), options)) << path;
    EXPECT_TRUE(mdlReadWrite::IsSharedFolder(QStringLiteral("/srv/common"), options));
    options.CommonDisk = false;
    EXPECT_FALSE(mdlReadWrite::IsSharedFolder(QStringLiteral("/srv/common"), options));
}

TEST_F(DiskSetWriteTest, AMissingTemplateStopsBeforeAnythingIsWritten)
{
    // No template file and no layout to make one from.
    QFile::remove(systemDir + QStringLiteral("/DOBL01.400"));
    ASSERT_TRUE(system.execute(QStringLiteral("DELETE FROM DiskFieldMaps WHERE MapName = 'DOBL'")));
    addDeclaration(QStringLiteral("A1"), QString(), 1, QString(), 1);
    EXPECT_FALSE(mdlReadWrite::WriteDocsToDisk({QStringLiteral("A1")}, folder));
    ASSERT_GE(answers.texts().size(), 1);
    // The first box names the cause with the full path, and the last one gives the outcome.
    EXPECT_EQ(answers.texts()[0], QStringLiteral("Не найден файл-шаблон ") + systemDir + QStringLiteral("/DOBL01.400"));
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Произошла ошибка при записи на диск"));
    EXPECT_FALSE(QFileInfo::exists(inFolder(QStringLiteral("DOBL01.DBF"))));
    EXPECT_EQ(workingCopies().size(), 0);
}

TEST_F(DiskSetWriteTest, ATemplateCopyThatSucceedsOnRetryLetsTheWriteGoOn)
{
    addDeclaration(QStringLiteral("A1"), QString(), 1, QString(), 1);
    // A folder in the way of the copy's temporary file makes the first copy fail.
    const QString blocker = inFolder(QStringLiteral("DECL01.DBF.part"));
    // The inner folder makes the blocker non-empty, so it cannot be swept aside by a plain delete.
    ASSERT_TRUE(QDir().mkpath(blocker + QStringLiteral("/x")));
    int asked = 0;
    MessageSeam::setAnswerer([&](const MessageSeam::Request &request) {
        ++asked;
        if (request.text.contains(QStringLiteral("при копировании файла (0)"))) {
            // The obstacle is removed before Retry is returned, so the second attempt finds the
            // way clear.
            QDir(blocker).removeRecursively();
            return MessageSeam::Answer {MessageSeam::Retry};
        }
        return MessageSeam::Answer {MessageSeam::OK};
    });
    const bool result = mdlReadWrite::WriteDocsToDisk({QStringLiteral("A1")}, folder);
    // The answerer refers to local variables of this test and must not outlive them.
    MessageSeam::setAnswerer({});
    EXPECT_TRUE(result);
    // The two boxes are the one offering the retry and the closing message.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(written(), QStringList {QStringLiteral("A1")});
}

TEST_F(DiskSetWriteTest, NumbersThatDoNotFitAreReportedAndLongTextsAreNeverCut)
{
    addDeclaration(QStringLiteral("A1"), QString(), 123456789.5, QString(700, QLatin1Char('z')), 1);
    addDeclaration(QStringLiteral("A2"), QString(), 7.25, QStringLiteral("ok"), 1);
    // A value that does not fit in these fields does not fail the write: both documents are
    // stored.
    EXPECT_TRUE(mdlReadWrite::WriteDocsToDisk({QStringLiteral("A1"), QStringLiteral("A2")}, folder));
    const QStringList texts = answers.texts();
    // The box names the field by its caption as well as its column, and appears once for the
    // document.
    EXPECT_EQ(texts.filter(QStringLiteral("Значение 123456789.5 не помещается в поле \"Всего мест (G06 DECL01)\"")).size(), 1);
    EXPECT_EQ(texts.filter(QStringLiteral("Текст длиной 700 символов не умещается в поле G022 (не более 600 символов)")).size(), 1)
        << texts.join(QLatin1Char('|')).toStdString();
    // The field that cannot hold 123456789.5 is left blank rather than filled with a shortened
    // number, which would look valid.
    EXPECT_EQ(column(inFolder(QStringLiteral("DECL01.DBF")), QStringLiteral("G06")), (QStringList {QString(), QStringLiteral("7.25")}));
    // The same holds for text: 700 characters against a limit of 600 leave G022 blank instead of
    // keeping the first 600.
    EXPECT_EQ(column(inFolder(QStringLiteral("DECL01.DBF")), QStringLiteral("G022")), (QStringList {QString(), QStringLiteral("ok")}));
}

TEST_F(DiskSetWriteTest, ASetThatCannotBeCompletedKeepsTheOldFiles)
{
    addDeclaration(QStringLiteral("A1"), QString(), 1, QString(), 1);
    ASSERT_TRUE(mdlReadWrite::WriteDocsToDisk({QStringLiteral("A1")}, folder));
    const QByteArray before = DbfFixture::read(inFolder(QStringLiteral("DECL01.DBF")));
    // 12345 has no room in the three places of G05: the new set cannot be written.
    addDeclaration(QStringLiteral("A2"), QString(), 2, QString(), 1);
    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("UPDATE QENPRIM SET G05 = 12345 WHERE ND = 'A2'")));
    answers.push(MessageSeam::No);
    answers.push(MessageSeam::Yes);
    // Unlike an oversized G06, an oversized G05 fails the whole write. The answers No and Yes ask
    // to update the existing set, so the old file is at stake here.
    EXPECT_FALSE(mdlReadWrite::WriteDocsToDisk({QStringLiteral("A2")}, folder));
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Произошла ошибка при записи на диск"));
    // The old bytes survive because the failure comes before the working copy takes the place of
    // the set file.
    EXPECT_EQ(DbfFixture::read(inFolder(QStringLiteral("DECL01.DBF"))), before);
    EXPECT_EQ(workingCopies().size(), 0);
}

TEST_F(DiskSetWriteTest, CustomsDuplicatesAndTheSubfolderCopy)
{
    setOption("CopyAsDop", QStringLiteral("1"));
    setOption("MakeCopy", QStringLiteral("1"));
    setOption("MakeCopyFolder", QStringLiteral("BACKUP"));
    addDeclaration(QStringLiteral("A1"), QString(), 1, QString(), 2);
    ASSERT_TRUE(mdlReadWrite::WriteDocsToDisk({QStringLiteral("A1")}, folder));
    const QByteArray goods = DbfFixture::read(inFolder(QStringLiteral("DOBL01.DBF")));
    const QByteArray main = DbfFixture::read(inFolder(QStringLiteral("DECL01.DBF")));
    for (const QString &dir : {folder, folder + QStringLiteral("/BACKUP")}) {
        // The DOP files hold the goods even though their names follow the main file; the copy with
        // A in front and the extension DBF holds the main file.
        EXPECT_EQ(DbfFixture::read(dir + QStringLiteral("/DECL01.DOP")), goods) << dir.toStdString();
        EXPECT_EQ(DbfFixture::read(dir + QStringLiteral("/ADECL01.DOP")), goods) << dir.toStdString();
        EXPECT_EQ(DbfFixture::read(dir + QStringLiteral("/ADECL01.DBF")), main) << dir.toStdString();
        EXPECT_EQ(DbfFixture::read(dir + QStringLiteral("/DOBL01.DBF")), goods) << dir.toStdString();
    }

    // A sub-folder from the settings that leads out of the folder is refused.
    setOption("MakeCopyFolder", QStringLiteral("../outside"));
    // The folder already has a set by now, so the question about deleting the old files is
    // answered first.
    answers.push(MessageSeam::Yes);
    EXPECT_FALSE(mdlReadWrite::WriteDocsToDisk({QStringLiteral("A1")}, folder));
    // The path is where ../outside would lead from the set's folder; it must not even be created.
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("outside"))));
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Произошла ошибка при записи на диск"));
}

TEST_F(DiskSetWriteTest, WorkingCopiesTakeTheNextFreeName)
{
    // The temporary folder's path already ends with a separator, so the name is joined to it
    // directly.
    DbfFixture::write(mdlDirAndFileUtilities::TempDirectory() + QStringLiteral("TEMP011.DBF"), QByteArray("old"));
    QString name, path;
    // TEMP011 is taken, so the number moves on by one to TEMP012, and the name and the full path
    // are both returned.
    mdlReadWrite::MakeTempDbfName(name, path);
    EXPECT_EQ(name, QStringLiteral("TEMP012.DBF"));
    EXPECT_EQ(path, mdlDirAndFileUtilities::TempDirectory() + QStringLiteral("TEMP012.DBF"));
    addDeclaration(QStringLiteral("A1"), QString(), 1, QString(), 1);
    ASSERT_TRUE(mdlReadWrite::WriteDocsToDisk({QStringLiteral("A1")}, folder));
    // The write cleans up its own working copies and leaves a file that was there before it.
    EXPECT_EQ(workingCopies(), QStringList {QStringLiteral("TEMP011.DBF")});
}

TEST_F(DiskSetWriteTest, NothingChosenAndDocumentsMissingFromTheArchive)
{
    // An empty choice is refused with a single message and without a closing one.
    EXPECT_FALSE(mdlReadWrite::WriteDocsToDisk({}, folder));
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Нет выбранных документов")});
    addDeclaration(QStringLiteral("A1"), QString(), 1, QString(), 1);
    // A number missing from the archive is skipped and the call still succeeds; the closing
    // message tells that 1 of 2 was written.
    EXPECT_TRUE(mdlReadWrite::WriteDocsToDisk({QStringLiteral("A1"), QStringLiteral("GONE")}, folder));
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Запись на диск не завершена. Записано 1 из 2."));
}

TEST_F(DiskSetWriteTest, AStoppedWriteKeepsTheDocumentsWrittenSoFar)
{
    QStringList numbers;
    for (int i = 1; i <= 20; ++i) {
        // Padding to two digits gives A01 to A20.
        numbers.append(QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0')));
        addDeclaration(numbers.last(), QString(), i, QString(), 1);
    }
    int asked = 0;
    // The probe says no seven times and yes on the eighth call. Seven documents written means it
    // is asked once per document, before that document is stored.
    mdlReadWrite::setWriteStopProbe([&] { return ++asked > 7; });
    const bool result = mdlReadWrite::WriteDocsToDisk(numbers, folder);
    // The probe counts in a local variable, so it is removed before the test ends and before
    // another write could call it.
    mdlReadWrite::setWriteStopProbe({});
    // Stopping is not a failure: the result is true and the message gives the numbers.
    EXPECT_TRUE(result);
    EXPECT_EQ(written(), numbers.mid(0, 7));
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Запись на диск не завершена. Записано 7 из 20."));
}

TEST_F(DiskSetWriteTest, TheGoodsCountGoesToTheMainRecordFromFormat517)
{
    // The version is also the extension of the templates, so with 518 the write needs DECL01.518
    // and DOBL01.518 instead of the files ending in 400.
    gCustVerDost->Initialize(QStringLiteral("ДОСТ"), QStringLiteral("DOST_VERSIONS"), QStringLiteral("518"),
                             QStringLiteral("DiskTest2"));
    DbfFixture::write(systemDir + QStringLiteral("/DECL01.518"), DbfFixture::image(mainColumns(), {}));
    DbfFixture::write(systemDir + QStringLiteral("/DOBL01.518"), DbfFixture::image(goodsColumns(), {}));
    addDeclaration(QStringLiteral("A1"), QString(), 1, QString(), 10);
    // G05 is made to disagree with the ten goods rows, so the 10 found in the file must have been
    // counted from the rows.
    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("UPDATE QENPRIM SET G05 = 1")));
    ASSERT_TRUE(mdlReadWrite::WriteDocsToDisk({QStringLiteral("A1")}, folder));
    EXPECT_EQ(column(inFolder(QStringLiteral("DECL01.DBF")), QStringLiteral("G05")), QStringList {QStringLiteral("10")});
}

TEST(DiskStatementsTest, RegistrationNumbersAndTheDeleteStatement)
{
    // A width of 0 means no limit, so the number is returned whole.
    EXPECT_EQ(mdlReadWrite::DbfRegNumber(QStringLiteral("10210000/211226/0000001"), QStringLiteral("N"), 0),
              QStringLiteral("10210000/211226/0000001"));
    // Here the second argument is used in place of "short" and cut to 10 characters: eight digits,
    // the slash and the first 2.
    EXPECT_EQ(mdlReadWrite::DbfRegNumber(QStringLiteral("short"), QStringLiteral("10210000/211226/01/0007"), 10),
              QStringLiteral("10210000/2"));
    // The quote in O'K is doubled so that it stays inside its literal, and the file name is left
    // as a placeholder in the text.
    EXPECT_EQ(mdlReadWrite::MakeDiskDeleteStatement(QStringLiteral("G07"), {QStringLiteral("N1"), QStringLiteral("O'K")}),
              QStringLiteral("DELETE * FROM [FILENAME] WHERE G07 IN ('N1' ,'O''K' )"));
}

} // namespace

// A working copy is put in place of its set file in one step; when that
// cannot be done the set file and the working copy both stay as they were.
TEST_F(DiskSetWriteTest, AWorkingCopyReplacesItsSetFileOrLeavesBothAlone)
{
    mdlReadWrite::DiskArrays arrays;
    // Slots are counted from 1, so a size of 2 makes the indexes 1 and 2 valid.
    arrays.resize(2);
    arrays.Paths[1] = inFolder(QStringLiteral("DECL01.DBF"));
    arrays.TempPaths[1] = mdlDirAndFileUtilities::TempDirectory() + QStringLiteral("TEMP011.DBF");
    arrays.Paths[2] = inFolder(QStringLiteral("DOBL01.DBF"));
    arrays.TempPaths[2] = mdlDirAndFileUtilities::TempDirectory() + QStringLiteral("TEMP012.DBF");
    // The space before new is the DBF mark of an undeleted record, followed by the three
    // characters of G07.
    const QByteArray fresh = DbfFixture::image({{"G07", 'C', 3, 0}}, {" new"});
    DbfFixture::write(arrays.Paths[1], DbfFixture::image({{"G07", 'C', 3, 0}}, {" old"}));
    DbfFixture::write(arrays.TempPaths[1], fresh);
    ASSERT_TRUE(mdlReadWrite::StoreDiskFiles(arrays, false, 0));
    EXPECT_EQ(DbfFixture::read(arrays.Paths[1]), fresh);
    // Slot 2 has paths but no working copy on disk. Such a slot is skipped without an error and no
    // empty set file is made for it.
    EXPECT_EQ(DbfFixture::read(arrays.Paths[2]), QByteArray()) << "no working copy, no set file";
    // The working copy is used up by the replacement.
    EXPECT_FALSE(QFileInfo::exists(arrays.TempPaths[1]));

    // A folder in the set file's place cannot be replaced.
    QFile::remove(arrays.Paths[1]);
    ASSERT_TRUE(QDir().mkpath(arrays.Paths[1] + QStringLiteral("/inside")));
    DbfFixture::write(arrays.TempPaths[1], fresh);
    // Cancel answers the box about the failed copy, so the store gives up instead of trying again.
    answers.push(MessageSeam::Cancel);
    EXPECT_FALSE(mdlReadWrite::StoreDiskFiles(arrays, false, 0));
    EXPECT_TRUE(QFileInfo(arrays.Paths[1]).isDir());
    // The working copy is kept on failure, since it is the one place that still holds the new
    // data.
    EXPECT_EQ(DbfFixture::read(arrays.TempPaths[1]), fresh);
    // An intermediate .part file must not be left in the set's folder after a failed replacement.
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.part")}).size(), 0);
}

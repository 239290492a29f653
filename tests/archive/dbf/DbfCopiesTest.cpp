/*
 * Runs the DBF copying, splitting, joining, widening and appending functions on small tables built
 * byte by byte, and compares the results with expected images or reads them back. A text column
 * wider than 255 has two forms here: one long column, or a base column followed by numbered part
 * columns. longFieldImage() and splitImage() give the same table in these two forms, and several
 * tests go from one to the other. Each test writes its sources into a temporary folder before the
 * call, and the scripted answerer supplies replies and keeps the message texts for checking.
 */
#include "archive/dbf/DbfUtilities.h"

#include "platform/dbf/DbfFile.h"

#include "support/DbfFixture.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using DbfFixture::Column;

namespace {

// The alphabet repeats every 26 characters, and 255 is no multiple of 26, so the parts of a long
// text start with different letters: offset 255 gives 'v' (255 % 26 = 21) and offset 510 gives
// 'q'. Parts swapped or cut at a wrong place therefore do not match.
QByteArray letters(int count, char first = 'a')
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += char(first + i % 26);
    return text;
}

// The image with an old update date (2001-02-03), as another program wrote it.
QByteArray oldDated(QByteArray image)
{
    // The header stores the year as an offset from 1900, so 101 means 2001. The expected images
    // keep the fixture's default date, which proves that a copy is dated anew.
    image[1] = char(101);
    image[2] = char(2);
    image[3] = char(3);
    return image;
}

class DbfCopiesTest : public ::testing::Test
{
protected:
    QString path(const char *name) const { return home.filePath(QString::fromLatin1(name)); }

    TempHome home; // today is 2026-12-21, the fixture's default header date
    ScriptedAnswerer answers;
};

const QByteArray kLongText = letters(600);

// G31 of 600 characters (bytes 16-17 = 88, 2) and G32 N3; one deleted record;
// the header claims 5 records.
QByteArray longFieldImage()
{
    // The width is stored low byte first: 88 + 2 * 256 = 600. A record is 1 + 600 + 3 = 604 bytes,
    // the first byte being the deletion mark.
    return oldDated(DbfFixture::image({{"G31", 'C', 88, 2}, {"G32", 'N', 3, 0}},
                                      {" " + kLongText + "  7", "*" + letters(600, 'A') + "  8"}, 0x26, 5));
}

QByteArray splitImage()
{
    // The parts are 255 + 255 + 90 = 600, so the record data is the same 604 bytes as in the long
    // form; only the descriptors differ.
    return DbfFixture::image({{"G31", 'C', 255, 0}, {"G31______1", 'C', 255, 0}, {"G31______2", 'C', 90, 0},
                              {"G32", 'N', 3, 0}},
                             {" " + kLongText + "  7"});
}

TEST_F(DbfCopiesTest, SplitCopyMakesPartColumnsAndDropsDeletedRecords)
{
    DbfFixture::write(path("DECL02.DBF"), longFieldImage());
    ASSERT_TRUE(DbfUtilities::MakeWorkingDbf(path("DECL02.DBF"), path("TEMP1.DBF")));
    const QByteArray copy = DbfFixture::read(path("TEMP1.DBF"));
    EXPECT_EQ(copy.toHex(' '), splitImage().toHex(' '));
    EXPECT_EQ(copy.size() - longFieldImage().size(), 64 - 604) << "two descriptors more, one record less";
    // The header's count of 5 over the 2 records there is told.
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Файл ") + path("DECL02.DBF")
                                            + QStringLiteral(": в заголовке указано записей: 5, в файле полных записей: 2; прочитано: 2.")});
}

TEST_F(DbfCopiesTest, HeaderOnlyCopyHasTheStructureAndNoRecords)
{
    DbfFixture::write(path("DECL02.DBF"), longFieldImage());
    ASSERT_TRUE(DbfUtilities::CopyDbfSplitLongFields(path("DECL02.DBF"), path("TEMP1.DBF"), true));
    QByteArray expected = splitImage();
    // The header takes 32 + 4 * 32 + 1 = 161 bytes, and the one record after it takes 604.
    // Removing that record leaves the header and the end byte.
    expected.remove(161, 604);
    // Byte 4 is the low byte of the record count, which was 1.
    expected[4] = 0;
    EXPECT_EQ(DbfFixture::read(path("TEMP1.DBF")).toHex(' '), expected.toHex(' '));
}

TEST_F(DbfCopiesTest, JoinMergesThePartsBackIntoOneLongColumn)
{
    // The first part is named in lower case on purpose: parts have to be recognised without regard
    // to case. The deleted middle record must not reach the joined file.
    QByteArray split = oldDated(DbfFixture::image(
        {{"GB1", 'C', 255, 0}, {"gb1______1", 'C', 255, 0}, {"GB1______2", 'C', 90, 0}, {"G32", 'C', 5, 0}},
        {" " + kLongText + "12345", "*" + kLongText + "99999", " " + letters(600, 'B') + "abcde"}));
    DbfFixture::write(path("TEMP1.DBF"), split);
    ASSERT_TRUE(DbfUtilities::JoinLongFields(path("TEMP1.DBF"), path("DECL01.DBF")));

    // The three parts become one column of 600 again, and G32 follows it directly, with its values
    // unchanged.
    QByteArray expected = DbfFixture::image({{"GB1", 'C', 88, 2}, {"G32", 'C', 5, 0}},
                                            {" " + kLongText + "12345", " " + letters(600, 'B') + "abcde"});
    EXPECT_EQ(DbfFixture::read(path("DECL01.DBF")).toHex(' '), expected.toHex(' '));
}

TEST_F(DbfCopiesTest, SplitThenJoinGivesTheFileBack)
{
    DbfFixture::write(path("DECL02.DBF"), longFieldImage());
    ASSERT_TRUE(DbfUtilities::MakeWorkingDbf(path("DECL02.DBF"), path("TEMP1.DBF")));
    ASSERT_TRUE(DbfUtilities::JoinLongFields(path("TEMP1.DBF"), path("BACK.DBF")));
    DbfFile back;
    ASSERT_TRUE(back.load(path("BACK.DBF")));
    ASSERT_EQ(back.columns().size(), 2);
    EXPECT_EQ(back.columns().at(0).width, 600);
    // Only the live record makes the round trip; the deleted one was dropped by the split.
    ASSERT_EQ(back.recordCount(), 1);
    EXPECT_EQ(back.value(0, 0).toString().toLatin1(), kLongText);
    EXPECT_EQ(back.value(0, 1).toInt(), 7);
}

TEST_F(DbfCopiesTest, PartNamedColumnAfterAnotherBaseIsNotJoined)
{
    // GB1______1 looks like a part, but the column before it is G32, not GB1 or another part of
    // it. The 260 letters fill the widths 5 and 255.
    const QByteArray image = DbfFixture::image({{"G32", 'C', 5, 0}, {"GB1______1", 'C', 255, 0}},
                                               {" " + letters(260)});
    DbfFixture::write(path("TEMP1.DBF"), image);
    ASSERT_TRUE(DbfUtilities::JoinLongFields(path("TEMP1.DBF"), path("DECL01.DBF")));
    // Byte equality includes the header date, which works because the fixture's default date is
    // also the current day of the test.
    EXPECT_EQ(DbfFixture::read(path("DECL01.DBF")), image);
}

TEST_F(DbfCopiesTest, CutCopyKeepsTheFirst255CharactersAndListsTheColumn)
{
    // The columns on both sides of the long one show that it alone is shortened and that B is
    // taken from its place after all 600 characters.
    DbfFixture::write(path("DECL02.DBF"),
                      DbfFixture::image({{"A", 'C', 2, 0}, {"G31", 'C', 88, 2}, {"B", 'C', 3, 0}},
                                        {" aa" + kLongText + "bbb", "*zz" + kLongText + "yyy"}));
    QList<DbfUtilities::CutField> cut;
    int count = -1;
    ASSERT_TRUE(DbfUtilities::CopyDbfCutLongFields(path("DECL02.DBF"), path("CUT.DBF"), cut, count));
    ASSERT_EQ(count, 1);
    EXPECT_EQ(cut.at(0).FieldIn, QStringLiteral("G31"));
    EXPECT_EQ(cut.at(0).FieldOut, QStringLiteral("C"));
    // The entry keeps the width the column had before the cut, not the 255 it has in the copy.
    EXPECT_EQ(cut.at(0).InUsable, 600);
    const QByteArray expected = DbfFixture::image({{"A", 'C', 2, 0}, {"G31", 'C', 255, 0}, {"B", 'C', 3, 0}},
                                                  {" aa" + kLongText.left(255) + "bbb"});
    EXPECT_EQ(DbfFixture::read(path("CUT.DBF")).toHex(' '), expected.toHex(' '));

    DbfFixture::write(path("PLAIN.DBF"), DbfFixture::image({{"A", 'C', 2, 0}}, {" aa"}));
    ASSERT_TRUE(DbfUtilities::CopyDbfCutLongFields(path("PLAIN.DBF"), path("CUT.DBF"), cut, count));
    // Callers have to go by count, because the list has an entry even when no column was cut.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(cut.size(), 1) << "one empty entry when nothing was cut";
}

TEST_F(DbfCopiesTest, WidenCopyMovesTheFollowingColumns)
{
    DbfFixture::write(path("A.DBF"), DbfFixture::image({{"A", 'C', 2, 0}, {"B", 'N', 3, 0}}, {" ab  7", "*cd  8"}));
    // The column is named in lower case and still matches A.
    ASSERT_TRUE(DbfUtilities::CopyDbfWidenFields(path("A.DBF"), path("B.DBF"), {{QStringLiteral("a"), 300}}, 1));
    // 300 is stored as 44 + 1 * 256. The value is filled up with 298 spaces, which moves B from
    // offset 3 of the record to offset 301, and the deleted record is left out.
    const QByteArray expected = DbfFixture::image({{"A", 'C', 44, 1}, {"B", 'N', 3, 0}},
                                                  {" ab" + QByteArray(298, ' ') + "  7"});
    EXPECT_EQ(DbfFixture::read(path("B.DBF")).toHex(' '), expected.toHex(' '));
}

TEST_F(DbfCopiesTest, TextColumnsOver2550CharactersAreRefusedNotCut)
{
    // 3000 is stored as 184 + 11 * 256. The limit of 2550 equals ten columns of 255, the base and
    // nine parts.
    DbfFixture::write(path("DECL02.DBF"),
                      DbfFixture::image({{"G31", 'C', 3000 % 256, 3000 / 256}}, {" " + letters(3000)}));
    // An existing target shows that the refusal comes before anything is written: its contents
    // must still be there afterwards.
    DbfFixture::write(path("TEMP1.DBF"), "old");
    EXPECT_FALSE(DbfUtilities::MakeWorkingDbf(path("DECL02.DBF"), path("TEMP1.DBF")));
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts().at(0).contains(QStringLiteral("G31")));
    EXPECT_TRUE(answers.texts().at(0).contains(QStringLiteral("2550")));
    EXPECT_EQ(DbfFixture::read(path("TEMP1.DBF")), QByteArray("old"));
}

TEST_F(DbfCopiesTest, DamagedMissingOrSameFilesCopyNothing)
{
    // These 40 bytes are the whole first descriptor and only 8 bytes of the second.
    const QByteArray cutShort = longFieldImage().left(32 + 40); // the second descriptor is missing
    DbfFixture::write(path("BAD.DBF"), cutShort);
    DbfFixture::write(path("DECL01.DBF"), "old contents");
    EXPECT_FALSE(DbfUtilities::JoinLongFields(path("BAD.DBF"), path("DECL01.DBF")));
    EXPECT_FALSE(DbfUtilities::MakeWorkingDbf(path("BAD.DBF"), path("TEMP1.DBF")));
    EXPECT_FALSE(DbfUtilities::MakeWorkingDbf(path("NONE.DBF"), path("TEMP1.DBF")));
    // Source and target differ only in letter case and count as the same file.
    EXPECT_FALSE(DbfUtilities::JoinLongFields(path("DECL01.DBF"), path("decl01.dbf")));
    const QString format = QStringLiteral("Файл ") + path("BAD.DBF") + QStringLiteral(" не соответствует формату DBF");
    // Four calls give three messages: joining a file onto itself returns false without telling the
    // user.
    EXPECT_EQ(answers.texts(), (QStringList {format, format, QStringLiteral("Файл не найден: ") + path("NONE.DBF")}));
    EXPECT_EQ(DbfFixture::read(path("DECL01.DBF")), QByteArray("old contents"));
    EXPECT_FALSE(QFile::exists(path("TEMP1.DBF")));
}

TEST_F(DbfCopiesTest, WriteErrorsAreOfferedForRetry)
{
    DbfFixture::write(path("DECL02.DBF"), longFieldImage());
    // The folder does not exist, so each attempt to write the target fails, however often it is
    // repeated.
    const QString target = path("NO-SUCH-FOLDER/TEMP1.DBF");
    // Retry leads to a second attempt and a second message, and Cancel ends the loop with false.
    // Two texts therefore prove that exactly one retry took place.
    answers.push(MessageSeam::Retry);
    answers.push(MessageSeam::Cancel);
    EXPECT_FALSE(DbfUtilities::MakeWorkingDbf(path("DECL02.DBF"), target));
    ASSERT_EQ(answers.texts().size(), 2);
    EXPECT_TRUE(answers.texts().at(1).contains(QStringLiteral(" записи в файл ") + target));
    EXPECT_EQ(answers.unexpected(), 0);
}

TEST_F(DbfCopiesTest, AppendToAMissingTargetWritesTheJoinedSource)
{
    DbfFixture::write(path("TEMP1.DBF"), splitImage());
    ASSERT_TRUE(DbfUtilities::AppendDbfFile(path("TEMP1.DBF"), path("DECL02.DBF"), QString(), QString()));
    DbfFile target;
    ASSERT_TRUE(target.load(path("DECL02.DBF")));
    // The source had the split form, so a width of 600 shows that the parts were joined even
    // though there was no target to append to.
    EXPECT_EQ(target.columns().at(0).width, 600);
    EXPECT_EQ(target.recordCount(), 1);
}

TEST_F(DbfCopiesTest, AppendAddsTheJoinedRecordsAndLeavesNoTemporaryFile)
{
    // The target already has the long form, with one live and one deleted record, while the source
    // is split. The source has to be joined before its record fits this structure.
    DbfFixture::write(path("DECL02.DBF"), DbfFixture::image({{"G31", 'C', 88, 2}, {"G32", 'N', 3, 0}},
                                                            {" " + letters(600, 'B') + "  1", "*" + kLongText + "  2"}));
    DbfFixture::write(path("TEMP1.DBF"), splitImage());
    // The test creates no index file under this name, and the append still has to succeed.
    ASSERT_TRUE(DbfUtilities::AppendDbfFile(path("TEMP1.DBF"), path("DECL02.DBF"), path("DECL02.NTX"),
                                            QStringLiteral("ND")));
    DbfFile target;
    ASSERT_TRUE(target.load(path("DECL02.DBF")));
    ASSERT_EQ(target.recordCount(), 3);
    EXPECT_TRUE(target.isDeleted(1)) << "the target's own records stay as they were";
    EXPECT_FALSE(target.isDeleted(2));
    // Row 2 is the appended one, after the target's live row 0 and deleted row 1.
    EXPECT_EQ(target.value(2, 0).toString().toLatin1(), kLongText);
    EXPECT_EQ(target.value(2, 1).toInt(), 7);
    EXPECT_EQ(QDir(home.path()).entryList({QStringLiteral("~TMP*")}, QDir::Files), QStringList());
    EXPECT_TRUE(answers.texts().isEmpty());
}

} // namespace

namespace {

TEST_F(DbfCopiesTest, FailedAppendIsReportedAndLeavesTheTargetWhole)
{
    const QByteArray target = DbfFixture::image({{"G32", 'N', 2, 0}}, {" 10"});
    DbfFixture::write(path("DECL02.DBF"), target);
    // The value 12345 needs five places, but the target's G32 has two, so the record cannot be
    // taken over.
    DbfFixture::write(path("TEMP1.DBF"), DbfFixture::image({{"G32", 'N', 5, 0}}, {" 12345"}));
    EXPECT_FALSE(DbfUtilities::AppendDbfFile(path("TEMP1.DBF"), path("DECL02.DBF"), QString(), QString()));
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts().at(0).contains(QStringLiteral("G32"))) << answers.texts().at(0).toStdString();
    // The whole file is compared, so a changed record count or a partly written record would show
    // up too.
    EXPECT_EQ(DbfFixture::read(path("DECL02.DBF")), target);
}

} // namespace

// The working copy read into memory: the records split as on disk, the copy
// on disk only the structure; a failing source changes nothing.
TEST_F(DbfCopiesTest, WorkingCopyInMemoryHasTheSplitRecordsAndTheDiskCopyOnlyTheStructure)
{
    DbfFixture::write(path("DECL02.DBF"), longFieldImage());
    DbfFile records;
    // With false the records go into memory; with true, only the structure is loaded.
    ASSERT_TRUE(DbfUtilities::LoadWorkingDbf(path("DECL02.DBF"), path("TEMP1.DBF"), false, records));
    EXPECT_EQ(records.toBytes().toHex(' '), splitImage().toHex(' '));
    QByteArray structure = splitImage();
    // The same cut as for the header-only copy: 161 bytes of header stay, the 604-byte record
    // goes.
    structure.remove(161, 604);
    structure[4] = 0;
    EXPECT_EQ(DbfFixture::read(path("TEMP1.DBF")).toHex(' '), structure.toHex(' '));

    DbfFixture::write(path("BAD.DBF"), "not a table");
    EXPECT_FALSE(DbfUtilities::LoadWorkingDbf(path("BAD.DBF"), path("TEMP2.DBF"), false, records));
    // A source that cannot be read must not leave even the structure copy behind.
    EXPECT_FALSE(QFile::exists(path("TEMP2.DBF")));
    ASSERT_EQ(answers.texts().size(), 2) << "the count of 5 over 2 records, then the damaged file";
    EXPECT_TRUE(answers.texts().at(0).contains(QStringLiteral("указано записей: 5"))) << answers.texts().at(0).toStdString();
}

// A file with no column to split (as this program writes them) is read in
// place: the same records as a copy would give, deleted ones left out, the
// header dated today and counting what was kept.
TEST_F(DbfCopiesTest, WorkingCopyWithNothingToSplitKeepsItsRecordsInPlace)
{
    const QList<Column> columns = {{"G07", 'C', 5, 0}, {"G32", 'N', 3, 0}};
    // Every second record is deleted, so the kept ones have to close up: CCCCC moves from place 3
    // to place 2. The header claims 9 records, and the bytes after the end must not be read as a
    // fifth.
    QByteArray image = oldDated(DbfFixture::image(columns, {" AAAAA  1", "*BBBBB  2", " CCCCC  3", "*DDDDD  4"}, 0x26, 9));
    image.append("garbage after the end");
    DbfFixture::write(path("DECL01.DBF"), image);
    DbfFile records;
    ASSERT_TRUE(DbfUtilities::LoadWorkingDbf(path("DECL01.DBF"), path("TEMP1.DBF"), false, records));
    // Equality with a fresh image also proves that the header now counts 2, carries the current
    // date and is followed by no leftover bytes.
    EXPECT_EQ(records.toBytes().toHex(' '), DbfFixture::image(columns, {" AAAAA  1", " CCCCC  3"}).toHex(' '));
    ASSERT_TRUE(DbfUtilities::LoadWorkingDbf(path("DECL01.DBF"), path("TEMP2.DBF"), true, records));
    // The object still held two records from the load before, so the second load has to replace
    // them, not add to them.
    EXPECT_EQ(records.recordCount(), 0);
    // Both reads tell that the header counts 9 records where the data ends after 4.
    const QString note = QStringLiteral("Файл ") + path("DECL01.DBF")
                         + QStringLiteral(": в заголовке указано записей: 9, в файле полных записей: 4; прочитано: 4.");
    EXPECT_EQ(answers.texts(), QStringList({note, note}));
}

#include "archive/dbf/DbfReadMessages.h"
#include "archive/dbf/DbfTables.h"
#include "archive/dbf/DbfUtilities.h"
#include "archive/disk/DiskFileRecords.h"

#include "platform/dbf/DbfCodePage.h"
#include "platform/dbf/DbfFile.h"

#include "foundation/db/Recordset.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/text/CodePage.h"
#include "foundation/ui/frmListMessages.h"

#include "support/DbfFixture.h"

#include "ScratchDatabaseTest.h"

#include <QFile>
#include <QPlainTextEdit>

#include <functional>

namespace {

using DbfFixture::Column;

const QList<Column> kColumns = {{"G07", 'C', 3, 0}, {"G32", 'N', 3, 0}}; // records of 7 bytes

// A header, its descriptors and whatever data follows, as the case gives it.
QByteArray imageWith(int counted, const QByteArray &data)
{
    QByteArray image = DbfFixture::image(kColumns, {}, 0x26, counted);
    image.chop(1); // the fixture's end byte
    return image + data;
}

const QByteArray kRecords = " AAA  1 BBB  2 CCC  3 DDD  4";

class DbfReadRulesTest : public ScratchDatabaseTest
{
protected:
    void SetUp() override
    {
        ScratchDatabaseTest::SetUp();
        DbfCodePage::setDefaultPage(CodePage::Page::Cp866);
    }
    void TearDown() override { DbfCodePage::forgetDefaultPage(); }
    QString path(const char *name) const { return home.filePath(QString::fromLatin1(name)); }

    int tableRows(const QString &table)
    {
        SqliteStatement count(db.handle(), QStringLiteral("SELECT COUNT(*) FROM ") + table);
        return count.step() ? count.value(0).toInt() : -1;
    }
};

// Every read takes the records the header counts, as far as the data holds
// them whole, and tells where the two disagree: the plain loader, the
// working copy in memory, the working copy of the header alone (the records
// left in the file) and the byte copy the viewer shows.
TEST_F(DbfReadRulesTest, EveryReadTakesTheCountedRecordsTheDataHoldsAndTellsWhatDisagrees)
{
    struct Case { int counted; QByteArray data; int read; QStringList notes; };
    const Case cases[] = {
        {4, kRecords + "\x1A", 4, {}},
        {4, kRecords, 4, {}},
        {0, QByteArray(), 0, {}},
        {6, kRecords + "\x1A", 4, {"в заголовке указано записей: 6, в файле полных записей: 4; прочитано: 4"}},
        {2, kRecords + "\x1A", 2,
         {"в заголовке указано записей: 2, а за ними в файле есть ещё записей: 2; прочитаны только указанные в заголовке"}},
        {4, kRecords.left(24), 3,
         {"в заголовке указано записей: 4, в файле полных записей: 3; прочитано: 3",
          "запись 4 обрезана (в файле 3 байт из 7) и не прочитана"}},
        {3, kRecords.left(24), 3, {"запись 4 обрезана (в файле 3 байт из 7) и не прочитана"}},
        {9, kRecords + "\x1A" + "garbage after the end", 4,
         {"в заголовке указано записей: 9, в файле полных записей: 4; прочитано: 4"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.counted);
        const QByteArray image = imageWith(c.counted, c.data);
        DbfFile plain;
        ASSERT_TRUE(plain.parse(image));
        EXPECT_EQ(plain.recordCount(), c.read);
        EXPECT_EQ(plain.readNotes(), c.notes);

        DbfFixture::write(path("DOBL01.DBF"), image);
        QStringList expected;
        for (const QString &note : c.notes)
            expected << QStringLiteral("Файл ") + path("DOBL01.DBF") + QStringLiteral(": ") + note + QLatin1Char('.');

        // Each read tells the same (a collector keeps a message once).
        const auto told = [&](const std::function<void()> &read) {
            DbfReadMessages::Collector messages;
            read();
            return messages.messages();
        };
        EXPECT_EQ(told([&] { ASSERT_TRUE(DbfTables::LoadDbfIntoTable(db, QStringLiteral("PLAIN"), path("DOBL01.DBF"))); }),
                  expected);
        EXPECT_EQ(tableRows(QStringLiteral("PLAIN")), c.read);
        DbfFile working;
        EXPECT_EQ(told([&] { ASSERT_TRUE(DbfUtilities::LoadWorkingDbf(path("DOBL01.DBF"), path("TEMP1.DBF"), false, working)); }),
                  expected);
        EXPECT_EQ(working.recordCount(), c.read);
        DbfFile layout;
        EXPECT_EQ(told([&] { ASSERT_TRUE(DbfUtilities::LoadWorkingDbf(path("DOBL01.DBF"), path("TEMP2.DBF"), true, layout)); }),
                  expected);
        EXPECT_EQ(told([&] { ASSERT_TRUE(DbfUtilities::MakeWorkingDbf(path("DOBL01.DBF"), path("TEMP3.DBF"))); }), expected);
        DbfFile copy;
        ASSERT_TRUE(copy.load(path("TEMP3.DBF")));
        EXPECT_EQ(copy.recordCount(), c.read);
        EXPECT_TRUE(copy.readNotes().isEmpty()) << "the copy's header counts what it holds";

        // The records left in the file are looked up by the same rule.
        auto structure = DbfTables::LoadRecordsIntoMemory(db, QStringLiteral("TEMP2"), layout, path("DOBL01.DBF"),
                                                          Recordset::Dynaset, false);
        ASSERT_TRUE(structure);
        mdlReadWrite::DiskFileRecords inFile(path("DOBL01.DBF"), layout.emptyCopy(), *structure);
        int found = 0;
        for (const char *key : {"AAA", "BBB", "CCC", "DDD"})
            found += inFile.rowsWhere(QStringLiteral("G07"), QString::fromLatin1(key))->recordCount();
        EXPECT_EQ(found, c.read);
    }
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
}

// A number cell that holds no number reads as Null, and the read's messages
// name the file, the record, the column and the text found; the other cells
// and records are read.
TEST_F(DbfReadRulesTest, NumberCellsWithoutANumberAreToldAndTheRestIsRead)
{
    const QByteArray image = DbfFixture::image({{"G07", 'C', 3, 0}, {"G32", 'N', 3, 0}, {"G35", 'N', 6, 2}},
                                               {" AAA  1  1.50", " BBB 2x 12,5 ", "*CCCabc******", " DDD   ******"});
    DbfFixture::write(path("DOBL01.DBF"), image);
    const QString file = QStringLiteral("Файл ") + path("DOBL01.DBF");
    const QStringList expected = {
        file + QStringLiteral(", запись 2, поле G32: значение \"2x\" не является числом и не прочитано."),
        file + QStringLiteral(", запись 4, поле G35: значение \"******\" не является числом и не прочитано."),
    };
    {
        // Without a collector the plain loader lists them once the file is read.
        QStringList listed;
        frmListMessages::setAnswerer([&](frmListMessages &list) { listed = list.Text1->toPlainText().split('\n'); });
        ASSERT_TRUE(DbfTables::LoadDbfIntoTable(db, QStringLiteral("PLAIN"), path("DOBL01.DBF")));
        frmListMessages::setAnswerer({});
        EXPECT_EQ(listed, expected);
        auto rows = Recordset::open(db, QStringLiteral("SELECT G07, G32, G35 FROM PLAIN ORDER BY G07"));
        ASSERT_TRUE(rows && rows->recordCount() == 3);
        EXPECT_EQ(rows->valueAt(1, 0).toString(), QStringLiteral("BBB"));
        EXPECT_TRUE(rows->valueAt(1, 1).isNull());
        EXPECT_DOUBLE_EQ(rows->valueAt(1, 2).toDouble(), 12.5);
        EXPECT_TRUE(rows->valueAt(2, 2).isNull());
    }
    DbfReadMessages::Collector messages;
    DbfFile working;
    ASSERT_TRUE(DbfUtilities::LoadWorkingDbf(path("DOBL01.DBF"), path("TEMP1.DBF"), false, working));
    auto rows = DbfTables::LoadRecordsIntoMemory(db, QStringLiteral("TEMP1"), working, path("TEMP1.DBF"), Recordset::Dynaset);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->recordCount(), 3);
    // The working copy drops the deleted record: its live records are numbered as the file's live ones.
    QStringList inCopy = expected;
    inCopy[1].replace(QStringLiteral("запись 4"), QStringLiteral("запись 3"));
    EXPECT_EQ(messages.messages(), inCopy);

    // The records left in the file are numbered as the file has them.
    DbfReadMessages::Collector inFile;
    DbfFile layout;
    ASSERT_TRUE(DbfUtilities::LoadWorkingDbf(path("DOBL01.DBF"), path("TEMP2.DBF"), true, layout));
    mdlReadWrite::DiskFileRecords kept(path("DOBL01.DBF"), layout, *rows);
    for (const char *key : {"AAA", "BBB", "DDD"})
        kept.rowsWhere(QStringLiteral("G07"), QString::fromLatin1(key));
    EXPECT_EQ(inFile.messages(), expected);
    EXPECT_TRUE(answers.texts().isEmpty());
}

// The messages of a long read are kept once each, up to a limit; the rest are counted.
TEST_F(DbfReadRulesTest, ManyMessagesAreCountedPastTheLimit)
{
    DbfReadMessages::Collector messages;
    for (int i = 0; i < DbfReadMessages::MaxKept + 7; ++i)
        DbfReadMessages::add(QString::number(i));
    DbfReadMessages::add(QStringLiteral("0")); // told already
    const QStringList kept = messages.messages();
    ASSERT_EQ(kept.size(), DbfReadMessages::MaxKept + 1);
    EXPECT_EQ(kept.first(), QStringLiteral("0"));
    EXPECT_EQ(kept.last(), QStringLiteral("... и ещё сообщений: 7"));
}

} // namespace

namespace {

// The working copies of a table whose page only its .cpg file names carry
// the page in their language byte, so the copy in the system folder (with
// no .cpg beside it) and the file written back from it read the same texts.
TEST_F(DbfReadRulesTest, WorkingCopiesCarryThePageOfTheCpgFile)
{
    const QString word = QStringLiteral("Клён");
    DbfFixture::write(path("DECL01.DBF"),
                      DbfFixture::image({{"NAME", 'C', 4, 0}}, {" " + CodePage::toCp1251(word)}, 0x00));
    DbfFixture::write(path("DECL01.CPG"), "1251");
    DbfFile working;
    ASSERT_TRUE(DbfUtilities::LoadWorkingDbf(path("DECL01.DBF"), path("TEMP1.DBF"), false, working));
    EXPECT_EQ(working.value(0, 0).toString(), word);
    ASSERT_TRUE(DbfUtilities::MakeWorkingDbf(path("DECL01.DBF"), path("TEMP2.DBF")));
    for (const char *copy : {"TEMP1.DBF", "TEMP2.DBF"})
        EXPECT_EQ(quint8(DbfFixture::read(path(copy)).at(DbfCodePage::LanguageByteOffset)), DbfCodePage::Cp1251Byte)
            << copy;
    ASSERT_TRUE(DbfTables::LoadDbfIntoTable(db, QStringLiteral("VIEWED"), path("TEMP2.DBF"), path("DECL01.DBF")));
    auto rows = Recordset::open(db, QStringLiteral("SELECT NAME FROM VIEWED"));
    ASSERT_TRUE(rows && rows->recordCount() == 1);
    EXPECT_EQ(rows->valueAt(0, 0).toString(), word);

    // Without the .cpg file the setting's page holds, as before.
    QFile::remove(path("DECL01.CPG"));
    ASSERT_TRUE(DbfUtilities::LoadWorkingDbf(path("DECL01.DBF"), path("TEMP1.DBF"), false, working));
    EXPECT_EQ(working.value(0, 0).toString(), CodePage::fromCp866(CodePage::toCp1251(word)));
    EXPECT_EQ(quint8(DbfFixture::read(path("TEMP1.DBF")).at(DbfCodePage::LanguageByteOffset)), 0);
    EXPECT_TRUE(answers.texts().isEmpty());

    // A .cpg file naming a page the program does not read is told.
    DbfFixture::write(path("DECL01.cpg"), "UTF-8");
    const QStringList note = {QStringLiteral("Файл ") + path("DECL01.DBF")
                              + QStringLiteral(": файл DECL01.cpg называет кодовую страницу \"UTF-8\", которую"
                                               " программа не читает; тексты прочитаны в кодовой странице 866.")};
    {
        DbfReadMessages::Collector messages;
        ASSERT_TRUE(DbfUtilities::LoadWorkingDbf(path("DECL01.DBF"), path("TEMP1.DBF"), false, working));
        EXPECT_EQ(messages.messages(), note);
    }
    DbfReadMessages::Collector messages;
    ASSERT_TRUE(DbfTables::LoadDbfIntoTable(db, QStringLiteral("PLAIN"), path("DECL01.DBF")));
    EXPECT_EQ(messages.messages(), note);
}

} // namespace

namespace {

// The working copy of a FoxPro table takes its .FPT file along and reads its texts.
TEST_F(DbfReadRulesTest, WorkingCopiesOfFoxProTablesReadTheirFptTexts)
{
    const QByteArray note = CodePage::toCp866(QStringLiteral("Примечание"));
    DbfFixture::write(path("FOX.DBF"), DbfFixture::foxTable(char(0xF5), {"         8"}));
    DbfFixture::write(path("fox.fpt"), DbfFixture::foxMemo({DbfFixture::foxBlock(1, note)}));
    DbfFile working;
    ASSERT_TRUE(DbfUtilities::LoadWorkingDbf(path("FOX.DBF"), path("TEMP1.DBF"), false, working));
    EXPECT_TRUE(QFile::exists(path("TEMP1.FPT")));
    EXPECT_EQ(working.value(0, 1).toString(), QStringLiteral("Примечание"));
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join('\n').toStdString();
}

} // namespace

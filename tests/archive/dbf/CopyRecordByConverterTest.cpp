/*
 * Copies records between an archive table and a disk table through a list of column pairs and
 * checks what arrives in each target field. The fixture creates both tables with different widths,
 * so a long text has to be split on writing and joined on reading. Each test opens the two
 * recordsets, starts a new record in the target, runs the copy and then reads the values back. The
 * first argument of the copy gives the direction: true writes to the disk layout, false reads from
 * it.
 */
#include "archive/dbf/mdlReadWriteCopyRecord.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/databases/ProgramDatabases.h"

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include "ScratchDatabaseTest.h"

#include <gtest/gtest.h>

namespace {

class CopyRecordByConverterTest : public ScratchDatabaseTest
{
protected:
    void SetUp() override
    {
        ScratchDatabaseTest::SetUp();
        // The widths drive the tests: G31 is unlimited here but 255 wide in DISK with one part
        // column after it, G29 shrinks from 8 to 5, and G312 holds 300 characters.
        ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE ARCH (ND VARCHAR(20), G31 TEXT, G29 VARCHAR(8), "
                                              "G33 VARCHAR(10), G312 VARCHAR(300), SKIP VARCHAR(5))")));
        ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE DISK (ND VARCHAR(20), G31 VARCHAR(255), "
                                              "G31______1 VARCHAR(255), G29 VARCHAR(5), G33 VARCHAR(10), "
                                              "SKIP VARCHAR(5))")));
    }

    void TearDown() override
    {
        // The reference database is a global that one test fills; left open, it would carry its
        // office codes into the next test.
        gReferenceDb.reset();
        mdlReadWrite::ResetCustomsCodeConverter();
    }

    static QList<ConverterPair> pairs(const QList<QPair<const char *, const char *>> &names)
    {
        QList<ConverterPair> list;
        // Both flags start as true; a test that wants a pair left out switches one off afterwards.
        for (const auto &name : names)
            list.append({QString::fromLatin1(name.first), QString::fromLatin1(name.second), true, true});
        return list;
    }

};

TEST_F(CopyRecordByConverterTest, WritingSpreadsLongTextsAndConvertsOfficeCodes)
{
    // One character more than 255 would already need the part column; 300 gives 255 in G31 and 45
    // in G31______1.
    const QString text = QString(300, QLatin1Char('t'));
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO ARCH VALUES ('ND1', ?1, '10005020', '8471', NULL, 'no')"), {text}));
    auto arch = Recordset::open(db, QStringLiteral("ARCH"));
    auto disk = Recordset::open(db, QStringLiteral("DISK"));
    // The office of the 8-character code has a 5-character one in the offices' classifier.
    gReferenceDb = std::make_unique<Database>();
    Database::Options create;
    create.create = true;
    ASSERT_TRUE(gReferenceDb->open(home.filePath(QStringLiteral("NSI.db")), create));
    ASSERT_TRUE(gReferenceDb->execute(QStringLiteral("CREATE TABLE KTAM1 (CODE VARCHAR(8), KODT VARCHAR(5), DATAS DATE)")));
    ASSERT_TRUE(gReferenceDb->execute(QStringLiteral("INSERT INTO KTAM1 VALUES ('10005020', '10020', NULL)")));
    // The reply has to be queued before the copy, which asks about the 8-character code while it
    // runs.
    answers.push(MessageSeam::Yes);
    QList<ConverterPair> converter = pairs({{"ND", "ND"}, {"G31", "G31"}, {"G29", "G29"}, {"G33", "G33"}, {"SKIP", "SKIP"}});
    // Index 4 is the SKIP pair. Its source holds 'no' and both tables have the column, so only
    // this flag explains the Null expected below.
    converter[4].OutUsable = false;
    ASSERT_TRUE(disk->addNew());
    mdlReadWrite::CopyRecordByConverter(true, arch.get(), disk.get(), converter);
    ASSERT_TRUE(disk->update());
    // Moves to the record just added, so that the checks read what was stored.
    disk->setBookmark(disk->lastModified());
    EXPECT_EQ(disk->value(QStringLiteral("G31")).toString().size(), 255);
    EXPECT_EQ(disk->value(QStringLiteral("G31______1")).toString(), QString(45, QLatin1Char('t')));
    EXPECT_EQ(disk->value(QStringLiteral("G29")).toString(), QStringLiteral("10020"));
    EXPECT_EQ(disk->value(QStringLiteral("G33")).toString(), QStringLiteral("8471"));
    EXPECT_TRUE(disk->value(QStringLiteral("SKIP")).isNull());
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("'ND1' содержит 8 знаков")));
}

TEST_F(CopyRecordByConverterTest, ReadingJoinsThePartsIntoTextAndMemoFields)
{
    // The two parts differ in letter, so the checks can tell where the first ends and the second
    // begins.
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO DISK VALUES ('ND1', ?1, ?2, NULL, NULL, NULL)"),
                           {QString(255, QLatin1Char('a')), QString(100, QLatin1Char('b'))}));
    auto disk = Recordset::open(db, QStringLiteral("DISK"));
    auto arch = Recordset::open(db, QStringLiteral("ARCH"));
    ASSERT_TRUE(arch->addNew());
    // One source column feeds two targets. The parts give 255 + 100 = 355 characters: G31 takes
    // them all, while G312 stops at 300, which is 255 letters a and 45 letters b.
    mdlReadWrite::CopyRecordByConverter(false, disk.get(), arch.get(), pairs({{"G31", "G31"}, {"G31", "G312"}}));
    ASSERT_TRUE(arch->update());
    arch->setBookmark(arch->lastModified());
    EXPECT_EQ(arch->value(QStringLiteral("G31")).toString().size(), 355) << "a memo takes the whole text";
    EXPECT_EQ(arch->value(QStringLiteral("G312")).toString(), QString(255, QLatin1Char('a')) + QString(45, QLatin1Char('b')));
}

TEST_F(CopyRecordByConverterTest, OneConverterServesLayoutsWithTheColumnsInAnotherOrder)
{
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE OTHER (SKIP VARCHAR(5), G33 VARCHAR(10), ND VARCHAR(20))")));
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO ARCH (ND, G33) VALUES ('ND1', '8471')")));
    const QList<ConverterPair> converter = pairs({{"ND", "ND"}, {"G33", "G33"}});
    auto arch = Recordset::open(db, QStringLiteral("ARCH"));
    // The second round returns to DISK after OTHER, so column positions remembered from one layout
    // would show up as wrong values in the other.
    for (int round = 0; round < 2; ++round) {
        for (const char *table : {"DISK", "OTHER"}) {
            auto target = Recordset::open(db, QString::fromLatin1(table));
            ASSERT_TRUE(target->addNew());
            mdlReadWrite::CopyRecordByConverter(true, arch.get(), target.get(), converter);
            // The checks read the record while it is still being added; update() is not called, so
            // neither table gains a row.
            EXPECT_EQ(target->value(QStringLiteral("ND")).toString(), QStringLiteral("ND1")) << table;
            EXPECT_EQ(target->value(QStringLiteral("G33")).toString(), QStringLiteral("8471")) << table;
            EXPECT_TRUE(target->value(QStringLiteral("SKIP")).isNull()) << table;
        }
    }
}

} // namespace

/*
 * Checks the way from a DBF file to a database table and back, comparing the saved files byte for
 * byte with images built by the fixture. The tests load a file with LoadDbfIntoTable, look at or
 * change the rows, and write them with SaveTableToDbf or, from an open recordset,
 * SaveRecordsToDbf. They also cover what is refused: values too wide for their column, and column
 * or table names that cannot go into SQL.
 */
#include "archive/dbf/DbfTables.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/text/CodePage.h"

#include "support/DbfFixture.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include "ScratchDatabaseTest.h"

#include <gtest/gtest.h>

namespace {

using DbfFixture::Column;

// A record takes 1 flag byte + 6 + 8 + 8 + 1 = 24 bytes.
const QList<Column> kColumns = {{"ND", 'C', 6, 0}, {"G38", 'N', 8, 2}, {"G07", 'D', 8, 0}, {"OK", 'L', 1, 0}};

// Builds one raw record: the deletion flag, ND in code page 866 padded to its six bytes, then the
// other columns as given. The caller must pad those to 17 bytes, and an ND over six bytes is not
// cut, so it would shift everything after it.
QByteArray record(const char *flag, const QString &nd, const char *rest)
{
    return QByteArray(flag) + CodePage::toCp866(nd).leftJustified(6, ' ') + rest;
}

class DbfTablesTest : public ScratchDatabaseTest
{
protected:
    QString path(const char *name) const { return home.filePath(QString::fromLatin1(name)); }
};

TEST_F(DbfTablesTest, FileBecomesATableAndTheTableTheSameFileAgain)
{
    const QByteArray live1 = record(" ", QStringLiteral("Ж-1"), "  123.45" "20261201" "T");
    // Blank number and date and a "?" flag are how the file marks missing values; the number and
    // the flag are checked below to load as null.
    const QByteArray live2 = record(" ", QString(), "        " "        " "?");
    // The middle record is flagged "*" as deleted, so two of the three become rows.
    const QByteArray image = DbfFixture::image(kColumns, {live1, record("*", QStringLiteral("X"), "    1.00" "20260101" "F"), live2});
    DbfFixture::write(path("DECL01.DBF"), image);
    ASSERT_TRUE(DbfTables::LoadDbfIntoTable(db, QStringLiteral("DECL01"), path("DECL01.DBF")));

    auto rs = Recordset::open(db, QStringLiteral("DECL01"));
    ASSERT_TRUE(rs && rs->isOpen());
    ASSERT_EQ(rs->recordCount(), 2);
    EXPECT_EQ(rs->fieldInfo(0).size, 6);
    EXPECT_EQ(rs->value(QStringLiteral("ND")).toString(), QStringLiteral("Ж-1"));
    EXPECT_DOUBLE_EQ(rs->value(QStringLiteral("G38")).toDouble(), 123.45);
    EXPECT_EQ(rs->value(QStringLiteral("G07")).toDateTime().date(), QDate(2026, 12, 1));
    EXPECT_EQ(rs->value(QStringLiteral("OK")), QVariant(true));
    ASSERT_TRUE(rs->moveNext());
    EXPECT_TRUE(rs->value(QStringLiteral("G38")).isNull());
    EXPECT_TRUE(rs->value(QStringLiteral("OK")).isNull());

    ASSERT_TRUE(DbfTables::SaveTableToDbf(db, QStringLiteral("DECL01"), path("DECL01.DBF"), path("DECL01.DBF")));
    // The deleted record does not come back, and nulls turn into blanks and "?" again. Hex text
    // makes a differing byte easy to find in the failure output.
    EXPECT_EQ(DbfFixture::read(path("DECL01.DBF")).toHex(' '), DbfFixture::image(kColumns, {live1, live2}).toHex(' '));
    EXPECT_TRUE(answers.texts().isEmpty());
}

// A split working copy is written from its recordset with the long text whole
// again, the records byte for byte those of the parts.
TEST_F(DbfTablesTest, RecordsetIsWrittenWithTheSplitTextJoined)
{
    const QList<Column> split = {{"G31", 'C', 255, 0}, {"G31______1", 'C', 45, 0}, {"G32", 'N', 3, 0}};
    DbfFixture::write(path("TEMP1.DBF"), DbfFixture::image(split, {}));
    ASSERT_TRUE(DbfTables::LoadDbfIntoTable(db, QStringLiteral("TEMP1"), path("TEMP1.DBF")));
    auto rs = Recordset::open(db, QStringLiteral("TEMP1"), Recordset::Table);
    ASSERT_TRUE(rs && rs->isOpen());
    const QString text = QString(255, QLatin1Char('a')) + QString(45, QLatin1Char('b'));
    ASSERT_TRUE(rs->addNew());
    rs->setValue(QStringLiteral("G31"), text.left(255));
    rs->setValue(QStringLiteral("G31______1"), text.mid(255));
    rs->setValue(QStringLiteral("G32"), 7);
    ASSERT_TRUE(rs->update());
    ASSERT_TRUE(rs->addNew());
    // A record with no values set must still be written, as blanks.
    ASSERT_TRUE(rs->update());

    ASSERT_TRUE(DbfTables::SaveRecordsToDbf(*rs, path("TEMP1.DBF"), path("TEMP1.DBF"), true));
    // A text width over 255 spills into the decimals byte: 1 * 256 + 44 = 300. The blank record is
    // the flag and 303 spaces, 300 for the text and 3 for the number.
    const QByteArray expected = DbfFixture::image({{"G31", 'C', 44, 1}, {"G32", 'N', 3, 0}},
                                                  {" " + text.toLatin1() + "  7", " " + QByteArray(303, ' ')});
    EXPECT_EQ(DbfFixture::read(path("TEMP1.DBF")).toHex(' '), expected.toHex(' '));
    EXPECT_TRUE(answers.texts().isEmpty());
}

TEST_F(DbfTablesTest, AValueThatDoesNotFitKeepsTheOldFile)
{
    const QByteArray image = DbfFixture::image(kColumns, {record(" ", QStringLiteral("1"), "    1.00" "20261201" "T")});
    DbfFixture::write(path("DECL01.DBF"), image);
    ASSERT_TRUE(DbfTables::LoadDbfIntoTable(db, QStringLiteral("DECL01"), path("DECL01.DBF")));
    // Nine digits cannot fit the eight characters of G38. The database column takes the value, so
    // the refusal comes from the save.
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE DECL01 SET G38 = 123456789")));
    EXPECT_FALSE(DbfTables::SaveTableToDbf(db, QStringLiteral("DECL01"), path("DECL01.DBF"), path("DECL01.DBF")));
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts().at(0).startsWith(QStringLiteral("Запись 1 файла ")));
    // The target is also the source of the structure, so a failed save must leave its bytes as
    // they were.
    EXPECT_EQ(DbfFixture::read(path("DECL01.DBF")), image);
}

TEST_F(DbfTablesTest, NamesThatCouldChangeTheSqlAreRefused)
{
    // Column names from the file become part of the SQL that creates the table, so a name with
    // brackets or a semicolon is refused before that.
    DbfFixture::write(path("BAD.DBF"), DbfFixture::image({{"A]); DROP", 'C', 2, 0}}, {" ab"}));
    EXPECT_FALSE(DbfTables::LoadDbfIntoTable(db, QStringLiteral("T"), path("BAD.DBF")));
    DbfFixture::write(path("GOOD.DBF"), DbfFixture::image({{"A", 'C', 2, 0}}, {" ab"}));
    // The column is good here; the space in the table name alone causes the refusal.
    EXPECT_FALSE(DbfTables::LoadDbfIntoTable(db, QStringLiteral("T x"), path("GOOD.DBF")));
    ASSERT_EQ(answers.texts().size(), 2);
    EXPECT_TRUE(answers.texts().at(0).contains(QStringLiteral("A]); DROP")));
    // Eleven characters is the longest name accepted, and an underscore may come first. The list
    // below has a twelve-character name, and one that starts with a digit.
    for (const char *name : {"G31______1", "_X", "ABCDEFGHIJK"})
        EXPECT_TRUE(DbfTables::IsSafeName(QString::fromLatin1(name))) << name;
    // a line break after a name makes no safe name either
    for (const char *name : {"", "1A", "ABCDEFGHIJKL", "A-B", "Ж", "G31\n", "A B"})
        EXPECT_FALSE(DbfTables::IsSafeName(QString::fromUtf8(name))) << name;
}

} // namespace

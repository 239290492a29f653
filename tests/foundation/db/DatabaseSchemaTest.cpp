/*
 * Checks how Database tells whether a name is a table or a view of its file. Each test starts from
 * a new file holding tables, a view, an index and a temporary table. One test looks names up in
 * that fixed schema; the other changes the schema through a second connection and inside a
 * rolled-back transaction, and the answers must follow each change.
 */
#include "foundation/db/Database.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

class DatabaseSchemaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(path(), create));
        // AUTOINCREMENT makes SQLite create sqlite_sequence, which the lookup test expects to
        // find.
        ASSERT_TRUE(db.executeScript(QStringLiteral(
            "CREATE TABLE Goods (Counter INTEGER PRIMARY KEY AUTOINCREMENT, ND TEXT);"
            "CREATE TABLE \"Товары\" (ND TEXT);"
            "CREATE VIEW GoodsView AS SELECT ND FROM Goods;"
            "CREATE INDEX GoodsND ON Goods (ND);"
            "CREATE TEMP TABLE Scratch (ND TEXT);")));
    }

    QString path() const { return home.filePath(QStringLiteral("QEN.db")); }

    // Declared before the database, so the database is destroyed first and its file is closed
    // while the folder still exists.
    TempHome home;
    Database db;
};

TEST_F(DatabaseSchemaTest, TablesAndViewsOfTheFileAreFoundWhateverTheirCase)
{
    // A view exists but is not a table. An index, a temporary table and sqlite_master count as
    // neither.
    const struct
    {
        const char *name;
        bool exists;
        bool table;
    } cases[] = {
        {"Goods", true, true},           {"GOODS", true, true},           {"goodsview", true, false},
        {"Товары", true, true},          {"sqlite_sequence", true, true}, {"sqlite_master", false, false},
        {"GoodsND", false, false},       {"Scratch", false, false},       {"Missing", false, false},
        {"", false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(db.tableExists(QString::fromUtf8(c.name)), c.exists) << c.name;
        EXPECT_EQ(db.isTable(QString::fromUtf8(c.name)), c.table) << c.name;
    }
}

// A table made or dropped by another connection to the file is seen at once, whatever this one read before.
TEST_F(DatabaseSchemaTest, TablesMadeOrDroppedByAnotherConnectionAreSeen)
{
    Database other;
    ASSERT_TRUE(other.open(path()));
    // Asked before the change on purpose: an answer remembered from here would be wrong after it.
    EXPECT_TRUE(db.tableExists(QStringLiteral("Goods")));
    EXPECT_FALSE(db.tableExists(QStringLiteral("Later")));

    ASSERT_TRUE(other.executeScript(QStringLiteral("CREATE TABLE Later (ND TEXT); DROP TABLE Goods;")));
    EXPECT_FALSE(db.tableExists(QStringLiteral("Goods")));
    EXPECT_TRUE(db.tableExists(QStringLiteral("Later")));

    // and the same through this connection, inside a transaction that is then rolled back
    ASSERT_TRUE(db.beginTrans());
    ASSERT_TRUE(db.executeScript(QStringLiteral("DROP TABLE Later; CREATE TABLE Goods (ND TEXT);")));
    EXPECT_FALSE(db.tableExists(QStringLiteral("Later")));
    EXPECT_TRUE(db.tableExists(QStringLiteral("Goods")));
    // Brings back what the other connection committed, with Later and without Goods, not the
    // schema made in SetUp.
    ASSERT_TRUE(db.rollback());
    EXPECT_FALSE(db.tableExists(QStringLiteral("Goods")));
    EXPECT_TRUE(db.tableExists(QStringLiteral("Later")));
}

} // namespace

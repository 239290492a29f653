/*
 * Checks that running one text again, perhaps with a statement compiled earlier, changes nothing a
 * caller can notice: no old values, no old schema or file, no lock left behind, the same errors.
 * Some tests repeat texts through Database::execute; others take statements from a StatementCache
 * through a Lease, whose scope is the time the statement is out. What the cache keeps is settled
 * when the lease ends, so its size is read after the inner block closes.
 */
#include "foundation/db/Database.h"
#include "foundation/db/StatementCache.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/PendingError.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

using zavUtilitiesDB::SqlSelectValue;

namespace {

class StatementCacheTest : public ::testing::Test
{
protected:
    // Also moves a Database that is already open to another file, as the schema test does. It
    // returns void because ASSERT_TRUE leaves a function with a plain return.
    void open(Database &database, const QString &name)
    {
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(database.open(home.filePath(name), create));
        ASSERT_TRUE(database.execute(QStringLiteral("CREATE TABLE T (A INTEGER, B VARCHAR(10))")));
    }
    void TearDown() override
    {
        // Both settings are static and so outlive the test's databases; they are put back for the
        // tests that run later in the same process.
        Database::setSharedOnNetwork(false);
        Database::setBusyTimeoutMs(2000);
    }

    TempHome home;
    const QString insert = QStringLiteral("INSERT INTO T (A, B) VALUES (?1, ?2)");
};

} // namespace

TEST_F(StatementCacheTest, ARepeatedStatementStartsWithoutTheValuesOfTheLastRun)
{
    Database db;
    open(db, QStringLiteral("QEN.db"));
    // The second run gives only ?1 and the third gives nothing. A parameter left out has to be
    // NULL, not the value of the run before, so B is null in two rows and A in one.
    ASSERT_TRUE(db.execute(insert, {1, QStringLiteral("первый")}));
    ASSERT_TRUE(db.execute(insert, {2}));
    ASSERT_TRUE(db.execute(insert));
    EXPECT_EQ(SqlSelectValue(db, QStringLiteral("SELECT Count(*) FROM T WHERE B IS NULL")).toInt(), 2);
    EXPECT_EQ(SqlSelectValue(db, QStringLiteral("SELECT Count(*) FROM T WHERE A IS NULL")).toInt(), 1);
}

TEST_F(StatementCacheTest, StatementsFollowTheSchemaAndTheFile)
{
    Database db;
    open(db, QStringLiteral("QEN.db"));
    ASSERT_TRUE(db.execute(insert, {1, QStringLiteral("x")}));
    ASSERT_TRUE(db.execute(QStringLiteral("DROP TABLE T")));
    // This text ran a moment ago while T existed; a statement kept from then must not hide that
    // the table is gone.
    EXPECT_FALSE(db.execute(insert, {2, QStringLiteral("y")}));
    PendingError::clear();
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE T (A INTEGER, B VARCHAR(10), C INTEGER DEFAULT 5)")));
    // The same text again, now against a table of three columns. C takes its default, so A + C is
    // 3 + 5 = 8.
    ASSERT_TRUE(db.execute(insert, {3, QStringLiteral("z")}));
    EXPECT_EQ(SqlSelectValue(db, QStringLiteral("SELECT A + C FROM T")).toInt(), 8);

    // The same object on another file: the statement runs there, not on the file closed.
    open(db, QStringLiteral("QEN2.db"));
    ASSERT_TRUE(db.execute(insert, {4, QStringLiteral("w")}));
    EXPECT_EQ(SqlSelectValue(db, QStringLiteral("SELECT Sum(A) FROM T")).toInt(), 4);
    // Back on the first file, where the row with 3 is alone: the 4 went to QEN2.db and nowhere
    // else.
    ASSERT_TRUE(db.open(home.filePath(QStringLiteral("QEN.db"))));
    EXPECT_EQ(SqlSelectValue(db, QStringLiteral("SELECT Sum(A) FROM T")).toInt(), 3);
}

TEST_F(StatementCacheTest, NestedUsesOfOneTextHaveStatementsOfTheirOwn)
{
    Database db;
    open(db, QStringLiteral("QEN.db"));
    StatementCache cache;
    const QString sql = QStringLiteral("SELECT ?1");
    {
        // Two leases on one text are out together. With a shared statement the second bind would
        // overwrite the 1 and one step would move the other's row.
        StatementCache::Lease outer(cache, db.handle(), sql);
        StatementCache::Lease inner(cache, db.handle(), sql);
        ASSERT_TRUE(outer->bind(1, 1) && inner->bind(1, 2));
        ASSERT_TRUE(outer->step() && inner->step());
        EXPECT_EQ(outer->value(0).toInt(), 1);
        EXPECT_EQ(inner->value(0).toInt(), 2);
    }
    // Two statements came back for the text, but one is kept.
    EXPECT_EQ(cache.size(), 1);
    // Each lease ends after the cache was cleared under it. It must not put its statement back, or
    // a statement of a closed connection would be handed out later.
    for (const QString &text : {sql, QStringLiteral("SELECT 2")}) { // kept before, and new
        StatementCache::Lease during(cache, db.handle(), text);
        cache.clear(); // the connection closes while the statement is out
    }
    EXPECT_EQ(cache.size(), 0);
}

TEST_F(StatementCacheTest, ATextIsKeptFromItsSecondUseOn)
{
    Database db;
    open(db, QStringLiteral("QEN.db"));
    StatementCache cache;
    const QString sql = QStringLiteral("SELECT 1");
    // The handle of the previous use. The first use leaves nothing in the cache, the second leaves
    // its statement, and the third must get that one back. Earlier handles are not compared,
    // because a new statement may land at a freed address.
    sqlite3_stmt *kept = nullptr;
    for (int use = 1; use <= 3; ++use) {
        {
            StatementCache::Lease st(cache, db.handle(), sql);
            ASSERT_TRUE(st->step());
            if (use == 3) {
                EXPECT_EQ(st->handle(), kept); // compiled no more
            }
            kept = st->handle();
        }
        EXPECT_EQ(cache.size(), use == 1 ? 0 : 1) << use;
    }
}

TEST_F(StatementCacheTest, AKeptStatementHoldsNoLock)
{
    Database::setSharedOnNetwork(true); // the rollback journal: a reader blocks writers
    Database::setBusyTimeoutMs(50);
    Database db, other;
    open(db, QStringLiteral("QEN.db"));
    ASSERT_TRUE(db.execute(insert, {1, QStringLiteral("x")}));
    ASSERT_TRUE(db.execute(insert, {2, QStringLiteral("y")}));
    ASSERT_TRUE(other.open(db.fileName()));
    {
        StatementCache::Lease reading(db.statements(), db.handle(), QStringLiteral("SELECT A FROM T"));
        ASSERT_TRUE(reading->step()); // stops in the middle of the rows
        // The half-read SELECT holds a read lock, so the other connection's write gives up after
        // the 50 ms wait.
        EXPECT_FALSE(other.execute(QStringLiteral("UPDATE T SET A = A + 10")));
        EXPECT_EQ(PendingError::number(), 3260);
        PendingError::clear();
    }
    // The lease ended without reading to the last row, yet its lock must be gone.
    EXPECT_TRUE(other.execute(QStringLiteral("UPDATE T SET A = A + 10")));
}

TEST_F(StatementCacheTest, ARepeatedTextGivesWhatItGaveTheFirstTime)
{
    Database db;
    open(db, QStringLiteral("QEN.db"));
    // Blank, malformed and very long texts, one naming a table that does not exist, and one that
    // is valid but changes no row. Whatever the first run gives, success or failure, the second
    // must give too.
    const QString texts[] = {QString(), QStringLiteral(""), QStringLiteral("   "), QStringLiteral("SELEC ((("),
                             QStringLiteral("INSERT INTO Nowhere VALUES (1)"), QStringLiteral("; ;"),
                             QStringLiteral("UPDATE T SET A = 1 WHERE B = 'ы'"), QString(70000, QLatin1Char('('))};
    for (const QString &text : texts) {
        PendingError::clear();
        const bool first = db.execute(text);
        const qint32 firstNumber = PendingError::number();
        // Cleared between the runs, so that the first run's number cannot pass for the second's.
        PendingError::clear();
        EXPECT_EQ(db.execute(text), first) << text.left(40).toStdString();
        EXPECT_EQ(PendingError::number(), firstNumber) << text.left(40).toStdString();
    }
    PendingError::clear();
}

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/RecordsetReaders.h"
#include "foundation/errors/PendingError.h"
#include "support/TempHome.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

constexpr int kRows = 1000;
constexpr int kBusyMs = 2000;

// A table of 1,000 rows numbered K = 0 ... 999, with an index on K, so that a
// query ordered by K steps along the index.
class RecordsetLazyReadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(file(), create));
        fill();
    }

    void fill()
    {
        ASSERT_TRUE(db.executeScript(QStringLiteral("DROP TABLE IF EXISTS T; CREATE TABLE T (Id INTEGER PRIMARY KEY, "
                                                    "K INTEGER, Name VARCHAR(20)); CREATE INDEX T_K ON T (K)")));
        db.beginTrans();
        for (int i = 0; i < kRows; ++i)
            ASSERT_TRUE(db.executeScript(QStringLiteral("INSERT INTO T (K, Name) VALUES (?1, ?2)"),
                                         {i, QStringLiteral("n%1").arg(i)}));
        db.commitTrans();
    }

    void TearDown() override
    {
        Database::setSharedOnNetwork(false);
        Database::setBusyTimeoutMs(kBusyMs);
    }

    QString file() const { return home.filePath(QStringLiteral("QEN.db")); }

    std::unique_ptr<Recordset> openByK(int type = Recordset::Dynaset)
    {
        auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM T WHERE K >= 0 ORDER BY K"), type);
        EXPECT_TRUE(rs);
        return rs;
    }

    // Every K of the recordset from the first record on, in order.
    static QList<int> keys(Recordset &rs)
    {
        QList<int> seen;
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
            seen << rs.value(QStringLiteral("K")).toInt();
        return seen;
    }

    static QList<int> range(int from, int to)
    {
        QList<int> all;
        for (int k = from; k < to; ++k)
            all << k;
        return all;
    }

    TempHome home;
    Database db;
};

} // namespace

TEST_F(RecordsetLazyReadTest, OpeningReadsOneRowAndTheRestAsAskedFor)
{
    auto rs = openByK();
    EXPECT_EQ(rs->readCount(), 1);
    EXPECT_FALSE(rs->isFullyRead());
    EXPECT_FALSE(rs->isEmpty());
    EXPECT_EQ(RecordsetReaders::count(db.handle()), 1);

    EXPECT_EQ(rs->valueAt(499, 1).toInt(), 499);
    EXPECT_EQ(rs->readCount(), 500);
    EXPECT_TRUE(rs->setAbsolutePosition(600));
    EXPECT_EQ(rs->value(QStringLiteral("K")).toInt(), 600);
    EXPECT_EQ(rs->absolutePosition(), 600);
    EXPECT_EQ(rs->readMore(10), 10);
    EXPECT_EQ(rs->readCount(), 611);

    // The count is the query's, without reading the rows.
    EXPECT_EQ(rs->recordCount(), kRows);
    EXPECT_EQ(rs->readCount(), 611);

    EXPECT_TRUE(rs->moveLast());
    EXPECT_EQ(rs->value(QStringLiteral("K")).toInt(), kRows - 1);
    EXPECT_TRUE(rs->isFullyRead());
    EXPECT_EQ(RecordsetReaders::count(db.handle()), 0);
    EXPECT_EQ(rs->recordCount(), kRows);
    EXPECT_FALSE(rs->setAbsolutePosition(kRows));
    EXPECT_EQ(PendingError::number(), 3001);
    PendingError::clear();
}

TEST_F(RecordsetLazyReadTest, EmptyAndOneRowQueriesAreFullyReadAtOnce)
{
    auto none = Recordset::open(db, QStringLiteral("SELECT * FROM T WHERE K < 0"));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isEmpty());
    EXPECT_TRUE(none->isEOF());
    EXPECT_TRUE(none->isBOF());
    EXPECT_EQ(none->recordCount(), 0);
    auto one = Recordset::open(db, QStringLiteral("SELECT * FROM T WHERE K = 7"));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->recordCount(), 1);
    EXPECT_TRUE(one->moveNext());
    EXPECT_TRUE(one->isEOF());
    EXPECT_TRUE(one->isFullyRead());
}

// A write through the connection while the statement is half-way would move
// rows along the index it steps through: the recordset must still hold every
// record once, as it was when the recordset opened.
TEST_F(RecordsetLazyReadTest, WritesThroughTheConnectionLetTheRecordsetReadToItsEndFirst)
{
    struct Case
    {
        const char *name;
        std::function<bool(Database &)> write;
    };
    const Case cases[] = {
        {"update moving rows", [](Database &d) { return d.execute(QStringLiteral("UPDATE T SET K = K + 5000 WHERE K BETWEEN 10 AND 900")); }},
        {"insert", [](Database &d) { return d.execute(QStringLiteral("INSERT INTO T (K, Name) VALUES (5, 'new')")); }},
        {"delete", [](Database &d) { return d.execute(QStringLiteral("DELETE FROM T WHERE K > 500")); }},
        {"transaction rolled back", [](Database &d) {
             return d.beginTrans() && d.execute(QStringLiteral("DELETE FROM T")) && d.rollback();
         }},
        {"table dropped", [](Database &d) { return d.execute(QStringLiteral("DROP TABLE T")); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fill();
        auto rs = openByK();
        rs->valueAt(3, 0);
        ASSERT_FALSE(rs->isFullyRead());
        ASSERT_TRUE(c.write(db)) << PendingError::description().toStdString();
        EXPECT_TRUE(rs->isFullyRead());
        EXPECT_EQ(keys(*rs), range(0, kRows));
    }
}

TEST_F(RecordsetLazyReadTest, OwnEditsAddsAndDeletesKeepEveryRecord)
{
    auto rs = openByK();
    auto clone = rs->clone();
    ASSERT_TRUE(rs->edit());
    ASSERT_TRUE(rs->setValue(QStringLiteral("K"), 2000));
    ASSERT_TRUE(rs->update());
    EXPECT_TRUE(rs->isFullyRead());
    EXPECT_EQ(rs->recordCount(), kRows);
    EXPECT_EQ(rs->valueAt(0, 1).toInt(), 2000);

    ASSERT_TRUE(clone->setAbsolutePosition(10));
    ASSERT_TRUE(clone->deleteRecord());
    ASSERT_TRUE(rs->addNew());
    ASSERT_TRUE(rs->setValue(QStringLiteral("K"), 3000));
    ASSERT_TRUE(rs->update());
    EXPECT_EQ(rs->recordCount(), kRows);
    EXPECT_EQ(rs->valueAt(kRows - 1, 1).toInt(), 3000);
    EXPECT_EQ(rs->valueAt(10, 1).toInt(), 11);

    ASSERT_TRUE(rs->requery());
    EXPECT_EQ(rs->readCount(), 1);
    EXPECT_EQ(rs->valueAt(0, 1).toInt(), 1); // 0 became 2000
    EXPECT_EQ(rs->recordCount(), kRows);
}

TEST_F(RecordsetLazyReadTest, DeletedRowsAreSkippedByPositionWhileTheRestIsRead)
{
    // Opened twice: the second recordset is still reading when the first deletes.
    auto writer = openByK();
    auto reader = openByK();
    ASSERT_TRUE(writer->setAbsolutePosition(2));
    ASSERT_TRUE(writer->deleteRecord());
    EXPECT_TRUE(reader->isFullyRead()); // read before the delete ran
    EXPECT_EQ(reader->recordCount(), kRows);
    auto clone = writer->clone();
    ASSERT_TRUE(clone->setAbsolutePosition(0));
    ASSERT_TRUE(clone->deleteRecord());
    EXPECT_EQ(writer->recordCount(), kRows - 2);
    EXPECT_EQ(writer->valueAt(0, 1).toInt(), 1);
    EXPECT_EQ(writer->valueAt(1, 1).toInt(), 3);
    EXPECT_EQ(writer->positionOf(writer->bookmarkAt(kRows - 3)), kRows - 3);
    EXPECT_EQ(writer->valueAt(kRows - 3, 1).toInt(), kRows - 1);
}

// Rows not in the table's order: a find past the rows read takes the keys of
// the rest and reads only the rows looked at, each by its key. Positions,
// values, bookmarks, edits and deletes are those of the rows read in order.
TEST_F(RecordsetLazyReadTest, AFindPastTheRowsReadPositionsByTheKeysAsIfEveryRowWereRead)
{
    const QString sql = QStringLiteral("SELECT * FROM T WHERE K >= 0 ORDER BY K DESC");
    auto rs = Recordset::open(db, sql);
    ASSERT_TRUE(rs);
    ASSERT_TRUE(rs->findFirst(QStringLiteral("Id = 201"))); // K 200, the 800th row
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->value(QStringLiteral("K")).toInt(), 200);
    EXPECT_EQ(rs->absolutePosition(), 799);
    EXPECT_EQ(rs->readCount(), 800);
    EXPECT_FALSE(rs->isFullyRead());
    EXPECT_EQ(rs->recordCount(), kRows);
    const Recordset::Bookmark found = rs->bookmark();

    auto snapshot = Recordset::open(db, sql, Recordset::Snapshot);
    const int name = rs->fieldIndex(QStringLiteral("Name"));
    for (int position : {0, 1, 500, 799, 800, 999}) {
        SCOPED_TRACE(position);
        EXPECT_EQ(rs->valueAt(position, name), snapshot->valueAt(position, name));
        EXPECT_EQ(rs->isNullAt(position, name), snapshot->isNullAt(position, name));
    }
    ASSERT_TRUE(rs->findFirst(QStringLiteral("Id = 5000")));
    EXPECT_TRUE(rs->noMatch());
    EXPECT_EQ(rs->bookmark(), found);
    ASSERT_TRUE(rs->findNext(QStringLiteral("Name = 'n150'")));
    EXPECT_EQ(rs->absolutePosition(), 849);
    ASSERT_TRUE(rs->findPrevious(QStringLiteral("K Mod 100 = 0")));
    EXPECT_EQ(rs->value(QStringLiteral("K")).toInt(), 200);

    ASSERT_TRUE(rs->setAbsolutePosition(900)); // K 99, read by its key
    ASSERT_TRUE(rs->edit());
    ASSERT_TRUE(rs->setValue(QStringLiteral("Name"), QStringLiteral("changed")));
    ASSERT_TRUE(rs->update());
    EXPECT_EQ(rs->value(QStringLiteral("K")).toInt(), 99);
    ASSERT_TRUE(rs->setAbsolutePosition(901)); // K 98
    ASSERT_TRUE(rs->deleteRecord());
    EXPECT_EQ(rs->recordCount(), kRows - 1);
    EXPECT_EQ(rs->valueAt(901, name).toString(), QStringLiteral("n97"));
    ASSERT_TRUE(rs->setBookmark(found));
    EXPECT_EQ(rs->value(QStringLiteral("K")).toInt(), 200);
    EXPECT_EQ(rs->positionOf(found), 799);

    auto again = Recordset::open(db, sql, Recordset::Snapshot);
    QList<int> expected;
    for (int k = kRows - 1; k >= 0; --k)
        if (k != 98)
            expected << k;
    EXPECT_EQ(keys(*rs), expected);
    EXPECT_EQ(keys(*again), expected);
    ASSERT_TRUE(again->setAbsolutePosition(900));
    EXPECT_EQ(again->value(QStringLiteral("Name")).toString(), QStringLiteral("changed"));
}

// The count leaves the order out (a LIMIT stays): quoted texts and subqueries keep theirs.
TEST_F(RecordsetLazyReadTest, AnOrderedQueryIsCountedWithoutReadingItsRows)
{
    const struct
    {
        const char *sql;
        int rows;
    } cases[] = {
        {"SELECT * FROM T ORDER BY K DESC", kRows},
        {"SELECT TOP 5 * FROM T ORDER BY K DESC", 5},
        {"SELECT * FROM T WHERE Name <> 'ORDER BY K' AND K < (SELECT Max(K) FROM T) ORDER BY Name, K", kRows - 1},
        {"SELECT * FROM T WHERE K IN (SELECT TOP 3 K FROM T ORDER BY K DESC) ORDER BY K", 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        auto rs = Recordset::open(db, QString::fromUtf8(c.sql));
        ASSERT_TRUE(rs);
        EXPECT_EQ(rs->recordCount(), c.rows);
        EXPECT_EQ(rs->isFullyRead(), c.rows == 1);
        rs->moveLast();
        EXPECT_EQ(rs->recordCount(), c.rows);
    }
}

// Rows in the table's order: the keys of the rows not read are looked up by
// halving, find after find, each landing where reading every row would.
TEST_F(RecordsetLazyReadTest, FindsPastTheRowsReadInTheTablesOrderLandWhereTheRowsSay)
{
    auto rs = Recordset::open(db, QStringLiteral("T"));
    ASSERT_TRUE(rs);
    struct Case
    {
        const char *criteria;
        int position; // -1: no match
    };
    const Case cases[] = {{"Name = 'n700'", 700}, {"Name = 'n400'", 400}, {"Name = 'n900'", 900},
                          {"Name = 'n901'", 901}, {"Name = 'none'", -1}, {"K = 999", 999}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.criteria);
        ASSERT_TRUE(rs->findFirst(QString::fromUtf8(c.criteria)));
        ASSERT_EQ(rs->noMatch(), c.position < 0);
        if (c.position < 0)
            continue;
        EXPECT_EQ(rs->absolutePosition(), c.position);
        EXPECT_EQ(rs->value(QStringLiteral("K")).toInt(), c.position);
        if (c.position < 999) {
            EXPECT_FALSE(rs->isFullyRead()); // the rows after the match are not read
        }
    }
    EXPECT_EQ(rs->recordCount(), kRows);
    EXPECT_EQ(keys(*rs).size(), kRows);
}

TEST_F(RecordsetLazyReadTest, FindsReadOnlyAsFarAsTheMatch)
{
    for (int type : {int(Recordset::Dynaset), int(Recordset::Snapshot)}) {
        SCOPED_TRACE(type);
        auto rs = openByK(type);
        ASSERT_TRUE(rs->findFirst(QStringLiteral("Name = 'n700'")));
        EXPECT_FALSE(rs->noMatch());
        EXPECT_EQ(rs->value(QStringLiteral("K")).toInt(), 700);
        EXPECT_EQ(rs->readCount(), 701);
        ASSERT_TRUE(rs->findPrevious(QStringLiteral("K Mod 100 = 0")));
        EXPECT_EQ(rs->value(QStringLiteral("K")).toInt(), 600);
        ASSERT_TRUE(rs->findNext(QStringLiteral("K Mod 100 = 0")));
        EXPECT_EQ(rs->value(QStringLiteral("K")).toInt(), 700);
        ASSERT_TRUE(rs->findLast(QStringLiteral("K Mod 100 = 0")));
        EXPECT_EQ(rs->value(QStringLiteral("K")).toInt(), 900);
        ASSERT_TRUE(rs->findNext(QStringLiteral("K Mod 100 = 0")));
        EXPECT_TRUE(rs->noMatch());
        EXPECT_EQ(rs->value(QStringLiteral("K")).toInt(), 900);
    }
    // A criterion no row of the table meets reads nothing.
    auto rs = openByK();
    ASSERT_TRUE(rs->findFirst(QStringLiteral("Name = 'none'")));
    EXPECT_TRUE(rs->noMatch());
    EXPECT_EQ(rs->readCount(), 1);
}

TEST_F(RecordsetLazyReadTest, ClosingTheDatabaseLeavesTheRecordsetItsRows)
{
    auto rs = openByK();
    db.close();
    EXPECT_EQ(rs->readCount(), kRows);
    EXPECT_TRUE(rs->setAbsolutePosition(kRows - 1));
    EXPECT_EQ(rs->value(QStringLiteral("Name")).toString(), QStringLiteral("n999"));
}

TEST_F(RecordsetLazyReadTest, RowsKnownByTheirKeysAreReadBeforeTheDatabaseCloses)
{
    auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM T ORDER BY K DESC"));
    ASSERT_TRUE(rs->findFirst(QStringLiteral("Id = 11"))); // K 10, the 990th row
    ASSERT_TRUE(db.execute(QStringLiteral("DELETE FROM T WHERE K = 500")));
    db.close();
    EXPECT_EQ(rs->recordCount(), kRows);
    EXPECT_EQ(rs->valueAt(0, 2).toString(), QStringLiteral("n999"));
    EXPECT_EQ(rs->valueAt(998, 2).toString(), QStringLiteral("n1"));
    EXPECT_TRUE(rs->isNullAt(499, 2)); // deleted before it was read
    ASSERT_TRUE(rs->setAbsolutePosition(989));
    EXPECT_EQ(rs->value(QStringLiteral("K")).toInt(), 10);
}

// On a database shared on a network folder the rollback journal is used, where
// an open statement would keep the other workstations from writing.
TEST_F(RecordsetLazyReadTest, OnASharedDatabaseTheRowsAreReadAtOnceAndOthersCanWrite)
{
    db.close();
    Database::setSharedOnNetwork(true);
    Database::setBusyTimeoutMs(100);
    ASSERT_TRUE(db.open(file()));
    Database other;
    ASSERT_TRUE(other.open(file()));
    auto rs = openByK();
    EXPECT_TRUE(rs->isFullyRead());
    EXPECT_EQ(rs->readCount(), kRows);
    EXPECT_TRUE(other.execute(QStringLiteral("INSERT INTO T (K) VALUES (-1)")))
        << PendingError::description().toStdString();
}

TEST_F(RecordsetLazyReadTest, AnotherConnectionWritesWhileTheRecordsetReadsItsSnapshot)
{
    Database other;
    ASSERT_TRUE(other.open(file()));
    auto rs = openByK();
    ASSERT_TRUE(other.execute(QStringLiteral("DELETE FROM T WHERE K >= 500")));
    EXPECT_EQ(rs->recordCount(), kRows);
    EXPECT_EQ(keys(*rs), range(0, kRows));
}

namespace {

// Rows of long memos, several to a chunk of the read values and one larger
// than a chunk, some starting near a chunk's end, and an empty text read
// first of all: each reads back whole.
TEST_F(RecordsetLazyReadTest, LongValuesReadBackWholeAcrossTheStoreOfReadRows)
{
    ASSERT_TRUE(db.executeScript(QStringLiteral("CREATE TABLE M (Id INTEGER PRIMARY KEY, A TEXT, B TEXT, N INTEGER)")));
    // -1: an empty text, the first value of all; 0: Null
    const int sizes[] = {-1, 10, 70000, 30000, 34000, 0, 5, 65530, 12, 200000, 1};
    QList<QVariantList> rows;
    for (int i = 0; i < int(std::size(sizes)); ++i) {
        const QVariant a = sizes[i] < 0 ? QVariant(QStringLiteral(""))
            : sizes[i] ? QVariant(QString(sizes[i], QChar(u'а' + i))) : DbTypes::null();
        const QVariantList row {a, QStringLiteral("b%1").arg(i), i * 1000003LL};
        ASSERT_TRUE(db.executeScript(QStringLiteral("INSERT INTO M (A, B, N) VALUES (?1, ?2, ?3)"), row));
        rows << row;
    }
    for (int type : {int(Recordset::Dynaset), int(Recordset::Snapshot)}) {
        auto rs = Recordset::open(db, QStringLiteral("SELECT A, B, N FROM M ORDER BY Id"), type);
        ASSERT_TRUE(rs);
        int i = 0;
        for (; !rs->isEOF(); rs->moveNext(), ++i) {
            ASSERT_LT(i, rows.size());
            EXPECT_EQ(rs->value(0).isNull(), rows[i][0].isNull()) << i;
            EXPECT_EQ(rs->value(0).toString(), rows[i][0].toString()) << i;
            EXPECT_EQ(rs->value(1).toString(), rows[i][1].toString()) << i;
            EXPECT_EQ(rs->value(2).toLongLong(), rows[i][2].toLongLong()) << i;
        }
        EXPECT_EQ(i, rows.size());
    }
}

// Rows read on while earlier ones keep values not yet asked for: some rows
// have every value asked for as they are read, some one, some none, one is
// larger than a chunk of the read values. Every value reads back afterwards,
// whichever were asked for first.
TEST_F(RecordsetLazyReadTest, ValuesNotYetAskedForOutliveTheRowsReadAfterThem)
{
    ASSERT_TRUE(db.executeScript(QStringLiteral("CREATE TABLE W (Id INTEGER PRIMARY KEY, A TEXT, B TEXT, N INTEGER)")));
    const int count = 3000;
    auto textOf = [](int i) { return QString(i == 1500 ? 70000 : 100 + i % 50, QChar(u'а' + i % 32)); };
    auto rowOf = [&](int i) {
        return QVariantList {textOf(i), i % 3 ? QVariant(QStringLiteral("b%1").arg(i)) : DbTypes::null(), i};
    };
    db.beginTrans();
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(db.executeScript(QStringLiteral("INSERT INTO W (A, B, N) VALUES (?1, ?2, ?3)"), rowOf(i)));
    db.commitTrans();
    auto asked = [](int i) { return i == 1500 || i % 7 == 3 ? 0 : i % 7 == 5 ? 1 : 3; };
    for (int type : {int(Recordset::Dynaset), int(Recordset::Snapshot)}) {
        auto rs = Recordset::open(db, QStringLiteral("SELECT A, B, N FROM W ORDER BY Id"), type);
        ASSERT_TRUE(rs);
        for (int i = 0; !rs->isEOF(); rs->moveNext(), ++i)
            for (int f = 0; f < asked(i); ++f)
                ASSERT_EQ(rs->value(f), rowOf(i).at(f)) << i << " " << f;
        ASSERT_EQ(rs->recordCount(), count);
        for (int i = 0; i < count; ++i) {
            const QVariantList row = rowOf(i);
            for (int f = 0; f < 3; ++f) {
                EXPECT_EQ(rs->isNullAt(i, f), row.at(f).isNull()) << i << " " << f;
                EXPECT_EQ(rs->valueAt(i, f), row.at(f)) << i << " " << f;
            }
        }
    }
}

} // namespace

// A long query opened again finds its place without reading its keys again
// while nothing has changed; a write through the connection, a commit of
// another connection or a compaction that renumbers the rows makes it read
// them again, so the place found is always the one the rows say. The changes
// leave the first row as it was, so that the rows read first cannot tell.
TEST_F(RecordsetLazyReadTest, KeysKeptForALongQueryAreReadAgainAfterAnyChange)
{
    constexpr int kLong = 10000;
    // no INTEGER PRIMARY KEY: a compaction renumbers the rowids; the first row in the order has rowid 1
    ASSERT_TRUE(db.executeScript(QStringLiteral("CREATE TABLE W (K INTEGER, Name VARCHAR(20)); CREATE INDEX W_K ON W (K)")));
    db.beginTrans();
    for (int k = kLong - 1; k >= 0; --k)
        ASSERT_TRUE(db.executeScript(QStringLiteral("INSERT INTO W (K, Name) VALUES (?1, ?2)"), {k, QStringLiteral("n%1").arg(k)}));
    db.commitTrans();
    const QString sql = QStringLiteral("SELECT * FROM W WHERE K >= 0 ORDER BY K DESC");
    // K = 100 found far past the rows read, against the same query read row by row
    auto landsWhereTheRowsSay = [&](const char *step) {
        SCOPED_TRACE(step);
        auto rs = Recordset::open(db, sql);
        auto rows = Recordset::open(db, sql, Recordset::Snapshot);
        ASSERT_TRUE(rs && rows && rows->moveLast());
        ASSERT_TRUE(rs->findFirst(QStringLiteral("K = 100")) && rows->findFirst(QStringLiteral("K = 100")));
        ASSERT_FALSE(rs->noMatch());
        EXPECT_LT(rs->readCount(), rows->recordCount()); // found by the keys, not by reading every row
        EXPECT_EQ(rs->absolutePosition(), rows->absolutePosition());
        EXPECT_EQ(rs->value(QStringLiteral("Name")), QVariant(QStringLiteral("n100")));
        EXPECT_EQ(rs->recordCount(), rows->recordCount());
        ASSERT_TRUE(rs->moveLast() && rows->moveLast());
        EXPECT_EQ(rs->value(QStringLiteral("K")), rows->value(QStringLiteral("K")));
    };
    landsWhereTheRowsSay("first reading");
    landsWhereTheRowsSay("unchanged");
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO W (K, Name) VALUES (5000, 'again')")));
    landsWhereTheRowsSay("a row added through the connection");
    {
        Database other;
        ASSERT_TRUE(other.open(file()));
        ASSERT_TRUE(other.execute(QStringLiteral("DELETE FROM W WHERE K BETWEEN 6000 AND 6999")));
    }
    landsWhereTheRowsSay("rows deleted by another connection");
    ASSERT_TRUE(db.execute(QStringLiteral("DELETE FROM W WHERE K BETWEEN 3000 AND 3099")));
    landsWhereTheRowsSay("rows deleted before the compaction");
    ASSERT_TRUE(db.executeScript(QStringLiteral("VACUUM")));
    landsWhereTheRowsSay("compacted");
}

// The change mark is asked for often while a form's recordsets still read: it
// lets them read on, and moves with a write here and a commit of another connection.
TEST_F(RecordsetLazyReadTest, TheChangeMarkLetsARecordsetReadOnAndMovesWithEveryChange)
{
    auto rs = openByK();
    const Database::ChangeMark before = db.changeMark();
    EXPECT_GE(before.version, 0);
    EXPECT_FALSE(rs->isFullyRead());
    EXPECT_EQ(db.changeMark(), before);

    Database other;
    ASSERT_TRUE(other.open(file(), {}));
    ASSERT_TRUE(other.execute(QStringLiteral("UPDATE T SET Name = 'x' WHERE K = 1")));
    rs->readMore(kRows); // the snapshot this connection keeps ends with the reading
    const Database::ChangeMark committed = db.changeMark();
    EXPECT_NE(committed.version, before.version);
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE T SET Name = 'y' WHERE K = 2")));
    EXPECT_NE(db.changeMark().changes, committed.changes);
}

// Over a database opened read-only the rows still come with their rowids: a
// find asks the table's index for its match instead of reading every row
// before it, and nothing can be written.
TEST_F(RecordsetLazyReadTest, AReadOnlyDatabaseIsSearchedByItsIndexesAndNeverWritten)
{
    db.close();
    Database readOnly;
    Database::Options options;
    options.readOnly = true;
    ASSERT_TRUE(readOnly.open(file(), options));
    auto rs = Recordset::open(readOnly, QStringLiteral("SELECT * FROM T ORDER BY K"), Recordset::Dynaset);
    ASSERT_TRUE(rs);
    ASSERT_TRUE(rs->findFirst(QStringLiteral("K >= 700 AND K < 701")));
    EXPECT_EQ(rs->value(QStringLiteral("K")).toInt(), 700);
    EXPECT_EQ(rs->recordCount(), kRows);
    EXPECT_FALSE(rs->isUpdatable());
    const std::vector<std::function<bool()>> writes {[&] { return rs->edit(); }, [&] { return rs->addNew(); },
                                                     [&] { return rs->deleteRecord(); }};
    for (const auto &write : writes) {
        PendingError::clear();
        EXPECT_FALSE(write());
        EXPECT_EQ(PendingError::number(), 3027);
    }
    PendingError::clear();
    rs->moveFirst();
    EXPECT_EQ(rs->value(QStringLiteral("K")).toInt(), 0);
}

// A find past the rows read stands on its record before its position is known: whatever is asked of it
// next answers as over a recordset read whole, in its order, under its filter, after edits and deletions.
TEST_F(RecordsetLazyReadTest, AFarFindAnswersAsOverARecordsetReadWhole)
{
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE T SET Name = Null WHERE K = 800")));
    struct Case
    {
        const char *sql, *criteria;
    };
    const Case cases[] = {
        {"SELECT * FROM T", "Name = 'n700'"},
        {"SELECT * FROM T ORDER BY K DESC", "Name = 'n10'"},
        {"SELECT * FROM T WHERE K >= 500 ORDER BY K", "Name = 'n700'"},
        {"SELECT * FROM T WHERE K >= 500 ORDER BY K", "Name = 'n100'"}, // outside the filter
        {"SELECT * FROM T", "Name Is Null"},
        {"SELECT * FROM T", "Name = 'none'"},
        {"SELECT * FROM T", "Id = 901"},
    };
    // What a recordset answers after the find, as one line to compare.
    auto answers = [](Recordset &rs, const QString &criteria) {
        QStringList out;
        EXPECT_TRUE(rs.findFirst(criteria));
        out << QString::number(rs.noMatch()) << rs.value(QStringLiteral("Name")).toString()
            << QString::number(rs.hasCurrent()) << QString::number(rs.isEOF());
        out << QString::number(rs.absolutePosition()) << QString::number(rs.recordCount());
        if (rs.hasCurrent()) {
            rs.moveNext();
            out << rs.value(QStringLiteral("K")).toString();
            rs.movePrevious();
            rs.movePrevious();
            out << rs.value(QStringLiteral("K")).toString();
        }
        return out.join(QLatin1Char('|'));
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.criteria);
        const QString criteria = QString::fromLatin1(c.criteria);
        auto whole = Recordset::open(db, QString::fromLatin1(c.sql));
        whole->moveLast();
        whole->moveFirst();
        const QString expected = answers(*whole, criteria);
        whole.reset();
        auto far = Recordset::open(db, QString::fromLatin1(c.sql));
        EXPECT_EQ(answers(*far, criteria), expected);
    }
}

TEST_F(RecordsetLazyReadTest, ARecordFoundFarIsEditedDeletedAndFoundAgain)
{
    auto rs = openByK();
    ASSERT_TRUE(rs->findFirst(QStringLiteral("Name = 'n700'")));
    auto clone = rs->clone();
    ASSERT_TRUE(rs->edit());
    ASSERT_TRUE(rs->setValue(QStringLiteral("Name"), QStringLiteral("seven")));
    ASSERT_TRUE(rs->update());
    EXPECT_EQ(rs->absolutePosition(), 700);
    EXPECT_EQ(clone->valueAt(700, 2).toString(), QStringLiteral("seven"));
    // after the edit: the old text is gone, the new one is found
    ASSERT_TRUE(rs->findFirst(QStringLiteral("Name = 'n700'")));
    EXPECT_TRUE(rs->noMatch());
    ASSERT_TRUE(rs->findFirst(QStringLiteral("Name = 'seven'")));
    EXPECT_EQ(rs->value(QStringLiteral("K")).toInt(), 700);
    // after a delete: the record is not found, the next one stands
    ASSERT_TRUE(rs->deleteRecord());
    ASSERT_TRUE(rs->findFirst(QStringLiteral("Name = 'seven'")));
    EXPECT_TRUE(rs->noMatch());
    ASSERT_TRUE(rs->findFirst(QStringLiteral("Name = 'n701'")));
    EXPECT_EQ(rs->absolutePosition(), 700);
    EXPECT_EQ(rs->recordCount(), kRows - 1);
    // another write through the connection while a record stands found far: its values are read after it
    auto other = openByK();
    ASSERT_TRUE(other->findFirst(QStringLiteral("Name = 'n900'")));
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE T SET Name = 'nine' WHERE K = 900")));
    EXPECT_EQ(other->value(QStringLiteral("Name")).toString(), QStringLiteral("nine"));
    EXPECT_EQ(other->bookmark(), 899); // the row of K 700 was deleted before it
}

// Many rows meet the criterion, the first of them far down the table's order: the keys before it are
// read instead of its rows, and it stands where reading every row would have put it.
TEST_F(RecordsetLazyReadTest, AMatchFarDownTheTablesOrderStandsWhereTheRowsSay)
{
    constexpr int kLong = 6000, kFirstB = 5000;
    ASSERT_TRUE(db.executeScript(QStringLiteral("CREATE TABLE U (Id INTEGER PRIMARY KEY, K INTEGER, Tag VARCHAR(2))")));
    db.beginTrans();
    for (int i = 0; i < kLong; ++i)
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO U (K, Tag) VALUES (?1, ?2)"),
                               {i, i < kFirstB ? QStringLiteral("a") : QStringLiteral("b")}));
    db.commitTrans();
    auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM U"));
    ASSERT_TRUE(rs->findFirst(QStringLiteral("Tag = 'b'")));
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->absolutePosition(), kFirstB);
    EXPECT_EQ(rs->value(QStringLiteral("K")).toInt(), kFirstB);
    EXPECT_LT(rs->readCount(), kLong);
    ASSERT_TRUE(rs->findNext(QStringLiteral("Tag = 'b'")));
    EXPECT_EQ(rs->value(QStringLiteral("K")).toInt(), kFirstB + 1);
    ASSERT_TRUE(rs->movePrevious() && rs->movePrevious());
    EXPECT_EQ(rs->value(QStringLiteral("Tag")).toString(), QStringLiteral("a"));
    EXPECT_EQ(rs->valueAt(kFirstB - 1, 1).toInt(), kFirstB - 1);
    EXPECT_EQ(rs->recordCount(), kLong);
}

/*
 * Runs the recordset class against real SQLite files and checks what it reads back, adds, edits,
 * finds by name, filters and reports as null. Each test starts from the fixture's freshly created
 * table T, fills it or a table of its own through Database::execute, then opens a Recordset with a
 * SELECT. Expected results come from literal values, from a second plain statement over the same
 * SQL, or from another method of the same recordset. Setup steps use ASSERT, since the later
 * checks mean nothing without them, while the comparisons mostly use EXPECT so that one run shows
 * several mismatches.
 */
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/errors/PendingError.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture object for each test, so rows added by one test are not seen
// through another's db.
class RecordsetReadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Database::Options create;
        create.create = true;
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on db
        // being open and T existing.
        ASSERT_TRUE(db.open(home.filePath(QStringLiteral("QEN.db")), create));
        ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE T (N INTEGER, G07 DATETIME, nd VARCHAR(5))")));
    }

    // Declared before db, so it is destroyed after it: the database object is gone before the home
    // that gave its path.
    TempHome home;
    Database db;
};

} // namespace

TEST_F(RecordsetReadTest, RepeatedAndChangingDatesReadBackRowByRow)
{
    // The order matters: a date repeated at once (rows 0 and 1), the same date on both sides of an
    // empty string (2 and 4), text that is no date twice, then the first date again. A value
    // carried over wrongly from an earlier row would show up here.
    const char *stored[] = {"2026-01-05 00:00:00", "2026-01-05 00:00:00", "2026-01-06 10:00:00", "",
                            "2026-01-06 10:00:00", "не дата", "не дата", "2026-01-05 00:00:00"};
    for (int i = 0; i < int(std::size(stored)); ++i)
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T (N, G07) VALUES (?1, ?2)"),
                               {i, QString::fromUtf8(stored[i])}));
    // 99 sorts after 0 to 7, so the NULL row comes last and meets the ninth expected value.
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T (N, G07) VALUES (99, NULL)")));
    const QVariant expected[] = {
        QDateTime(QDate(2026, 1, 5), QTime(0, 0)), QDateTime(QDate(2026, 1, 5), QTime(0, 0)),
        QDateTime(QDate(2026, 1, 6), QTime(10, 0)), QString(""), QDateTime(QDate(2026, 1, 6), QTime(10, 0)),
        QStringLiteral("не дата"), QStringLiteral("не дата"), QDateTime(QDate(2026, 1, 5), QTime(0, 0)),
        DbTypes::null(),
    };
    auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM T ORDER BY N"));
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->recordCount(), int(std::size(expected)));
    // Relies on the recordset standing on its first row after opening; value() reads the current
    // row only.
    for (const QVariant &e : expected) {
        EXPECT_EQ(rs->value(QStringLiteral("G07")), e) << rs->absolutePosition();
        rs->moveNext();
    }
}

TEST_F(RecordsetReadTest, FieldNamesAreFoundInAnyCaseAndTheLastOfTwinsWins)
{
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T (N, nd) VALUES (1, 'a')")));
    // The first two columns differ only in case. Every spelling must give 1, the position of the
    // later one, not 0.
    auto rs = Recordset::open(db, QStringLiteral("SELECT nd, N AS ND, G07 FROM T"));
    ASSERT_TRUE(rs);
    for (const char *name : {"nd", "ND", "Nd"})
        EXPECT_EQ(rs->fieldIndex(QLatin1String(name)), 1) << name;
    EXPECT_EQ(rs->fieldIndex(QStringLiteral("g07")), 2);
    EXPECT_EQ(rs->fieldIndex(QStringLiteral("G07")), 2);
    // A mere prefix of G07 does not match, and a null name gives -1 as well.
    EXPECT_EQ(rs->fieldIndex(QStringLiteral("G0")), -1);
    EXPECT_EQ(rs->fieldIndex(QString()), -1);
}

TEST_F(RecordsetReadTest, AnAddedRecordShowsTheDateAsStored)
{
    // Matches nothing in the empty table. The records added below leave N unset, so they do not
    // meet the condition either, yet must be reachable by bookmark.
    auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM T WHERE N = 0"));
    ASSERT_TRUE(rs);
    // Fractions of a second are cut off, not rounded: 9:00:01.999 must read back as 9:00:01, not
    // 9:00:02. Three of the four values therefore end up as the same stored second, with another
    // date in between.
    const QDateTime written[] = {
        QDateTime(QDate(2026, 1, 5), QTime(9, 0, 1, 999)), QDateTime(QDate(2026, 1, 5), QTime(9, 0, 1)),
        QDateTime(QDate(2026, 1, 6), QTime(0, 0)), QDateTime(QDate(2026, 1, 5), QTime(9, 0, 1, 500)),
    };
    for (const QDateTime &dt : written) {
        ASSERT_TRUE(rs->addNew());
        ASSERT_TRUE(rs->setValue(QStringLiteral("G07"), dt));
        ASSERT_TRUE(rs->update());
        // Moves to the record just added, so that value() below reads that one.
        ASSERT_TRUE(rs->setBookmark(rs->lastModified()));
        EXPECT_EQ(rs->value(QStringLiteral("G07")), QDateTime(dt.date(), QTime(dt.time().hour(), dt.time().minute(),
                                                                              dt.time().second())));
    }
}

TEST_F(RecordsetReadTest, EveryStoredKindReadsAsTheGeneralConversionGivesIt)
{
    ASSERT_TRUE(db.execute(QStringLiteral(
        "CREATE TABLE K (B BOOLEAN, Y BYTE, S SMALLINT, L INTEGER, C CURRENCY, F SINGLE, D DOUBLE, "
        "W DATETIME, V VARCHAR(10), M TEXT, H CHAR(3), X DECIMAL, Z)")));
    // These are pieces of SQL, not bound values, hence the inner quotes. Only ?1 takes the bound
    // two-byte blob, whose length is given explicitly because its first byte is zero.
    const char *values[] = {"1", "-1", "0", "255", "3000000000", "-3000000000", "2.5", "'007'", "'abc'",
                            "'Ёж'", "NULL", "'2026-01-05 00:00:00'", "?1", "1e300", "''"};
    for (const char *v : values)
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO K VALUES (%1, %1, %1, %1, %1, %1, %1, %1, %1, %1, %1, %1, %1)")
                                   .arg(QLatin1String(v)), {QByteArray("\x00\xff", 2)}))
            << v << PendingError::description().toStdString();
    // Many columns are read where the row's values stand, one column through the statement.
    for (const QString &select : {QStringLiteral("SELECT *, L + 1 AS E FROM K"), QStringLiteral("SELECT V FROM K")}) {
        auto rs = Recordset::open(db, select, Recordset::Snapshot);
        ASSERT_TRUE(rs);
        // Runs the same SELECT on its own as the reference. The loop steps it and the recordset
        // together, so row n of one is compared with row n of the other.
        SqliteStatement st(db.handle(), select);
        for (int row = 0; st.step(); ++row, rs->moveNext()) {
            ASSERT_FALSE(rs->isEOF());
            for (int c = 0; c < rs->fieldCount(); ++c) {
                const QVariant general = DbTypes::fromStored(st.value(c), rs->fieldInfo(c).type);
                EXPECT_EQ(rs->value(c), general) << values[row] << " in " << rs->fieldInfo(c).name.toStdString();
                // QVariant equality converts between numeric types, so an integer 1 equals a
                // double 1.0; the type has to be compared separately.
                EXPECT_EQ(rs->value(c).typeId(), general.typeId()) << values[row] << " in " << c;
            }
        }
        // The statement has run out of rows, so the recordset must have none left over.
        EXPECT_TRUE(rs->isEOF());
    }
}

TEST_F(RecordsetReadTest, AnAddedRecordIsWrittenOnceWhateverItsFields)
{
    // The second source offers only a computed column, so no field maps straight to a column of T.
    // No value is set in either case, and update() must still insert exactly one row.
    const char *sources[] = {"SELECT * FROM T WHERE N = 0", "SELECT N + 1 AS M FROM T WHERE N = 0"};
    // Runs on across both sources: the count must be 1 after the first and 2 after the second.
    int expected = 0;
    for (const char *source : sources) {
        auto rs = Recordset::open(db, QLatin1String(source));
        ASSERT_TRUE(rs && rs->addNew()) << source;
        ASSERT_TRUE(rs->update()) << source;
        auto count = Recordset::open(db, QStringLiteral("SELECT Count(*) FROM T"), Recordset::Snapshot);
        ASSERT_TRUE(count);
        EXPECT_EQ(count->value(0).toInt(), ++expected) << source;
    }
}

TEST_F(RecordsetReadTest, ARecordsetOverAnotherFileRequeriesAndFilters)
{
    {
        // The inner block destroys this connection before db reads the same file.
        Database transit;
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(transit.open(home.filePath(QStringLiteral("TRANSP.db")), create));
        ASSERT_TRUE(transit.execute(QStringLiteral("CREATE TABLE R (A INTEGER)")));
        ASSERT_TRUE(transit.execute(QStringLiteral("INSERT INTO R VALUES (1)")));
        ASSERT_TRUE(transit.execute(QStringLiteral("INSERT INTO R VALUES (2)")));
    }
    // The query names TRANSP.MDB while the file created above is TRANSP.db, so the open succeeds
    // only if the one name leads to the other.
    auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM R IN 'TRANSP.MDB'"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->recordCount(), 2);
    ASSERT_TRUE(rs->requery()) << PendingError::description().toStdString();
    EXPECT_EQ(rs->recordCount(), 2);
    // The filter is applied by openFiltered(), which returns a separate recordset; of the values 1
    // and 2 only 2 passes.
    rs->setFilter(QStringLiteral("A > 1"));
    auto filtered = rs->openFiltered();
    ASSERT_TRUE(filtered) << PendingError::description().toStdString();
    EXPECT_EQ(filtered->recordCount(), 1);
    EXPECT_TRUE(db.execute(QStringLiteral("CREATE TABLE R (B INTEGER)"))); // nothing stays attached
}

// isNullAt answers as valueAt's value would, whether the value was only read,
// already turned into a value, or written since.
TEST_F(RecordsetReadTest, NullAtAPositionIsToldWithoutMakingTheValue)
{
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO T (N, G07, nd) VALUES (0, NULL, 'a'), (1, NULL, ''), "
                                          "(2, '2026-01-05 00:00:00', NULL)")));
    auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM T ORDER BY N"));
    ASSERT_TRUE(rs);
    const int n = rs->fieldIndex(QStringLiteral("N"));
    const int date = rs->fieldIndex(QStringLiteral("G07"));
    const int nd = rs->fieldIndex(QStringLiteral("nd"));
    // Edits the first record, N = 0, swapping its nulls: the date gets a value and nd becomes
    // null. The cases for position 0 below expect this written state.
    ASSERT_TRUE(rs->edit());
    ASSERT_TRUE(rs->setValue(date, QDateTime(QDate(2026, 2, 1), QTime(0, 0))) && rs->setValue(nd, DbTypes::null()));
    ASSERT_TRUE(rs->update());
    ASSERT_TRUE(rs->setAbsolutePosition(1));
    EXPECT_EQ(rs->value(nd), QString("")); // turned into a value and kept
    struct Case { int position, field; bool null; };
    // Positions count from 0, so with three rows 3 and -1 lie outside, as does field 9 of three
    // columns; all of these count as null. An empty string, as in nd of row 1, does not.
    for (const Case c : {Case {0, n, false}, Case {0, date, false}, Case {0, nd, true}, Case {1, date, true},
                         Case {1, nd, false}, Case {2, date, false}, Case {2, nd, true}, Case {3, n, true},
                         Case {-1, n, true}, Case {0, 9, true}}) {
        EXPECT_EQ(rs->isNullAt(c.position, c.field), c.null) << c.position << ":" << c.field;
        EXPECT_EQ(rs->isNullAt(c.position, c.field), DbTypes::isNullOrUnset(rs->valueAt(c.position, c.field)))
            << c.position << ":" << c.field;
    }
    // Several values of a record at once: Null only when every one of them is.
    struct Several { int position; QList<int> fields; bool null; };
    // An out-of-range field counts as null here too, so {nd, 9} in row 0 is null, and an empty
    // list is null because nothing in it has a value.
    for (const Several &c : {Several {1, {date}, true}, Several {1, {date, nd}, false}, Several {0, {nd, 9}, true},
                             Several {0, {nd, n}, false}, Several {2, {nd, date}, false}, Several {3, {n}, true},
                             Several {0, {}, true}}) {
        EXPECT_EQ(rs->isNullAt(c.position, c.fields), c.null) << c.position << ":" << c.fields.size();
    }
}

TEST_F(RecordsetReadTest, NullOfSeveralValuesIsToldAcrossSixtyFourFields)
{
    QStringList columns;
    for (int c = 0; c < 70; ++c)
        columns << QStringLiteral("C%1 INTEGER").arg(c);
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE W (%1)").arg(columns.join(QStringLiteral(", ")))));
    // Columns not named stay NULL, so C65 is null in every row and C66 alone decides the answers
    // below.
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO W (C0, C66) VALUES (0, 5), (1, NULL), (2, NULL)")));
    auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM W ORDER BY C0"));
    ASSERT_TRUE(rs);
    // Both positions lie past 63. If they wrapped at 64, C66 would be taken for C2, which is null
    // everywhere, and rows 0 and 2 would wrongly come out as null.
    const int c65 = rs->fieldIndex(QStringLiteral("C65"));
    const int c66 = rs->fieldIndex(QStringLiteral("C66"));
    // Row 2 gets its C66 by an edit rather than from the table, so row 0 tests a stored value and
    // row 2 a written one.
    ASSERT_TRUE(rs->setAbsolutePosition(2) && rs->edit() && rs->setValue(c66, 7) && rs->update());
    const QList<int> far {c65, c66};
    for (int position : {0, 1, 2})
        EXPECT_EQ(rs->isNullAt(position, far), position == 1) << position;
    // An answer remembered for one list of fields must not serve another: row 0 is null for C65
    // alone but not once C66, holding 5, is included.
    EXPECT_TRUE(rs->isNullAt(0, QList<int> {c65})); // other fields, asked of a row told before
    EXPECT_FALSE(rs->isNullAt(0, QList<int> {c65, c66}));
}

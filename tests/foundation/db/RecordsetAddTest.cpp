#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/db/StatementCache.h"
#include "foundation/errors/PendingError.h"
#include "support/TempHome.h"

#include "foundation/db/GoodsTableSql.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>

// A record being added: what it shows before and after the update, what the
// table keeps, and the failures that leave it being added.
namespace {

class RecordsetAddTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(home.filePath(QStringLiteral("QEN.db")), create));
        ASSERT_TRUE(db.execute(goodsTableSql()));
        ASSERT_TRUE(db.execute(QStringLiteral("CREATE UNIQUE INDEX QENDOP_G33 ON QENDOP (G33)")));
    }

    std::unique_ptr<Recordset> added(const QString &sql = QStringLiteral("SELECT * FROM QENDOP WHERE Counter = 0"))
    {
        auto rs = Recordset::open(db, sql);
        EXPECT_TRUE(rs && rs->isUpdatable());
        return rs;
    }
    // The table's row of the record last added, as a snapshot reads it.
    std::unique_ptr<Recordset> stored(Recordset &rs)
    {
        EXPECT_TRUE(rs.setBookmark(rs.lastModified()));
        return Recordset::open(db, QStringLiteral("SELECT * FROM QENDOP WHERE Counter = %1")
                                       .arg(rs.value(QStringLiteral("Counter")).toInt()), Recordset::Snapshot);
    }
    int rows(const QString &where)
    {
        auto rs = Recordset::open(db, QStringLiteral("SELECT Count(*) FROM QENDOP WHERE ") + where, Recordset::Snapshot);
        return rs ? rs->value(0).toInt() : -1;
    }

    TempHome home;
    Database db;
};

} // namespace

// Each field shows the value written (turned into its type) while the record
// is added, and what the table keeps once it is: the counter, the defaults,
// dates to the second.
TEST_F(RecordsetAddTest, ARecordShowsWhatWasWrittenAndThenWhatTheTableKeeps)
{
    const QDateTime moment(QDate(2026, 12, 27), QTime(10, 20, 30, 456));
    struct Case
    {
        const char *field;
        QVariant written; // invalid: not written
        QVariant before, after;
    } const cases[] = {
        {"Counter", QVariant(), DbTypes::null(), 1},
        {"ND", QStringLiteral("Ёлка-1"), QStringLiteral("Ёлка-1"), QStringLiteral("Ёлка-1")},
        {"G32", QStringLiteral("12"), 12, 12},
        {"G33", 7, QStringLiteral("7"), QStringLiteral("7")},
        {"G38", 2, 2.0, 2.0},
        {"G35", QVariant(), QStringLiteral("0"), 0.0}, // the default as declared, then as the table keeps it
        {"Done", QStringLiteral("1"), true, true},
        {"G07", moment, moment, QDateTime(moment.date(), QTime(10, 20, 30))},
        {"Note", QString(), QString(), QString()},
    };
    auto rs = added();
    ASSERT_TRUE(rs->addNew());
    for (const Case &c : cases) {
        if (c.written.isValid()) {
            ASSERT_TRUE(rs->setValue(QString::fromLatin1(c.field), c.written)) << c.field;
        }
    }
    for (const Case &c : cases) {
        const QVariant v = rs->value(QString::fromLatin1(c.field));
        EXPECT_EQ(v, c.before) << c.field;
        EXPECT_EQ(v.typeId(), c.before.typeId()) << c.field;
    }
    ASSERT_TRUE(rs->update());
    const auto table = stored(*rs);
    ASSERT_TRUE(table && !table->isEmpty());
    for (const Case &c : cases) {
        const QVariant v = rs->value(QString::fromLatin1(c.field));
        EXPECT_EQ(v, c.after) << c.field;
        EXPECT_EQ(v.typeId(), c.after.typeId()) << c.field;
        EXPECT_EQ(v, table->value(QString::fromLatin1(c.field))) << c.field;
    }
}

// Written again, a field shows its last value; a date read back from its text
// and a column that is no column of the table keep what was written.
TEST_F(RecordsetAddTest, AFieldWrittenTwiceAndAColumnOfNoTable)
{
    auto rs = added(QStringLiteral("SELECT *, G32 * 2 AS Twice FROM QENDOP WHERE Counter = 0"));
    ASSERT_TRUE(rs->addNew());
    ASSERT_TRUE(rs->setValue(QStringLiteral("ND"), QStringLiteral("a much longer text first")));
    ASSERT_TRUE(rs->setValue(QStringLiteral("ND"), QStringLiteral("B")));
    ASSERT_TRUE(rs->setValue(QStringLiteral("G33"), QStringLiteral("x")));
    ASSERT_TRUE(rs->setValue(QStringLiteral("G33"), DbTypes::null()));
    ASSERT_TRUE(rs->setValue(QStringLiteral("G07"), QStringLiteral("2026-03-04 05:06:07")));
    ASSERT_TRUE(rs->setValue(QStringLiteral("Twice"), 99));
    EXPECT_EQ(rs->value(QStringLiteral("G07")), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    ASSERT_TRUE(rs->update());
    ASSERT_TRUE(rs->setBookmark(rs->lastModified()));
    EXPECT_EQ(rs->value(QStringLiteral("ND")), QStringLiteral("B"));
    EXPECT_TRUE(DbTypes::isNull(rs->value(QStringLiteral("G33"))));
    EXPECT_EQ(rs->value(QStringLiteral("Twice")), 99);
    EXPECT_EQ(rows(QStringLiteral("ND = 'B' AND G33 IS NULL AND G07 = #03/04/2026 05:06:07#")), 1);
}

// Records added one after another with other fields written each time: no
// value of one record reaches the next, in the table or in the rows held.
TEST_F(RecordsetAddTest, NoValueOfARecordReachesTheNext)
{
    auto rs = added();
    const QStringList writes[] = {{"ND", "G32", "G33"}, {"ND"}, {"ND", "G33"}, {"ND", "G32", "G33"}};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(rs->addNew());
        for (const QString &field : writes[i])
            ASSERT_TRUE(rs->setValue(field, field == QLatin1String("G32") ? QVariant(i) : QVariant(QStringLiteral("R%1").arg(i))));
        EXPECT_EQ(DbTypes::isNull(rs->value(QStringLiteral("G32"))), !writes[i].contains(QStringLiteral("G32")));
        ASSERT_TRUE(rs->update());
    }
    auto table = Recordset::open(db, QStringLiteral("SELECT * FROM QENDOP ORDER BY Counter"), Recordset::Snapshot);
    ASSERT_TRUE(rs->moveFirst());
    for (int i = 0; i < 4; ++i, rs->moveNext(), table->moveNext()) {
        for (const char *field : {"ND", "G32", "G33"}) {
            const QString name = QString::fromLatin1(field);
            EXPECT_EQ(rs->value(name), table->value(name)) << i << field;
            EXPECT_EQ(DbTypes::isNull(table->value(name)), !writes[i].contains(name)) << i << field;
        }
    }
}

// A record cancelled, or refused by the table, leaves nothing in it; a
// refused record is still being added, and the next addition starts afresh.
TEST_F(RecordsetAddTest, FailuresLeaveTheTableAndTheNextRecordClean)
{
    auto rs = added();
    ASSERT_TRUE(rs->addNew());
    ASSERT_TRUE(rs->setValue(QStringLiteral("ND"), QStringLiteral("cancelled")));
    ASSERT_TRUE(rs->cancelUpdate());
    EXPECT_EQ(rs->editMode(), Recordset::EditNone);

    ASSERT_TRUE(rs->addNew());
    EXPECT_TRUE(DbTypes::isNull(rs->value(QStringLiteral("ND"))));
    ASSERT_TRUE(rs->setValue(QStringLiteral("G33"), QStringLiteral("K1")));
    EXPECT_FALSE(rs->update()); // ND is required
    EXPECT_EQ(PendingError::number(), 3314);
    EXPECT_EQ(rs->editMode(), Recordset::EditAdd);
    EXPECT_EQ(rs->value(QStringLiteral("G33")), QStringLiteral("K1"));
    ASSERT_TRUE(rs->setValue(QStringLiteral("ND"), QStringLiteral("first")));
    EXPECT_FALSE(rs->setValue(QStringLiteral("ND"), QStringLiteral("a text too long for thirty chars")));
    EXPECT_EQ(PendingError::number(), 3016);
    EXPECT_EQ(rs->value(QStringLiteral("ND")), QStringLiteral("first"));
    ASSERT_TRUE(rs->update());

    ASSERT_TRUE(rs->addNew());
    ASSERT_TRUE(rs->setValue(QStringLiteral("ND"), QStringLiteral("twin")));
    ASSERT_TRUE(rs->setValue(QStringLiteral("G33"), QStringLiteral("k1"))); // the same key under the text collation
    EXPECT_FALSE(rs->update());
    EXPECT_EQ(PendingError::number(), 3022);
    PendingError::clear();

    ASSERT_TRUE(rs->addNew());
    EXPECT_TRUE(DbTypes::isNull(rs->value(QStringLiteral("G33"))));
    ASSERT_TRUE(rs->setValue(QStringLiteral("ND"), QStringLiteral("second")));
    ASSERT_TRUE(rs->setValue(QStringLiteral("G33"), QStringLiteral("K2")));
    ASSERT_TRUE(rs->update());
    EXPECT_EQ(rows(QStringLiteral("1 = 1")), 2);
    EXPECT_EQ(rows(QStringLiteral("ND = 'first' AND G33 = 'K1'")), 1);
    EXPECT_EQ(rows(QStringLiteral("ND = 'second' AND G33 = 'K2'")), 1);
    EXPECT_EQ(rs->recordCount(), 2);
}

// A row just added is edited like a row read: the fields written change, the
// others stay as added.
TEST_F(RecordsetAddTest, AnAddedRowIsEditedLikeARowRead)
{
    auto rs = added();
    ASSERT_TRUE(rs->addNew());
    ASSERT_TRUE(rs->setValue(QStringLiteral("ND"), QStringLiteral("Б")));
    ASSERT_TRUE(rs->setValue(QStringLiteral("G38"), 1.25));
    ASSERT_TRUE(rs->update());
    ASSERT_TRUE(rs->setBookmark(rs->lastModified()));
    ASSERT_TRUE(rs->edit());
    EXPECT_EQ(rs->value(QStringLiteral("ND")), QStringLiteral("Б"));
    ASSERT_TRUE(rs->setValue(QStringLiteral("G38"), 2.5));
    ASSERT_TRUE(rs->update());
    EXPECT_EQ(rs->value(QStringLiteral("G38")), 2.5);
    EXPECT_EQ(rs->value(QStringLiteral("ND")), QStringLiteral("Б"));
    const auto table = stored(*rs);
    EXPECT_EQ(table->value(QStringLiteral("G38")), 2.5);
    EXPECT_EQ(table->value(QStringLiteral("ND")), QStringLiteral("Б"));
}

// The schema changes between two records (a column added, the table made
// anew with its columns in another order): the next record still reaches the
// columns it names.
TEST_F(RecordsetAddTest, RecordsAddedAcrossAChangeOfTheSchema)
{
    auto rs = added(QStringLiteral("SELECT Counter, ND, G33, G32 FROM QENDOP WHERE Counter = 0"));
    auto add = [&](const QString &nd, const QString &g33, int g32) {
        return rs->addNew() && rs->setValue(QStringLiteral("ND"), nd) && rs->setValue(QStringLiteral("G33"), g33)
            && rs->setValue(QStringLiteral("G32"), g32) && rs->update();
    };
    ASSERT_TRUE(add(QStringLiteral("one"), QStringLiteral("a"), 1));
    ASSERT_TRUE(db.execute(QStringLiteral("ALTER TABLE QENDOP ADD COLUMN Extra VARCHAR(5)")));
    ASSERT_TRUE(add(QStringLiteral("two"), QStringLiteral("b"), 2));
    ASSERT_TRUE(db.execute(QStringLiteral("DROP TABLE QENDOP")));
    ASSERT_TRUE(db.execute(QStringLiteral(
        "CREATE TABLE QENDOP (G32 SMALLINT, G33 VARCHAR(10), Counter INTEGER PRIMARY KEY, ND VARCHAR(30))")));
    ASSERT_TRUE(add(QStringLiteral("three"), QStringLiteral("c"), 3));
    EXPECT_EQ(rows(QStringLiteral("ND = 'three' AND G33 = 'c' AND G32 = 3")), 1);
    EXPECT_EQ(rows(QStringLiteral("1 = 1")), 1);
}

// Texts of every width of character reach the table as their UTF-8 and read
// back as written, one after another in the same field.
TEST_F(RecordsetAddTest, TextsOfEveryCharacterWidthReachTheTableAsUtf8)
{
    const QString texts[] = {
        QString(), QStringLiteral("A-1"), QStringLiteral("Ёжик ёлка"), QStringLiteral("\u00a7 \u07ff \u0800 \u20ac \uffff"),
        QStringLiteral("Товар 😀 x"), QString(QChar(0xD83D)) + QStringLiteral("lone"), QStringLiteral("z"),
    };
    auto rs = added();
    for (int i = 0; i < int(std::size(texts)); ++i) {
        ASSERT_TRUE(rs->addNew());
        ASSERT_TRUE(rs->setValue(QStringLiteral("ND"), QString::number(i)));
        ASSERT_TRUE(rs->setValue(QStringLiteral("Note"), texts[i]));
        ASSERT_TRUE(rs->update());
    }
    SqliteStatement st(db.handle(), QStringLiteral("SELECT CAST(Note AS BLOB) FROM QENDOP ORDER BY Counter"));
    ASSERT_TRUE(rs->moveFirst());
    for (int i = 0; i < int(std::size(texts)); ++i, rs->moveNext()) {
        ASSERT_TRUE(st.step());
        if (i == 5) { // a lone surrogate is stored as the replacement character
            EXPECT_EQ(st.value(0).toByteArray(), QByteArray("\xEF\xBF\xBDlone"));
            continue;
        }
        EXPECT_EQ(st.value(0).toByteArray(), texts[i].toUtf8()) << i;
        EXPECT_EQ(rs->value(QStringLiteral("Note")).toString(), texts[i]) << i;
    }
}

// Rows released by a recordset that only adds make room for the next ones,
// which hold their own values.
TEST_F(RecordsetAddTest, RowsAddedAfterARelease)
{
    auto rs = added();
    auto add = [&](int i) {
        return rs->addNew() && rs->setValue(QStringLiteral("ND"), QStringLiteral("N%1").arg(i))
            && rs->setValue(QStringLiteral("Note"), QString(i * 50, QChar(u'ж'))) && rs->update();
    };
    for (int i = 0; i < 700; ++i)
        ASSERT_TRUE(add(i));
    ASSERT_TRUE(rs->releaseRows());
    for (int i = 700; i < 703; ++i)
        ASSERT_TRUE(add(i));
    ASSERT_EQ(rs->recordCount(), 3);
    ASSERT_TRUE(rs->moveFirst());
    for (int i = 700; i < 703; ++i, rs->moveNext()) {
        EXPECT_EQ(rs->value(QStringLiteral("ND")), QStringLiteral("N%1").arg(i));
        EXPECT_EQ(rs->value(QStringLiteral("Note")).toString().size(), i * 50);
        EXPECT_EQ(rs->value(QStringLiteral("Counter")), i + 1);
    }
}

// Records written by the same names record after record, then in another
// order, in other capitals and with a name of no field among them: each value
// reaches the field named.
TEST_F(RecordsetAddTest, TheSameNamesRecordAfterRecordInAnyOrder)
{
    const QStringList inOrder = {QStringLiteral("ND"), QStringLiteral("G32"), QStringLiteral("G33")};
    const QStringList reordered = {QStringLiteral("G33"), QStringLiteral("nd"), QStringLiteral("G32")};
    auto rs = added();
    auto add = [&](const QStringList &names, int i) {
        if (!rs->addNew())
            return false;
        for (const QString &name : names)
            if (!rs->setValue(name, name.compare(QLatin1String("G32"), Qt::CaseInsensitive) == 0
                                        ? QVariant(i) : QVariant(name.toUpper() + QString::number(i))))
                return false;
        return rs->update();
    };
    ASSERT_TRUE(add(inOrder, 1));
    ASSERT_TRUE(add(inOrder, 2));
    ASSERT_TRUE(add(reordered, 3));
    ASSERT_TRUE(add(inOrder, 4));
    ASSERT_TRUE(rs->addNew());
    EXPECT_FALSE(rs->setValue(QStringLiteral("G3"), 5));
    EXPECT_EQ(PendingError::number(), 3265);
    PendingError::clear();
    ASSERT_TRUE(rs->cancelUpdate());
    ASSERT_TRUE(add(inOrder, 5));
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(rows(QStringLiteral("ND = 'ND%1' AND G32 = %1 AND G33 = 'G33%1'").arg(i)), 1) << i;
    EXPECT_EQ(rows(QStringLiteral("1 = 1")), 5);
}

// The INSERT of a recordset that added records stays kept once the recordset
// is gone; lent out again, it holds none of the last record's values.
TEST_F(RecordsetAddTest, AKeptInsertLentOutAgainHoldsNoValueOfTheLastRecord)
{
    {
        auto rs = added();
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(rs->addNew() && rs->setValue(QStringLiteral("ND"), QStringLiteral("N%1").arg(i))
                        && rs->setValue(QStringLiteral("G33"), QStringLiteral("K%1").arg(i)) && rs->update());
        }
    }
    StatementCache::Lease insert(db.statements(), db.handle(),
                                 QStringLiteral(R"(INSERT INTO "QENDOP" ("ND", "G33") VALUES (?1, ?2))"));
    ASSERT_TRUE(insert->bind(1, QStringLiteral("later")));
    insert->step();
    ASSERT_FALSE(insert->failed());
    EXPECT_EQ(rows(QStringLiteral("ND = 'later' AND G33 IS NULL")), 1);
    EXPECT_EQ(rows(QStringLiteral("1 = 1")), 4);
}

// A whole number written into a new record fits its field's range, given as
// an integer or as a real: the ends fit, one past them fails with 3016 and
// leaves the field as it was.
TEST_F(RecordsetAddTest, WholeNumbersFitTheRangeOfTheirField)
{
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE N (ID INTEGER PRIMARY KEY, Y BYTE, S SMALLINT, L INTEGER)")));
    struct Case
    {
        const char *field;
        qint64 number;
        bool fits;
    } const cases[] = {
        {"Y", 0, true}, {"Y", 255, true}, {"Y", -1, false}, {"Y", 256, false},
        {"S", -32768, true}, {"S", 32767, true}, {"S", -32769, false}, {"S", 32768, false},
        {"L", -2147483648LL, true}, {"L", 2147483647, true}, {"L", 2147483648LL, false},
    };
    auto rs = added(QStringLiteral("SELECT * FROM N WHERE ID = 0"));
    for (const Case &c : cases) {
        const QString field = QString::fromLatin1(c.field);
        QList<QVariant> given = {double(c.number)};
        if (c.number >= std::numeric_limits<int>::min() && c.number <= std::numeric_limits<int>::max())
            given << int(c.number);
        for (const QVariant &number : std::as_const(given)) {
            ASSERT_TRUE(rs->addNew());
            EXPECT_EQ(rs->setValue(field, number), c.fits) << c.field << ' ' << c.number << ' ' << number.typeName();
            if (!c.fits) {
                EXPECT_EQ(PendingError::number(), 3016);
                PendingError::clear();
                EXPECT_TRUE(DbTypes::isNull(rs->value(field)));
            }
            ASSERT_TRUE(rs->update());
        }
    }
    auto n = Recordset::open(db, QStringLiteral("SELECT Count(*) FROM N WHERE Y IS NOT NULL OR S IS NOT NULL OR L IS NOT NULL"),
                             Recordset::Snapshot);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->value(0).toInt(), 2 * 6);
}

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/errors/PendingError.h"
#include "support/TempHome.h"

#include "foundation/db/GoodsTableSql.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class RecordsetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(home.filePath(QStringLiteral("QEN.db")), create));
        ASSERT_TRUE(db.execute(goodsTableSql()));
        for (int i = 1; i <= 5; ++i)
            ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO QENDOP (ND, G32, G33, G38) VALUES ('A', ?1, ?2, ?3)"),
                                   {i, QStringLiteral("00%1").arg(i), i * 1.5}));
    }

    TempHome home;
    Database db;
};

} // namespace

TEST_F(RecordsetTest, ReadsTypedFieldsAndMoves)
{
    auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM QENDOP WHERE ND = 'A' ORDER BY G32 DESC"));
    ASSERT_TRUE(rs);
    EXPECT_TRUE(rs->isUpdatable());
    EXPECT_EQ(rs->recordCount(), 5);
    EXPECT_EQ(rs->fieldNames().first(), QStringLiteral("Counter"));
    EXPECT_TRUE(rs->fieldInfo(rs->fieldIndex(QStringLiteral("Counter"))).autoIncrement);
    EXPECT_EQ(rs->fieldInfo(rs->fieldIndex(QStringLiteral("g33"))).size, 10);
    EXPECT_EQ(rs->fieldInfo(rs->fieldIndex(QStringLiteral("G32"))).type, DbTypes::Integer);
    EXPECT_EQ(rs->value(QStringLiteral("G32")).toInt(), 5);
    EXPECT_EQ(rs->value(QStringLiteral("G33")).toString(), QStringLiteral("005")); // text stays text
    EXPECT_EQ(rs->value(QStringLiteral("Done")).typeId(), QMetaType::Bool);
    EXPECT_TRUE(DbTypes::isNull(rs->value(QStringLiteral("G07"))));
    rs->moveLast();
    EXPECT_EQ(rs->value(QStringLiteral("G32")).toInt(), 1);
    rs->moveNext();
    EXPECT_TRUE(rs->isEOF());
    EXPECT_FALSE(rs->value(0).isValid());
    EXPECT_EQ(PendingError::number(), 3021);
    PendingError::clear();
    EXPECT_FALSE(rs->moveNext());
    rs->movePrevious();
    EXPECT_EQ(rs->absolutePosition(), 4);
}

TEST_F(RecordsetTest, EditAddDeleteReachTheTableAndTheClones)
{
    auto rs = Recordset::open(db, QStringLiteral("QENDOP"));
    ASSERT_TRUE(rs);
    auto other = rs->clone();
    ASSERT_TRUE(rs->edit());
    ASSERT_TRUE(rs->setValue(QStringLiteral("G33"), QStringLiteral("Ё-1")));
    ASSERT_TRUE(rs->setValue(QStringLiteral("G07"), QDateTime(QDate(2015, 12, 31), QTime(0, 0))));
    ASSERT_TRUE(rs->update());
    EXPECT_EQ(other->value(QStringLiteral("G33")).toString(), QStringLiteral("Ё-1"));

    ASSERT_TRUE(rs->addNew());
    ASSERT_TRUE(rs->setValue(QStringLiteral("ND"), QStringLiteral("B")));
    ASSERT_TRUE(rs->update());
    ASSERT_TRUE(rs->setBookmark(rs->lastModified()));
    EXPECT_EQ(rs->value(QStringLiteral("Counter")).toInt(), 6);       // counter filled in by the table
    EXPECT_EQ(rs->value(QStringLiteral("G35")).toDouble(), 0.0);      // and the default
    EXPECT_EQ(rs->recordCount(), 6);

    ASSERT_TRUE(rs->moveFirst());
    ASSERT_TRUE(rs->deleteRecord());
    EXPECT_FALSE(rs->value(0).isValid());
    EXPECT_EQ(PendingError::number(), 3167);
    PendingError::clear();
    EXPECT_EQ(rs->recordCount(), 5);

    auto check = Recordset::open(db, QStringLiteral("SELECT G07, G33 FROM QENDOP WHERE Counter = 1"), Recordset::Snapshot);
    EXPECT_EQ(check->recordCount(), 0);
    auto dated = Recordset::open(db, QStringLiteral("SELECT Count(*) AS n FROM QENDOP WHERE G07 = #12/31/2015#"));
    EXPECT_FALSE(dated->isUpdatable());
    EXPECT_EQ(dated->value(0).toInt(), 0); // the edited record was the deleted first one
}

TEST_F(RecordsetTest, RefusesWhatDoesNotFitAndWritesToSnapshots)
{
    auto rs = Recordset::open(db, QStringLiteral("QENDOP"));
    ASSERT_TRUE(rs->edit());
    EXPECT_FALSE(rs->setValue(QStringLiteral("G33"), QStringLiteral("ABCDEFGHIJK")));
    EXPECT_EQ(PendingError::number(), 3016);
    EXPECT_FALSE(rs->setValue(QStringLiteral("G32"), 70000));
    EXPECT_FALSE(rs->setValue(QStringLiteral("Nope"), 1));
    EXPECT_EQ(PendingError::number(), 3265);
    rs->cancelUpdate();
    ASSERT_TRUE(rs->addNew());
    EXPECT_FALSE(rs->update()); // ND is required
    EXPECT_EQ(PendingError::number(), 3314);
    rs->cancelUpdate();
    auto snap = Recordset::open(db, QStringLiteral("QENDOP"), Recordset::Snapshot);
    EXPECT_FALSE(snap->edit());
    EXPECT_EQ(PendingError::number(), 3027);
    PendingError::clear();
}

TEST_F(RecordsetTest, FindsByJetCriteriaOnTablesAndSnapshots)
{
    for (int type : {Recordset::Dynaset, Recordset::Snapshot}) {
        auto rs = Recordset::open(db, QStringLiteral("SELECT G32, G33, G38 * 2 AS Twice FROM QENDOP ORDER BY G32"), type);
        ASSERT_TRUE(rs);
        ASSERT_TRUE(rs->findFirst(QStringLiteral("G33 Like '00*' AND G32 > 2")));
        EXPECT_FALSE(rs->noMatch());
        EXPECT_EQ(rs->value(QStringLiteral("G32")).toInt(), 3);
        ASSERT_TRUE(rs->findNext(QStringLiteral("G33 Like '00*' AND G32 > 2")));
        EXPECT_EQ(rs->value(QStringLiteral("G32")).toInt(), 4);
        ASSERT_TRUE(rs->findLast(QStringLiteral("G32 < 3")));
        EXPECT_EQ(rs->value(QStringLiteral("G32")).toInt(), 2);
        ASSERT_TRUE(rs->findPrevious(QStringLiteral("G32 = 2")));
        EXPECT_TRUE(rs->noMatch());
        EXPECT_EQ(rs->value(QStringLiteral("G32")).toInt(), 2); // stays where it was
        ASSERT_TRUE(rs->findFirst(QStringLiteral("Twice = 9")));
        EXPECT_EQ(rs->value(QStringLiteral("G32")).toInt(), 3);
    }
}

TEST_F(RecordsetTest, FilterSortAndRequery)
{
    auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM QENDOP"));
    rs->setFilter(QStringLiteral("G32 >= 2 AND G32 <= 4"));
    rs->setSort(QStringLiteral("G32 DESC"));
    auto filtered = rs->openFiltered();
    ASSERT_TRUE(filtered);
    EXPECT_EQ(filtered->recordCount(), 3);
    EXPECT_EQ(filtered->value(QStringLiteral("G32")).toInt(), 4);
    ASSERT_TRUE(filtered->edit()); // still writes to its table
    filtered->setValue(QStringLiteral("Note"), QStringLiteral("x"));
    ASSERT_TRUE(filtered->update());
    ASSERT_TRUE(db.execute(QStringLiteral("DELETE * FROM QENDOP WHERE G32 = 1")));
    ASSERT_TRUE(rs->requery());
    EXPECT_EQ(rs->recordCount(), 4);
    ASSERT_TRUE(rs->findFirst(QStringLiteral("Note = 'x'")));
    EXPECT_EQ(rs->value(QStringLiteral("G32")).toInt(), 4);
}

TEST_F(RecordsetTest, OutlivingItsDatabaseFailsInsteadOfCrashing)
{
    auto rs = Recordset::open(db, QStringLiteral("QENDOP"));
    ASSERT_TRUE(rs);
    db.close();
    ASSERT_TRUE(db.open(home.filePath(QStringLiteral("QEN.db")))); // even at the same address
    EXPECT_EQ(rs->value(QStringLiteral("G32")).toInt(), 1);         // the rows read stay readable
    EXPECT_FALSE(rs->findFirst(QStringLiteral("G32 = 2")));
    EXPECT_EQ(PendingError::number(), 3420);
    ASSERT_TRUE(rs->edit());
    EXPECT_FALSE(rs->update());
    EXPECT_FALSE(rs->requery());
    EXPECT_EQ(rs->database(), nullptr);
    PendingError::clear();
}

TEST_F(RecordsetTest, SelectIntoKeepsTheDeclaredTypes)
{
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE QENDOP SET G07 = #12/31/2015#, Done = TRUE WHERE G32 = 1")));
    ASSERT_TRUE(db.execute(QStringLiteral("SELECT G32, G33, G07, Done, G38 * 2 AS Twice INTO [Copy 1] FROM QENDOP WHERE G32 < 3")));
    auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM [Copy 1] ORDER BY G32"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->recordCount(), 2);
    EXPECT_EQ(rs->fieldInfo(rs->fieldIndex(QStringLiteral("G33"))).size, 10);
    EXPECT_EQ(rs->value(QStringLiteral("G07")), QVariant(QDateTime(QDate(2015, 12, 31), QTime(0, 0))));
    EXPECT_EQ(rs->value(QStringLiteral("Done")), QVariant(true));
    EXPECT_DOUBLE_EQ(rs->value(QStringLiteral("Twice")).toDouble(), 3.0);
    EXPECT_FALSE(db.execute(QStringLiteral("SELECT G32 INTO [Copy 1] FROM QENDOP"))); // the table is there already
    PendingError::clear();
}

TEST_F(RecordsetTest, KeptStatementsGiveTheFieldsOfTheSchemaOfNow)
{
    const QString sql = QStringLiteral("SELECT * FROM QENDOP WHERE G32 = ?1");
    auto first = Recordset::open(db, sql, Recordset::Dynaset, {1});
    ASSERT_TRUE(first);
    const int before = first->fieldCount();
    // The same text again is set up from its kept statement, with the same answers.
    auto again = Recordset::open(db, sql, Recordset::Dynaset, {2});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->fieldNames(), first->fieldNames());
    EXPECT_TRUE(again->fieldInfo(again->fieldIndex(QStringLiteral("counter"))).autoIncrement);
    EXPECT_EQ(again->value(QStringLiteral("G33")).toString(), QStringLiteral("002"));
    ASSERT_TRUE(again->addNew());
    EXPECT_EQ(again->value(QStringLiteral("G35")).toDouble(), 0.0); // the declared default
    again->cancelUpdate();
    first.reset();
    again.reset();
    // A column added behind the layer's back: SQLite compiles the kept statement again.
    ASSERT_EQ(sqlite3_exec(db.handle(), "ALTER TABLE QENDOP ADD COLUMN G31 VARCHAR(5)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    for (int run = 0; run < 2; ++run)
        Recordset::open(db, sql, Recordset::Dynaset, {3})->moveLast();
    auto after = Recordset::open(db, sql, Recordset::Dynaset, {3});
    ASSERT_TRUE(after);
    EXPECT_EQ(after->fieldCount(), before + 1);
    EXPECT_EQ(after->fieldInfo(after->fieldIndex(QStringLiteral("G31"))).size, 5);
}

// A new record gets back what the table filled in itself (its counter, the
// defaults of the fields not written) and holds a written date as the table
// keeps it.
TEST_F(RecordsetTest, ANewRecordHoldsWhatTheTableKeeps)
{
    auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM QENDOP WHERE ND = 'none'"));
    ASSERT_TRUE(rs && rs->addNew());
    ASSERT_TRUE(rs->setValue(QStringLiteral("ND"), QStringLiteral("B")));
    ASSERT_TRUE(rs->setValue(QStringLiteral("G38"), 2));
    ASSERT_TRUE(rs->setValue(QStringLiteral("G07"), QDateTime(QDate(2026, 12, 26), QTime(10, 20, 30, 456))));
    ASSERT_TRUE(rs->update());
    ASSERT_TRUE(rs->setBookmark(rs->lastModified()));
    auto stored = Recordset::open(db, QStringLiteral("SELECT * FROM QENDOP WHERE ND = 'B'"), Recordset::Snapshot);
    ASSERT_TRUE(stored && !stored->isEmpty());
    for (int i = 0; i < rs->fieldCount(); ++i)
        EXPECT_EQ(rs->value(i), stored->value(i)) << rs->fieldInfo(i).name.toStdString();
    EXPECT_EQ(rs->value(QStringLiteral("Counter")).toInt(), 6);
    EXPECT_EQ(rs->value(QStringLiteral("G35")).toDouble(), 0.0);
    EXPECT_EQ(rs->value(QStringLiteral("G07")).toDateTime().time(), QTime(10, 20, 30));
}

// A recordset that only adds can forget what it added; the table keeps it.
TEST_F(RecordsetTest, ReleasedRowsLeaveTheTableAsItIs)
{
    auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM QENDOP WHERE ND IS NULL"));
    ASSERT_TRUE(rs && rs->addNew());
    rs->setValue(QStringLiteral("ND"), QStringLiteral("C"));
    EXPECT_FALSE(rs->releaseRows()); // not while a record is being added
    ASSERT_TRUE(rs->update());
    ASSERT_TRUE(rs->releaseRows());
    EXPECT_EQ(rs->recordCount(), 0);
    EXPECT_FALSE(rs->setBookmark(0));
    PendingError::clear();
    ASSERT_TRUE(rs->addNew());
    rs->setValue(QStringLiteral("ND"), QStringLiteral("C"));
    ASSERT_TRUE(rs->update());
    EXPECT_EQ(rs->recordCount(), 1);
    auto stored = Recordset::open(db, QStringLiteral("SELECT * FROM QENDOP WHERE ND = 'C'"), Recordset::Snapshot);
    EXPECT_EQ(stored->recordCount(), 2);
}

// Records added one after another hold what the table keeps for each: the
// counter, constant defaults of every kind and a default that differs from
// record to record.
TEST_F(RecordsetTest, RecordsAddedInARowHoldTheirOwnDefaults)
{
    ASSERT_TRUE(db.execute(QStringLiteral(
        "CREATE TABLE Defaults (Counter INTEGER PRIMARY KEY, ND VARCHAR(30), Code VARCHAR(5) DEFAULT 7, "
        "Kind VARCHAR(10) DEFAULT 'ИМ''40', Rate DOUBLE DEFAULT (-1.5), Flag BOOLEAN DEFAULT TRUE, "
        "Missing VARCHAR(5) DEFAULT NULL, Serial INTEGER DEFAULT (random()))")));
    auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM Defaults"));
    ASSERT_TRUE(rs);
    for (int i = 1; i <= 4; ++i) {
        ASSERT_TRUE(rs->addNew());
        ASSERT_TRUE(rs->setValue(QStringLiteral("ND"), QStringLiteral("N%1").arg(i)));
        if (i == 3) {
            ASSERT_TRUE(rs->setValue(QStringLiteral("Kind"), QStringLiteral("ЭК")));
        }
        ASSERT_TRUE(rs->update());
        ASSERT_TRUE(rs->setBookmark(rs->lastModified()));
        auto stored = Recordset::open(db, QStringLiteral("SELECT * FROM Defaults WHERE ND = 'N%1'").arg(i),
                                      Recordset::Snapshot);
        ASSERT_TRUE(stored && !stored->isEmpty());
        for (int f = 0; f < rs->fieldCount(); ++f)
            EXPECT_EQ(rs->value(f), stored->value(f)) << i << " " << rs->fieldInfo(f).name.toStdString();
    }
    EXPECT_EQ(rs->value(QStringLiteral("Kind")).toString(), QStringLiteral("ИМ'40"));
    EXPECT_EQ(rs->value(QStringLiteral("Code")).toString(), QStringLiteral("7"));
}

// Finds whose criteria differ only in the values compared run one kept
// statement with the values bound: each still finds what the same criterion
// finds row by row in a snapshot, whatever the values, the quotes, the case
// and the direction; the rows after a deleted or added one keep their places.
TEST_F(RecordsetTest, FindsOfOneShapeWithOtherValuesFindWhatTheRowsHold)
{
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE QENDOP SET G33 = 'Ёж' WHERE G32 = 4")));
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE QENDOP SET Note = 'it''s', G07 = #03/04/2026# WHERE G32 = 2")));
    const char *const criteria[] = {
        "G33 = '001'", "G33 = '003'", "G33 = '009'", "G33 = \"002\"", "G33 = 'ёЖ'", "G32 = 5", "G32 = 1",
        "G32 >= 4", "G32 > 4.5", "G38 = 3", "G38 = 3.0", "G38 < 1.6", "Note = 'it''s'", "Note = 'it'",
        "G33 = '005' OR G32 = 1", "G33 = '005' OR G32 = 2", "G07 = #03/04/2026#", "G07 = #03/05/2026#",
        "G33 Like '00*'", "G33 Like 'ё*'", "G33 = '002' AND G32 = 2", "G33 = '002' AND G32 = 3",
        "[G33] = '004'", "G33 <> '001' AND G33 <> '002'",
    };
    auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM QENDOP ORDER BY G32 DESC"));
    auto rows = Recordset::open(db, QStringLiteral("SELECT * FROM QENDOP ORDER BY G32 DESC"), Recordset::Snapshot);
    ASSERT_TRUE(rs && rows && rs->isUpdatable());
    auto check = [&](const char *what) {
        for (const char *c : criteria) {
            const QString criterion = QString::fromUtf8(c);
            for (int way = 0; way < 2; ++way) {
                const bool first = way == 0;
                ASSERT_TRUE(first ? rs->findFirst(criterion) : rs->findLast(criterion)) << c;
                ASSERT_TRUE(first ? rows->findFirst(criterion) : rows->findLast(criterion)) << c;
                ASSERT_EQ(rs->noMatch(), rows->noMatch()) << what << ": " << c;
                if (!rs->noMatch()) {
                    EXPECT_EQ(rs->value(QStringLiteral("Counter")), rows->value(QStringLiteral("Counter")))
                        << what << ": " << c << (first ? " first" : " last");
                }
            }
        }
    };
    check("as read");
    ASSERT_TRUE(rs->findFirst(QStringLiteral("G32 = 3")) && rs->deleteRecord());
    ASSERT_TRUE(rs->addNew() && rs->setValue(QStringLiteral("ND"), QStringLiteral("A"))
                && rs->setValue(QStringLiteral("G32"), 3) && rs->setValue(QStringLiteral("G33"), QStringLiteral("003"))
                && rs->update());
    rows = Recordset::open(db, QStringLiteral("SELECT * FROM QENDOP ORDER BY G32 = 3, G32 DESC"), Recordset::Snapshot);
    ASSERT_TRUE(rows);
    check("after a delete and an add");
    ASSERT_TRUE(rs->findFirst(QStringLiteral("G32 = 5")));
    ASSERT_TRUE(rs->findNext(QStringLiteral("G32 = 3")));
    EXPECT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->value(QStringLiteral("Counter")).toInt(), 6);
    ASSERT_TRUE(rs->findPrevious(QStringLiteral("G32 = 4")));
    EXPECT_EQ(rs->value(QStringLiteral("G32")).toInt(), 4);
    ASSERT_TRUE(rs->findPrevious(QStringLiteral("G32 = 1")));
    EXPECT_TRUE(rs->noMatch());
}

// A criterion that hundreds of rows meet is looked for from the current row
// on in the table's order: in a recordset in that order, in another order,
// and in one that holds only some of the table's rows, each find lands where
// the same find lands row by row in a snapshot.
TEST_F(RecordsetTest, FindsMetByManyRowsLandWhereTheRowsSay)
{
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE Many (Id INTEGER PRIMARY KEY, Kind VARCHAR(5))")));
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE INDEX Many_Kind ON Many (Kind)")));
    ASSERT_TRUE(db.beginTrans());
    for (int i = 1; i <= 900; ++i) {
        const QString kind = i > 600 ? QStringLiteral("C") : i % 3 ? QStringLiteral("b") : QStringLiteral("A");
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Many (Id, Kind) VALUES (?1, ?2)"), {i, kind}));
    }
    ASSERT_TRUE(db.commitTrans());
    const char *const sources[] = {"SELECT * FROM Many", "SELECT * FROM Many ORDER BY Id DESC",
                                   "SELECT * FROM Many WHERE Id Mod 7 = 0"};
    const char *const criteria[] = {"Kind = 'B'", "Kind = 'c'", "Kind >= 'B'", "Kind = 'A' OR Kind = 'C'"};
    for (const char *source : sources) {
        auto rs = Recordset::open(db, QString::fromLatin1(source));
        auto rows = Recordset::open(db, QString::fromLatin1(source), Recordset::Snapshot);
        ASSERT_TRUE(rs && rows && rs->isUpdatable());
        for (const char *c : criteria) {
            const QString criterion = QString::fromLatin1(c);
            for (int step = 0; step < 4; ++step) {
                const bool ran = step == 0 ? rs->findFirst(criterion) && rows->findFirst(criterion)
                    : step == 3            ? rs->findLast(criterion) && rows->findLast(criterion)
                                           : rs->move(40) && rows->move(40) && rs->findNext(criterion)
                                                 && rows->findNext(criterion);
                ASSERT_TRUE(ran) << source << ": " << c << " " << step;
                ASSERT_EQ(rs->noMatch(), rows->noMatch()) << source << ": " << c << " " << step;
                EXPECT_EQ(rs->value(0), rows->value(0)) << source << ": " << c << " " << step;
            }
        }
    }
}

namespace {

// Each criterion lands the recordset where the same query read as a snapshot lands.
void expectFindsLandAlike(Recordset &rs, Recordset &rows, const QStringList &criteria, const char *source)
{
    for (const QString &criterion : criteria) {
        const std::string t = criterion.toStdString();
        ASSERT_TRUE(rs.findFirst(criterion) && rows.findFirst(criterion)) << source << ": " << t;
        ASSERT_EQ(rs.noMatch(), rows.noMatch()) << source << ": " << t;
        EXPECT_EQ(rs.value(0), rows.value(0)) << source << ": " << t;
        EXPECT_EQ(rs.absolutePosition(), rows.absolutePosition()) << source << ": " << t;
    }
}

} // namespace

// A prefix range or one text over rows held in the order of its field
// (ascending or descending, by the query or by the table) lands where the rows say: the
// first of equal texts in the grid's order, case ignored, ё after е, Nulls
// and the empty text apart; a deleted row is passed over, and rows whose
// order an edit broke are still found.
TEST_F(RecordsetTest, PrefixFindsOverRowsHeldInTheirOrderLandWhereTheRowsSay)
{
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE Names (Id INTEGER PRIMARY KEY, Name VARCHAR(30))")));
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE INDEX Names_Name ON Names (Name)")));
    // in the collation's order, so that the table's own order is the field's
    const char *const names[] = {"", "10130010/211226/0000001", "10130010/211226/0000002", "A", "ab", "AB", "Z",
                                 "Дом", "ДОМ", "дома", "Елка", "ель", "Ёж", "ёлка", "жук", "Я"};
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Names (Name) VALUES (NULL)")));
    for (const char *n : names)
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Names (Name) VALUES (?1)"), {QString::fromUtf8(n)}));
    auto prefix = [](const QString &text) {
        return QStringLiteral("[Name] >= '%1' AND [Name] < '%1%2'").arg(text, QString::fromUcs4(U"\U0010FFFF", 1));
    };
    const char *const typed[] = {"", "1013", "10130010/211226/0000002", "a", "AB", "дом", "ДОМА", "е", "ел", "Ё",
                                 "ёл", "Ж", "я", "б", "~", "Дома!"};
    const char *const sources[] = {"SELECT * FROM Names", "SELECT * FROM Names ORDER BY Id DESC",
                                   "SELECT * FROM Names ORDER BY Name, Id DESC", "SELECT * FROM Names ORDER BY Name DESC",
                                   "SELECT * FROM Names WHERE Id > 9"};
    for (const char *source : sources) {
        auto rs = Recordset::open(db, QString::fromLatin1(source));
        auto rows = Recordset::open(db, QString::fromLatin1(source), Recordset::Snapshot);
        ASSERT_TRUE(rs && rows && rs->isUpdatable() && rs->moveLast() && rows->moveLast());
        QStringList criteria;
        for (const char *t : typed)
            criteria << prefix(QString::fromUtf8(t));
        // one text: any case, ё apart from е, the empty text, none
        for (const char *c : {"Name = 'дом'", "[Name] = 'ДОМА'", "Name = 'ёж'", "Name = 'еж'", "Name = ''",
                              "Name = 'ab'", "[Name] = 'Я'", "Name = 'нет'"})
            criteria << QString::fromUtf8(c);
        expectFindsLandAlike(*rs, *rows, criteria, source);
    }
    auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM Names"));
    ASSERT_TRUE(rs && rs->moveLast());
    ASSERT_TRUE(rs->findFirst(prefix(QStringLiteral("ДОМ"))));
    EXPECT_EQ(rs->value(QStringLiteral("Name")).toString(), QStringLiteral("Дом"));
    ASSERT_TRUE(rs->deleteRecord());
    ASSERT_TRUE(rs->findFirst(prefix(QStringLiteral("ДОМ"))));
    EXPECT_EQ(rs->value(QStringLiteral("Name")).toString(), QStringLiteral("ДОМ"));
    ASSERT_TRUE(rs->findFirst(prefix(QStringLiteral("Я"))) && rs->edit());
    ASSERT_TRUE(rs->setValue(QStringLiteral("Name"), QStringLiteral("Аист")) && rs->update());
    ASSERT_TRUE(rs->findFirst(prefix(QStringLiteral("аи"))));
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->value(QStringLiteral("Name")).toString(), QStringLiteral("Аист"));
    ASSERT_TRUE(rs->findFirst(prefix(QStringLiteral("Я"))));
    EXPECT_TRUE(rs->noMatch());
    // the rows held so far are in order, a row not read yet is not
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Names (Name) VALUES ('Бобр')")));
    auto fresh = Recordset::open(db, QStringLiteral("SELECT * FROM Names"));
    ASSERT_TRUE(fresh && fresh->move(9) && fresh->readCount() < 17);
    ASSERT_TRUE(fresh->findFirst(prefix(QStringLiteral("боб"))));
    ASSERT_FALSE(fresh->noMatch());
    EXPECT_EQ(fresh->value(QStringLiteral("Name")).toString(), QStringLiteral("Бобр"));
}

// Over many rows held in order, a range first narrows to a stretch of them and
// then halves inside it, and one text is looked up by its hash: runs of equal
// texts that cross from one stretch into the next, Nulls before them, texts
// before the first and after the last still land on the first row of the run,
// as the rows read one by one say.
TEST_F(RecordsetTest, FindsOverManyRowsHeldInOrderLandOnTheFirstOfEqualTexts)
{
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE Codes (Id INTEGER PRIMARY KEY, Code VARCHAR(10))")));
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE INDEX Codes_Code ON Codes (Code)")));
    ASSERT_TRUE(db.beginTrans());
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Codes (Code) VALUES (NULL)")));
    for (int value = 0; value < 60; ++value)
        for (int copy = 0; copy < 1 + (value * 7) % 23; ++copy) // runs of 1 to 23 equal texts
            ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Codes (Code) VALUES (?1)"),
                                   {(copy % 2 ? QStringLiteral("k%1") : QStringLiteral("K%1")).arg(value, 3, 10, QLatin1Char('0'))}));
    ASSERT_TRUE(db.commitTrans());
    QStringList criteria {QStringLiteral("Code = 'A'"), QStringLiteral("Code = 'Z'"), QStringLiteral("Code = 'K0305'"),
                          QStringLiteral("[Code] >= 'K05' AND [Code] < 'K06'"), QStringLiteral("[Code] >= 'L' AND [Code] < 'M'")};
    for (int value = 0; value < 60; ++value)
        criteria << QStringLiteral("Code = 'k%1'").arg(value, 3, 10, QLatin1Char('0'));
    for (const char *source : {"SELECT * FROM Codes ORDER BY Code, Id", "SELECT * FROM Codes ORDER BY Code DESC, Id"}) {
        auto rs = Recordset::open(db, QString::fromLatin1(source));
        auto rows = Recordset::open(db, QString::fromLatin1(source), Recordset::Snapshot);
        ASSERT_TRUE(rs && rows && rs->moveLast() && rows->moveLast());
        expectFindsLandAlike(*rs, *rows, criteria, source);
    }
    // Part of the rows held when the first text is looked for: the texts of the rows
    // read on later are found too, from the last text back to the first.
    const char *const source = "SELECT * FROM Codes ORDER BY Code, Id";
    auto rs = Recordset::open(db, QString::fromLatin1(source));
    auto rows = Recordset::open(db, QString::fromLatin1(source), Recordset::Snapshot);
    ASSERT_TRUE(rs && rows && rs->move(150) && rows->moveLast());
    ASSERT_LT(rs->readCount(), 300);
    expectFindsLandAlike(*rs, *rows, {QStringLiteral("Code = 'k005'")}, source);
    std::reverse(criteria.begin(), criteria.end());
    expectFindsLandAlike(*rs, *rows, criteria, source);
}

// Added records one after another: each date is stored as it reads, the same
// moment written at another offset too, and each held as the table keeps it.
TEST_F(RecordsetTest, AddedRecordsStoreEachDateAsItReads)
{
    auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM QENDOP WHERE Counter = 0"));
    ASSERT_TRUE(rs);
    const QDate day(2026, 1, 2);
    const QVariant dates[] = {
        QDateTime(day, QTime(10, 0), Qt::OffsetFromUTC, 3600), QDateTime(day, QTime(9, 0), Qt::UTC),
        QDateTime(day, QTime(9, 0), Qt::UTC), QDateTime(day, QTime(9, 0, 30)), day, QDate(2026, 1, 3),
    };
    const char *const stored[] = {"2026-01-02 10:00:00", "2026-01-02 09:00:00", "2026-01-02 09:00:00",
                                  "2026-01-02 09:00:30", "2026-01-02 00:00:00", "2026-01-03 00:00:00"};
    for (const QVariant &date : dates) {
        ASSERT_TRUE(rs->addNew() && rs->setValue(QStringLiteral("ND"), QStringLiteral("D")));
        ASSERT_TRUE(rs->setValue(QStringLiteral("G07"), date) && rs->update());
    }
    SqliteStatement st(db.handle(), QStringLiteral("SELECT G07 FROM QENDOP WHERE ND = 'D' ORDER BY Counter"));
    for (const char *text : stored) {
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.value(0).toString(), QString::fromLatin1(text));
    }
    ASSERT_TRUE(rs->moveFirst());
    EXPECT_EQ(rs->value(QStringLiteral("G07")).toDateTime(), QDateTime(day, QTime(10, 0)));
}

namespace {

int traceStatement(unsigned, void *context, void *statement, void *)
{
    static_cast<QStringList *>(context)->append(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(statement))));
    return 0;
}

} // namespace

TEST_F(RecordsetTest, AnEditWritesItsFieldsAloneAndShowsTheRowForTheOthers)
{
    auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM QENDOP ORDER BY G32"));
    ASSERT_TRUE(rs);
    QStringList run;
    sqlite3_trace_v2(db.handle(), SQLITE_TRACE_STMT, traceStatement, &run);
    for (int row = 0; row < 2; ++row) {
        ASSERT_TRUE(rs->setAbsolutePosition(row));
        ASSERT_TRUE(rs->edit());
        EXPECT_EQ(rs->value(QStringLiteral("G33")).toString(), QStringLiteral("00%1").arg(row + 1));
        ASSERT_TRUE(rs->setValue(QStringLiteral("G33"), QStringLiteral("new%1").arg(row)));
        EXPECT_EQ(rs->value(QStringLiteral("G33")).toString(), QStringLiteral("new%1").arg(row));
        EXPECT_EQ(rs->value(QStringLiteral("G32")).toInt(), row + 1); // not written: the row's own
        ASSERT_TRUE(rs->update());
    }
    sqlite3_trace_v2(db.handle(), 0, nullptr, nullptr);
    const QString update = QStringLiteral("UPDATE \"QENDOP\" SET \"G33\" = ?1 WHERE rowid = ?2");
    EXPECT_EQ(run, QStringList({update, update}));
    EXPECT_EQ(rs->valueAt(1, rs->fieldIndex(QStringLiteral("G33"))).toString(), QStringLiteral("new1"));

    // A cancelled edit leaves nothing behind for the next one.
    ASSERT_TRUE(rs->setAbsolutePosition(2));
    ASSERT_TRUE(rs->edit());
    ASSERT_TRUE(rs->setValue(QStringLiteral("G33"), QStringLiteral("dropped")));
    ASSERT_TRUE(rs->cancelUpdate());
    ASSERT_TRUE(rs->edit());
    EXPECT_EQ(rs->value(QStringLiteral("G33")).toString(), QStringLiteral("003"));
    ASSERT_TRUE(rs->setValue(QStringLiteral("G38"), 9.5));
    ASSERT_TRUE(rs->update());
    auto check = Recordset::open(db, QStringLiteral("SELECT G33, G38 FROM QENDOP WHERE G32 = 3"), Recordset::Snapshot);
    EXPECT_EQ(check->value(0).toString(), QStringLiteral("003"));
    EXPECT_EQ(check->value(1).toDouble(), 9.5);
}

TEST_F(RecordsetTest, ValuesKeptAsReadTurnIntoTheirFieldsTypes)
{
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE Mixed (A, D DATETIME, N DOUBLE, T VARCHAR(5))")));
    ASSERT_EQ(sqlite3_exec(db.handle(),
                           "INSERT INTO Mixed VALUES (NULL, '2015-12-31 10:20:30', 2.5, 'Ёж'), (7, NULL, 3, '')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    auto rs = Recordset::open(db, QStringLiteral("SELECT A, D, N, T FROM Mixed"), Recordset::Snapshot);
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->recordCount(), 2);
    struct Case
    {
        int row, field;
        QVariant expected;
    };
    const Case cases[] = {
        {0, 0, DbTypes::null()},
        {1, 0, 7}, // a column of no declared type takes the type of its first value
        {0, 1, QDateTime(QDate(2015, 12, 31), QTime(10, 20, 30))},
        {1, 1, DbTypes::null()},
        {0, 2, 2.5},
        {1, 2, 3.0}, // a whole number stored in a real column is read as a real
        {0, 3, QStringLiteral("Ёж")},
        {1, 3, QString(QStringLiteral(""))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " field " << c.field);
        const QVariant peeked = rs->valueAt(c.row, c.field);
        ASSERT_TRUE(rs->setAbsolutePosition(c.row));
        const QVariant current = rs->value(c.field);
        EXPECT_EQ(peeked.typeId(), c.expected.typeId());
        EXPECT_EQ(peeked, c.expected);
        EXPECT_EQ(current, c.expected);
        EXPECT_EQ(rs->valueAt(c.row, c.field), c.expected); // the same once the value is kept
    }
}

// The UPDATE kept from one edit to the next writes what each edit wrote: fields that change from edit to
// edit, a value refused, a schema change in between, two recordsets over one table.
TEST_F(RecordsetTest, EditsOneAfterAnotherWriteEachTheirOwnFields)
{
    auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM QENDOP ORDER BY G32"));
    auto other = Recordset::open(db, QStringLiteral("SELECT * FROM QENDOP ORDER BY G32"));
    ASSERT_TRUE(rs && other);
    auto write = [](Recordset &r, int position, const QString &field, const QVariant &value) {
        return r.setAbsolutePosition(position) && r.edit() && r.setValue(field, value) && r.update();
    };
    ASSERT_TRUE(write(*rs, 0, QStringLiteral("G33"), QStringLiteral("a")));
    ASSERT_TRUE(write(*rs, 1, QStringLiteral("G38"), 7.25));
    ASSERT_TRUE(write(*other, 2, QStringLiteral("G33"), QStringLiteral("c")));
    ASSERT_TRUE(write(*rs, 3, QStringLiteral("G33"), QStringLiteral("d")));
    // a text too long for its field is refused before it is written; the next edit is written whole
    EXPECT_FALSE(write(*rs, 4, QStringLiteral("G33"), QString(300, QLatin1Char('x'))));
    rs->cancelUpdate();
    PendingError::clear();
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE INDEX QENDOP_G33 ON QENDOP (G33)")));
    ASSERT_TRUE(write(*rs, 4, QStringLiteral("G33"), QStringLiteral("e")));
    ASSERT_TRUE(write(*rs, 0, QStringLiteral("G38"), 1.0));
    auto check = Recordset::open(db, QStringLiteral("SELECT G33, G38 FROM QENDOP ORDER BY G32"), Recordset::Snapshot);
    QStringList rows;
    for (; !check->isEOF(); check->moveNext())
        rows << check->value(0).toString() + QLatin1Char('/') + QString::number(check->value(1).toDouble());
    EXPECT_EQ(rows, QStringList({"a/1", "002/7.25", "c/4.5", "d/6", "e/7.5"}));
}

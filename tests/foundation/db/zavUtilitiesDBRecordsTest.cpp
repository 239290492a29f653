/*
 * Checks the record helpers against a real SQLite file: copying, comparing, renumbering, swapping,
 * searching, requerying, counting and summing. Each test starts with five Goods rows whose Note
 * (n1 to n5) identifies the row while its number G32 is changed. Many checks look at two sides,
 * what the table stores and what the open recordset shows, since a helper has to keep them in
 * step. Failures are provoked with triggers, a unique index, bad filters or unknown fields, and a
 * scripted answerer supplies the user's reply and records the messages. After a failure the tests
 * also look at the current record, the edit mode and the transaction state.
 */
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBRecords.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/text/mdlDecimalInString.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QElapsedTimer>

#include <sqlite3.h>
#include <QObject>
#include <QPushButton>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace zavUtilitiesDB;

namespace {

// A document form as the record copier calls it: members by name.
class FakeDocumentForm : public QObject
{
    Q_OBJECT
public:
    // The calls are logged in order, so a test can check both that they happened and which came
    // first. Q_INVOKABLE makes the two methods callable by name through the meta-object.
    QStringList calls;
    Q_INVOKABLE void DataRefresh() { calls << QStringLiteral("DataRefresh"); }
    Q_INVOKABLE void SetChangeFlag() { calls << QStringLiteral("SetChangeFlag"); }
};

class zavUtilitiesDBRecordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegistryStore::instance().reload();
        // A short wait makes a locked database fail quickly. The setting is static and outlives
        // the fixture, so TearDown sets another value.
        Database::setBusyTimeoutMs(50);
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(home.filePath(QStringLiteral("VRK.db")), create));
        ASSERT_TRUE(db.execute(QStringLiteral(
            "CREATE TABLE Goods (Counter INTEGER PRIMARY KEY, ND VARCHAR(10), G32 INTEGER, G33 VARCHAR(10), "
            "Grp VARCHAR(5), Note TEXT, Qty DOUBLE, Day DATETIME)")));
        // Copy lacks G33 and Day on purpose, so copying or comparing with Goods meets fields that
        // exist on one side only.
        ASSERT_TRUE(db.execute(QStringLiteral(
            "CREATE TABLE Copy (Counter INTEGER PRIMARY KEY, ND VARCHAR(10), G32 INTEGER, Grp VARCHAR(5), "
            "Note TEXT, Qty DOUBLE)")));
        // Row i gets G32 = i, Note "n" plus i and Qty = 1.5 * i; rows 1 and 2 are in group A, the
        // others in group B. SQLite assigns Counter 1 to 5 in the same order, and Day stays Null.
        for (int i = 1; i <= 5; ++i)
            ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Goods (ND, G32, G33, Grp, Note, Qty) "
                                                  "VALUES ('D1', ?1, ?2, ?3, ?4, ?5)"),
                                   {i, QStringLiteral("c%1").arg(i), i <= 2 ? "A" : "B",
                                    QStringLiteral("n%1").arg(i), i * 1.5}));
    }
    void TearDown() override
    {
        Database::setBusyTimeoutMs(2000);
        RegistryStore::instance().reload();
    }

    std::unique_ptr<Recordset> goods(const char *order = "G32")
    {
        return Recordset::open(db, QStringLiteral("SELECT * FROM Goods ORDER BY ") + QLatin1String(order));
    }

    // "note:number" of every row, in the order of the notes.
    QString numbers()
    {
        // A newly opened snapshot shows what is stored, independent of any recordset the test
        // holds open.
        auto rs = Recordset::open(db, QStringLiteral("SELECT Note, G32 FROM Goods ORDER BY Note"), Recordset::Snapshot);
        QStringList out;
        for (; !rs->isEOF(); rs->moveNext())
            out << rs->value(0).toString() + QLatin1Char(':') + rs->value(1).toString();
        return out.join(QLatin1Char(' '));
    }

    QString numbersIn(Recordset &rs)
    {
        QStringList out;
        // Walking a clone leaves the current record of rs where it is, so the position can still
        // be checked afterwards.
        auto clone = rs.clone();
        for (; !clone->isEOF(); clone->moveNext())
            out << clone->value(QStringLiteral("Note")).toString() + QLatin1Char(':')
                    + clone->value(QStringLiteral("G32")).toString();
        // The recordset may be ordered by number; sorting by the leading note makes the text
        // comparable with numbers().
        out.sort();
        return out.join(QLatin1Char(' '));
    }

    // A find can run without error and still match nothing, so both the result and noMatch are
    // checked.
    bool moveTo(Recordset &rs, int g32) { return rs.findFirst(QStringLiteral("G32 = %1").arg(g32)) && !rs.noMatch(); }

    TempHome home;
    Database db;
};

} // namespace

TEST_F(zavUtilitiesDBRecordsTest, CopyRecordSkipsListedAndMissingFieldsSilently)
{
    ScriptedAnswerer answers;
    auto source = goods();
    auto target = Recordset::open(db, QStringLiteral("Copy"));
    // The excluded names match regardless of case: "nd" keeps ND out of the copy. G33 and Day have
    // no counterpart in Copy and are passed over without a message. This call adds and saves the
    // new record itself.
    EXPECT_TRUE(CopyRecord(*source, *target, QStringLiteral(",Counter,nd,"), QString(), false, false, false));
    auto copied = Recordset::open(db, QStringLiteral("SELECT * FROM Copy"), Recordset::Snapshot);
    ASSERT_EQ(copied->recordCount(), 1);
    EXPECT_TRUE(DbTypes::isNull(copied->value(QStringLiteral("ND"))));
    EXPECT_EQ(copied->value(QStringLiteral("G32")).toInt(), 1);
    EXPECT_EQ(copied->value(QStringLiteral("Note")).toString(), QStringLiteral("n1"));
    EXPECT_DOUBLE_EQ(copied->value(QStringLiteral("Qty")).toDouble(), 1.5);

    // Only the listed fields, into the record being edited.
    ASSERT_TRUE(target->moveFirst() && target->edit());
    // The source moves to row 5, so the two listed fields can be told from the untouched ones: G32
    // turns from 1 into 5 while Note stays n1.
    source->moveLast();
    EXPECT_TRUE(CopyRecord(*source, *target, QString(), QStringLiteral(",G32,ND,"), true, true, false));
    // In this mode CopyRecord only fills in the fields; the caller opened the edit and has to save
    // it.
    ASSERT_TRUE(target->update());
    // A snapshot does not show later changes until it is requeried.
    copied->requery();
    EXPECT_EQ(copied->value(QStringLiteral("G32")).toInt(), 5);
    EXPECT_EQ(copied->value(QStringLiteral("ND")).toString(), QStringLiteral("D1"));
    EXPECT_EQ(copied->value(QStringLiteral("Note")).toString(), QStringLiteral("n1"));
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(zavUtilitiesDBRecordsTest, CopyRSCopiesEveryRecordOnOneLineAndStopsWhenTheUserGivesUp)
{
    // The stored line break is two characters, CR and LF, yet the copy must hold a single blank in
    // their place.
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE Goods SET Note = 'one' & Chr(13) & Chr(10) & 'two' WHERE G32 = 3")));
    auto source = goods();
    auto target = Recordset::open(db, QStringLiteral("Copy"));
    EXPECT_TRUE(CopyRS(*source, *target, QStringLiteral(",Counter,")));
    auto copied = Recordset::open(db, QStringLiteral("SELECT Note FROM Copy WHERE G32 = 3"), Recordset::Snapshot);
    EXPECT_EQ(copied->value(0).toString(), QStringLiteral("one two"));
    EXPECT_EQ(CountTableRecords(db, QStringLiteral("Copy")), 5);

    // A save that fails is asked about; Abort ends the copy with False.
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE UNIQUE INDEX u ON Copy (G32)")));
    ScriptedAnswerer answers({MessageSeam::Abort});
    EXPECT_FALSE(CopyRS(*source, *target, QStringLiteral(",Counter,")));
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("CopyRecord")));
    EXPECT_EQ(CountTableRecords(db, QStringLiteral("Copy")), 5);
    // Giving up must also drop the half-made new record, or the target would be left in the middle
    // of an addition.
    EXPECT_EQ(target->editMode(), Recordset::EditNone);
}

TEST_F(zavUtilitiesDBRecordsTest, CompareRecordNamesTheFieldsThatDiffer)
{
    // The row gets Counter 1, equal to that of the first Goods row, so the key does not turn up as
    // a difference.
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Copy (ND, G32, Grp, Note, Qty) VALUES ('D1', 9, NULL, 'n1', 1.5)")));
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE Goods SET Grp = NULL, G33 = NULL WHERE G32 = 1")));
    auto first = goods();
    auto second = Recordset::open(db, QStringLiteral("Copy"));
    QStringList names;
    EXPECT_TRUE(CompareRecord(*first, *second, names));
    // Counter 1 vs 1, ND equal, Grp Null vs Null, Note and Qty equal; G33 is only in the first.
    EXPECT_EQ(names, (QStringList {QString(), QStringLiteral("G32")}));

    // Null against "A" counts as a difference, as does 1.5 against 1.25. The list is rebuilt on
    // each call, so G32 is not listed twice.
    ASSERT_TRUE(second->edit() && second->setValue(QStringLiteral("Grp"), QStringLiteral("A"))
                && second->setValue(QStringLiteral("Qty"), 1.25) && second->update());
    EXPECT_TRUE(CompareRecord(*first, *second, names));
    EXPECT_EQ(names, (QStringList {QString(), QStringLiteral("G32"), QStringLiteral("Grp"), QStringLiteral("Qty")}));

    auto empty = Recordset::open(db, QStringLiteral("SELECT * FROM Copy WHERE G32 = 0"));
    // With no record to compare the result is False, and the names of the previous call are
    // cleared.
    EXPECT_FALSE(CompareRecord(*first, *empty, names));
    EXPECT_EQ(names, QStringList {QString()});
}

TEST_F(zavUtilitiesDBRecordsTest, RenumberCountsDenselyAndRestartsByGroup)
{
    // The numbers become 10, 20, 30, Null and 50: gaps and a Null must both give way to 1 to 5 in
    // the order of the recordset.
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE Goods SET G32 = G32 * 10")));
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE Goods SET G32 = NULL WHERE Note = 'n4'")));
    auto rs = goods("Note");
    Renumber(*rs, QStringLiteral("G32"));
    EXPECT_EQ(numbers(), QStringLiteral("n1:1 n2:2 n3:3 n4:4 n5:5"));
    EXPECT_EQ(rs->absolutePosition(), 0);

    // The count restarts when Grp changes from one row to the next: n1 and n2 (A) get 1 and 2, n3
    // to n5 (B) get 1 to 3. Rows of a group have to be adjacent in the recordset for this.
    Renumber(*rs, QStringLiteral("G32"), QStringLiteral("Grp"));
    EXPECT_EQ(numbers(), QStringLiteral("n1:1 n2:2 n3:1 n4:2 n5:3"));
    EXPECT_EQ(numbersIn(*rs), numbers());

    // Rows numbered already: no transaction is begun, nothing is written.
    int statements = 0;
    // SQLite calls the hook when a statement starts running. The lambda captures nothing, so that
    // it converts to a plain function pointer, and the counter travels through the context
    // argument. BEGIN and UPDATE would both be counted.
    sqlite3_trace_v2(db.handle(), SQLITE_TRACE_STMT, [](unsigned, void *count, void *st, void *) {
        const QByteArray sql = sqlite3_sql(static_cast<sqlite3_stmt *>(st));
        if (!sql.startsWith("SELECT"))
            ++*static_cast<int *>(count);
        return 0;
    }, &statements);
    Renumber(*rs, QStringLiteral("G32"), QStringLiteral("Grp"));
    // The hook is removed before other statements run and before the local counter it points to
    // goes away.
    sqlite3_trace_v2(db.handle(), 0, nullptr, nullptr);
    EXPECT_EQ(statements, 0);
    EXPECT_EQ(numbers(), QStringLiteral("n1:1 n2:2 n3:1 n4:2 n5:3"));
}

TEST_F(zavUtilitiesDBRecordsTest, RenumberAsksAboutAFailedRecordAndSkipsItOnIgnore)
{
    // The numbers become 11 to 15, so every row needs a write and the trigger meets the second
    // one.
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE Goods SET G32 = G32 + 10")));
    ASSERT_TRUE(db.execute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE ON Goods WHEN NEW.G32 = 2 BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    auto rs = goods("Note");
    ScriptedAnswerer answers({MessageSeam::Ignore});
    Renumber(*rs, QStringLiteral("G32"));
    // The skipped record keeps 12 but its place is still counted, so n3 gets 3, not 2. The other
    // rows are written despite the failure.
    EXPECT_EQ(numbers(), QStringLiteral("n1:1 n2:12 n3:3 n4:4 n5:5"));
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("Renumber")));
    EXPECT_FALSE(IsRecordsetEditing(rs.get()));
}

TEST_F(zavUtilitiesDBRecordsTest, RenumberAndSumsStayFastOnAHundredThousandRows)
{
    // G32 runs opposite to Counter: row 1 gets 100000 and row 100000 gets 1. The two are equal in
    // no row, so Renumber has to write each of the hundred thousand.
    ASSERT_TRUE(db.execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
        "INSERT INTO Copy (G32, Grp, Qty) SELECT 100001 - i, 'G' & (i \\ 1000), 0.5 FROM n")));
    QElapsedTimer timer;
    timer.start();
    auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM Copy ORDER BY Counter"));
    Renumber(*rs, QStringLiteral("G32"));
    const QList<double> sums = SumRecords(*rs, {QStringLiteral("Qty"), QStringLiteral("G32")});
    // Integer division puts rows 5000 to 5999 into group G5, which gives 1000.
    const int counted = CountTableRecords(db, QStringLiteral("Copy"), QStringLiteral("Grp = 'G5'"));
    // The time is taken before the checks, so it covers opening, renumbering, summing and one
    // count.
    const qint64 elapsed = timer.elapsed();
    EXPECT_EQ(CountTableRecords(db, QStringLiteral("Copy"), QStringLiteral("G32 = Counter")), 100000);
    ASSERT_EQ(sums.size(), 2);
    // 100000 rows of 0.5 give 50000; the numbers 1 to n add up to n * (n + 1) / 2.
    EXPECT_DOUBLE_EQ(sums.at(0), 50000.0);
    EXPECT_DOUBLE_EQ(sums.at(1), 100000.0 * 100001.0 / 2);
    EXPECT_EQ(counted, 1000);
    EXPECT_LT(elapsed, 15000) << elapsed << " ms";
}

TEST_F(zavUtilitiesDBRecordsTest, ChangeRecordNumberShiftsTheRecordsBetween)
{
    struct Case { int from, to; const char *after; };
    // Moving 2 to 4 gives n2 the number 4 while n3 and n4 each drop by one; moving 4 to 2 raises
    // n2 and n3 instead. Rows outside the range keep their numbers, and moving 3 to 3 changes
    // nothing.
    const Case cases[] = {
        {2, 4, "n1:1 n2:4 n3:2 n4:3 n5:5"},
        {4, 2, "n1:1 n2:3 n3:4 n4:2 n5:5"},
        {1, 5, "n1:5 n2:1 n3:2 n4:3 n5:4"},
        {5, 1, "n1:2 n2:3 n3:4 n4:5 n5:1"},
        {3, 3, "n1:1 n2:2 n3:3 n4:4 n5:5"},
    };
    ScriptedAnswerer answers;
    for (const Case &c : cases) {
        // The number is restored from the digit in Note, "n3" giving 3, so each case starts from 1
        // to 5. It has to run before the recordset is opened.
        ASSERT_TRUE(db.execute(QStringLiteral("UPDATE Goods SET G32 = Mid(Note, 2)")));
        auto rs = goods();
        EXPECT_TRUE(ChangeRecordNumberFind(*rs, QStringLiteral("G32"), c.from, c.to, -1)) << c.from;
        EXPECT_EQ(numbers(), QLatin1String(c.after)) << c.from << " to " << c.to;
        EXPECT_EQ(numbersIn(*rs), numbers());
    }
    auto rs = goods();
    // No record has the number 9: the result is False, with no message.
    EXPECT_FALSE(ChangeRecordNumberFind(*rs, QStringLiteral("G32"), 9, 1, -1));
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(zavUtilitiesDBRecordsTest, AFailedRenumberingLeavesTheOldNumbers)
{
    // Moving 4 to 1 fails at its second shift (2 to 3); swapping 4 and 3 fails at its last step.
    ASSERT_TRUE(db.execute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE ON Goods WHEN NEW.G32 = 3 AND OLD.G32 IN (2, -1) "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    // Both operations are compared with this one state, so the first must be undone completely
    // before the second can pass.
    const QString before = numbers();
    for (const char *operation : {"ChangeRecordNumber", "SwapValues"}) {
        auto rs = goods();
        ASSERT_TRUE(moveTo(*rs, 4));
        // A new answerer for each operation makes the message count start at zero.
        ScriptedAnswerer answers;
        // The swap parks a record on -1, the last argument, before giving it its final number 3.
        // The trigger refuses exactly that step, when the other record has already been changed.
        const bool done = QLatin1String(operation) == QLatin1String("SwapValues")
            ? SwapValues(*rs, QStringLiteral("G32"), 3, -1)
            : ChangeRecordNumber(*rs, QStringLiteral("G32"), 1, -1);
        EXPECT_FALSE(done) << operation;
        EXPECT_EQ(numbers(), before) << operation;
        // Restoring the table is not enough: the open recordset must show the old numbers too and
        // still stand on record 4.
        EXPECT_EQ(numbersIn(*rs), before) << operation;
        EXPECT_EQ(rs->value(QStringLiteral("G32")).toInt(), 4) << operation;
        ASSERT_EQ(answers.shown().size(), 1) << operation;
        EXPECT_TRUE(answers.texts().first().contains(QLatin1String(operation)));
        EXPECT_FALSE(db.inTransaction());
    }
}

TEST_F(zavUtilitiesDBRecordsTest, SwapValuesExchangesTwoRecordsNumbers)
{
    auto rs = goods();
    ASSERT_TRUE(moveTo(*rs, 2));
    // The current record n2 gives its 2 to n5 and takes 5, and it stays current.
    EXPECT_TRUE(SwapValues(*rs, QStringLiteral("G32"), 5, -1));
    EXPECT_EQ(numbers(), QStringLiteral("n1:1 n2:5 n3:3 n4:4 n5:2"));
    EXPECT_EQ(rs->value(QStringLiteral("Note")).toString(), QStringLiteral("n2"));
    // No record holds the other value: the current record takes it alone.
    EXPECT_TRUE(SwapValues(*rs, QStringLiteral("G32"), 7, -1));
    EXPECT_EQ(numbers(), QStringLiteral("n1:1 n2:7 n3:3 n4:4 n5:2"));
}

TEST_F(zavUtilitiesDBRecordsTest, SpreadFieldValueGivesEveryRecordTheCurrentValue)
{
    auto one = Recordset::open(db, QStringLiteral("SELECT * FROM Goods WHERE G32 = 1"));
    // With a single record there is nothing to spread to, so the count is 0.
    EXPECT_EQ(SpreadFieldValue(*one, QStringLiteral("Grp")), 0);
    auto rs = goods();
    ASSERT_TRUE(moveTo(*rs, 4));
    // The result covers the whole recordset, including the current record and the rows that held
    // "B" before.
    EXPECT_EQ(SpreadFieldValue(*rs, QStringLiteral("Grp")), 5);
    EXPECT_EQ(CountTableRecords(db, QStringLiteral("Goods"), QStringLiteral("Grp = 'B'")), 5);
    EXPECT_EQ(rs->value(QStringLiteral("G32")).toInt(), 4);
}

TEST_F(zavUtilitiesDBRecordsTest, FindingAndMovingKeepTheCurrentRecord)
{
    auto rs = goods();
    ASSERT_TRUE(moveTo(*rs, 3));
    EXPECT_FALSE(FindRecord(*rs, QStringLiteral("G32 > 10"), FindFirstRecord));
    EXPECT_EQ(rs->value(QStringLiteral("G32")).toInt(), 3);
    // A second failed search must leave the position alone just as the first did.
    EXPECT_FALSE(FindRecord(*rs, QStringLiteral("G32 > 10"), FindFirstRecord));
    EXPECT_EQ(rs->value(QStringLiteral("G32")).toInt(), 3);
    // The search goes on from row 3, which is in group B itself, and so finds row 4.
    EXPECT_TRUE(FindRecord(*rs, QStringLiteral("Grp = 'B'"), FindNextRecord));
    EXPECT_EQ(rs->value(QStringLiteral("G32")).toInt(), 4);
    EXPECT_TRUE(FindRecord(*rs, QStringLiteral("Grp = 'A'"), FindLastRecord));
    EXPECT_EQ(rs->value(QStringLiteral("G32")).toInt(), 2);

    // The current record is the second of five: three steps forward reach the last row and four go
    // past it, one step back reaches the first and two go before it.
    EXPECT_TRUE(CanMove(*rs, 3));
    EXPECT_FALSE(CanMove(*rs, 4));
    EXPECT_TRUE(CanMove(*rs, -1));
    EXPECT_FALSE(CanMove(*rs, -2));
    EXPECT_EQ(CloneAtCurrent(*rs)->value(QStringLiteral("G32")).toInt(), 2);

    // Deleting the last row and moving on leaves no current record; KeepOnRecord returns to the
    // last one remaining, row 4.
    rs->moveLast();
    ASSERT_TRUE(rs->deleteRecord());
    rs->moveNext();
    KeepOnRecord(*rs);
    EXPECT_EQ(rs->value(QStringLiteral("G32")).toInt(), 4);
}

TEST_F(zavUtilitiesDBRecordsTest, RecordsetStateQuestions)
{
    auto rs = goods();
    EXPECT_TRUE(IsRecordsetUsable(rs.get(), true));
    EXPECT_FALSE(IsRecordsetUsable(nullptr));
    auto none = Recordset::open(db, QStringLiteral("SELECT * FROM Goods WHERE G32 = 0"));
    EXPECT_TRUE(IsRecordsetEmpty(none.get()));
    // The state questions must not leave an error pending that the caller would then report as its
    // own.
    EXPECT_FALSE(PendingError::isSet());
    // Right after a deletion the recordset still stands on the deleted record, so it is not usable
    // until it is moved.
    ASSERT_TRUE(rs->deleteRecord());
    EXPECT_FALSE(IsRecordsetUsable(rs.get()));
    EXPECT_FALSE(PendingError::isSet());

    rs->moveLast();
    EXPECT_FALSE(IsRecordsetEditing(rs.get()));
    ASSERT_TRUE(rs->edit());
    EXPECT_TRUE(IsRecordsetEditing(rs.get()));
    CancelRecordsetEdit(rs.get());
    EXPECT_FALSE(IsRecordsetEditing(rs.get()));

    ASSERT_TRUE(rs->addNew() && rs->setValue(QStringLiteral("G32"), 6) && rs->update());
    rs->moveFirst();
    // SQLite hands out the highest key plus one, here 6. The helper also moves to the changed
    // record, as the next check shows, although the recordset stood on the first one.
    EXPECT_EQ(GetLastModifiedValue(*rs, QStringLiteral("Counter")), 6);
    EXPECT_EQ(rs->value(QStringLiteral("G32")).toInt(), 6);
    auto fresh = goods();
    // A recordset through which nothing was changed has no last modified record and yields 0.
    EXPECT_EQ(GetLastModifiedValue(*fresh, QStringLiteral("Counter")), 0);
}

TEST_F(zavUtilitiesDBRecordsTest, RequeryRefindsTheRecordByItsTypedKey)
{
    // 1925 and 2025 share the two-digit year: only a four-digit literal tells them apart.
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE Goods SET Day = #02/01/2025#, G33 = 'a\"b' WHERE G32 = 2")));
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE Goods SET Day = #02/01/1925#, G33 = NULL WHERE G32 = 4")));
    struct Case { const char *key; int g32; };
    // The keys cover dates, text with a quote, a Null and a number, each needing its own form of
    // condition.
    const Case cases[] = {{"Day", 4}, {"Day", 2}, {"G33", 2}, {"G33", 4}, {"Counter", 3}};
    ScriptedAnswerer answers;
    for (const Case &c : cases) {
        // In descending order the added rows with G32 = 0 come last. Their G33 is Null as well, so
        // a search for Null from the start meets row 4 before them.
        auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM Goods ORDER BY G32 DESC"));
        ASSERT_TRUE(moveTo(*rs, c.g32));
        // The extra row makes a missing requery visible, because the record count would then lag
        // behind the table.
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Goods (G32, Note) VALUES (0, 'new')")));
        RequeryRecordset(rs.get(), QLatin1String(c.key));
        EXPECT_EQ(rs->recordCount(), CountTableRecords(db, QStringLiteral("Goods")));
        EXPECT_EQ(rs->value(QStringLiteral("G32")).toInt(), c.g32) << c.key;
    }
    EXPECT_TRUE(answers.shown().isEmpty());
}

namespace {

// The caller's transfer question: answers mode and counts how often it was asked.
struct ModeAnswer
{
    int mode;
    int asked = 0;
    TransferModeQuestion question()
    {
        // The lambda captures this, so the ModeAnswer has to outlive the question. The mode is
        // read when the question is asked, which lets a test change it between copies.
        return [this] {
            ++asked;
            return mode;
        };
    }
};

} // namespace

TEST_F(zavUtilitiesDBRecordsTest, CopyRecordsExtOverwritesOrAppendsInOneTransaction)
{
    // The statement reads only D1 rows, so each run adds exactly five however many D2 rows exist.
    const QString insert = QStringLiteral("INSERT INTO Goods (ND, G32, Note) SELECT 'D2', G32, Note FROM Goods WHERE ND = 'D1'");
    FakeDocumentForm form;
    ModeAnswer answer {TransferOverwrite};
    // First copy: nothing to overwrite, no question.
    EXPECT_TRUE(CopyRecordsExt(&form, QStringLiteral("Goods"), QStringLiteral("ND = 'D1'"), QStringLiteral("ND = 'D2'"),
                               insert, QStringLiteral("Нечего копировать"), answer.question(), &db));
    EXPECT_EQ(answer.asked, 0);
    // The form is refreshed first and marked as changed afterwards.
    EXPECT_EQ(form.calls, (QStringList {QStringLiteral("DataRefresh"), QStringLiteral("SetChangeFlag")}));
    // Overwrite replaces the five copies.
    EXPECT_TRUE(CopyRecordsExt(&form, QStringLiteral("Goods"), QStringLiteral("ND = 'D1'"), QStringLiteral("ND = 'D2'"),
                               insert, QString(), answer.question(), &db));
    EXPECT_EQ(CountTableRecords(db, QStringLiteral("Goods"), QStringLiteral("ND = 'D2'")), 5);
    // Append adds five more.
    answer.mode = TransferAppend;
    EXPECT_TRUE(CopyRecordsExt(&form, QStringLiteral("Goods"), QStringLiteral("ND = 'D1'"), QStringLiteral("ND = 'D2'"),
                               insert, QString(), answer.question(), &db));
    EXPECT_EQ(CountTableRecords(db, QStringLiteral("Goods"), QStringLiteral("ND = 'D2'")), 10);
    // Cancel changes nothing and is no failure.
    answer.mode = TransferNone;
    form.calls.clear();
    EXPECT_TRUE(CopyRecordsExt(&form, QStringLiteral("Goods"), QStringLiteral("ND = 'D1'"), QStringLiteral("ND = 'D2'"),
                               insert, QString(), answer.question(), &db));
    EXPECT_EQ(CountTableRecords(db, QStringLiteral("Goods"), QStringLiteral("ND = 'D2'")), 10);
    EXPECT_TRUE(form.calls.isEmpty());
    // The question was asked once each for overwriting, appending and cancelling, but not for the
    // first copy.
    EXPECT_EQ(answer.asked, 3);
}

TEST_F(zavUtilitiesDBRecordsTest, CopyRecordsExtKeepsTheOldRecordsWhenTheInsertFails)
{
    // The old row has to be inserted before the trigger exists, which would refuse it as well.
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Goods (ND, G32, Note) VALUES ('D2', 1, 'old')")));
    ASSERT_TRUE(db.execute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON Goods WHEN NEW.ND = 'D2' BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    FakeDocumentForm form;
    ModeAnswer answer {TransferOverwrite};
    ScriptedAnswerer boxes({MessageSeam::Cancel});
    EXPECT_FALSE(CopyRecordsExt(&form, QStringLiteral("Goods"), QStringLiteral("ND = 'D1'"), QStringLiteral("ND = 'D2'"),
                                QStringLiteral("INSERT INTO Goods (ND, G32) SELECT 'D2', G32 FROM Goods WHERE ND = 'D1'"),
                                QString(), answer.question(), &db));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.texts().first().contains(QStringLiteral("CopyRecordsExt")));
    // Overwriting removes the old rows before inserting, so the refused insert must also bring
    // back the removed row.
    EXPECT_EQ(CountTableRecords(db, QStringLiteral("Goods"), QStringLiteral("ND = 'D2' AND Note = 'old'")), 1);
    EXPECT_FALSE(db.inTransaction());
    EXPECT_TRUE(form.calls.isEmpty());

    // No source record: the prompt, and False.
    ScriptedAnswerer prompt({MessageSeam::OK});
    // No row has ND = 'D9', so the given text is shown as information and the copy ends there.
    EXPECT_FALSE(CopyRecordsExt(&form, QStringLiteral("Goods"), QStringLiteral("ND = 'D9'"), QStringLiteral("ND = 'D2'"),
                                QStringLiteral("SELECT 1"), QStringLiteral("Нечего копировать"), answer.question(), &db));
    EXPECT_EQ(prompt.texts(), QStringList {QStringLiteral("Нечего копировать")});
    EXPECT_EQ(prompt.shown().first().style, int(MessageSeam::Information));
}

TEST_F(zavUtilitiesDBRecordsTest, CountsAndSumsLeaveTheCurrentRecordAlone)
{
    // The text column holds one number with a comma and one with a point; both must be read as
    // decimals.
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE Goods SET G33 = '2,5' WHERE G32 = 1")));
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE Goods SET G33 = '1.5' WHERE G32 = 2")));
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE Goods SET Qty = NULL WHERE G32 = 5")));
    auto rs = goods();
    ASSERT_TRUE(moveTo(*rs, 3));
    EXPECT_EQ(CountTableRecords(db, QStringLiteral("Goods")), 5);
    EXPECT_EQ(CountTableRecords(db, QStringLiteral("Goods"), QStringLiteral("Grp = 'B'")), 3);
    // An unknown table counts as 0 records.
    EXPECT_EQ(CountTableRecords(db, QStringLiteral("Nowhere")), 0);
    EXPECT_EQ(CountSqlRecords(db, QStringLiteral("SELECT * FROM Goods WHERE G32 > 1")), 4);
    EXPECT_EQ(CountFilteredRecords(*rs, QStringLiteral("Grp = 'A'")), 2);
    // The filter serves the count only and must not remain on the caller's recordset.
    EXPECT_TRUE(rs->filter().isEmpty());
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE Goods SET G33 = NULL WHERE G32 = 3")));
    // 2.5 + 1.5 with the Null adding nothing gives 4.
    EXPECT_DOUBLE_EQ(SumSqlField(db, QStringLiteral("SELECT G33 FROM Goods WHERE G32 <= 3"), QStringLiteral("G33")), 4.0);

    const QList<double> all = SumRecordsWhere(*rs, {QStringLiteral("Qty"), QStringLiteral("G32")}, QString());
    // Qty is 1.5 + 3 + 4.5 + 6 with the Null of row 5 left out, and the numbers 1 to 5 also add up
    // to 15.
    EXPECT_EQ(all, (QList<double> {15.0, 15.0}));
    const QList<double> b = SumRecordsWhere(*rs, {QStringLiteral("Qty"), QStringLiteral("G32")}, QStringLiteral("Grp = 'B'"));
    EXPECT_EQ(b, (QList<double> {10.5, 12.0}));
    EXPECT_TRUE(SumRecords(*rs, {}).isEmpty());
    // Only the current record counts here, and a leading minus subtracts the field: 4.5 - 3 + 3 =
    // 4.5.
    EXPECT_DOUBLE_EQ(SumFieldList(*rs, {QStringLiteral("Qty"), QStringLiteral("-G32"), QStringLiteral("Counter")}), 4.5);
    EXPECT_EQ(rs->value(QStringLiteral("G32")).toInt(), 3);

    ScriptedAnswerer answers;
    const QList<double> missing = SumRecords(*rs, {QStringLiteral("Nope"), QStringLiteral("G32")});
    // The unknown field is reported once and keeps its place in the result as 0, so the sums still
    // line up with the names.
    EXPECT_EQ(missing, (QList<double> {0.0, 15.0}));
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("SumRecords")));
}

TEST_F(zavUtilitiesDBRecordsTest, CollectsFieldValuesOfTheMatchingRecords)
{
    mdlDecimalInString::SetLocaleDecimalSeparator(QStringLiteral(","));
    auto rs = goods();
    // Text already in the list is kept: the first field's values are added to "x" without a
    // separator, and the list grows by an entry for the second field.
    QStringList values {QStringLiteral("x")};
    FindFieldValues(*rs, QStringLiteral("Grp = 'B'"), {QStringLiteral("G33"), QStringLiteral("Note")}, QStringLiteral(";"),
                    values);
    EXPECT_EQ(values, (QStringList {QStringLiteral("xc3;c4;c5"), QStringLiteral("n3;n4;n5")}));
    EXPECT_EQ(FindFieldValue(*rs, QString(), QStringLiteral("G32"), QStringLiteral(",")), QStringLiteral("1,2,3,4,5"));
    EXPECT_EQ(FindFieldValue(*rs, QStringLiteral("G32 > 9"), QStringLiteral("G32"), QStringLiteral(",")), QString());
    // Qty is written with the locale separator, so 1.5 becomes "1,5" and 3 has no decimals. The
    // row separator stands between rows, not after the last.
    EXPECT_EQ(JoinRecordValues(*rs, QStringLiteral("Grp = 'A'"), {QStringLiteral("G33"), QStringLiteral("Qty")},
                               QStringLiteral("|"), QStringLiteral("\n")),
              QStringLiteral("c1|1,5\nc2|3"));
    mdlDecimalInString::SetLocaleDecimalSeparator(QString());
}

TEST_F(zavUtilitiesDBRecordsTest, ReadsOneRecordIntoACollection)
{
    struct Case { const char *key; QVariant value; const char *extra; bool found; const char *note; };
    const Case cases[] = {
        {"G33", QStringLiteral("c2"), "", true, "n2"},
        {"G32", QStringLiteral("4,0"), "", true, "n4"},
        {"G32", 4, "Grp = 'A'", false, ""},
        {"G33", QStringLiteral("c2' OR '1'='1"), "", false, ""},
        {"G33", QString(), "", false, ""},
        {"Nope", 1, "", false, ""},
    };
    for (const Case &c : cases) {
        QVariantMap record;
        EXPECT_EQ(ReadRecordToCollection(db, QStringLiteral("Goods"), QLatin1String(c.key), c.value, record,
                                         QLatin1String(c.extra)),
                  c.found)
            << c.key << " " << c.value.toString().toStdString();
        EXPECT_EQ(record.value(QStringLiteral("Note")).toString(), QLatin1String(c.note));
    }
    QVariantMap record;
    ASSERT_TRUE(ReadRecordToCollection(db, QStringLiteral("Goods"), QStringLiteral("G32"), 1, record));
    // One entry for each of the eight columns of Goods, including those that are Null.
    EXPECT_EQ(record.size(), 8);
    EXPECT_EQ(record.value(QStringLiteral("Day")), QVariant(QString())); // Null read as the empty value
}

TEST_F(zavUtilitiesDBRecordsTest, AppendsArrayRowsAndFiltersADataControl)
{
    // No recordset is open yet; appending has to manage with the record source alone.
    DataControl control {&db, QStringLiteral("SELECT Counter, ND, G32, Note FROM Goods"), nullptr};
    // Neither an empty list nor a row without values has anything to append, so both give False.
    EXPECT_FALSE(AppendArrayRows(control, {}));
    EXPECT_FALSE(AppendArrayRows(control, {QVariantList {}}));
    // Values go to the columns of the record source by position. Both rows carry the same 99 for
    // Counter, which has to be ignored, since storing it twice would break the primary key.
    const QList<QVariantList> rows {{99, QStringLiteral("D7"), 10, QStringLiteral("a")},
                                    {99, QStringLiteral("D7"), 11, QStringLiteral("b")}};
    // The named field takes the fixed value in place of the row's own "a" and "b", and "note"
    // finds Note despite its case.
    EXPECT_TRUE(AppendArrayRows(control, rows, {QStringLiteral("note")}, {QStringLiteral("fixed")}));
    EXPECT_EQ(CountTableRecords(db, QStringLiteral("Goods"), QStringLiteral("ND = 'D7' AND Note = 'fixed'")), 2);
    EXPECT_EQ(CountTableRecords(db, QStringLiteral("Goods"), QStringLiteral("Counter = 99")), 0);

    // The recordset is opened after the append and so counts the five original rows plus two.
    control.recordset = Recordset::open(db, control.recordSource);
    EXPECT_EQ(CountDataRecords(control), 7);
    EXPECT_FALSE(FilterDataControl(control, QStringLiteral("  ")));
    EXPECT_TRUE(FilterDataControl(control, QStringLiteral("ND = 'D7'")));
    EXPECT_EQ(CountDataRecords(control), 2);
    // A condition that cannot be parsed gives False and leaves the previous filter's two records
    // in place.
    EXPECT_FALSE(FilterDataControl(control, QStringLiteral("ND = = 1")));
    EXPECT_EQ(CountDataRecords(control), 2);
}

#include "zavUtilitiesDBRecordsTest.moc"

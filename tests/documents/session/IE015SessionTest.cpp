/*
 * Runs a DocumentSession against an IE015 declaration in a temporary SQLite archive and compares
 * what the session reports with what the tables hold. The fixture builds the archive from the
 * schema script, fills it and loads the session, so a test starts with three goods items held.
 * Changes then go through the session, while results are mostly read back by plain SQL on the same
 * connection, past the session's own rows. Header, goods and sub-table edits wait for a save,
 * whereas adding or removing goods reaches the tables without one.
 */
#include "documents/kinds/ArchiveSessions.h"
#include "documents/session/DocumentSession.h"
#include "foundation/db/Database.h"
#include "foundation/db/SqliteStatement.h"
#include "shell/commands/SchemaTemplates.h"

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The key is text: its leading zeros count, so queries that splice it in must put it between
// quotes.
const QString kNumber = QStringLiteral("00000000000007");

// The per-item tables of an IE015 goods item and the per-document tables.
const char *const kItemTables[] = {"I15_CONT", "I15_PACK", "I15_DOC", "I15_ADMIN_REF", "I15_SPEC_COND", "I15_CARGO_SENS"};

// An IE015 declaration of three goods items (stored out of order), each with one row in
// every table of an item, and one guarantee with two country limitations.
class IE015SessionTest : public ::testing::Test
{
protected:
    // The order is fixed: the schema has to exist before the archive is opened, and the rows have
    // to be there before the session loads them.
    void SetUp() override
    {
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), home.filePath(QStringLiteral("QEN.db"))));
        ASSERT_TRUE(archive.open(home.filePath(QStringLiteral("QEN.db"))));
        QString script = QStringLiteral("INSERT INTO I15_HEADER (ID, IE015ID, DH_TTLGOOD) VALUES (1, ?1, 3);");
        for (int item : {3, 1, 2}) {
            // One arg() call replaces both %1 marks, so item 3 gives "VALUES (?1, 3, 'item 3')";
            // ?1 stays for the document number bound when the script runs.
            script += QStringLiteral("INSERT INTO I15_CARGO (IE015ID, ITEMNUMBER, GOODSDESC) VALUES (?1, %1, 'item %1');").arg(item);
            for (const char *table : kItemTables)
                script += QStringLiteral("INSERT INTO %1 (IE015ID, ITEMNUMBER) VALUES (?1, %2);").arg(QLatin1String(table)).arg(item);
        }
        // The guarantee gets the explicit ID 40 because its limitations refer to it through
        // ID_GARANT.
        script += QStringLiteral("INSERT INTO I15_SEAL (IE015ID, SEALID) VALUES (?1, 'S1');"
                                 "INSERT INTO I15_GARANT (ID, IE015ID, GRNID) VALUES (40, ?1, 'G-A');"
                                 "INSERT INTO I15_CNTRY_LIM (IE015ID, ID_GARANT, GRNID, COUNTRY) VALUES (?1, 40, 'G-A', 'BY'),"
                                 " (?1, 40, 'G-A', 'KZ')");
        ASSERT_TRUE(archive.executeScript(script, {kNumber}));
        ASSERT_TRUE(session.load(ArchiveSessions::KindRecord(15), kNumber));
    }

    // Flattens a query result to one string for comparison: columns are joined with '|' and rows
    // with ',', so two one-column rows read "S2,S3" and no rows give an empty string.
    QString rows(const QString &sql)
    {
        SqliteStatement st(archive.handle(), sql);
        QStringList out;
        while (st.step()) {
            QStringList row;
            for (int c = 0; c < st.columnCount(); ++c)
                row << st.value(c).toString();
            out << row.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char(','));
    }

    // The item numbers of a table's rows of a document, in order.
    QString items(const char *table, const QString &number = kNumber)
    {
        return rows(QStringLiteral("SELECT ITEMNUMBER FROM %1 WHERE IE015ID = '%2' ORDER BY ITEMNUMBER").arg(QLatin1String(table), number));
    }

    // Declaration order matters: the session is built from the archive, and destruction runs
    // backwards, so the session goes before the archive and the archive before the home its file
    // lies in.
    TempHome home;
    ScriptedAnswerer answers;
    Database archive;
    DocumentSession session {archive};
};

TEST_F(IE015SessionTest, HoldsTheGoodsInItemOrderAndTheRowsOfTheDocumentAndOfOneItem)
{
    ASSERT_TRUE(session.hasGoods());
    EXPECT_EQ(session.goodsCount(), 3);
    EXPECT_EQ(session.currentGoods(), 1);
    // Item 3 was inserted first, so finding it at position 3 shows that goods are ordered by
    // ITEMNUMBER and not by storage.
    EXPECT_TRUE(session.goToGoods(3));
    EXPECT_EQ(session.goods()->value(QStringLiteral("GOODSDESC")).toString(), QStringLiteral("item 3"));

    // A column and value narrow the reading: of the three package rows only the one of item 2 is
    // held.
    ASSERT_TRUE(session.readDocumentRows(DocumentSession::IE015Packages, QStringLiteral("ITEMNUMBER"), 2));
    ASSERT_TRUE(session.subTable(DocumentSession::IE015Packages));
    EXPECT_EQ(session.subTable(DocumentSession::IE015Packages)->recordCount(), 1);
    ASSERT_TRUE(session.readDocumentRows(DocumentSession::IE015CountryLimits, QStringLiteral("ID_GARANT"), 40));
    EXPECT_EQ(session.subTable(DocumentSession::IE015CountryLimits)->recordCount(), 2);
    // No guarantee has ID 41: the reading still succeeds and replaces the two rows held with an
    // empty set.
    ASSERT_TRUE(session.readDocumentRows(DocumentSession::IE015CountryLimits, QStringLiteral("ID_GARANT"), 41));
    EXPECT_EQ(session.subTable(DocumentSession::IE015CountryLimits)->recordCount(), 0);
    ASSERT_TRUE(session.readDocumentRows(DocumentSession::IE015Seals));
    EXPECT_EQ(session.subTable(DocumentSession::IE015Seals)->recordCount(), 1);
}

// The header, a goods row, an edited and a new sub-table row go in one
// transaction: when the archive refuses the last write, none of them is written.
TEST_F(IE015SessionTest, ASaveIsOneTransactionOfTheHeaderTheGoodsAndTheSubTables)
{
    ASSERT_TRUE(session.readDocumentRows(DocumentSession::IE015Seals));
    Recordset *seals = session.subTable(DocumentSession::IE015Seals);
    ASSERT_TRUE(seals && seals->moveFirst());
    // Captures seals by reference and takes the bookmarks when called, so the second call works on
    // the recordset and current item of that moment.
    const auto fill = [&] {
        session.setHeaderValue(QStringLiteral("DH_TTLGOOD"), 4);
        session.setGoodsValue(session.goods()->bookmark(), QStringLiteral("GROSSMASS"), 12.5);
        session.setSubTableValue(DocumentSession::IE015Seals, seals->bookmark(), QStringLiteral("SEALID"), QStringLiteral("S2"));
        session.addSubTableRow(DocumentSession::IE015Seals, {{QStringLiteral("IE015ID"), kNumber}, {QStringLiteral("SEALID"), QStringLiteral("S3")}});
    };
    // The state before the save, here "3;-,-,-;S1"; IFNULL makes an unset mass visible as '-'.
    const QString before = rows(QStringLiteral("SELECT DH_TTLGOOD FROM I15_HEADER")) + QLatin1Char(';')
        + rows(QStringLiteral("SELECT IFNULL(GROSSMASS, '-') FROM I15_CARGO ORDER BY ITEMNUMBER")) + QLatin1Char(';')
        + rows(QStringLiteral("SELECT SEALID FROM I15_SEAL ORDER BY ID"));

    // RAISE(ABORT) undoes only the failing statement and leaves the transaction open, so unchanged
    // goods and seals afterwards depend on the session rolling back. A TEMP trigger belongs to
    // this connection and is not stored in the archive file.
    ASSERT_TRUE(archive.executeScript(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON I15_HEADER"
                                                     " BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    fill();
    EXPECT_FALSE(session.save());
    EXPECT_FALSE(answers.shown().isEmpty());
    const QString after = rows(QStringLiteral("SELECT DH_TTLGOOD FROM I15_HEADER")) + QLatin1Char(';')
        + rows(QStringLiteral("SELECT IFNULL(GROSSMASS, '-') FROM I15_CARGO ORDER BY ITEMNUMBER")) + QLatin1Char(';')
        + rows(QStringLiteral("SELECT SEALID FROM I15_SEAL ORDER BY ID"));
    EXPECT_EQ(after, before);
    ASSERT_TRUE(session.subTable(DocumentSession::IE015Seals));
    EXPECT_EQ(session.subTable(DocumentSession::IE015Seals)->recordCount(), 1) << "the rows held are read again";

    ASSERT_TRUE(archive.executeScript(QStringLiteral("DROP TRIGGER refuse")));
    // The failed save read the rows again, so the recordset is fetched anew before its bookmark is
    // used.
    seals = session.subTable(DocumentSession::IE015Seals);
    ASSERT_TRUE(seals->moveFirst());
    // Puts the mass on item 1, which is why 12.5 comes first in the list expected below.
    session.goToGoods(1);
    fill();
    ASSERT_TRUE(session.save());
    EXPECT_EQ(rows(QStringLiteral("SELECT DH_TTLGOOD FROM I15_HEADER")), QStringLiteral("4"));
    EXPECT_EQ(rows(QStringLiteral("SELECT IFNULL(GROSSMASS, '-') FROM I15_CARGO ORDER BY ITEMNUMBER")), QStringLiteral("12.5,-,-"));
    // S1 was changed in place and keeps its ID, so it precedes the newly inserted S3.
    EXPECT_EQ(rows(QStringLiteral("SELECT SEALID FROM I15_SEAL WHERE IE015ID = '%1' ORDER BY ID").arg(kNumber)),
              QStringLiteral("S2,S3"));
}

TEST_F(IE015SessionTest, ANewNumberCarriesEveryRowAndTheSessionFollowsIt)
{
    const QString fresh = QStringLiteral("00000000000099");
    QSignalSpy moved(&session, &DocumentSession::numberChanged);
    // Guarantees are held under the old number when it changes, and are read again under the new
    // one at the end.
    ASSERT_TRUE(session.readDocumentRows(DocumentSession::IE015Guarantees));
    // Renumbering has no call of its own: a changed key column in the header makes the save carry
    // the related rows along.
    session.setHeaderValue(QStringLiteral("IE015ID"), fresh);
    ASSERT_TRUE(session.save());
    EXPECT_EQ(session.nd(), fresh);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(0).toString(), fresh);
    EXPECT_EQ(session.goodsCount(), 3);
    EXPECT_EQ(session.goods()->value(QStringLiteral("IE015ID")).toString(), fresh);
    for (const char *table : kItemTables)
        EXPECT_EQ(items(table, fresh), QStringLiteral("1,2,3")) << table;
    // The archive holds one document, so a row with another number would be one left behind.
    for (const char *table : {"I15_SEAL", "I15_GARANT", "I15_CNTRY_LIM"})
        EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM %1 WHERE IE015ID <> '%2'").arg(QLatin1String(table), fresh)),
                  QStringLiteral("0")) << table;
    ASSERT_TRUE(session.readDocumentRows(DocumentSession::IE015Guarantees));
    EXPECT_EQ(session.subTable(DocumentSession::IE015Guarantees)->recordCount(), 1);
}

// Deleting item 2 of 3 takes its rows along, and item 3 becomes 2 with its rows.
TEST_F(IE015SessionTest, RemovedGoodsTakeTheirRowsAndTheRestAreNumberedDenselyWithTheirs)
{
    // Marks each package row with its item's original number, so its origin can still be told
    // after renumbering.
    ASSERT_TRUE(archive.executeScript(QStringLiteral("UPDATE I15_PACK SET MARKS = 'of ' || ITEMNUMBER")));
    ASSERT_TRUE(session.goToGoods(2));
    QSignalSpy removed(&session, &DocumentSession::goodsRemoved);
    // Rows are named by bookmark, hence the move to item 2 first; no save follows before the
    // tables are checked.
    ASSERT_TRUE(session.removeGoodsRows({session.goods()->bookmark()}));
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(session.goodsCount(), 2);
    EXPECT_EQ(items("I15_CARGO"), QStringLiteral("1,2"));
    for (const char *table : kItemTables)
        EXPECT_EQ(items(table), QStringLiteral("1,2")) << table;
    // The join uses the new numbers: "item 3|of 3" in second place shows that goods row and
    // package moved from 3 to 2 together.
    EXPECT_EQ(rows(QStringLiteral("SELECT GOODSDESC || '|' || p.MARKS FROM I15_CARGO c JOIN I15_PACK p"
                                  " ON p.IE015ID = c.IE015ID AND p.ITEMNUMBER = c.ITEMNUMBER ORDER BY c.ITEMNUMBER")),
              QStringLiteral("item 1|of 1,item 3|of 3"));
}

TEST_F(IE015SessionTest, ANewGoodsRowIsWrittenAtOnce)
{
    // The caller supplies the document number and the item number, here 4 as the next after three.
    ASSERT_TRUE(session.addGoodsRow({{QStringLiteral("IE015ID"), kNumber}, {QStringLiteral("ITEMNUMBER"), 4},
                                     {QStringLiteral("GOODSDESC"), QStringLiteral("item 4")}}));
    EXPECT_EQ(items("I15_CARGO"), QStringLiteral("1,2,3,4"));
    EXPECT_EQ(session.goodsCount(), 4);
    // a number the document holds already is refused, and nothing is written
    EXPECT_FALSE(session.addGoodsRow({{QStringLiteral("IE015ID"), kNumber}, {QStringLiteral("ITEMNUMBER"), 4}}));
    EXPECT_EQ(items("I15_CARGO"), QStringLiteral("1,2,3,4"));
    // The refused row must not stay among the session's goods either, so the count is checked
    // along with the table.
    EXPECT_EQ(session.goodsCount(), 4);
}

} // namespace

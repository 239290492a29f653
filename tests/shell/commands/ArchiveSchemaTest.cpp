/*
 * Checks the tables, keys, cascades and indexes of the working archive, both made fresh from the
 * compiled-in script and brought up to date by StructureUpgrade::run. Many tests loop over
 * families(): fillDocument writes document 'A', ArchiveSql changes or deletes rows, and the counts
 * and numbers read back show what the keys did. Refused statements are recognised by the number
 * left in PendingError. The upgrade tests first prepare an older file, let go of it before the
 * upgrade works on the path, and then open it again to compare version, rows and indexes.
 */
#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/PendingError.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/commands/StructureUpgrade.h"
#include "shell/commands/mdlSpecUtils.h"
#include "support/TempHome.h"

#include <QDateTime>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

// Meant for plain ASCII names; Cyrillic text would be garbled by the Latin-1 conversion and is
// written with QStringLiteral instead.
QString s(const char *text)
{
    return QString::fromLatin1(text);
}

// Runs statements on the working archive and reads counts back.
class ArchiveSql
{
public:
    explicit ArchiveSql(Database &db) : m_db(db) {}

    // Takes SQLite's own SQL and may hold several statements. Statements with #date# values go
    // through Database::execute instead.
    bool run(const QString &sqliteSql) { return m_db.executeScript(sqliteSql); }
    // The error number the database layer reports for the statements, 0 when they succeed.
    qint32 failureOf(const QString &sqliteSql)
    {
        // Cleared first, so that a number left by an earlier statement is not taken for the result
        // of this one.
        PendingError::clear();
        return run(sqliteSql) ? 0 : PendingError::number();
    }
    // Both arguments are pasted into the statement as they are, so they must be valid SQL; without
    // a condition the whole table is counted.
    int count(const QString &table, const QString &where = QStringLiteral("1=1"))
    {
        return zavUtilitiesDB::SqlSelectValue(m_db, QStringLiteral("SELECT Count(*) FROM ") + table + QStringLiteral(" WHERE ") + where)
            .toInt();
    }
    // The goods numbers of the rows of a table, in their order, as "1,2,3".
    QString items(const QString &table, const QString &key, const QString &item)
    {
        // Looks at document 'A' only. The marker %1 stands in two places and both receive the item
        // column, so the rows come sorted by the number that is printed.
        SqliteStatement st(m_db.handle(), QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 'A' ORDER BY %1").arg(item, table, key));
        QStringList out;
        while (st.step())
            out << st.value(0).toString();
        return out.join(QLatin1Char(','));
    }

private:
    Database &m_db;
};

// A fresh working archive made from the compiled-in script.
class ArchiveSchema : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString file = home.filePath(QStringLiteral("QEN.db"));
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // an archive that was not created.
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), file));
        ASSERT_TRUE(db.open(file));
    }

    // The order of the members matters: they are destroyed in reverse, so the database goes before
    // the folder holding its file, and sql goes before the database it refers to.
    TempHome home;
    Database db;
    ArchiveSql sql {db};
};

// One family of documents: its header and goods tables, key and goods number columns,
// the sub-tables of a goods item and those of the whole document.
struct Family
{
    const char *header;
    const char *goods;
    const char *key;
    const char *item;
    // Rows here belong to one goods item through key and goods number together.
    std::vector<const char *> itemTables;
    // Rows here carry the document key only, so they stay when a single goods item is deleted.
    std::vector<const char *> documentTables;
};

const std::vector<Family> &families()
{
    // Built once and shared by reference. The QENPRIM family has to stay first: several tests take
    // families().front() and then name its tables, such as QENDOP and GTD40, directly. An empty
    // list just means that the loops over sub-tables do nothing.
    static const std::vector<Family> all = {
        {"QENPRIM", "QENDOP", "ND", "G32", {"GTD40", "GTD44", "GTDAVTO", "GTDBACK", "QENDOPPACK", "QenDopPresDocs"},
         {"GTDDKD", "QenCarrierDrivers", "QENBACK"}},
        {"jTIR_XX", "jGDS_XX", "ND", "G32", {}, {"jTIR_XX_CSGNT", "jTIR_XX_DOCS"}},
        {"jPRIL6", "jPGDS6", "ND", "G32", {}, {}},
        {"jTIR6", "jGDS6", "ND", "G32", {}, {}},
        {"jPRIL8", "jPGDS8", "ND", "G32", {}, {}},
        {"I15_HEADER", "I15_CARGO", "IE015ID", "ITEMNUMBER",
         {"I15_CONT", "I15_PACK", "I15_DOC", "I15_ADMIN_REF", "I15_SPEC_COND", "I15_CARGO_SENS"},
         {"I15_CUSTOMS", "I15_SEAL", "I15_GARANT", "I15_CNTRY_LIM"}},
    };
    return all;
}

// Document 'A' with the goods items 1..n, one row per item in every item sub-table and
// one row in every document sub-table.
bool fillDocument(ArchiveSql &sql, const Family &f, int n)
{
    // Parents come before children, because the keys refuse goods without a header and item rows
    // without goods. For QENPRIM with n = 2 the script writes 1 header, 2 goods rows, 2 x 6 item
    // rows and 3 document rows, 18 in all.
    QString script = QStringLiteral("INSERT INTO %1 (%2) VALUES ('A');").arg(s(f.header), s(f.key));
    for (int i = 1; i <= n; ++i) {
        // The call with three strings fills %1 to %3 in one pass; the following arg(i) takes the
        // lowest marker left, which is %4.
        script += QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('A', %4);").arg(s(f.goods), s(f.key), s(f.item)).arg(i);
        for (const char *table : f.itemTables)
            script += QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('A', %4);").arg(s(table), s(f.key), s(f.item)).arg(i);
    }
    for (const char *table : f.documentTables)
        script += QStringLiteral("INSERT INTO %1 (%2) VALUES ('A');").arg(s(table), s(f.key));
    return sql.run(script);
}

} // namespace

TEST_F(ArchiveSchema, EveryDocumentTableHasItsUniqueKeyGuidAndStatus)
{
    // The families share one database but no tables, so each can use the number 'A' without
    // clearing up after the one before.
    for (const Family &f : families()) {
        const QString header = s(f.header), goods = s(f.goods), key = s(f.key), item = s(f.item);
        for (const char *column : {"DeclGuid", "Status", "IsTemplate"})
            EXPECT_TRUE(zavUtilitiesDB::FieldExists(s(column), db, header)) << f.header << " " << column;
        ASSERT_TRUE(sql.run(QStringLiteral("INSERT INTO %1 (%2) VALUES ('A')").arg(header, key)));
        // The numbers expected here are 3022 for a duplicate key, 3314 for a required value that
        // is Null and 3201 for a row whose parent does not exist.
        EXPECT_EQ(sql.failureOf(QStringLiteral("INSERT INTO %1 (%2) VALUES ('A')").arg(header, key)), 3022) << f.header;
        EXPECT_EQ(sql.failureOf(QStringLiteral("INSERT INTO %1 (%2) VALUES (NULL)").arg(header, key)), 3314) << f.header;
        ASSERT_TRUE(sql.run(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('A', 1)").arg(goods, key, item)));
        EXPECT_EQ(sql.failureOf(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('A', 1)").arg(goods, key, item)), 3022)
            << f.goods;
        EXPECT_EQ(sql.failureOf(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('B', 1)").arg(goods, key, item)), 3201)
            << f.goods << ": goods of a missing header";
        // Header 'A' exists but has only goods item 1, so a refusal of number 2 proves that the
        // sub-table refers to the goods row and not just to the header.
        for (const char *table : f.itemTables)
            EXPECT_EQ(sql.failureOf(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('A', 2)").arg(s(table), key, item)), 3201)
                << table << ": rows of a missing goods item";
        // rows copied in from files get their goods numbers only when they are renumbered
        EXPECT_EQ(sql.failureOf(QStringLiteral("INSERT INTO %1 (%2) VALUES ('A'); INSERT INTO %1 (%2) VALUES ('A')").arg(goods, key)),
                  0) << f.goods;
    }
}

TEST_F(ArchiveSchema, DeletingAHeaderDeletesItsGoodsAndEverySubTableRow)
{
    for (const Family &f : families()) {
        const QString key = s(f.key), item = s(f.item);
        // Two items are needed: after item 1 is deleted, item 2 must be left to show that only the
        // rows of the deleted item went.
        ASSERT_TRUE(fillDocument(sql, f, 2)) << f.header;
        ASSERT_TRUE(sql.run(QStringLiteral("DELETE FROM %1 WHERE %2 = 'A' AND %3 = 1").arg(s(f.goods), key, item)));
        for (const char *table : f.itemTables)
            EXPECT_EQ(sql.items(s(table), key, item), QStringLiteral("2")) << table << ": the rows of the removed item go with it";
        for (const char *table : f.documentTables)
            EXPECT_EQ(sql.count(s(table)), 1) << table << ": rows of the whole document stay";

        // Only the header is deleted by the statement; the goods and both kinds of sub-tables must
        // be emptied by the cascades.
        ASSERT_TRUE(sql.run(QStringLiteral("DELETE FROM %1 WHERE %2 = 'A'").arg(s(f.header), key)));
        EXPECT_EQ(sql.count(s(f.goods)), 0) << f.goods;
        // Pointers to the two lists let one loop body serve both without copying them.
        for (const auto *tables : {&f.itemTables, &f.documentTables})
            for (const char *table : *tables)
                EXPECT_EQ(sql.count(s(table)), 0) << table;
    }
}

TEST_F(ArchiveSchema, RenumberedGoodsCarryTheirSubTableRows)
{
    const Family &decl = families().front();
    ASSERT_TRUE(fillDocument(sql, decl, 3));
    // Each GTD44 row is marked with the number it starts with, so that it can be recognised after
    // its goods row is renumbered. Deleting item 1 leaves items 2 and 3 with a gap in front.
    ASSERT_TRUE(sql.run(QStringLiteral("UPDATE GTD44 SET G442 = 'of item ' || G32; DELETE FROM QENDOP WHERE G32 = 1")));

    // renumbering row by row in the order of the goods numbers, as the goods list does
    auto goods = Recordset::open(db, QStringLiteral("SELECT * FROM QENDOP WHERE ND = 'A' ORDER BY G32"));
    ASSERT_TRUE(goods);
    // Going upwards, 2 becomes 1 and then 3 becomes 2, so each new number is already free when it
    // is written. In another order the unique key could refuse the change.
    for (int i = 1; !goods->isEOF(); ++i, goods->moveNext())
        ASSERT_TRUE(goods->edit() && goods->setValue(QStringLiteral("G32"), i) && goods->update());
    for (const char *table : decl.itemTables)
        EXPECT_EQ(sql.items(s(table), QStringLiteral("ND"), QStringLiteral("G32")), QStringLiteral("1,2")) << table;
    // The matching numbers alone would not show which rows they are; the mark proves that the row
    // of old item 2 now stands under item 1.
    EXPECT_EQ(zavUtilitiesDB::SqlSelectValue(db, QStringLiteral("SELECT G442 FROM GTD44 WHERE G32 = 1")).toString(),
              QStringLiteral("of item 2"));

    // making room for a new item 1: the shift runs through negative numbers, so that no two
    // goods rows ever hold one number in between
    ASSERT_TRUE(sql.run(QStringLiteral("UPDATE QENDOP SET G32 = -G32 WHERE ND = 'A' AND G32 >= 1;"
                                       "UPDATE QENDOP SET G32 = 1 - G32 WHERE ND = 'A' AND G32 < 0")));
    // Items 1 and 2 become -1 and -2, then 1 - (-1) = 2 and 1 - (-2) = 3, which leaves 1 free.
    // Adding 1 directly could fail, since SQLite checks the unique key row by row and 2 is still
    // taken when 1 moves there.
    EXPECT_EQ(sql.items(QStringLiteral("QENDOP"), QStringLiteral("ND"), QStringLiteral("G32")), QStringLiteral("2,3"));
    // The marked row has followed its goods from 2 to 1 and back to 2, through the negative number
    // as well.
    EXPECT_EQ(zavUtilitiesDB::SqlSelectValue(db, QStringLiteral("SELECT G442 FROM GTD44 WHERE G32 = 2")).toString(),
              QStringLiteral("of item 2"));
    for (const char *table : decl.itemTables)
        EXPECT_EQ(sql.items(s(table), QStringLiteral("ND"), QStringLiteral("G32")), QStringLiteral("2,3")) << table;
}

TEST_F(ArchiveSchema, ANewDocumentNumberCarriesGoodsAndSubTables)
{
    for (const Family &f : families()) {
        ASSERT_TRUE(fillDocument(sql, f, 2)) << f.header;
        // Only the header is updated; the new number reaches the goods and from there the item
        // rows through the update cascades.
        ASSERT_TRUE(sql.run(QStringLiteral("UPDATE %1 SET %2 = 'B' WHERE %2 = 'A'").arg(s(f.header), s(f.key))));
        const QString moved = s(f.key) + QStringLiteral(" = 'B'");
        EXPECT_EQ(sql.count(s(f.goods), moved), 2) << f.goods;
        for (const auto *tables : {&f.itemTables, &f.documentTables})
            for (const char *table : *tables) {
                // A count above zero rules out a table that is simply empty, and the comparison
                // with the full count below shows that no row stayed under 'A'.
                EXPECT_GT(sql.count(s(table), moved), 0) << table;
                EXPECT_EQ(sql.count(s(table), moved), sql.count(s(table))) << table;
            }
        ASSERT_TRUE(sql.run(QStringLiteral("DELETE FROM %1").arg(s(f.header))));
    }
}

// Journals of 100,000 documents: a document, its goods in order and its sub-table rows are
// searched through indexes, never by scanning a table or sorting it.
TEST_F(ArchiveSchema, DocumentsAndTheirRowsAreFoundByIndexes)
{
    // EXPLAIN QUERY PLAN describes how SQLite would run the query without running it. Its column 3
    // holds the readable text of each step, so empty tables are enough for this test.
    const auto planOf = [this](const QString &query) {
        SqliteStatement st(db.handle(), QStringLiteral("EXPLAIN QUERY PLAN ") + query);
        QStringList steps;
        while (st.step())
            steps << st.value(3).toString();
        return steps.join(QLatin1Char(';'));
    };
    QStringList lookups {QStringLiteral("SELECT * FROM QENPRIM WHERE TypeQEN = 'ТР' ORDER BY G542"),
                         QStringLiteral("SELECT * FROM jTIR_XX WHERE JournalType = 2 ORDER BY G542"),
                         QStringLiteral("SELECT * FROM edpistatus WHERE DeclGuid = 'G'")};
    for (const Family &f : families()) {
        // The marker inside External%2 is replaced too, so the second query asks for ExternalND in
        // the first family and ExternalIE015ID in the last. The third query needs an index that
        // covers key and goods number in this order, or the sorting would take a step of its own.
        lookups << QStringLiteral("SELECT * FROM %1 WHERE %2 = 'A'").arg(s(f.header), s(f.key))
                << QStringLiteral("SELECT * FROM %1 WHERE External%2 IN ('A', 'B')").arg(s(f.header), s(f.key))
                << QStringLiteral("SELECT * FROM %1 WHERE %2 = 'A' ORDER BY %3").arg(s(f.goods), s(f.key), s(f.item));
        for (const auto *tables : {&f.itemTables, &f.documentTables})
            for (const char *table : *tables)
                lookups << QStringLiteral("SELECT * FROM %1 WHERE %2 = 'A'").arg(s(table), s(f.key));
    }
    for (const QString &query : lookups) {
        const QString plan = planOf(query);
        // SQLite starts a step with SEARCH when it goes through a key and with SCAN when it reads
        // everything; TEMP B-TREE appears when it has to sort the rows itself.
        EXPECT_TRUE(plan.startsWith(QStringLiteral("SEARCH ")) && !plan.contains(QStringLiteral("TEMP B-TREE")))
            << qPrintable(query) << ": " << qPrintable(plan);
    }
}

TEST_F(ArchiveSchema, ColumnsGetTheTypesOfTheirBoxes)
{
    // execute() accepts #date# values with the month first, so #12/19/2026# is 19 December, and
    // #1/2/2026# below is 2 January.
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN, G542, OnlyOneGds, G05, G06, G022, Status, G07) "
                                          "VALUES ('A', 'ТР', #12/19/2026#, TRUE, 3, 2.5, 'ООО Ромашка', 5, '007')")));
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO QENDOP (ND, G32, G35, G311, G444DSD) VALUES ('A', 1, 10.25, '007', #1/2/2026#)")));
    // Each table holds exactly one row, so both recordsets stand on the row to be checked as soon
    // as they are open.
    auto header = Recordset::open(db, QStringLiteral("SELECT * FROM QENPRIM"));
    auto goods = Recordset::open(db, QStringLiteral("SELECT * FROM QENDOP"));
    ASSERT_TRUE(header && goods);
    const auto typeOf = [](Recordset &rs, const char *column) { return rs.fieldInfo(rs.fieldIndex(s(column))).type; };
    struct Case { Recordset *rs; const char *column; int type; QVariant value; };
    // Each case checks the reported type and the value together. The text '007' is used because a
    // numeric column would turn it into 7, which the comparison with "007" would reveal.
    const Case cases[] = {
        {header.get(), "G542", DbTypes::Date, QDateTime(QDate(2026, 12, 19), QTime(0, 0))},
        {header.get(), "OnlyOneGds", DbTypes::Boolean, true},
        {header.get(), "G05", DbTypes::Integer, 3},
        {header.get(), "G06", DbTypes::Double, 2.5},
        {header.get(), "G022", DbTypes::Memo, QStringLiteral("ООО Ромашка")},
        {header.get(), "Status", DbTypes::Byte, 5},
        {header.get(), "G07", DbTypes::Text, QStringLiteral("007")},
        {header.get(), "ND", DbTypes::Text, QStringLiteral("A")},
        {goods.get(), "G35", DbTypes::Double, 10.25},
        {goods.get(), "G311", DbTypes::Text, QStringLiteral("007")},
        {goods.get(), "G444DSD", DbTypes::Date, QDateTime(QDate(2026, 1, 2), QTime(0, 0))},
        {goods.get(), "G32", DbTypes::Integer, 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(typeOf(*c.rs, c.column), c.type) << c.column;
        EXPECT_EQ(c.rs->value(s(c.column)), c.value) << c.column;
    }
    EXPECT_EQ(header->fieldInfo(header->fieldIndex(QStringLiteral("ND"))).size, 50);
    EXPECT_TRUE(header->fieldInfo(header->fieldIndex(QStringLiteral("Counter"))).autoIncrement);
    // The insert above names none of these three columns, so the values read here are the defaults
    // of the table.
    for (const char *unticked : {"IsTemplate", "ONCE_ADM", "FAGENTDRIV"})
        EXPECT_EQ(header->value(s(unticked)), false) << unticked << ": a check box is off until ticked, never Null";
}

// The working archive as the first structure of the program left it, with rows of its own.
const char *const firstStructure =
    "CREATE TABLE Config (Major SMALLINT DEFAULT 0, Minor SMALLINT DEFAULT 0, Revision SMALLINT DEFAULT 0);"
    "CREATE TABLE NET_LOCKS (WorkPlace VARCHAR(2) NOT NULL, DocId SMALLINT, ND VARCHAR(50));"
    "CREATE UNIQUE INDEX NET_LOCKS_WorkPlace ON NET_LOCKS (WorkPlace);"
    "CREATE TABLE WORKPLACES (WorkPlace VARCHAR(2) NOT NULL PRIMARY KEY, Host VARCHAR(255), LastSeen DATETIME);"
    "INSERT INTO Config (Major, Minor, Revision) VALUES (1, 1, 0);"
    "INSERT INTO NET_LOCKS VALUES ('07', 2, '10210000/191226/0700001');"
    "INSERT INTO WORKPLACES VALUES ('07', 'host', NULL);";

TEST(ArchiveSchemaUpgrade, AnArchiveOfTheFirstStructureGetsTheDocumentTablesAndKeepsItsRows)
{
    TempHome home;
    const QString target = home.filePath(QStringLiteral("QEN.db"));
    {
        // The inner block ends the life of this Database before the upgrade is started on the same
        // file.
        Database old;
        ASSERT_TRUE(old.open(target, Database::Options {false, false, true}) && old.executeScript(s(firstStructure)));
    }
    const StructureUpgrade::Result result = StructureUpgrade::run(QStringLiteral("SMP_QEN.MDB"), target);
    ASSERT_TRUE(result.ok);
    // A lower bound only, so that a table added to the script later does not break the test, while
    // the number of new columns is checked exactly.
    EXPECT_GT(result.tablesAdded, 30);
    EXPECT_EQ(result.columnsAdded, 7) << "the counters and the migration mark of Config";

    Database db;
    ASSERT_TRUE(db.open(target));
    qint16 major = 0, minor = 0, revision = 0;
    ASSERT_TRUE(mdlSpecUtils::GetDatabaseVersion(db, major, minor, revision));
    // Comparing lists shows all three parts at once when the test fails. The file started as 1.1.0
    // and must end as 1.4.3; these numbers have to change whenever the structure version does.
    EXPECT_EQ(QList<int>({major, minor, revision}), QList<int>({1, 4, 3}));
    ArchiveSql sql(db);
    // The version row must be updated in place; a second row would show that one had been inserted
    // beside it.
    EXPECT_EQ(sql.count(QStringLiteral("Config")), 1);
    // The counters added by the upgrade must hold 0 in the row that was already there, not Null.
    EXPECT_EQ(sql.count(QStringLiteral("Config"), QStringLiteral("Last_QENPRIM = 0 AND Last_I15_HEADER = 0")), 1);
    EXPECT_EQ(zavUtilitiesDB::SqlSelectValue(db, QStringLiteral("SELECT ND FROM NET_LOCKS WHERE WorkPlace = '07'")).toString(),
              QStringLiteral("10210000/191226/0700001"));
    EXPECT_EQ(sql.count(QStringLiteral("WORKPLACES")), 1);

    // the upgraded archive keeps documents like a fresh one
    ASSERT_TRUE(fillDocument(sql, families().front(), 1));
    // Document 'A' has goods item 1 only, so number 5 is refused if the upgraded table has its
    // key.
    EXPECT_EQ(sql.failureOf(QStringLiteral("INSERT INTO GTD40 (ND, G32) VALUES ('A', 5)")), 3201);
    ASSERT_TRUE(sql.run(QStringLiteral("DELETE FROM QENPRIM")));
    // The delete has to pass through two levels here, from QENPRIM to QENDOP and from there to
    // QenDopPresDocs.
    EXPECT_EQ(sql.count(QStringLiteral("QenDopPresDocs")), 0);
}

// An archive of the structure before deleting took the numbered rows along: the upgrade
// removes the rows of documents no journal holds any more and keeps those of every journal's
// documents.
TEST_F(ArchiveSchema, TheUpgradeRemovesTheRowsLeftByDeletedDocuments)
{
    // Three numbers get a header, each in a different journal: 'A' in QENPRIM, 'K' in I15_HEADER
    // and 'T' in jTIR6. 'GONE' gets none and plays the deleted document.
    ASSERT_TRUE(fillDocument(sql, families().front(), 1));
    ASSERT_TRUE(sql.run(QStringLiteral("INSERT INTO I15_HEADER (IE015ID) VALUES ('K');"
                                       "INSERT INTO jTIR6 (ND) VALUES ('T');")));
    // These tables accept a number without a header, which is why rows of deleted documents can be
    // left in them.
    for (const char *number : {"A", "K", "T", "GONE"})
        ASSERT_TRUE(sql.run(QStringLiteral("INSERT INTO TranspVolumes (ND, DocType, Counter, Volume) VALUES ('%1', 0, 1, 2.5);"
                                           "INSERT INTO BACKSIDE (ND, PageNum, Text1) VALUES ('%1', 1, 'text');"
                                           "INSERT INTO AllDocuments (ND) VALUES ('%1');")
                                .arg(s(number))));
    // Lowers the version from 1.4.3 to 1.3.3, so that the upgrade finds an older archive and has
    // work to do.
    ASSERT_TRUE(sql.run(QStringLiteral("UPDATE Config SET Minor = Minor - 1")));
    // The name is read while the database is open, and the file is closed before the upgrade. The
    // same Database object is opened again afterwards, so the reference held by sql stays valid.
    const QString file = db.fileName();
    db.close();

    const StructureUpgrade::Result result = StructureUpgrade::run(QStringLiteral("SMP_QEN.MDB"), file);
    ASSERT_TRUE(result.ok);
    ASSERT_TRUE(db.open(file));
    for (const char *table : {"TranspVolumes", "BACKSIDE", "AllDocuments"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(sql.count(s(table), QStringLiteral("ND = 'GONE'")), 0);
        // Each of the three kept numbers has one row per table, so 3 means that none was lost,
        // whichever journal holds it.
        EXPECT_EQ(sql.count(s(table), QStringLiteral("ND IN ('A', 'K', 'T')")), 3);
    }
    EXPECT_EQ(sql.count(QStringLiteral("QENDOP"), QStringLiteral("ND = 'A'")), 1);
}

namespace {

// The working archive as the structure 1.2.0 made it: texts compared byte by byte.
QString scriptWithoutTextCollation()
{
    QString script = SchemaTemplates::scriptFor(QStringLiteral("QEN"));
    script.remove(QStringLiteral(" COLLATE JETNOCASE"));
    // The text must match the version row of the script exactly. QString::replace changes nothing
    // when it finds no match, and the file would then still carry the current version, so this
    // literal has to follow each new version. The same holds for the similar replacements in the
    // tests below.
    script.replace(QStringLiteral("VALUES (1, 4, 3, 1)"), QStringLiteral("VALUES (1, 2, 0, 1)"));
    return script;
}

// Indexes that SQLite makes by itself for keys have no SQL text and are left out. The names are
// sorted, so that two lists can be compared directly.
QStringList indexesOf(Database &db)
{
    QStringList names;
    SqliteStatement st(db.handle(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name"));
    while (st.step())
        names << st.value(0).toString();
    return names;
}

class OldArchive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Database old;
        ASSERT_TRUE(old.open(target, Database::Options {false, false, true}) && old.executeScript(scriptWithoutTextCollation()));
        ArchiveSql sql(old);
        for (const Family &f : families())
            ASSERT_TRUE(fillDocument(sql, f, 3)) << f.header;
        // The spellings are mixed on purpose: 'b-1' and 'B-2' are different numbers in either way
        // of comparing, while 'Москва' and 'МОСКВА' become equal only when case is ignored. With
        // document 'A' this makes 3 headers and 3 + 1 = 4 goods rows in QENPRIM and QENDOP.
        ASSERT_TRUE(sql.run(QStringLiteral("INSERT INTO QENPRIM (ND, G07) VALUES ('b-1', 'Москва'), ('B-2', 'МОСКВА');"
                                           "INSERT INTO QENDOP (ND, G32, G312) VALUES ('b-1', 1, 'товар')")));
        indexesBefore = indexesOf(old);
        // Makes sure that the archive really starts with byte by byte comparison; otherwise the
        // tests could pass without any rebuilding.
        ASSERT_EQ(collationOf(old), "BINARY");
    }

    // Asks SQLite for the collation of QENPRIM.ND, which serves as the sign for the whole archive.
    // The returned text belongs to SQLite and is copied into the QString at once; the details
    // passed as nullptr are not wanted.
    static QString collationOf(Database &db)
    {
        const char *collation = nullptr;
        sqlite3_table_column_metadata(db.handle(), "main", "QENPRIM", "ND", nullptr, &collation, nullptr, nullptr, nullptr);
        return QString::fromUtf8(collation);
    }

    TempHome home;
    // Uses home in its initialiser, so it has to be declared after it.
    const QString target = home.filePath(QStringLiteral("QEN.db"));
    QStringList indexesBefore;
};

} // namespace

TEST_F(OldArchive, TheUpgradeRebuildsTheTablesWithTextsIgnoringCaseAndKeepsEveryRow)
{
    const StructureUpgrade::Result result = StructureUpgrade::run(QStringLiteral("SMP_QEN.MDB"), target);
    ASSERT_TRUE(result.ok) << PendingError::description().toStdString();

    Database db;
    ASSERT_TRUE(db.open(target));
    ArchiveSql sql(db);
    EXPECT_EQ(collationOf(db), "JETNOCASE");
    // Dropping a table in SQLite drops its indexes as well, so equal lists show that a rebuild has
    // created each of them again.
    EXPECT_EQ(indexesOf(db), indexesBefore);
    for (const Family &f : families()) {
        const QString key = s(f.key);
        // The number was stored as 'A'; finding it as 'a' shows that the key column now ignores
        // case.
        EXPECT_EQ(sql.count(s(f.header), key + QStringLiteral(" = 'a'")), 1) << f.header;
        EXPECT_EQ(sql.items(s(f.goods), key, s(f.item)), QStringLiteral("1,2,3")) << f.goods;
        for (const char *table : f.itemTables)
            EXPECT_EQ(sql.items(s(table), key, s(f.item)), QStringLiteral("1,2,3")) << table;
        for (const char *table : f.documentTables)
            EXPECT_EQ(sql.count(s(table), key + QStringLiteral(" = 'A'")), 1) << table;
    }
    // Counts both 'Москва' and 'МОСКВА'. SQLite's built-in NOCASE folds ASCII letters only and
    // would not match them, so this checks the handling of Cyrillic.
    EXPECT_EQ(sql.count(QStringLiteral("QENPRIM"), QStringLiteral("G07 = 'москва'")), 2);
    EXPECT_EQ(sql.count(QStringLiteral("QENDOP"), QStringLiteral("ND = 'B-1' AND G312 = 'ТОВАР'")), 1);
    qint16 major = 0, minor = 0, revision = 0;
    ASSERT_TRUE(mdlSpecUtils::GetDatabaseVersion(db, major, minor, revision));
    EXPECT_EQ(QList<int>({major, minor, revision}), QList<int>({1, 4, 3}));

    // the keys and cascades work as in a fresh archive
    EXPECT_EQ(sql.failureOf(QStringLiteral("INSERT INTO QENPRIM (ND) VALUES ('B-1')")), 3022);
    EXPECT_EQ(sql.failureOf(QStringLiteral("INSERT INTO GTD40 (ND, G32) VALUES ('A', 9)")), 3201);
    ASSERT_TRUE(sql.run(QStringLiteral("DELETE FROM QENPRIM WHERE ND = 'A'")));
    EXPECT_EQ(sql.count(QStringLiteral("GTD40")), 0);
    // Of the 4 goods rows, 3 belonged to 'A' and went with it; the one of 'b-1' is left.
    EXPECT_EQ(sql.count(QStringLiteral("QENDOP")), 1);
}

TEST_F(OldArchive, NumbersThatDifferOnlyInCaseStopTheUpgradeAndLeaveTheFileAsItWas)
{
    {
        Database old;
        ASSERT_TRUE(old.open(target));
        // While texts are compared byte by byte, 'b-2' may stand beside 'B-2'. Once case is
        // ignored the two are one key, so the rebuilt table cannot take both.
        ASSERT_TRUE(old.executeScript(QStringLiteral("INSERT INTO QENPRIM (ND) VALUES ('b-2')")));
    }
    // Cleared here so that the number checked below can only come from the upgrade.
    PendingError::clear();
    const StructureUpgrade::Result result = StructureUpgrade::run(QStringLiteral("SMP_QEN.MDB"), target);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(PendingError::number(), 3022);
    PendingError::clear();

    Database db;
    ASSERT_TRUE(db.open(target));
    ArchiveSql sql(db);
    // The old collation shows that the tables were left as they were, and not just that the
    // upgrade reported a failure.
    EXPECT_EQ(collationOf(db), "BINARY");
    // The four headers are 'A', 'b-1', 'B-2' and 'b-2'; the four goods rows are three of 'A' and
    // one of 'b-1'.
    EXPECT_EQ(sql.count(QStringLiteral("QENPRIM")), 4);
    EXPECT_EQ(sql.count(QStringLiteral("QENDOP")), 4);
    EXPECT_EQ(indexesOf(db), indexesBefore);
}

// An archive made before a deleted guarantee took its country limitations along: the
// upgrade gives the limitations the key, keeps every row, and a limitation whose
// guarantee is gone keeps its values without the reference.
TEST(ArchiveSchemaUpgrade, CountryLimitationsGetTheKeyOfTheirGuaranteeAndKeepTheirRows)
{
    TempHome home;
    const QString target = home.filePath(QStringLiteral("QEN.db"));
    {
        QString script = SchemaTemplates::scriptFor(QStringLiteral("QEN"));
        // Takes the reference out of the column, its index out of the script and sets the version
        // back to 1.4.0. If the first text no longer matched the script, the key would remain and
        // limitation 3 below, which names no existing guarantee, would conflict with it.
        script.replace(QStringLiteral("ID_GARANT INTEGER REFERENCES I15_GARANT (ID) ON DELETE CASCADE ON UPDATE CASCADE"),
                       QStringLiteral("ID_GARANT INTEGER"));
        script.remove(QStringLiteral("CREATE INDEX I15_CNTRY_LIM_ID_GARANT ON I15_CNTRY_LIM (ID_GARANT);"));
        script.replace(QStringLiteral("VALUES (1, 4, 3, 1)"), QStringLiteral("VALUES (1, 4, 0, 1)"));
        Database old;
        ASSERT_TRUE(old.open(target, Database::Options {false, false, true}) && old.executeScript(script));
        // The four limitations cover the possible cases: 1 and 2 point to the guarantees 5 and 6,
        // 3 points to number 9, which does not exist, and 4 has no guarantee at all.
        ASSERT_TRUE(old.executeScript(QStringLiteral(
            "INSERT INTO I15_HEADER (IE015ID) VALUES ('A');"
            "INSERT INTO I15_GARANT (ID, IE015ID, GRNID) VALUES (5, 'A', 'G5'), (6, 'A', 'G6');"
            "INSERT INTO I15_CNTRY_LIM (ID, IE015ID, ID_GARANT, GRNID, COUNTRY) VALUES"
            " (1, 'A', 5, 'G5', 'BY'), (2, 'A', 6, 'G6', 'KZ'), (3, 'A', 9, 'G9', 'AM'), (4, 'A', NULL, '', 'UA')")));
    }
    const StructureUpgrade::Result result = StructureUpgrade::run(QStringLiteral("SMP_QEN.MDB"), target);
    ASSERT_TRUE(result.ok) << PendingError::description().toStdString();

    Database db;
    ASSERT_TRUE(db.open(target));
    ArchiveSql sql(db);
    EXPECT_EQ(sql.count(QStringLiteral("I15_CNTRY_LIM")), 4);
    // Guarantee 9 does not exist, so the new key could not hold this value; the reference becomes
    // Null while the country stays.
    EXPECT_EQ(sql.count(QStringLiteral("I15_CNTRY_LIM"), QStringLiteral("ID = 3 AND ID_GARANT IS NULL AND COUNTRY = 'AM'")), 1);
    EXPECT_TRUE(db.tableExists(QStringLiteral("I15_CNTRY_LIM")));
    EXPECT_EQ(zavUtilitiesDB::SqlSelectValue(db, QStringLiteral("SELECT Count(*) FROM sqlite_master WHERE name = "
                                                                "'I15_CNTRY_LIM_ID_GARANT'")).toInt(), 1);
    // Tries both cascades of the new key: deleting guarantee 5 must take limitation 1 along, and
    // changing guarantee 6 to 7 must change limitation 2 with it.
    ASSERT_TRUE(sql.run(QStringLiteral("DELETE FROM I15_GARANT WHERE ID = 5; UPDATE I15_GARANT SET ID = 7 WHERE ID = 6")));
    EXPECT_EQ(sql.count(QStringLiteral("I15_CNTRY_LIM"), QStringLiteral("ID = 1")), 0);
    EXPECT_EQ(sql.count(QStringLiteral("I15_CNTRY_LIM"), QStringLiteral("ID = 2 AND ID_GARANT = 7")), 1);
    qint16 major = 0, minor = 0, revision = 0;
    ASSERT_TRUE(mdlSpecUtils::GetDatabaseVersion(db, major, minor, revision));
    EXPECT_EQ(QList<int>({major, minor, revision}), QList<int>({1, 4, 3}));
}

// An archive of revision 1.4.1 gets the index of the blank numbers.
TEST(ArchiveSchemaUpgrade, BlankNumbersGetTheirIndex)
{
    TempHome home;
    const QString target = home.filePath(QStringLiteral("QEN.db"));
    {
        QString script = SchemaTemplates::scriptFor(QStringLiteral("QEN"));
        // Removes the index and, in the next line, sets the version to 1.4.1, so that the file
        // looks like an archive from before the index existed.
        script.remove(QStringLiteral("CREATE INDEX QENPRIM_N_BLANK ON QENPRIM (N_BLANK);"));
        script.replace(QStringLiteral("VALUES (1, 4, 3, 1)"), QStringLiteral("VALUES (1, 4, 1, 1)"));
        Database old;
        ASSERT_TRUE(old.open(target, Database::Options {false, false, true}) && old.executeScript(script));
        // A row written before the upgrade shows afterwards that adding the index keeps the data.
        ASSERT_TRUE(old.executeScript(QStringLiteral("INSERT INTO QENPRIM (ND, N_BLANK) VALUES ('A', 'B1')")));
    }
    ASSERT_TRUE(StructureUpgrade::run(QStringLiteral("SMP_QEN.MDB"), target).ok) << PendingError::description().toStdString();
    Database db;
    ASSERT_TRUE(db.open(target));
    EXPECT_EQ(zavUtilitiesDB::SqlSelectValue(db, QStringLiteral("SELECT Count(*) FROM sqlite_master WHERE name = "
                                                                "'QENPRIM_N_BLANK'")).toInt(), 1);
    // A temporary ArchiveSql is enough, since it holds nothing but a reference to db.
    EXPECT_EQ(ArchiveSql(db).count(QStringLiteral("QENPRIM"), QStringLiteral("N_BLANK = 'B1'")), 1);
    qint16 major = 0, minor = 0, revision = 0;
    ASSERT_TRUE(mdlSpecUtils::GetDatabaseVersion(db, major, minor, revision));
    EXPECT_EQ(QList<int>({major, minor, revision}), QList<int>({1, 4, 3}));
}

/*
 * Checks the transport-documents database in two ways: built new from its template, and brought up
 * from an older structure by the version check. The fixture gives each test its own home and file
 * path. Tests of the template insert rows and read back keys, refusals and the stored letter
 * query. Tests of the upgrade first write the older tables through one connection, close it, run
 * the check, and then look at the result through a second connection.
 */
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/commands/SchemaTemplates.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The literals hold Cyrillic names and values, so they must be read as UTF-8 and not as Latin-1.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

QVariant value(Database &db, const char *sql)
{
    return zavUtilitiesDB::SqlSelectValue(db, s(sql));
}

// The transport-documents file as the letters journal had it: invoices keyed by their number alone.
const char *const lettersStructure =
    "CREATE TABLE Config (Major SMALLINT DEFAULT 0, Minor SMALLINT DEFAULT 0, Revision SMALLINT DEFAULT 0);"
    "CREATE TABLE POST_SENDER (Code INTEGER PRIMARY KEY, Name VARCHAR(255) COLLATE JETNOCASE);"
    "CREATE TABLE InvoicePrim (ND VARCHAR(50) COLLATE JETNOCASE PRIMARY KEY, InvoiceNo VARCHAR(50) COLLATE JETNOCASE,"
    " InvoiceDate DATETIME, G022 VARCHAR(255) COLLATE JETNOCASE, G092 VARCHAR(255) COLLATE JETNOCASE);"
    "CREATE TABLE SMGS (DOC_ID INTEGER PRIMARY KEY, DOC_N VARCHAR(50) COLLATE JETNOCASE);"
    "CREATE TABLE POST_LETTER (ID INTEGER PRIMARY KEY, FILENAME VARCHAR(255) COLLATE JETNOCASE, ND VARCHAR(50) COLLATE JETNOCASE,"
    " SMGS_ID INTEGER, Status SMALLINT DEFAULT 0);"
    "CREATE TABLE TRAINS (DOC_ID INTEGER PRIMARY KEY, DOC_N VARCHAR(50) COLLATE JETNOCASE);"
    "CREATE TABLE TRAINS_VAG (ID INTEGER PRIMARY KEY, DOC_ID INTEGER NOT NULL REFERENCES TRAINS (DOC_ID) ON DELETE CASCADE,"
    " VAGON VARCHAR(50) COLLATE JETNOCASE);"
    "INSERT INTO Config VALUES (5, 95, 9);"
    "INSERT INTO InvoicePrim VALUES ('INV-1', '17', '2026-01-05', 'Продавец', 'Покупатель');"
    "INSERT INTO SMGS VALUES (4, 'СМГС-4');"
    "INSERT INTO POST_LETTER VALUES (9, 'letter.xml', 'INV-1', 4, 0);"
    "INSERT INTO TRAINS VALUES (1, 'ПВ-1');"
    "INSERT INTO TRAINS_VAG VALUES (3, 1, '52001');";

class TransportSchema : public ::testing::Test
{
protected:
    // Must stay declared before the path, since members are initialised in order and the path is
    // built from it.
    TempHome home;
    QString path = home.filePath(QStringLiteral("TRANSP.db"));
};

// An invoice has parts: the same number twice is refused only within one part, and a part's
// lines go with it.
TEST_F(TransportSchema, InvoicesAreKeyedByNumberAndPart)
{
    ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("TRANSP"), path));
    Database db;
    ASSERT_TRUE(db.open(path));
    // Two parts share the number 'A', and each has a line with the same G32. This is accepted only
    // because the part belongs to both keys.
    ASSERT_TRUE(db.executeScript(s("INSERT INTO InvoicePrim (ND, NPP) VALUES ('A', 1), ('A', 2);"
                                   "INSERT INTO InvoiceDop (ND, NPP, G32, G33) VALUES ('A', 1, 1, '8471'), ('A', 2, 1, '8471');")));
    EXPECT_FALSE(db.executeScript(s("INSERT INTO InvoicePrim (ND, NPP) VALUES ('a', 2)"))) << "numbers ignore case";
    EXPECT_FALSE(db.executeScript(s("INSERT INTO InvoiceDop (ND, NPP, G32) VALUES ('A', 3, 1)"))) << "a line of no part";
    // Of the two lines, the one of part 2 goes with its invoice, so the count below is 1. SQLite
    // enforces foreign keys per connection and leaves them off by default, so this and the refusal
    // above also show that Database has them on.
    ASSERT_TRUE(db.executeScript(s("DELETE FROM InvoicePrim WHERE ND = 'A' AND NPP = 2")));
    EXPECT_EQ(value(db, "SELECT Count(*) FROM InvoiceDop").toInt(), 1);
}

// The letter query gives each shipping document's key, Null where the letter has none or its row is gone.
TEST_F(TransportSchema, TheLetterQueryGivesTheKeysOfTheLettersDocuments)
{
    ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("TRANSP"), path));
    Database db;
    ASSERT_TRUE(db.open(path));
    ASSERT_TRUE(db.executeScript(s(
        "INSERT INTO SMGS (DOC_ID, DOC_N) VALUES (5, 'С-5'); INSERT INTO CMR (DOC_ID, DOC_N) VALUES (6, 'CMR-6');"
        "INSERT INTO POST_LETTER (ID, FILENAME, LETTER_NO, ND, SMGS_ID, CMR_ID, INTRWB_ID) VALUES"
        " (1, 'a.xml', '00012', 'INV-1', 5, 6, 77), (2, 'b.xml', NULL, NULL, NULL, NULL, NULL);")));
    // The name is that of a query stored in the database, opened like a table; the list in braces
    // fills its parameter, the letter's ID.
    auto rs = Recordset::open(db, s("Письмо"), Recordset::Snapshot, {1});
    ASSERT_TRUE(rs && !rs->isEOF());
    EXPECT_EQ(rs->value(s("FileName")).toString(), s("a.xml"));
    EXPECT_EQ(rs->value(s("No")).toString(), s("00012"));
    EXPECT_EQ(rs->value(s("INVOICE_ND")).toString(), s("INV-1"));
    EXPECT_EQ(rs->value(s("SMGS_ID")).toInt(), 5);
    EXPECT_EQ(rs->value(s("CMR_ID")).toInt(), 6);
    // INTRWB_ID was stored as 77, but no such document row exists, so the query must return Null
    // and not the dangling number. The other two were never given to the letter.
    for (const char *none : {"Baggage_ID", "INTRWB_ID", "EXPINST_ID"})
        EXPECT_TRUE(rs->value(s(none)).isNull()) << none;
    // Tolerates either way of reporting the end: moveNext may fail, or succeed and stand past the
    // last row. Only a second row would break the expectation.
    EXPECT_FALSE(rs->moveNext() && !rs->isEOF());
    // An unknown letter gives an open but empty recordset, not a null one, so callers must test
    // both.
    auto missing = Recordset::open(db, s("Письмо"), Recordset::Snapshot, {3});
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->isEOF());
}

// The version check brings an older file up to the template: the invoices rebuilt under their new
// key with every row, the new columns and tables added, the letter query stored.
TEST_F(TransportSchema, AnOlderFileIsBroughtUpKeepingItsRows)
{
    {
        // The inner block closes this connection before the check runs, so the check meets the
        // file as a fresh start of the program would, with no second connection holding it.
        Database old;
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(old.open(path, create) && old.executeScript(s(lettersStructure)));
    }
    ScriptedAnswerer answers;
    ASSERT_TRUE(Utilities::CheckTransportDocumentsDb(path));
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
    Database db;
    ASSERT_TRUE(db.open(path));
    // The file started at 5.95.9, so the check also has to write the new version; otherwise the
    // upgrade would be due again at each start.
    EXPECT_EQ(value(db, "SELECT Major || '.' || Minor || '.' || Revision FROM Config").toString(), s("5.95.11"));
    // The old row had no part number and must come out as part 1. In SQL a Null makes the whole
    // joined text Null, so the comparison also proves that none of the three columns is empty. The
    // lower-case number shows that the rebuilt column still ignores case.
    EXPECT_EQ(value(db, "SELECT InvoiceNo || '/' || NPP || '/' || G092 FROM InvoicePrim WHERE ND = 'inv-1'").toString(),
              s("17/1/Покупатель"));
    // Under the old key, on the number alone, this row would be refused as a duplicate. The query
    // below confirms that two columns now form the primary key.
    EXPECT_TRUE(db.executeScript(s("INSERT INTO InvoicePrim (ND, NPP) VALUES ('INV-1', 2)")));
    EXPECT_EQ(value(db, "SELECT Count(*) FROM pragma_table_info('InvoicePrim') WHERE pk > 0").toInt(), 2);
    // VAGON_STATUS and ISEMPTY did not exist in the old table; the existing row must receive 0 in
    // both, not Null.
    EXPECT_EQ(value(db, "SELECT VAGON || ':' || VAGON_STATUS || ':' || ISEMPTY FROM TRAINS_VAG WHERE ID = 3").toString(),
              s("52001:0:0"));
    EXPECT_EQ(value(db, "SELECT Count(*) FROM POST_LETTER WHERE FILENAME = 'letter.xml' AND CMR_ID IS NULL").toInt(), 1);
    for (const char *table : {"TRAINS_CONF_OF_PAYMENT", "CMR_CARGO", "AIR_WAYBILL_CARGO", "BAGGAGE", "INTERNAL_RWB_VAGONS",
                              "EXP_INSTR_APPENDIX", "POST_LETTER_RES_DOCS", "InvoiceDop", "PackageContent"})
        EXPECT_TRUE(db.tableExists(s(table))) << table;
    auto letter = Recordset::open(db, s("Письмо"), Recordset::Snapshot, {9});
    ASSERT_TRUE(letter && !letter->isEOF());
    EXPECT_EQ(letter->value(s("SMGS_ID")).toInt(), 4);
}

// The firms database standing in for a missing transport file is checked but never given its tables.
TEST_F(TransportSchema, TheFirmsDatabaseInItsPlaceIsNotChanged)
{
    // The starting tables are the same as in the previous test, so the different outcome can come
    // only from the file's path.
    const QString firms = home.filePath(QStringLiteral("VRK.db"));
    {
        Database old;
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(old.open(firms, create) && old.executeScript(s(lettersStructure)));
    }
    ASSERT_TRUE(Utilities::CheckTransportDocumentsDb(firms));
    Database db;
    ASSERT_TRUE(db.open(firms));
    // CMR is not among the older tables written above, so finding it here would mean that the
    // check had altered the firms database.
    EXPECT_FALSE(db.tableExists(s("CMR")));
}

} // namespace

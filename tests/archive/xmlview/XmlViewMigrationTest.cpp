/*
 * Moves declaration data between the plain boxes in QENPRIM and QENDOP and the structured columns
 * and tables used for XML, in both directions, and checks how an XML text is stored. The calls
 * under test take no database, so the fixture builds a fresh one from a schema script, puts it in
 * the global gArchiveDb and adds one document, D1. A test then adds rows by SQL, queues an answer
 * if a question will come, runs one migration and reads the columns back by SQL.
 */
#include "archive/xmlview/clsXmlDocStorage.h"
#include "archive/xmlview/mdlXmlView.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/MessageSeam.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

class XmlViewMigrationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SchemaTemplates::createFromScript(s("QEN"), home.filePath(s("QEN.db"))));
        gArchiveDb = std::make_unique<Database>();
        ASSERT_TRUE(gArchiveDb->open(home.filePath(s("QEN.db"))));
        keptWorkPlace = gWorkPlace;
        gWorkPlace = s("00");
        // The test data are chosen for the splitting: an address with a line break inside, an
        // address of one word, and a card number joined to its date by "от".
        run(s("INSERT INTO QENPRIM (ND, TypeQEN, G023, G083, G505) VALUES ('D1', 'ЭК', "
              "'Московская обл.\r\nг. Химки, ул. Ленина 5', 'Минск', 'паспорт 45 01 123456 от 01.02.2015')"));
    }
    void TearDown() override
    {
        // The database must go before the member home, which is destroyed only after TearDown and
        // holds its file.
        gArchiveDb.reset();
        gWorkPlace = keptWorkPlace;
    }

    // A failed ASSERT here leaves only this helper, so the calling test goes on with its next
    // statement.
    void run(const QString &sql) { ASSERT_TRUE(gArchiveDb->executeScript(sql)) << sql.toStdString(); }

    // Gives the first column of the first row. EXPECT is used because ASSERT cannot stand in a
    // function that returns a value; a query without rows is reported and yields a null QVariant.
    QVariant value(const QString &sql)
    {
        std::unique_ptr<Recordset> rs = Recordset::open(*gArchiveDb, sql, Recordset::Snapshot);
        EXPECT_TRUE(rs && !rs->isEOF()) << sql.toStdString();
        return rs && !rs->isEOF() ? rs->value(0) : QVariant();
    }

    TempHome home;
    QString keptWorkPlace;
};

TEST_F(XmlViewMigrationTest, YesSplitsTheAddressesAndTheCardIntoTheStructuredColumns)
{
    // The answer is queued before the call, since the question is asked and answered inside it.
    ScriptedAnswerer answers({MessageSeam::Yes});
    mdlXmlView::AskMigrateToXml(0, s("D1"));
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_EQ(answers.shown().at(0).text,
              s("Перенести для XML соответствующие сведения, если такие найдутся в уже заполненных графах?"));
    // The columns are 255 wide: the whole address, made one line, is street and house.
    EXPECT_EQ(value(s("SELECT G02_StreetHouse FROM QENPRIM")).toString(), s("Московская обл. г. Химки, ул. Ленина 5"));
    // City and region stay null even though the text contains "г. Химки": no part of the address
    // is cut out.
    EXPECT_TRUE(value(s("SELECT G02_City FROM QENPRIM")).isNull());
    EXPECT_TRUE(value(s("SELECT G02_Region FROM QENPRIM")).isNull());
    EXPECT_EQ(value(s("SELECT G08_StreetHouse FROM QENPRIM")).toString(), s("Минск"));
    // The text is divided at "от": the left part becomes the number, and "01.02.2015" is read day
    // first, as 1 February.
    EXPECT_EQ(value(s("SELECT PrincipalPersCardNum FROM QENPRIM")).toString(), s("паспорт 45 01 123456"));
    EXPECT_EQ(value(s("SELECT PrincipalPersCardDate FROM QENPRIM")).toDate(), QDate(2015, 2, 1));
}

TEST_F(XmlViewMigrationTest, NoMovesNothing)
{
    ScriptedAnswerer answers({MessageSeam::No});
    mdlXmlView::AskMigrateToXml(0, s("D1"));
    EXPECT_TRUE(value(s("SELECT G02_StreetHouse FROM QENPRIM")).isNull());
}

TEST_F(XmlViewMigrationTest, DriversAreAddedOnceHoweverOftenTheMoveRuns)
{
    run(s("UPDATE QENPRIM SET FIO_DRIVER = 'Иванов И.И.', PASS_DRIVER = '4501 123456 от 01.02.2015'"));
    // The second pass must find the driver added by the first; an unconditional insert would make
    // the count 2.
    for (int i = 0; i < 2; ++i)
        mdlXmlView::MigrateToXml_DriversTable(0, s("D1"));
    EXPECT_EQ(value(s("SELECT Count(*) FROM QenCarrierDrivers WHERE ND = 'D1'")).toInt(), 1);
    EXPECT_EQ(value(s("SELECT PersonName FROM QenCarrierDrivers")).toString(), s("Иванов И.И."));
}

TEST_F(XmlViewMigrationTest, BoxFortyFourTakesTheFirstMatchingDocumentOfEachRule)
{
    // The old values show what is written: G442 must be replaced and G441 emptied, so neither may
    // start as null.
    run(s("INSERT INTO QENDOP (ND, G32, G442, G441) VALUES ('D1', 1, 'старый', 'старый')"));
    // The row with NPP 2 is inserted before the one with NPP 1, so "первый" can win only by NPP
    // and not by order of insertion.
    run(s("INSERT INTO QenDopPresDocs (ND, G32, NPP, LineNumber, DocCode, DocNum, DocDate) VALUES "
          "('D1', 1, 2, 2, 2015, 'второй', NULL), ('D1', 1, 1, 2, 2011, 'первый', NULL), "
          "('D1', 1, 3, 4, 4021, 'ТД-1', '2015-03-04'), ('D1', 1, 4, 7, 9999, 'прочий', '2015-05-06')"));
    ASSERT_TRUE(mdlXmlView::MigrateBackToDbf_PresDocsTable(0, s("D1")));
    EXPECT_EQ(value(s("SELECT G442 FROM QENDOP")).toString(), s("первый"));
    EXPECT_EQ(value(s("SELECT G444NCD FROM QENDOP")).toString(), s("ТД-1"));
    EXPECT_EQ(value(s("SELECT G444DCD FROM QENDOP")).toDate(), QDate(2015, 3, 4));
    EXPECT_EQ(value(s("SELECT G443 FROM QENDOP")).toString(), s("прочий"));
    EXPECT_EQ(value(s("SELECT G443D FROM QENDOP")).toDate(), QDate(2015, 5, 6));
    EXPECT_TRUE(value(s("SELECT G441 FROM QENDOP")).isNull()); // no document coded 01
}

// Box 44 typed in the plain boxes, moved into the presented documents (which get no code from
// them) and written to disk comes back into the same plain boxes.
TEST_F(XmlViewMigrationTest, BoxFortyFourMovedOverAndBackKeepsWhatWasTyped)
{
    // The dates carry a time part because the boxes are compared as text and must return in
    // exactly this form.
    run(s("INSERT INTO QENDOP (ND, G32, G441, G441D, G442, G444NCD, G444DCD, G443, G443D) VALUES "
          "('D1', 1, 'ДОГ-5', '2015-01-02 00:00:00', 'CMR-1', 'ИНВ-7', '2015-03-04 00:00:00', 'прочий', "
          "'2015-05-06 00:00:00')"));
    // In SQL, joining with a NULL gives NULL, so a single lost box spoils the whole string and
    // fails the comparison.
    const QString boxes = s("SELECT G441 || '|' || G441D || '|' || G442 || '|' || G444NCD || '|' || G444DCD || '|' || G443 "
                            "|| '|' || G443D FROM QENDOP");
    const QString typed = value(boxes).toString();
    mdlXmlView::MigrateToXml_PresDocsTable(0, s("D1"));
    // Seven columns give four documents, because G441D, G444DCD and G443D are the dates of their
    // neighbours and G442 has none.
    ASSERT_EQ(value(s("SELECT Count(*) FROM QenDopPresDocs")).toInt(), 4);
    ASSERT_TRUE(mdlXmlView::MigrateBackToDbf_PresDocsTable(0, s("D1")));
    EXPECT_EQ(value(boxes).toString(), typed);
}

// A document stored in plain mode keeps box 44 as typed; one in XML mode takes it from its
// presented documents, but only for an item that has some: plain boxes are never emptied.
TEST_F(XmlViewMigrationTest, BoxFortyFourOfAPlainDocumentOrOfAnItemWithoutDocumentsStays)
{
    run(s("INSERT INTO QENDOP (ND, G32, G442) VALUES ('D1', 1, 'набрано'), ('D1', 2, 'своё')"));
    run(s("INSERT INTO QenDopPresDocs (ND, G32, NPP, LineNumber, DocCode, DocNum) VALUES ('D1', 1, 1, 2, 2015, 'из таблицы')"));
    // Mode "1" has to run first: the pass in mode "2" overwrites G442 of item 1, and "набрано"
    // would be gone.
    const struct
    {
        const char *mode;
        const char *first;
    } cases[] = {{"1", "набрано"}, {"2", "из таблицы"}};
    for (const auto &c : cases) {
        run(s("UPDATE QENPRIM SET FormXml = '%1'").replace(s("%1"), s(c.mode)));
        ASSERT_TRUE(mdlXmlView::MigrateBackToDbf_PresDocsTable(0, s("D1")));
        EXPECT_EQ(value(s("SELECT G442 FROM QENDOP WHERE G32 = 1")).toString(), s(c.first)) << c.mode;
        EXPECT_EQ(value(s("SELECT G442 FROM QENDOP WHERE G32 = 2")).toString(), s("своё")) << c.mode;
    }
}

TEST_F(XmlViewMigrationTest, StoredXmlIsReadBackAndReplaced)
{
    clsXmlDocStorage storage;
    // The number is set before any reading or writing; with nothing stored yet, XML() gives an
    // empty string.
    storage.setDeclId(s("17"));
    EXPECT_EQ(storage.XML(), QString());
    ASSERT_TRUE(storage.setXML(s("<a/>")));
    ASSERT_TRUE(storage.setXML(s("<b/>")));
    EXPECT_EQ(storage.XML(), s("<b/>"));
    // The second setXML replaced the row of the first instead of adding another.
    EXPECT_EQ(value(s("SELECT Count(*) FROM XmlDocs")).toInt(), 1);
}

} // namespace

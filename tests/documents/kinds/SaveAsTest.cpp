/*
 * Checks copying a document to a new archive number, and converting a jTIR6 record into a TIR
 * carnet of journal type 3. Each test fills the source rows, sets the current kind through
 * CurrentDocumentScope, makes the copy and then reads the new rows table by table. The copy takes
 * the kind from that scope, not from an argument, so the scope has to be set first. The fixture
 * changes program-wide settings for the tests and puts them back in TearDown.
 */
#include "ArchiveFixture.h"

#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/mdlGoodsSaveAs.h"
#include "documents/kinds/mdlTdFormFormSetter.h"
#include "foundation/db/AppDatabases.h"
#include "shell/commands/SchemaTemplates.h"

namespace {

// Tables holding rows per goods item. A copy made without goods takes only the rows of the first
// item from them.
const QStringList kFilteredTables {QStringLiteral("QENDOP"), QStringLiteral("GTD40"),          QStringLiteral("GTD44"),
                                   QStringLiteral("GTDBACK"), QStringLiteral("QENDOPPACK"),     QStringLiteral("QenDopPresDocs"),
                                   QStringLiteral("GTDAVTO")};
// Tables whose rows belong to the document as a whole and are copied whether or not the goods are.
const QStringList kWholeTables {QStringLiteral("QENBACK"), QStringLiteral("GTDDKD"), QStringLiteral("QenCarrierDrivers")};

class SaveAs : public ArchiveFixture
{
protected:
    void SetUp() override
    {
        ArchiveFixture::SetUp();
        // The custom code is global and would leak into later tests, so the old value is kept for
        // TearDown. The known value put in its place is what the carnet test expects to find in
        // its copy.
        m_customCode = gCustomCode;
        gCustomCode = QStringLiteral("10000001");
    }
    void TearDown() override
    {
        mdlTdFormFormSetter::SetActiveTdForm(0);
        gCustomCode = m_customCode;
        // AppDatabases holds only a pointer. The conversion tests set it to a member of their
        // fixture, which is destroyed after TearDown, so the pointer has to be cleared here.
        AppDatabases::setSystem(nullptr);
        ArchiveFixture::TearDown();
    }

    // The number is pasted into the statement, so the caller has to double any apostrophe in it.
    // The number given to rows() is written plainly.
    int rowsOf(const QString &table, const QString &nd)
    {
        return count(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE ND='") + nd
                     + QStringLiteral("'"));
    }

    // The number offered for the copy. It is a member so that a test making a second copy can
    // change it.
    QString nextNumber = QStringLiteral("NEW-1");

private:
    QString m_customCode;
};

// The source has three goods items, and the copy made with false as its third argument must come
// out as a complete document with one item.
TEST_F(SaveAs, ADeclarationWithoutGoodsTakesItsFirstItemAndTheWholeDocumentRows)
{
    addDeclaration(QStringLiteral("D1"), QStringLiteral("ТР"), 3);
    CurrentDocumentScope current(gcDeclTr, QStringLiteral("D1"));
    EXPECT_EQ(mdlGoods::SaveDocumentAs(QStringLiteral("D1"), nextNumber, false), QStringLiteral("NEW-1"));
    // For QENDOP the G312 text is compared, since "i1" proves that the first item was taken and
    // not just some single row. For the other tables one row under the new number is enough.
    for (const QString &table : kFilteredTables)
        EXPECT_EQ(rows(table, QStringLiteral("NEW-1"), table == QLatin1String("QENDOP") ? QStringLiteral("G312")
                                                                                           : QStringLiteral("ND")),
                  table == QLatin1String("QENDOP") ? QStringLiteral("1:i1") : QStringLiteral("1:NEW-1"))
            << table.toStdString();
    for (const QString &table : kWholeTables)
        EXPECT_EQ(rowsOf(table, QStringLiteral("NEW-1")), 1) << table.toStdString();
    auto header = Recordset::open(db(), QStringLiteral("SELECT * FROM QENPRIM WHERE ND='NEW-1'"), Recordset::Snapshot);
    ASSERT_EQ(header->recordCount(), 1);
    header->moveFirst();
    // The copy gets a Counter of its own; it doesn't take over the key of the source row.
    EXPECT_GT(header->value(QStringLiteral("Counter")).toInt(), 1);
    EXPECT_EQ(header->value(QStringLiteral("Status")).toInt(), 0);
    // These columns identify the source document itself, so they must be empty in the copy.
    for (const char *c : {"ExternalND", "N_BLANK", "DeclGuid", "DeclContractNum"})
        EXPECT_TRUE(header->value(QString::fromLatin1(c)).isNull()) << c;
    EXPECT_EQ(header->value(QStringLiteral("G07")).toString(), QStringLiteral("REG"));
    EXPECT_EQ(header->value(QStringLiteral("TypeQEN")).toString(), QStringLiteral("ТР"));
    EXPECT_EQ(header->value(QStringLiteral("G032")).toInt(), 1);
    // G05 follows the number of items copied: 1 here, and 3 in the next test, where all the goods
    // are taken.
    EXPECT_EQ(header->value(QStringLiteral("G05")).toInt(), 1);
    // The source is untouched.
    EXPECT_EQ(rowsOf(QStringLiteral("GTD44"), QStringLiteral("D1")), 3);
}

// The typed number has Cyrillic letters, a space and apostrophes. It must come back exactly as
// typed and still be a usable key in each table.
TEST_F(SaveAs, WithGoodsEveryItemAndATypedNumberUnchanged)
{
    addDeclaration(QStringLiteral("D1"), QStringLiteral("ЭК"), 3);
    // The source is marked as having one item only, yet asking for the goods still copies all
    // three.
    run(QStringLiteral("UPDATE QENPRIM SET OnlyOneGds=-1"));
    mdlTdFormFormSetter::SetActiveTdForm(1); // the simplified edition has no carrier drivers
    CurrentDocumentScope current(gcDeclEx, QStringLiteral("D1"));
    EXPECT_EQ(mdlGoods::SaveDocumentAs(QStringLiteral("D1"), QStringLiteral("мой 'номер'"), true, true,
                                       QStringLiteral("05.01.2027"), true),
              QStringLiteral("мой 'номер'"));
    EXPECT_EQ(rows(QStringLiteral("QENDOP"), QStringLiteral("мой 'номер'"), QStringLiteral("G312")),
              QStringLiteral("1:i1 2:i2 3:i3"));
    EXPECT_EQ(rowsOf(QStringLiteral("GTDAVTO"), QStringLiteral("мой ''номер''")), 3);
    EXPECT_EQ(rowsOf(QStringLiteral("QenCarrierDrivers"), QStringLiteral("мой ''номер''")), 0);
    EXPECT_TRUE(value(QStringLiteral("SELECT G07 FROM QENPRIM WHERE ND='мой ''номер'''")).isNull());
    // The date is passed as text with the day first, so 05.01.2027 is 5 January and not 1 May.
    EXPECT_EQ(value(QStringLiteral("SELECT G542 FROM QENPRIM WHERE ND='мой ''номер'''")).toDate(), QDate(2027, 1, 5));
    EXPECT_EQ(value(QStringLiteral("SELECT G05 FROM QENPRIM WHERE ND='мой ''номер'''")).toInt(), 3);
}

// No copy may overwrite a document or be stored without a number, and both refusals return an
// empty string.
TEST_F(SaveAs, NumbersThatAreTakenOrMissing)
{
    addDeclaration(QStringLiteral("D1"), QStringLiteral("ЭК"), 1);
    addDeclaration(QStringLiteral("D2"), QStringLiteral("ИМ"), 1);
    CurrentDocumentScope current(gcDeclEx, QStringLiteral("D1"));
    EXPECT_FALSE(mdlGoods::IsArchiveNumberFree(db(), gcDeclEx, QStringLiteral("D2"))); // any kind of the table
    // A number of spaces counts as missing, so it is not free.
    EXPECT_FALSE(mdlGoods::IsArchiveNumberFree(db(), gcDeclEx, QStringLiteral(" ")));
    // This text is compared as one value. Pasted into the statement it would match existing rows
    // and the number would seem taken.
    EXPECT_TRUE(mdlGoods::IsArchiveNumberFree(db(), gcDeclEx, QStringLiteral("D2' OR ''='")));
    ScriptedAnswerer answers;
    EXPECT_EQ(mdlGoods::SaveDocumentAs(QStringLiteral("D1"), QStringLiteral("D2"), true), QString());
    EXPECT_EQ(mdlGoods::SaveDocumentAs(QStringLiteral("D1"), QString(), true), QString()) << "no number, no copy";
    // Only the taken number is reported. The empty one ends the copy without a box.
    EXPECT_EQ(answers.texts(), QStringList(QStringLiteral("Архивный номер D2 уже занят существующим документом.")));
    // The two source declarations are still the only rows, so neither attempt stored a header.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM QENPRIM")), 2);
}

// A copy writes to many tables and has to be all or nothing. A header without its goods, or goods
// without a header, would otherwise stay under the new number.
TEST_F(SaveAs, ACopyThatFailsLeavesNothingBehind)
{
    addDeclaration(QStringLiteral("D1"), QStringLiteral("ЭК"), 2);
    // The trigger makes the insert into one of the tables fail, while the others would accept
    // their rows.
    run(QStringLiteral("CREATE TRIGGER no_copy BEFORE INSERT ON GTDBACK BEGIN SELECT RAISE(ABORT, 'full'); END"));
    CurrentDocumentScope current(gcDeclEx, QStringLiteral("D1"));
    ScriptedAnswerer answers {{MessageSeam::Cancel}};
    EXPECT_EQ(mdlGoods::SaveDocumentAs(QStringLiteral("D1"), nextNumber, true), QString());
    EXPECT_EQ(answers.shown().size(), 1);
    // All the tables are looked at, the header included, so a row written before the failure would
    // show up here.
    for (const QString &table : kFilteredTables + kWholeTables + QStringList {QStringLiteral("QENPRIM")})
        EXPECT_EQ(rowsOf(table, QStringLiteral("NEW-1")), 0) << table.toStdString();
}

// The carnet's goods are copied in full although the third argument is false; the choice of the
// first item applies to declarations.
TEST_F(SaveAs, ATirCarnetCarriesAllItsRows)
{
    run(QStringLiteral("INSERT INTO jTIR_XX (ND, JournalType, DeclGuid, REG_TIME, CODELNP_O) VALUES ('T1', 2, 'g', '01:00', 'x');"
                       "INSERT INTO jGDS_XX (ND, G32) VALUES ('T1', 1), ('T1', 2);"
                       "INSERT INTO jTIR_XX_CSGNT (ND, N_TD) VALUES ('T1', 'a');"
                       "INSERT INTO jTIR_XX_DOCS (ND, DOC) VALUES ('T1', 'b'), ('T1', 'c')"));
    CurrentDocumentScope current(gcTirTr, QStringLiteral("T1"));
    EXPECT_EQ(mdlGoods::SaveDocumentAs(QStringLiteral("T1"), nextNumber, false), QStringLiteral("NEW-1"));
    EXPECT_EQ(rowsOf(QStringLiteral("jGDS_XX"), QStringLiteral("NEW-1")), 2);
    EXPECT_EQ(rowsOf(QStringLiteral("jTIR_XX_CSGNT"), QStringLiteral("NEW-1")), 1);
    EXPECT_EQ(rowsOf(QStringLiteral("jTIR_XX_DOCS"), QStringLiteral("NEW-1")), 2);
    auto header = Recordset::open(db(), QStringLiteral("SELECT * FROM jTIR_XX WHERE ND='NEW-1'"), Recordset::Snapshot);
    ASSERT_EQ(header->recordCount(), 1);
    header->moveFirst();
    EXPECT_EQ(header->value(QStringLiteral("JournalType")).toInt(), 2);
    EXPECT_TRUE(header->value(QStringLiteral("DeclGuid")).isNull());
    EXPECT_EQ(header->value(QStringLiteral("REG_TIME")).toString(), QStringLiteral("10:30"));
    // The source has 'x' here. The copy takes the custom code that SetUp put into gCustomCode.
    EXPECT_EQ(header->value(QStringLiteral("CODELNP_O")).toString(), QStringLiteral("10000001"));
}

// Two kinds share jPRIL6 and differ in TransitCase. The copy sets G011 to the code of its kind: ЭК
// becomes ТР for 'М', and ПР becomes ВТ for 'В'.
TEST_F(SaveAs, DestinationPagesTakeTheCodesOfTheirKind)
{
    run(QStringLiteral("INSERT INTO jPRIL6 (ND, TransitCase, G07, G011) VALUES ('P1', 'М', 'R', 'ЭК'), ('P2', 'В', 'R', 'ПР'),"
                       " ('P3', 'М', 'R', NULL);"
                       "INSERT INTO jPGDS6 (ND, G32) VALUES ('P1', 1), ('P1', 2)"));
    CurrentDocumentScope current(gcPMtt6, QString());
    EXPECT_EQ(mdlGoods::SaveDocumentAs(QStringLiteral("P1"), QStringLiteral("N1"), false), QStringLiteral("N1"));
    EXPECT_EQ(value(QStringLiteral("SELECT G011 FROM jPRIL6 WHERE ND='N1'")).toString(), QStringLiteral("ТР"));
    EXPECT_TRUE(value(QStringLiteral("SELECT G07 FROM jPRIL6 WHERE ND='N1'")).isNull());
    EXPECT_EQ(rowsOf(QStringLiteral("jPGDS6"), QStringLiteral("N1")), 2); // all goods whatever the choice
    EXPECT_EQ(mdlGoods::SaveDocumentAs(QStringLiteral("P3"), QStringLiteral("N3"), false), QStringLiteral("N3"));
    // An empty G011 stays empty; the code only replaces a value that is there.
    EXPECT_TRUE(value(QStringLiteral("SELECT G011 FROM jPRIL6 WHERE ND='N3'")).isNull());
    // P2 belongs to the other kind, so the current kind has to change before it is copied.
    current.set(gcPril6, QString());
    EXPECT_EQ(mdlGoods::SaveDocumentAs(QStringLiteral("P2"), QStringLiteral("N2"), false), QStringLiteral("N2"));
    EXPECT_EQ(value(QStringLiteral("SELECT G011 FROM jPRIL6 WHERE ND='N2'")).toString(), QStringLiteral("ВТ"));
    EXPECT_EQ(value(QStringLiteral("SELECT TransitCase FROM jPRIL6 WHERE ND='N2'")).toString(), QStringLiteral("В"));
}

// Adds the system database to the SaveAs fixture, because the conversion reads from it which
// column of the old record goes into which column of the new one.
class TirConversion : public SaveAs
{
protected:
    void SetUp() override
    {
        SaveAs::SetUp();
        // The system database made from its template, with the program's column pairs.
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("SYSQEN"), home.filePath(QStringLiteral("SYSQEN.db"))));
        ASSERT_TRUE(system.open(home.filePath(QStringLiteral("SYSQEN.db"))));
        AppDatabases::setSystem(&system);
        run(QStringLiteral("INSERT INTO jTIR6 (ND, N_MDP, MDPLETTERS, G14, G542, EXTRA6) VALUES ('D6', '123', 'XA', 'g14',"
                           " '2026-01-01 00:00:00', 'e')"));
    }
    // Has to stay open for the whole test, as AppDatabases is given its address. The base TearDown
    // clears that pointer before this member is destroyed.
    Database system;
};

// The office numbers are lowered by one: items with N_RECEIVER 2 and 3 become 1 and 2. An item
// without a number stays without one.
TEST_F(TirConversion, TheNewCarnetCountsItsOfficesOfDestinationFromTheNextOne)
{
    run(QStringLiteral("INSERT INTO jGDS6 (ND, G32, G33, G35, N_RECEIVER) VALUES ('D6', 1, 'c1', 1.5, 2), ('D6', 2, 'c2', 2, 3),"
                       " ('D6', 3, NULL, NULL, NULL)"));
    CurrentDocumentScope current(gcTirPr, QString());
    ScriptedAnswerer answers;
    EXPECT_EQ(mdlGoods::ConvertTir6ToTirPr(QStringLiteral("D6"), nextNumber), QStringLiteral("NEW-1"));
    // No item here pointed to office 1, so there is nothing to tell the user. The next test has
    // such an item.
    EXPECT_TRUE(answers.shown().isEmpty());
    auto header = Recordset::open(db(), QStringLiteral("SELECT * FROM jTIR_XX WHERE ND='NEW-1'"), Recordset::Snapshot);
    ASSERT_EQ(header->recordCount(), 1);
    header->moveFirst();
    EXPECT_EQ(header->value(QStringLiteral("JournalType")).toInt(), 3);
    EXPECT_EQ(header->value(QStringLiteral("N_MDP")).toString(), QStringLiteral("123"));
    EXPECT_TRUE(header->value(QStringLiteral("G542")).isNull()); // no date of its own
    EXPECT_EQ(rows(QStringLiteral("jGDS_XX"), QStringLiteral("NEW-1"), QStringLiteral("N_RECEIVER")),
              QStringLiteral("1:1 2:2 3:"));
    EXPECT_EQ(rows(QStringLiteral("jGDS_XX"), QStringLiteral("NEW-1"), QStringLiteral("G33")), QStringLiteral("1:c1 2:c2 3:"));
}

// An item for office 1 has no number left after the lowering by one. The conversion still
// succeeds, but a box asks the user to look at the office number.
TEST_F(TirConversion, DeliveredItemsAreSaidAndFailuresAreFailures)
{
    run(QStringLiteral("INSERT INTO jGDS6 (ND, G32, N_RECEIVER) VALUES ('D6', 1, 1), ('D6', 2, 2)"));
    CurrentDocumentScope current(gcTirPr, QString());
    // The first OK answers that notice, the second the failure box of the conversion further down.
    ScriptedAnswerer answers {{MessageSeam::OK, MessageSeam::OK}};
    EXPECT_EQ(mdlGoods::ConvertTir6ToTirPr(QStringLiteral("D6"), nextNumber), QStringLiteral("NEW-1"));
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().first().startsWith(QStringLiteral("Обратите внимание на номер таможни назначения")));

    // A fresh number is needed, or the second conversion could be refused because NEW-1 is taken
    // and the dropped table would go untested.
    nextNumber = QStringLiteral("NEW-2");
    ASSERT_TRUE(system.executeScript(QStringLiteral("DROP TABLE ConverterTir6TirPr")));
    EXPECT_EQ(mdlGoods::ConvertTir6ToTirPr(QStringLiteral("D6"), nextNumber), QString());
    EXPECT_EQ(answers.shown().size(), 2);
    // Without the column pairs no header may be left under the new number.
    EXPECT_EQ(rowsOf(QStringLiteral("jTIR_XX"), QStringLiteral("NEW-2")), 0);
}

} // namespace

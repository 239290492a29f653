/*
 * Tests the choice of a catalogue entry for a form, the filling of the print buffers and the
 * making of the reverse-side pages, the last two against an archive made from the template.
 * PrintBuffers opens the archive and a small reference database in the program's global pointers
 * and stores the fill queries there. A test calls the function, reads the tables back as text
 * through rows and looks in answers for messages. BackSide adds goods items and a reader of
 * BACKSIDE to the same setup. The workplace, a global too, is put back afterwards.
 */
#include "printing/catalogue/PrintQEN.h"

#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

// Rows of a statement, each as its values joined by "|".
QStringList rows(Database &db, const QString &sql)
{
    QStringList out;
    const auto rs = Recordset::open(db, sql, Recordset::Snapshot);
    // EXPECT, because ASSERT needs a void function. The loop therefore checks rs again, and a null
    // one gives an empty list.
    EXPECT_TRUE(rs && rs->isOpen()) << sql.toStdString();
    for (; rs && !rs->isEOF(); rs->moveNext()) {
        QStringList values;
        for (int i = 0; i < rs->fieldCount(); ++i)
            values << (rs->value(i).isNull() ? QStringLiteral("<null>") : rs->value(i).toString());
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

TEST(PrintQEN, ChoosesTheCatalogueEntryOfEachFormByKindAndBlank)
{
    struct Case { int form; bool blank; int kind; bool order1166; int index; };
    // For form 4 the kind decides, and kinds 9 and 14 share entry 6. For form 7 the blank flag
    // counts too: kind 5 gives 19 when blank and 33 when not, while kinds 0 and 9 give -1, no
    // entry.
    const Case cases[] = {
        {0, true, 0, false, 16}, {0, false, 0, false, 2}, {1, true, 1, false, 17}, {1, false, 3, false, 3},
        {4, false, 5, false, 9}, {4, false, 6, false, 10}, {4, false, 7, false, 11}, {4, true, 8, false, 12},
        {4, false, 9, false, 6}, {4, false, 14, false, 6}, {4, false, 10, false, 8}, {4, false, 11, false, 7},
        {4, false, 0, false, 13}, {4, false, 12, false, 13},
        {5, false, 0, false, 14}, {5, true, 0, true, 23},
        {7, true, 5, false, 19}, {7, false, 5, false, 33}, {7, true, 6, false, 20}, {7, false, 6, false, 34},
        {7, true, 7, false, 21}, {7, false, 7, false, 35}, {7, true, 8, false, 22}, {7, false, 8, false, 36},
        {7, true, 0, false, -1}, {7, false, 9, false, -1},
        {8, false, 0, false, 24}, {9, true, 0, false, 37}, {2, false, 0, false, 0}, {6, true, 5, false, 0},
    };
    // A global that other tests see. EXPECT_EQ does not leave the test on a mismatch, so the
    // restoring line is still reached.
    const bool saved = gOrder1166;
    for (const Case &c : cases) {
        gOrder1166 = c.order1166;
        EXPECT_EQ(PrintQEN::ReportIndexOfForm(c.form, c.blank, c.kind), c.index)
            << "form " << c.form << " blank " << c.blank << " kind " << c.kind;
    }
    gOrder1166 = saved;
    EXPECT_EQ(PrintQEN::GetHostId(), QStringLiteral("QEN"));
}

// A fresh archive from the template with small buffers and fill queries of
// our own, and a classifier of countries and units.
class PrintBuffers : public ::testing::Test
{
protected:
    // The archive file must be made before it is opened, and opened before run and query, which
    // work on gArchiveDb. Rows of workplace 08 stand for a neighbour whose data must survive.
    void SetUp() override
    {
        savedWorkPlace = gWorkPlace;
        gWorkPlace = QStringLiteral("07");
        const QString qen = home.filePath(QStringLiteral("QEN.db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), qen));
        gArchiveDb = std::make_unique<Database>();
        ASSERT_TRUE(gArchiveDb->open(qen));
        // Each buffer starts with an old row of 07 and a row of 08. Document 1000'1 has an
        // apostrophe, doubled here for SQL, so a number pasted between quotes instead of bound
        // would break the statement. Document 2000 must not turn up in the buffers.
        run(QStringLiteral(
            "DROP TABLE IF EXISTS BUF_PRIM; DROP TABLE IF EXISTS BUF_DOP; DROP TABLE IF EXISTS BUF_DKD;"
            "CREATE TABLE BUF_PRIM (WORKPLACE VARCHAR(2), ND VARCHAR(50), G17CODE VARCHAR(3), G17NAME VARCHAR(100),"
            " G15NAME VARCHAR(100));"
            "CREATE TABLE BUF_DOP (WORKPLACE VARCHAR(2), ND VARCHAR(50), G32 SMALLINT, UNITNAME VARCHAR(50));"
            "CREATE TABLE BUF_DKD (WORKPLACE VARCHAR(2), ND VARCHAR(50));"
            "INSERT INTO BUF_PRIM VALUES ('07', 'OLD', '', 'old', 'old'), ('08', 'OTHER', '', 'x', 'x');"
            "INSERT INTO BUF_DOP VALUES ('07', 'OLD', 1, 'old'), ('08', 'OTHER', 1, 'x');"
            "INSERT INTO BUF_DKD VALUES ('07', 'OLD'), ('08', 'OTHER');"
            "INSERT INTO QENPRIM (ND, G17C) VALUES ('1000''1', '384'), ('2000', '643');"
            "INSERT INTO QENDOP (ND, G32) VALUES ('1000''1', 1), ('1000''1', 2), ('2000', 1);"
            "INSERT INTO jTIR_XX (ND) VALUES ('T1');"
            "INSERT INTO jGDS_XX (ND, G32) VALUES ('T1', 1);"));
        // Placeholders in any case; the bare column G17C stays the column.
        query(QStringLiteral("DKD TO BUF_PRIM"), QStringLiteral(
            "INSERT INTO BUF_PRIM (WORKPLACE, ND, G17CODE, G17NAME, G15NAME) "
            "SELECT [wp], ND, G17C, [G17c], [G15C] FROM QENPRIM WHERE ND = [DclNumber]"));
        // [G317C] receives the unit's name, not its code. The quoted '[WP]' is string text equal
        // to itself, so the condition keeps all rows; it puts a placeholder name where it must not
        // count as one.
        query(QStringLiteral("DKD TO BUF_DOP"), QStringLiteral(
            "INSERT INTO BUF_DOP (WORKPLACE, ND, G32, UNITNAME) "
            "SELECT [WP], ND, G32, [G317C] FROM QENDOP WHERE ND = [DCLNUMBER] AND '[WP]' = '[WP]'"));
        // The parameter is declared and its name begins with a colon, yet it must receive the
        // workplace like [WP].
        query(QStringLiteral("DKD TO BUF_DKD"),
              QStringLiteral("PARAMETERS [:WP] Text; INSERT INTO BUF_DKD (WORKPLACE, ND) VALUES ([:WP], [DclNumber])"));
        // TIR queries are named after the header table. G17CODE and G15NAME are not listed and so
        // stay Null. No query to BUF_DKD is stored for TIR, so an attempt to run one would fail.
        query(QStringLiteral("jTIR_XX TO BUF_PRIM"), QStringLiteral(
            "INSERT INTO BUF_PRIM (WORKPLACE, ND, G17NAME) SELECT [WP], ND, 'TIR' FROM jTIR_XX WHERE ND = [DclNumber]"));
        query(QStringLiteral("jTIR_XX TO BUF_DOP"), QStringLiteral(
            "INSERT INTO BUF_DOP (WORKPLACE, ND, G32) SELECT [WP], ND, G32 FROM jGDS_XX WHERE ND = [DclNumber]"));

        // This file does not exist yet, so it is opened with create set. One country name contains
        // a double quote, and there is no country 999.
        gReferenceDb = std::make_unique<Database>();
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(gReferenceDb->open(home.filePath(QStringLiteral("NSI.db")), create));
        ASSERT_TRUE(gReferenceDb->executeScript(QStringLiteral(
            "CREATE TABLE [oksmt now] (KOD VARCHAR(3), ABC2 VARCHAR(2), KRNAIM VARCHAR(100));"
            "INSERT INTO [oksmt now] VALUES ('384', 'CI', 'КОТ Д\"ИВУАР'), ('643', 'RU', 'РОССИЯ');"
            "CREATE TABLE EDIZM (KOD VARCHAR(3), KRNAIM VARCHAR(20));"
            "INSERT INTO EDIZM VALUES ('166', 'КГ');")));
    }
    void TearDown() override
    {
        // The databases are closed here, while their folder still exists: home is a member and is
        // destroyed only after TearDown.
        gReferenceDb.reset();
        gArchiveDb.reset();
        gWorkPlace = savedWorkPlace;
    }
    void run(const QString &script) { ASSERT_TRUE(gArchiveDb->executeScript(script)) << script.toStdString(); }
    void query(const QString &name, const QString &sql) { ASSERT_TRUE(gArchiveDb->setQuerySql(name, sql)); }
    QStringList buffer(const char *table)
    {
        return rows(*gArchiveDb, QStringLiteral("SELECT * FROM %1 ORDER BY WORKPLACE, ND").arg(QLatin1String(table)));
    }
    QStringList buffers() { return buffer("BUF_PRIM") + buffer("BUF_DOP") + buffer("BUF_DKD"); }

    static PrintQEN::AktDosmDocument declaration()
    {
        PrintQEN::AktDosmDocument d;
        d.kind = 0;
        d.nd = QStringLiteral("1000'1");
        d.g17c = QStringLiteral("384");
        d.g15c = QStringLiteral("999"); // no such country
        d.g317c = QStringLiteral("166");
        return d;
    }

    TempHome home;
    ScriptedAnswerer answers;
    QString savedWorkPlace;
};

TEST_F(PrintBuffers, ADeclarationFillsAllThreeBuffersOfTheWorkplaceWithBoundValues)
{
    ASSERT_TRUE(PrintQEN::ExecuteAktDosmQueries(declaration()));
    // The bare column gives the code 384, the placeholder [G17c] the country's name. The unknown
    // country 999 becomes an empty string, not Null, so nothing follows the last bar. The old row
    // of 07 is gone, that of 08 stays.
    EXPECT_EQ(buffer("BUF_PRIM"), QStringList({QStringLiteral("07|1000'1|384|КОТ Д\"ИВУАР|"), "08|OTHER||x|x"}));
    EXPECT_EQ(buffer("BUF_DOP"), QStringList({"07|1000'1|1|КГ", "07|1000'1|2|КГ", "08|OTHER|1|x"}));
    EXPECT_EQ(buffer("BUF_DKD"), QStringList({"07|1000'1", "08|OTHER"}));
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(PrintBuffers, ATirCarnetUsesItsHeaderTablesQueriesAndHasNoDkdStep)
{
    PrintQEN::AktDosmDocument tir;
    tir.kind = 5;
    tir.nd = QStringLiteral("T1");
    ASSERT_TRUE(PrintQEN::ExecuteAktDosmQueries(tir));
    EXPECT_EQ(buffer("BUF_PRIM"), QStringList({"07|T1|<null>|TIR|<null>", "08|OTHER||x|x"}));
    EXPECT_EQ(buffer("BUF_DOP"), QStringList({"07|T1|1|<null>", "08|OTHER|1|x"}));
    EXPECT_EQ(buffer("BUF_DKD"), QStringList({"08|OTHER"})); // emptied for the workplace, not filled
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(PrintBuffers, AFailingStepLeavesTheWorkplacesOldRowsAsTheyWere)
{
    const QStringList before = buffers();
    struct Case { const char *query; const char *sql; bool asksRetry; };
    // Neither case breaks the BUF_PRIM query, so rows made by the sound queries must not stay
    // either. The first names a missing column and leads to a retry question; the second has a
    // parameter without a value and is reported without asking.
    const Case cases[] = {
        {"DKD TO BUF_DOP", "INSERT INTO BUF_DOP (WORKPLACE, NO_SUCH_COLUMN) SELECT [WP], ND FROM QENDOP", true},
        // A declared parameter that no placeholder fills.
        {"DKD TO BUF_DKD", "PARAMETERS [pOther] Text; INSERT INTO BUF_DKD (WORKPLACE, ND) VALUES ([WP], [pOther])", false},
    };
    for (const Case &c : cases) {
        const QString name = QLatin1String(c.query);
        const QString kept = gArchiveDb->querySql(name);
        query(name, QString::fromUtf8(c.sql));
        // The answer is queued before the call, because the question comes up while the call runs.
        if (c.asksRetry)
            answers.push(MessageSeam::Cancel);
        EXPECT_FALSE(PrintQEN::ExecuteAktDosmQueries(declaration())) << c.query;
        EXPECT_EQ(buffers(), before) << c.query;
        EXPECT_TRUE(answers.texts().last().contains(name)) << answers.texts().last().toStdString();
        query(name, kept);
    }
    // A fill query that is not stored fails its step.
    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("DELETE * FROM StoredQueries WHERE Name = 'DKD TO BUF_PRIM'")));
    EXPECT_FALSE(PrintQEN::ExecuteAktDosmQueries(declaration()));
    EXPECT_EQ(buffers(), before);
    EXPECT_TRUE(answers.texts().last().contains(QStringLiteral("DKD TO BUF_PRIM")));
    EXPECT_EQ(answers.unexpected(), 2); // the two plain reports of the unfilled parameter and the missing query
}

class BackSide : public PrintBuffers
{
protected:
    void goods(int count)
    {
        run(QStringLiteral("INSERT INTO QENPRIM (ND) VALUES ('N5')"));
        // Items are stored from the highest number down, so the texts come in the right order only
        // if they are read by G32.
        for (int g32 = count; g32 >= 1; --g32)
            ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("INSERT INTO QENDOP (ND, G32) VALUES ('N5', ?)"), {g32}));
    }
    QStringList pages(const QString &nd = QStringLiteral("N5"))
    {
        QStringList out;
        const auto rs = Recordset::open(*gArchiveDb, QStringLiteral("SELECT PageNum, Text1 FROM BACKSIDE WHERE ND = ? ORDER BY PageNum, Text1"),
                                        Recordset::Snapshot, {nd});
        for (; rs && !rs->isEOF(); rs->moveNext())
            out << rs->value(0).toString() + QLatin1Char(':') + rs->value(1).toString();
        return out;
    }
};

TEST_F(BackSide, ItemsGoOnePageForTheMainSheetAndThreeOnEachAdditionalSheet)
{
    struct Case
    {
        int items;
        QStringList texts; // item k's text at k - 1
        QStringList pages;
    };
    // Item 1 goes to page 1, items 2 to 4 to page 2, and item 8 to 2 + (8 - 2) / 3 = page 4. In
    // the last case item 6 is empty, so page 3 holds T5 and T7 with a single line break between
    // them.
    const Case cases[] = {
        {1, {"T1"}, {"1:T1"}},
        {5, {"T1", "T2", "T3", "T4", "T5"}, {"1:T1", "2:T2\r\nT3\r\nT4", "3:T5"}},
        // Empty texts are skipped, and a page with none gets no row.
        {5, {"", "", "T3", "", "T5"}, {"2:T3", "3:T5"}},
        {8, {"T1", "", "", "", "T5", "", "T7", "T8"}, {"1:T1", "3:T5\r\nT7", "4:T8"}},
    };
    for (const Case &c : cases) {
        // goods inserts the header and items anew, so those of the case before must go. The old
        // pages need no delete, as the call clears them.
        run(QStringLiteral("DELETE FROM QENDOP WHERE ND = 'N5'; DELETE FROM QENPRIM WHERE ND = 'N5'"));
        goods(c.items);
        const bool written = PrintQEN::MakeBackSideText(true, QStringLiteral("N5"),
                                                        [&](short g32) { return c.texts.value(g32 - 1); });
        EXPECT_EQ(written, !c.pages.isEmpty()) << c.items;
        EXPECT_EQ(pages(), c.pages) << c.items;
    }
    EXPECT_EQ(PrintQEN::BackSidePageOfItem(4), 2);
    EXPECT_EQ(PrintQEN::BackSidePageOfItem(5), 3);
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(BackSide, ClearFirstReplacesOnlyThisDocumentsPagesAndNoTextWritesNothing)
{
    goods(2);
    run(QStringLiteral("INSERT INTO BACKSIDE VALUES ('N5', 1, 'old'), ('2000', 1, 'other')"));
    const auto text = [](short g32) { return QStringLiteral("T%1").arg(g32); };
    // With false the old row stays and page 1 gets a second row; the new text is not joined to the
    // old.
    ASSERT_TRUE(PrintQEN::MakeBackSideText(false, QStringLiteral("N5"), text));
    // old stands before T1 because letters are compared without regard to case; by character code
    // T would come first.
    EXPECT_EQ(pages(), QStringList({"1:old", "1:T1", "2:T2"}));
    ASSERT_TRUE(PrintQEN::MakeBackSideText(true, QStringLiteral("N5"), text));
    EXPECT_EQ(pages(), QStringList({"1:T1", "2:T2"}));
    EXPECT_EQ(pages(QStringLiteral("2000")), QStringList {"1:other"});

    // The result is false, yet the old pages are cleared, so false does not mean that nothing
    // changed.
    EXPECT_FALSE(PrintQEN::MakeBackSideText(true, QStringLiteral("N5"), [](short) { return QString(); }));
    EXPECT_TRUE(pages().isEmpty());
    EXPECT_FALSE(PrintQEN::MakeBackSideText(true, QStringLiteral("NO GOODS"), text));
}

TEST_F(BackSide, AFailingPageWritesNothing)
{
    goods(5);
    // Five items need pages 1 to 3, and the trigger refuses the third. RAISE(ABORT) undoes just
    // the failing insert, so the old page comes back only if the clearing and the other pages are
    // rolled back with it.
    run(QStringLiteral("INSERT INTO BACKSIDE VALUES ('N5', 1, 'old');"
                       "CREATE TRIGGER NoPage3 BEFORE INSERT ON BACKSIDE WHEN NEW.PageNum = 3 "
                       "BEGIN SELECT RAISE(ABORT, 'page 3 refused'); END;"));
    EXPECT_FALSE(PrintQEN::MakeBackSideText(true, QStringLiteral("N5"), [](short g32) { return QStringLiteral("T%1").arg(g32); }));
    EXPECT_EQ(pages(), QStringList {"1:old"});
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("MakeBackSideText")));
}

} // namespace

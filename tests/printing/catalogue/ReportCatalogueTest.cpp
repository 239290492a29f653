/*
 * Tests how the report catalogue is loaded from the system database, how a print job is made from
 * an entry, and how the entry's queries are bound to the job's rows. A typical test stores queries
 * in the archive, makes a system database with the catalogue tables, and then calls InitReports,
 * ReportJob and BindReportQueries in that order, since each builds on the step before. The
 * databases, the catalogue and the workplace are globals, set by SetUp or the test and cleared or
 * restored by TearDown. Messages to the user are collected in answers.
 */
#include "printing/catalogue/ReportCatalogue.h"

#include "printing/host/JEPReportClass.h"

#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Gives back the open database, which the caller then owns. The checks are EXPECT because ASSERT
// cannot be used in a function that returns a value.
std::unique_ptr<Database> makeDatabase(const QString &file, const QString &script)
{
    auto db = std::make_unique<Database>();
    Database::Options create;
    create.create = true;
    EXPECT_TRUE(db->open(file, create));
    EXPECT_TRUE(db->executeScript(script));
    return db;
}

// The values of the first column of a recordset, from its first record on.
QStringList column(Recordset *rs)
{
    QStringList values;
    // The marker tells a slot without a recordset from one whose recordset has no rows, which
    // gives an empty list.
    if (!rs)
        return {QStringLiteral("<empty slot>")};
    // Reading leaves the recordset at its end, so a second call on the same one finds nothing.
    for (; !rs->isEOF(); rs->moveNext())
        values << rs->value(0).toString();
    return values;
}

QStringList queryNames(const ReportInfo &entry)
{
    QStringList names;
    for (const ReportInfo::Query &q : entry.Queries)
        names << q.name;
    return names;
}

// A system database of our own making, the archive and the firms database
// with a few stored queries, and a fresh report object.
class ReportCatalogue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedWorkPlace = gWorkPlace;
        gWorkPlace = QStringLiteral("07");
        // Number A is there for both workplaces, and workplace 07 has both A and B, so a query
        // picks out a single row only when number and workplace are both bound.
        gArchiveDb = makeDatabase(home.filePath(QStringLiteral("QEN.db")), QStringLiteral(
            "CREATE TABLE QENPRIM (ND VARCHAR(50), WORKPLACE VARCHAR(2));"
            "INSERT INTO QENPRIM VALUES ('A', '07'), ('A', '08'), ('B', '07');"));
        gVrkDb = makeDatabase(home.filePath(QStringLiteral("VRK.db")), QStringLiteral(
            "CREATE TABLE VAL_LOCAL (KOD VARCHAR(3));"
            "INSERT INTO VAL_LOCAL VALUES ('840'), ('978');"));
        ASSERT_TRUE(gVrkDb->setQuerySql(QStringLiteral("Currencies"),
                                        QStringLiteral("SELECT KOD FROM VAL_LOCAL ORDER BY KOD")));
        gReports = std::make_unique<JEPReportClass>();
    }
    void TearDown() override
    {
        gReports.reset();
        gSystemDb.reset();
        gVrkDb.reset();
        gArchiveDb.reset();
        // The catalogue outlives the test and its entries point to the databases destroyed above,
        // so they are emptied here.
        gReportCatalogue.fill(ReportInfo {});
        gWorkPlace = savedWorkPlace;
    }

    // The catalogue tables as the script makes them, filled with rows.
    void system(const QString &script)
    {
        // The file name is fixed and the script creates its tables, so a second call within a test
        // needs the old database closed and its file removed first.
        gSystemDb = makeDatabase(home.filePath(QStringLiteral("SYSQEN.db")), script);
    }
    void standardSystem(const QString &queryRows)
    {
        // In ToArc, -1 stands for true. queryRows comes last, when the table it fills exists; the
        // rows leave out Counter, which numbers itself.
        system(QStringLiteral(
                   "CREATE TABLE ReportsInfo_Main (ReportId SMALLINT, Title VARCHAR(100), JEPName VARCHAR(64),"
                   " LYDName VARCHAR(64), ToArc BOOLEAN, KeyField VARCHAR(64));"
                   "INSERT INTO ReportsInfo_Main VALUES (202, 'Основной лист', 'TD1.RPT', 'TD1.LYD', -1, NULL);"
                   "INSERT INTO ReportsInfo_Main VALUES (202, 'Второй', 'X.RPT', 'X.LYD', 0, 'ND');"
                   "INSERT INTO ReportsInfo_Main VALUES (203, 'Добавочные листы', 'TD2.RPT', 'TD2.LYD', 0, 'ND');"
                   "INSERT INTO ReportsInfo_Main VALUES (224, 'Опись', 'OPIS.RPT', 'OPIS.LYD', 0, NULL);"
                   "CREATE TABLE ReportsInfo_Queries (Counter INTEGER PRIMARY KEY AUTOINCREMENT, ReportId SMALLINT,"
                   " QueryId SMALLINT, QueryName VARCHAR(64), AlterBase VARCHAR(64));")
               + queryRows);
    }
    void query(const QString &name, const QString &sql) { ASSERT_TRUE(gArchiveDb->setQuerySql(name, sql)); }

    TempHome home;
    ScriptedAnswerer answers;
    QString savedWorkPlace;
};

TEST_F(ReportCatalogue, LoadsTheFirstRowOfEachReportAndFindsItsQueriesInTheirDatabases)
{
    // The queries are stored before InitReports, which looks them up by name while it loads.
    query(QStringLiteral("TD Header"), QStringLiteral("SELECT ND FROM QENPRIM"));
    query(QStringLiteral("Опись строк"), QStringLiteral("SELECT ND FROM QENPRIM"));
    standardSystem(QStringLiteral(
        "INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES"
        " (202, 1, 'TD Header', NULL), (202, 2, 'Currencies', 'vrk.mdb'), (202, 3, 'Lists', 'TRANSP.MDB'),"
        " (202, 4, 'No such query', ''), (250, 1, 'TD Header', NULL),"
        " (224, 1, 'td HEADER', NULL), (224, 2, 'ОПИСЬ СТРОК', NULL), (224, 3, 'Опись строк', NULL);"));
    InitReports();

    // Names are compared as the database compares them: Latin letters in any case, others as they stand.
    const ReportInfo &list = gReportCatalogue[224 - kFirstReportId];
    // Report 224 sits at index 224 - 200 = 24. All three queries count, found or not: one that is
    // not found keeps its slot with a null database, so those after it keep their numbers.
    ASSERT_EQ(list.QueryCount, 3);
    EXPECT_EQ(list.Queries[0].database, gArchiveDb.get());
    EXPECT_EQ(list.Queries[1].database, nullptr);
    EXPECT_EQ(list.Queries[2].database, gArchiveDb.get());

    const ReportInfo &main = gReportCatalogue[2];
    EXPECT_TRUE(main.IsEnabled);
    EXPECT_EQ(main.Title, QStringLiteral("Основной лист")); // the first of the two rows of 202
    EXPECT_EQ(main.JEPName, QStringLiteral("TD1.RPT"));
    EXPECT_EQ(main.LYDName, QStringLiteral("TD1.LYD"));
    EXPECT_TRUE(main.ToArc);
    EXPECT_EQ(main.KeyField, QString()); // Null
    ASSERT_EQ(main.QueryCount, 4);
    EXPECT_EQ(main.Queries[0].database, gArchiveDb.get());
    EXPECT_EQ(main.Queries[1].database, gVrkDb.get()); // "vrk.mdb" names the open VRK.db
    EXPECT_EQ(main.Queries[2].database, nullptr);      // no such database open
    EXPECT_EQ(main.Queries[3].database, nullptr);      // no such query stored

    EXPECT_TRUE(gReportCatalogue[3].IsEnabled);
    EXPECT_EQ(gReportCatalogue[3].QueryCount, 0);
    EXPECT_EQ(gReportCatalogue[3].KeyField, QStringLiteral("ND"));
    // Report 200 has no row in ReportsInfo_Main, so its entry stays disabled and empty.
    EXPECT_FALSE(gReportCatalogue[0].IsEnabled);
    EXPECT_TRUE(gReportCatalogue[0].Title.isEmpty());
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('\n')).toStdString();

    // Loading again starts from an empty catalogue.
    ASSERT_TRUE(gSystemDb->executeScript(QStringLiteral("DELETE FROM ReportsInfo_Main WHERE ReportId = 203")));
    InitReports();
    EXPECT_FALSE(gReportCatalogue[3].IsEnabled);
    // Still 4 and not 8: a second load replaces the queries of an entry instead of adding to them.
    EXPECT_EQ(gReportCatalogue[2].QueryCount, 4);
}

TEST_F(ReportCatalogue, TakesTheQueriesInTheOrderOfTheColumnsTheListHas)
{
    struct Case
    {
        const char *table;
        const char *rows;
        QStringList order;
    };
    // QueryId sorts first and Counter settles ties: Z has QueryId 0 and leads in spite of its
    // Counter 5, then A1 and A2, both with QueryId 1, follow by Counter 1 and 2. Without QueryId
    // the Counter is not used, so C, A, B stays as stored although the counters are 3, 1, 2.
    const Case cases[] = {
        // No QueryId: the order the rows are stored in.
        {"CREATE TABLE ReportsInfo_Queries (ReportId SMALLINT, Counter INTEGER, QueryName VARCHAR(64), AlterBase VARCHAR(64))",
         "(202, 3, 'C', NULL), (202, 1, 'A', NULL), (202, 2, 'B', NULL)",
         {"C", "A", "B"}},
        {"CREATE TABLE ReportsInfo_Queries (ReportId SMALLINT, QueryId SMALLINT, QueryName VARCHAR(64), AlterBase VARCHAR(64))",
         "(202, 2, 'B', NULL), (202, 1, 'A', NULL), (202, 3, 'C', NULL)",
         {"A", "B", "C"}},
        {"CREATE TABLE ReportsInfo_Queries (ReportId SMALLINT, QueryId SMALLINT, Counter INTEGER, QueryName VARCHAR(64), AlterBase VARCHAR(64))",
         "(202, 1, 2, 'A2', NULL), (202, 0, 5, 'Z', NULL), (202, 1, 1, 'A1', NULL)",
         {"Z", "A1", "A2"}},
    };
    for (const Case &c : cases) {
        // The INSERT of the queries names no columns, so the values in rows must follow the column
        // order of the case's own table.
        system(QStringLiteral("CREATE TABLE ReportsInfo_Main (ReportId SMALLINT, Title VARCHAR(100), JEPName VARCHAR(64),"
                              " LYDName VARCHAR(64), ToArc BOOLEAN, KeyField VARCHAR(64));"
                              "INSERT INTO ReportsInfo_Main VALUES (202, 'Лист', 'TD1.RPT', 'TD1.LYD', 0, NULL);")
               + QLatin1String(c.table) + QStringLiteral("; INSERT INTO ReportsInfo_Queries VALUES ")
               + QLatin1String(c.rows) + QLatin1Char(';'));
        InitReports();
        EXPECT_EQ(queryNames(gReportCatalogue[2]), c.order) << c.table;
        // The database is closed before its file is removed, so that the next case makes its
        // tables in a new file.
        gSystemDb.reset();
        QFile::remove(home.filePath(QStringLiteral("SYSQEN.db")));
    }
    // None of these queries is stored in the archive. Loading still keeps their names and shows no
    // message.
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ReportCatalogue, WithoutTheSystemDatabaseEveryEntryIsDisabledAndTheUserIsTold)
{
    // The fixture makes no system database. The entry is enabled by hand to show that a failed
    // load disables it rather than leaving it as it was.
    gReportCatalogue[2].IsEnabled = true;
    InitReports();
    EXPECT_FALSE(gReportCatalogue[2].IsEnabled);
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("InitReports")));
}

TEST_F(ReportCatalogue, MakesTheJobOfAnEntryWithASlotMoreForTheAdditionalSheets)
{
    query(QStringLiteral("TD Header"), QStringLiteral("SELECT ND FROM QENPRIM"));
    standardSystem(QStringLiteral(
        "INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName) VALUES (202, 1, 'TD Header'), (202, 2, 'TD Header');"));
    InitReports();

    std::optional<PrintJob> job = ReportJob(2, 0);
    ASSERT_TRUE(job);
    EXPECT_EQ(job->ReportId, 2);
    EXPECT_EQ(job->Title, QStringLiteral("Основной лист"));
    EXPECT_EQ(job->ReportFile, QStringLiteral("TD1.RPT"));
    EXPECT_EQ(job->FormFile, QStringLiteral("TD1.LYD"));
    EXPECT_TRUE(job->KeepsViews);
    EXPECT_EQ(job->count(), 2);
    // Slots of a job count from 1, while Queries of an entry counts from 0.
    EXPECT_EQ(job->rows(1), nullptr); // nothing bound yet

    // Each job reads its entry as the catalogue holds it now.
    gReportCatalogue[2].Title = QStringLiteral("changed");
    EXPECT_EQ(ReportJob(2, 1)->Title, QStringLiteral("changed"));

    struct Case { int index; int form; int count; };
    // Form 1 adds one slot to the entry's own queries: entry 2 gets 2 + 1 = 3, entry 3 gets 0 + 1
    // = 1. Entry 5 has no row in the catalogue tables and is disabled, but still gives a job, with
    // no slots.
    for (const Case c : {Case {3, 0, 0}, Case {2, 1, 3}, Case {5, 0, 0}, Case {3, 1, 1}}) {
        job = ReportJob(c.index, c.form);
        ASSERT_TRUE(job);
        // The job carries the catalogue index, such as 3, not the report number 203.
        EXPECT_EQ(job->ReportId, c.index);
        EXPECT_EQ(job->count(), c.count) << c.index << "/" << c.form;
    }
    EXPECT_TRUE(answers.shown().isEmpty());

    // A refused index gives an empty result and one message, so the two calls here bring the count
    // to 2.
    EXPECT_FALSE(ReportJob(39, 0));
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("SetupRptObject(39)")));
    // The index -1 that a form of another kind gives makes no job either.
    EXPECT_FALSE(ReportJob(-1, 7));
    EXPECT_EQ(answers.shown().size(), 2);
}

TEST_F(ReportCatalogue, BindsTheWorkplaceAndTheNumberByParameterNameAndBindsAnewEachTime)
{
    // The number is called pND here and pKey in the next query, and it is declared first here but
    // second there. Binding by position would swap number and workplace in one of the two.
    query(QStringLiteral("By workplace"), QStringLiteral(
        "PARAMETERS [pND] Text, [WP] Text; SELECT ND & WORKPLACE FROM QENPRIM WHERE ND = [pND] AND WORKPLACE = [WP]"));
    query(QStringLiteral("Bare names"), QStringLiteral(
        "PARAMETERS WP Text, pKey Text; SELECT ND & WORKPLACE FROM QENPRIM WHERE WORKPLACE = WP AND ND <> pKey"));
    // IDENT gets no value and is therefore Null, which makes the condition true for all rows.
    query(QStringLiteral("Passport"), QStringLiteral(
        "PARAMETERS [IDENT] Long; SELECT ND FROM QENPRIM WHERE [IDENT] Is Null"));
    standardSystem(QStringLiteral(
        "INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES"
        " (203, 1, 'By workplace', NULL), (203, 2, 'Bare names', NULL), (203, 3, 'Passport', NULL),"
        " (203, 4, 'Currencies', 'VRK.MDB');"));
    InitReports();
    std::optional<PrintJob> job = ReportJob(3, 1);
    ASSERT_TRUE(job);
    ASSERT_EQ(job->count(), 5);

    BindReportQueries(*job, 3, QStringLiteral("A"));
    EXPECT_EQ(column(job->rows(1)), QStringList {QStringLiteral("A07")});
    // The second query asks for numbers other than A, which leaves B in workplace 07.
    EXPECT_EQ(column(job->rows(2)), QStringList {QStringLiteral("B07")});
    EXPECT_EQ(column(job->rows(3)), QStringList({"A", "A", "B"})); // the passport identifier stays unset
    EXPECT_EQ(column(job->rows(4)), QStringList({"840", "978"}));
    EXPECT_EQ(job->rows(5), nullptr); // the print dialog's currency slot
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('\n')).toStdString();

    // Bound again: the recordsets are opened anew.
    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("INSERT INTO QENPRIM VALUES ('C', '07')")));
    // The workplace changes after the job was made, so A08 below shows that it is read at binding.
    // The new row C shows that the third slot was opened again.
    gWorkPlace = QStringLiteral("08");
    BindReportQueries(*job, 3, QStringLiteral("A"));
    EXPECT_EQ(column(job->rows(1)), QStringList {QStringLiteral("A08")});
    EXPECT_EQ(column(job->rows(3)), QStringList({"A", "A", "B", "C"}));
}

TEST_F(ReportCatalogue, AQueryThatIsGoneLeavesItsSlotEmptyAndIsReported)
{
    query(QStringLiteral("TD Header"), QStringLiteral("PARAMETERS [pND] Text; SELECT ND FROM QENPRIM WHERE ND = [pND]"));
    standardSystem(QStringLiteral(
        "INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES"
        " (202, 1, 'TD Header', NULL), (202, 2, 'Lists', 'TRANSP.MDB');"));
    InitReports();
    std::optional<PrintJob> job = ReportJob(2, 0);
    ASSERT_TRUE(job);
    BindReportQueries(*job, 2, QStringLiteral("B"));
    EXPECT_EQ(column(job->rows(1)), QStringList {QStringLiteral("B")});
    // A missing query does not stop the binding: slot 1 has its rows and slot 2 stays null.
    EXPECT_EQ(job->rows(2), nullptr);
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("Lists")));
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("TRANSP.MDB")));

    // The query removed since the catalogue was loaded: no rows of the last print are left in its slot.
    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("DELETE * FROM StoredQueries WHERE Name = 'TD Header'")));
    BindReportQueries(*job, 2, QStringLiteral("B"));
    EXPECT_EQ(job->rows(1), nullptr);
    // One message is from the first binding and two are from this one: TD Header, now gone, and
    // Lists once more. Slots are bound in order, so the message about TD Header is at index 1.
    ASSERT_EQ(answers.shown().size(), 3);
    EXPECT_TRUE(answers.texts().at(1).contains(QStringLiteral("TD Header")));
}

} // namespace

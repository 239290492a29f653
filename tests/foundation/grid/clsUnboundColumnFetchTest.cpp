/*
 * Checks grid columns whose cells come from a lookup query in another database. A column entry
 * names the lookup and two join templates; ColumnsAdded opens the lookups and adds the grid
 * columns, and UnboundColumnFetch then fills a cell by matching lookup records to the grid row.
 * Searching runs the other way, from a lookup record back to a criterion for the grid's rows. The
 * fixture keeps the documents in one database and their numbers in the other, so no plain SQL join
 * on one connection could give these results.
 */
#include "foundation/db/Database.h"
#include "foundation/db/DataControl.h"
#include "foundation/db/Recordset.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/clsUnboundColumnFetch.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A journal of documents whose transport-document numbers live in another database.
class UnboundColumnFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(archive.open(home.filePath(QStringLiteral("ARC.db")), create));
        ASSERT_TRUE(transp.open(home.filePath(QStringLiteral("TRANSP.db")), create));
        ASSERT_TRUE(archive.execute(QStringLiteral("CREATE TABLE Docs (Id INTEGER PRIMARY KEY, ND VARCHAR(10))")));
        ASSERT_TRUE(transp.execute(QStringLiteral("CREATE TABLE TrDocs (Id INTEGER PRIMARY KEY, ND VARCHAR(10), "
                                                  "Num VARCHAR(10), Kind VARCHAR(10))")));
        for (const char *nd : {"D1", "D'2", "D3"})
            ASSERT_TRUE(archive.execute(QStringLiteral("INSERT INTO Docs (ND) VALUES (?1)"), {QString::fromLatin1(nd)}));
        // D1 has three numbers, D'2 has one and an apostrophe that must be quoted in the join, and
        // D3 has none, for the empty cell.
        const char *rows[][3] = {{"D1", "CMR-1", "A"}, {"D1", "CMR-2", "B"}, {"D1", "CMR-3", "A"}, {"D'2", "TIR-9", "A"}};
        for (const auto &r : rows)
            ASSERT_TRUE(transp.execute(QStringLiteral("INSERT INTO TrDocs (ND, Num, Kind) VALUES (?1, ?2, ?3)"),
                                       {QString::fromLatin1(r[0]), QString::fromLatin1(r[1]),
                                        QString::fromLatin1(r[2])}));
        grid = new TDBGrid(&form);
        grid->addColumn(QStringLiteral("ND"), QStringLiteral("Номер"));
        data.database = &archive;
        data.recordSource = QStringLiteral("SELECT * FROM Docs ORDER BY Id");
        data.recordset = Recordset::open(archive, data.recordSource);
        ASSERT_TRUE(data.recordset);
        grid->setDataSource(&data);
        fetch.setGridControl(grid);
        // The fetch asks for its recordset through this signal. It gets a clone, so that finding a
        // row's values does not move the current record of the grid.
        QObject::connect(&fetch, &clsUnboundColumnFetch::FetchGridRecordsetClone,
                         [this](std::shared_ptr<Recordset> &rs) { rs = data.recordset->clone(); });
    }

    // Adds a lookup column that is complete except for the grid side. The caller may still change
    // the returned entry, as long as it does so before ColumnsAdded.
    clsUnboundColumnFetchInfo &addNumbers(const QString &database)
    {
        clsUnboundColumnFetchInfo &info = fetch.ColumnsAdd();
        info.FieldName = QStringLiteral("Num");
        info.RecordSource = QStringLiteral("SELECT * FROM TrDocs ORDER BY Num");
        info.DataBaseName = database;
        // JoinOn is filled from the grid row to find lookup records, and JoinBack is filled from a
        // lookup record to find the grid row. They look alike here because both tables call the
        // field ND.
        info.JoinOn = QStringLiteral("ND={ND}");
        info.JoinBack = QStringLiteral("ND={ND}");
        info.Caption = QStringLiteral("Транспортные документы");
        return info;
    }

    // Asks for a cell by the bookmark of its row, without moving the recordset to that row first.
    QString cell(int row, int col)
    {
        QVariant value;
        fetch.UnboundColumnFetch(data.recordset->bookmarkAt(row), col, value);
        return value.toString();
    }

    // The fetch is declared last, so it is destroyed before the grid, the data control and the
    // databases it works with.
    TempHome home;
    Database archive;
    Database transp;
    DataControl data;
    QWidget form;
    TDBGrid *grid = nullptr;
    clsUnboundColumnFetch fetch;
};

} // namespace

TEST(clsUnboundColumnFetchInfoTest, ReferencesAndClassifierIds)
{
    clsUnboundColumnFetchInfo info;
    EXPECT_FALSE(info.RecordSourceReferExists());
    EXPECT_TRUE(info.RecordSourceRefer().isEmpty());
    // A leading dot marks a record source as a reference to another column's source, and the
    // getter returns the name without the dot.
    info.RecordSource = clsUnboundColumnFetchInfo::RecordSourceReferMake(QStringLiteral("Num"));
    EXPECT_EQ(info.RecordSource, QStringLiteral(".Num"));
    EXPECT_EQ(info.RecordSourceRefer(), QStringLiteral("Num"));
    info.setClfIdReference(17);
    info.FieldName = QStringLiteral("Name");
    EXPECT_EQ(info.ClfIdReference(), 17);
    // A field name that is a number is itself taken as the id, ahead of the 17 set before; the
    // name Name left that 17 in force.
    info.FieldName = QStringLiteral("42");
    EXPECT_EQ(info.ClfIdReference(), 42);
    EXPECT_FALSE(info.ValidJoin());
}

TEST_F(UnboundColumnFixture, TemplatesTakeTheRowsValuesAsLiterals)
{
    // Position 1 is the second document, Id 2 with ND D'2, which gives both a number and a text
    // with an apostrophe.
    data.recordset->setAbsolutePosition(1);
    struct Case { QString tpl; QString expected; };
    // Numbers go in bare, texts in quotes with the apostrophe doubled. An empty, unclosed or
    // unknown placeholder makes the whole result empty, so a half-filled criterion never comes
    // back.
    const Case cases[] = {
        {QStringLiteral("ND={ND}"), QStringLiteral("ND='D''2'")},
        {QStringLiteral("Id={Id} AND ND={ND}"), QStringLiteral("Id=2 AND ND='D''2'")},
        {QStringLiteral("no placeholders"), QStringLiteral("no placeholders")},
        {QStringLiteral("ND={}"), QString()},
        {QStringLiteral("ND={ND"), QString()},
        {QStringLiteral("ND={Missing}"), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(clsUnboundColumnFetch::ExpandTemplate(c.tpl, *data.recordset), c.expected) << c.tpl.toStdString();
}

TEST_F(UnboundColumnFixture, CellsJoinTheLookupValuesAndAMissingDatabaseIsReportedOnce)
{
    ScriptedAnswerer answers;
    addNumbers(QStringLiteral("TRANSP"));
    // The second column names a database that is not open. It still gets its place in the grid,
    // but its cells stay empty.
    addNumbers(QStringLiteral("NOPE.MDB"));
    fetch.ColumnsAdded();
    ASSERT_EQ(answers.texts(), QStringList {QStringLiteral("Не открыта БД \"NOPE.MDB\".")});
    ASSERT_EQ(grid->ColumnCount(), 3);
    EXPECT_EQ(grid->Columns(1).Caption(), QStringLiteral("Транспортные документы"));
    // Both entries ask for the same caption, so the second one has its field name added to tell
    // them apart.
    EXPECT_EQ(grid->Columns(2).Caption(), QStringLiteral("Транспортные документы (Num)"));
    EXPECT_TRUE(grid->Columns(2).Locked());
    // All matching lookup records are joined into one text, in the order of the lookup query,
    // which sorts by Num.
    EXPECT_EQ(cell(0, 1), QStringLiteral("CMR-1, CMR-2, CMR-3"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("TIR-9"));
    EXPECT_EQ(cell(2, 1), QString());
    EXPECT_EQ(cell(0, 2), QString());
    EXPECT_EQ(cell(0, 0), QStringLiteral("1")); // a bound column keeps the row's first field
}

TEST_F(UnboundColumnFixture, ColumnsFromOneQueryShareItsRecordset)
{
    clsUnboundColumnFetchInfo &info = addNumbers(QStringLiteral("TRANSP"));
    // The marker in braces stands for the field list: ColumnsAddSameSource puts Num and Kind
    // there, so one query serves both columns.
    info.RecordSource = QStringLiteral("SELECT ND, {FieldsFromArray} FROM TrDocs ORDER BY Num");
    fetch.ColumnsAddSameSource({QStringLiteral("Num"), QStringLiteral("Kind")},
                               {QStringLiteral("Номер"), QStringLiteral("Вид")});
    fetch.ColumnsAdded();
    ASSERT_EQ(fetch.ColumnsCount(), 2);
    EXPECT_EQ(fetch.ColumnsItem(0).RecordSource, QStringLiteral("SELECT ND, Num, Kind FROM TrDocs ORDER BY Num"));
    // The second column holds a reference to the first one's field instead of a query of its own,
    // which is why both return the same recordset below.
    EXPECT_EQ(fetch.ColumnsItem(1).RecordSource, QStringLiteral(".Num"));
    EXPECT_EQ(fetch.LookupRecordset(0), fetch.LookupRecordset(1));
    // Values are not made unique: the three records of D1 give A twice.
    EXPECT_EQ(cell(0, 2), QStringLiteral("A, B, A"));
}

TEST_F(UnboundColumnFixture, RepeatedSearchesStepThroughTheLookupMatches)
{
    ScriptedAnswerer answers;
    // The search goes by Kind, while Num is read afterwards to tell which record was hit.
    addNumbers(QStringLiteral("TRANSP")).FieldName = QStringLiteral("Kind");
    fetch.ColumnsAdded();
    // The lookup opens on its first record, so the first search finds the next match after it.
    QStringList found;
    QStringList criteriaFound;
    // The lookup order is CMR-1 (A), CMR-2 (B), CMR-3 (A), TIR-9 (A). Starting after CMR-1, the
    // matches are CMR-3 and TIR-9, then the search wraps to CMR-1 and goes on to CMR-3.
    for (int i = 0; i < 4; ++i) {
        QString criteria;
        ASSERT_TRUE(fetch.UnboundFindCriteria(1, QStringLiteral("A"), criteria));
        found << fetch.LookupRecordset(0)->value(QStringLiteral("Num")).toString();
        criteriaFound << criteria;
    }
    EXPECT_EQ(found, (QStringList {QStringLiteral("CMR-3"), QStringLiteral("TIR-9"), QStringLiteral("CMR-1"),
                                   QStringLiteral("CMR-3")}));
    // The criterion is the JoinBack template filled from the record just found: TIR-9 belongs to
    // D'2, and CMR-1 to D1.
    EXPECT_EQ(criteriaFound.at(1), QStringLiteral("ND='D''2'"));
    EXPECT_EQ(criteriaFound.at(2), QStringLiteral("ND='D1'"));
    QString none;
    // A value that is not there and a column that is not a lookup column both just return false;
    // neither brings up a message.
    EXPECT_FALSE(fetch.UnboundFindCriteria(1, QStringLiteral("Z"), none));
    EXPECT_FALSE(fetch.UnboundFindCriteria(0, QStringLiteral("A"), none));
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(UnboundColumnFixture, TheGridShowsTheFetchedCellsAndAsksAgainAfterARequery)
{
    addNumbers(QStringLiteral("TRANSP"));
    fetch.ColumnsAdded();
    fetch.ColumnsBindAfterLayout();
    GridRecordModel *model = grid->recordModel();
    ASSERT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->data(model->index(0, 1)).toString(), QStringLiteral("CMR-1, CMR-2, CMR-3"));
    EXPECT_EQ(model->data(model->index(1, 1)).toString(), QStringLiteral("TIR-9"));
    EXPECT_EQ(model->data(model->index(2, 1)).toString(), QString());

    // A new first document: the cells follow the rows, not a clone of the old ones.
    ASSERT_TRUE(archive.execute(QStringLiteral("UPDATE Docs SET Id = 0 WHERE ND = 'D3'")));
    ASSERT_TRUE(transp.execute(QStringLiteral("INSERT INTO TrDocs (ND, Num) VALUES ('D3', 'SMGS-5')")));
    // The lookup and the documents are both requeried before ReOpen, so that the cells asked for
    // afterwards can show the new number of D3.
    fetch.LookupRecordset(0)->requery();
    ASSERT_TRUE(data.recordset->requery());
    grid->ReOpen();
    EXPECT_EQ(model->cellText(0, 0), QStringLiteral("D3"));
    EXPECT_EQ(model->data(model->index(0, 1)).toString(), QStringLiteral("SMGS-5"));
    EXPECT_EQ(model->data(model->index(1, 1)).toString(), QStringLiteral("CMR-1, CMR-2, CMR-3"));
}

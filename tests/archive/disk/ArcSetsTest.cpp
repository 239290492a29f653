// The archive tables of a journal opened for an exchange.
#include "DiskExchangeHome.h"

#include "archive/disk/mdlReadWriteArcSets.h"
#include "foundation/db/Recordset.h"

using namespace mdlReadWrite;

namespace {

// Fills a journal with three documents, of which only A/2 has goods. The quote in O'B/3 would
// break a filter that did not escape it.
class ArcSetsTest : public DiskExchangeHome
{
protected:
    void SetUp() override
    {
        DiskExchangeHome::SetUp();
        openFromScript(archive, "QEN");
        for (const char *nd : {"A/1", "A/2", "O'B/3"})
            ASSERT_TRUE(archive.executeScript(QStringLiteral("INSERT INTO QENPRIM (ND) VALUES (?1)"), {QString::fromUtf8(nd)}));
        // Stored in reverse, so that 1 comes first only if the query sorts by G32.
        for (int g32 : {2, 1})
            ASSERT_TRUE(archive.executeScript(QStringLiteral("INSERT INTO QENDOP (ND, G32) VALUES ('A/2', ?1)"), {g32}));
    }

    Database archive;
};

TEST_F(ArcSetsTest, WritingOpensTheChosenDocumentsReadOnlyWithTheirGoodsInOrder)
{
    ArcSets sets;
    int count = 0;
    ASSERT_TRUE(InitArcSetsSelected({"A/2", "O'B/3"}, true, sets, count, &archive));
    // When writing, the count is set to the number of tables opened.
    EXPECT_EQ(count, 2);
    // The sets are numbered from 1, so two tables need three entries; 1 is the main table and 2
    // the goods.
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[1]->recordCount(), 2);
    EXPECT_FALSE(sets[1]->isUpdatable());
    ASSERT_EQ(sets[2]->recordCount(), 2);
    sets[2]->moveFirst();
    EXPECT_EQ(sets[2]->value("G32").toInt(), 1);
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(ArcSetsTest, WritingDocumentsThatAreNotThereStops)
{
    ArcSets sets;
    int count = 0;
    EXPECT_FALSE(InitArcSetsSelected({"X/9"}, true, sets, count, &archive));
    EXPECT_EQ(answers.texts(), QStringList {"Ошибка: в главной таблице документа отсутствуют записи"});
}

TEST_F(ArcSetsTest, ReadingIntoAnEmptyJournalGetsUpdatableTablesForEveryFile)
{
    kind = 9;
    ArcSets sets;
    int count = 5;
    ASSERT_TRUE(InitArcSets(false, sets, count, &archive));
    // When reading, the count passed in is the number of files and is kept.
    EXPECT_EQ(count, 5);
    ASSERT_EQ(sets.size(), 6u);
    EXPECT_EQ(sets[1]->recordCount(), 0);
    EXPECT_TRUE(sets[1]->isUpdatable());
    EXPECT_TRUE(sets[2]->isUpdatable());
    // Files beyond the kind's two tables get an empty entry, so callers must check for null before
    // using one.
    EXPECT_EQ(sets[3], nullptr);
}

TEST_F(ArcSetsTest, TheIE015DeclarationOpensItsTwelveTablesAndAKindWithoutTablesNone)
{
    kind = 15;
    ArcSets sets;
    int count = 0;
    ASSERT_TRUE(InitArcSets(false, sets, count, &archive));
    ASSERT_EQ(sets.size(), 13u);
    EXPECT_TRUE(std::all_of(sets.begin() + 1, sets.end(), [](const auto &rs) { return rs != nullptr; }));
    // The filter goes between the table name and the sort order, so it has to bring its own
    // leading space and "where".
    EXPECT_EQ(ArcSetSql(15, 6, " where IE015ID in ('1')"),
              "SELECT * FROM I15_CNTRY_LIM where IE015ID in ('1') ORDER BY IE015ID,GRNID,ID");
    EXPECT_EQ(ArcSetSql(15, 1), "SELECT * FROM I15_HEADER");

    // A kind with no table list fails with a message.
    kind = 12;
    EXPECT_FALSE(InitArcSets(true, sets, count, &archive));
    EXPECT_EQ(answers.texts(), QStringList {"Ошибка: не определен список таблиц архива"});
}

} // namespace

/*
 * Runs DeleteDocuments against the fixture archive and compares its DeletionResult with the rows
 * left in the tables. Each test first queues replies in answers, the first for the confirmation
 * question and a further one for a lock notice or database error, then makes the call and counts
 * rows. Between them the tests cover sub-tables, locks held in NET_LOCKS, long lists split over
 * several statements, refusal by the user and a delete that the database rejects.
 */
#include "ExtendedSearchFixture.h"

#include "archive/chooser/DeleteSelectedDocuments.h"
#include "foundation/db/Recordset.h"

namespace {

class DeleteDocumentsTest : public ArchiveFixture
{
protected:
    // Places a lock as another program instance would. The workplace decides whether it counts:
    // the fixture runs as "00", so a lock from "00" is our own and one from "03" blocks the
    // deletion.
    void lock(const QString &workPlace, int kind, const QString &number)
    {
        ASSERT_TRUE(db->execute(QStringLiteral("INSERT INTO NET_LOCKS (WorkPlace, DocId, ND) VALUES (?1, ?2, ?3)"),
                                {workPlace, kind, number}));
    }
    // The arguments are pasted into the SQL text, so a number must not contain an apostrophe. A
    // query that fails gives -1 from count, so expecting 0 also proves that the table and its key
    // column exist.
    int rowsOf(const QString &table, const QString &key, const QString &number) const
    {
        return count(QStringLiteral("SELECT Count(*) FROM %1 WHERE %2 = '%3'").arg(table, key, number));
    }
};

TEST_F(DeleteDocumentsTest, ADocumentGoesWithItsGoodsAndSubTables)
{
    answers.push(MessageSeam::Yes);
    // The list holds an empty number and a repeat on purpose: three entries must come down to one
    // document deleted by one statement.
    const DeletionResult result = DeleteSelectedDocuments::DeleteDocuments(*db, 2, {nd(1), QString(), nd(1)});
    EXPECT_TRUE(result.confirmed);
    EXPECT_EQ(result.deleted, 1);
    EXPECT_EQ(result.statements, 1);
    EXPECT_EQ(answers.shown().first().text, QStringLiteral("Удалить записи?"));
    EXPECT_EQ(answers.shown().first().style, MessageSeam::YesNo | MessageSeam::Question);
    for (const char *table : {"QENPRIM", "QENDOP", "GTD44"})
        EXPECT_EQ(rowsOf(QString::fromLatin1(table), QStringLiteral("ND"), nd(1)), 0) << table;
    EXPECT_EQ(rowsOf(QStringLiteral("QENPRIM"), QStringLiteral("ND"), nd(2)), 1);
    EXPECT_EQ(rowsOf(QStringLiteral("QENDOP"), QStringLiteral("ND"), nd(2)), 1);
}

// The rows kept under a number outside the cascades (vehicle volumes, reverse-side texts,
// the document list) go too: no table of the archive that has a number column keeps a row
// of the deleted document, and the other documents keep theirs.
TEST_F(DeleteDocumentsTest, NoTableOfTheArchiveKeepsARowOfADeletedDocument)
{
    // Both documents get the same extra rows, so a delete that ignored the number would show up as
    // missing rows of nd(2).
    for (const QString &number : {nd(1), nd(2)})
        ASSERT_TRUE(db->executeScript(QStringLiteral("INSERT INTO TranspVolumes (ND, DocType, Counter, Volume) VALUES (?1, 2, 1, 2.5);"
                                                     "INSERT INTO BACKSIDE (ND, PageNum, Text1) VALUES (?1, 1, 'оборот');"
                                                     "INSERT INTO AllDocuments (ND) VALUES (?1);"),
                                      {number}));
    answers.push(MessageSeam::Yes);
    ASSERT_EQ(DeleteSelectedDocuments::DeleteDocuments(*db, 2, {nd(1)}).deleted, 1);

    // Asks SQLite itself for the tables with an ND column, in either letter case, so a table added
    // to the schema later is checked without changing this test.
    auto tables = Recordset::open(*db, QStringLiteral("SELECT m.name FROM sqlite_master m WHERE m.type = 'table' AND EXISTS "
                                                      "(SELECT 1 FROM pragma_table_info(m.name) p WHERE upper(p.name) = 'ND')"),
                                  Recordset::Snapshot);
    ASSERT_TRUE(tables);
    QStringList walked;
    for (int row = 0; row < tables->recordCount(); ++row) {
        const QString table = tables->valueAt(row, 0).toString();
        walked << table;
        EXPECT_EQ(rowsOf(table, QStringLiteral("ND"), nd(1)), 0) << table.toStdString();
    }
    // Guards against an empty pass: if the schema query found few tables, the loop above would
    // succeed without having checked much.
    EXPECT_GT(walked.size(), 20) << walked.join(QLatin1Char(' ')).toStdString();
    for (const char *table : {"TranspVolumes", "BACKSIDE", "AllDocuments"})
        EXPECT_EQ(rowsOf(QString::fromLatin1(table), QStringLiteral("ND"), nd(2)), 1) << table;
}

TEST_F(DeleteDocumentsTest, Ie015DeclarationsGoWithEverySubTable)
{
    answers.push(MessageSeam::Yes);
    EXPECT_EQ(DeleteSelectedDocuments::DeleteDocuments(*db, 15, {QStringLiteral("X/2")}).deleted, 1);
    for (const char *table : {"I15_HEADER", "I15_SEAL", "I15_CARGO", "I15_PACK"})
        EXPECT_EQ(rowsOf(QString::fromLatin1(table), QStringLiteral("IE015ID"), QStringLiteral("X/2")), 0) << table;
    // X/1 has a header row from the fixture and must survive the deletion of X/2.
    EXPECT_EQ(rowsOf(QStringLiteral("I15_HEADER"), QStringLiteral("IE015ID"), QStringLiteral("X/1")), 1);
}

TEST_F(DeleteDocumentsTest, NoKeepsEverything)
{
    answers.push(MessageSeam::No);
    const DeletionResult result = DeleteSelectedDocuments::DeleteDocuments(*db, 2, {nd(1)});
    EXPECT_FALSE(result.confirmed);
    EXPECT_EQ(rowsOf(QStringLiteral("QENPRIM"), QStringLiteral("ND"), nd(1)), 1);
}

TEST_F(DeleteDocumentsTest, ADocumentHeldAtAnotherWorkplaceStaysAndIsNamed)
{
    lock(QStringLiteral("03"), 2, nd(1));
    lock(QStringLiteral("00"), 2, nd(3)); // our own lock does not keep a document
    answers.push(MessageSeam::Yes);
    answers.push(MessageSeam::OK);
    // nd(1) is locked from "03", nd(2) is free and nd(3) is locked by ourselves, which gives one
    // skipped and two deleted.
    const DeletionResult result = DeleteSelectedDocuments::DeleteDocuments(*db, 2, {nd(1), nd(2), nd(3)});
    EXPECT_EQ(result.skipped, QStringList {nd(1)});
    EXPECT_EQ(result.deleted, 2);
    EXPECT_EQ(answers.texts().value(1),
              QStringLiteral("Документ № %1 занят пользователем на рабочем месте '03' и не может быть удален.").arg(nd(1)));
    EXPECT_EQ(answers.shown().value(1).style, MessageSeam::Information);
    // The fixture gives nd(1) two goods rows; both remain, so a skipped document is left whole and
    // not just its header.
    EXPECT_EQ(rowsOf(QStringLiteral("QENDOP"), QStringLiteral("ND"), nd(1)), 2);
    EXPECT_EQ(rowsOf(QStringLiteral("QENPRIM"), QStringLiteral("ND"), nd(2)), 0);
}

TEST_F(DeleteDocumentsTest, AnUnreadableLockTableKeepsTheDocuments)
{
    ASSERT_TRUE(db->executeScript(QStringLiteral("DROP TABLE NET_LOCKS")));
    db->schemaChanged();
    answers.push(MessageSeam::Yes);
    answers.push(MessageSeam::OK);
    const DeletionResult result = DeleteSelectedDocuments::DeleteDocuments(*db, 2, {nd(1)});
    // When locks can't be read, nobody can tell whether a document is in use, so no delete
    // statement is issued at all.
    EXPECT_EQ(result.deleted, 0);
    EXPECT_EQ(result.statements, 0);
    EXPECT_EQ(answers.shown().size(), 2); // the question and the failure
    EXPECT_EQ(rowsOf(QStringLiteral("QENPRIM"), QStringLiteral("ND"), nd(1)), 1);
}

TEST_F(DeleteDocumentsTest, TheJournalOfAllDeclarationsSeesLocksOfEachKind)
{
    // The lock is stored under kind 1 while the deletion below runs as kind 100. It must still be
    // found, because the journal of all declarations mixes several kinds.
    lock(QStringLiteral("05"), 1, nd(2));
    answers.push(MessageSeam::Yes);
    answers.push(MessageSeam::OK);
    const DeletionResult result = DeleteSelectedDocuments::DeleteDocuments(*db, 100, {nd(2)});
    EXPECT_EQ(result.skipped, QStringList {nd(2)});
    EXPECT_EQ(rowsOf(QStringLiteral("QENPRIM"), QStringLiteral("ND"), nd(2)), 1);
}

TEST_F(DeleteDocumentsTest, LongListsAreDeletedInSeveralStatements)
{
    QStringList numbers;
    // One transaction around the 3000 inserts spares SQLite a commit per row.
    ASSERT_TRUE(db->beginTrans());
    // Numbering starts at 100 to stay clear of the fixture's own nd(1) to nd(3).
    for (int n = 100; n < 3100; ++n) {
        insertDeclaration(n, QStringLiteral("отправитель"));
        numbers << nd(n);
    }
    ASSERT_TRUE(db->commitTrans());
    answers.push(MessageSeam::Yes);
    const DeletionResult result = DeleteSelectedDocuments::DeleteDocuments(*db, 2, numbers);
    // 3000 numbers of 24 characters, quoted and separated: 81,000 characters.
    EXPECT_EQ(result.statements, 2);
    // The count is the total over both statements, not that of the last one.
    EXPECT_EQ(result.deleted, 3000);
    // The three declarations of the fixture are still there.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM QENPRIM")), 3);
}

TEST_F(DeleteDocumentsTest, AFailedBatchIsRetriedOrGivenUp)
{
    answers.push(MessageSeam::Yes);
    answers.push(MessageSeam::Cancel); // the database error dialog
    // The trigger aborts every delete from QENPRIM, so the batch fails inside the database after
    // the user has already confirmed.
    ASSERT_TRUE(db->executeScript(QStringLiteral(
        "CREATE TRIGGER keep BEFORE DELETE ON QENPRIM BEGIN SELECT RAISE(ABORT, 'kept'); END")));
    const DeletionResult result = DeleteSelectedDocuments::DeleteDocuments(*db, 2, {nd(1), nd(2)});
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(result.deleted, 0);
    EXPECT_EQ(answers.shown().size(), 2);
    // The goods rows must survive together with the header: a failed batch leaves no half-deleted
    // document.
    EXPECT_EQ(rowsOf(QStringLiteral("QENDOP"), QStringLiteral("ND"), nd(1)), 2);
    // An open transaction left behind here would swallow the changes made by later work on the
    // same connection.
    EXPECT_FALSE(db->inTransaction());
}

} // namespace

/*
 * Checks that a failed read from a disk set leaves nothing behind of the document that failed. The
 * fixture writes a main file with two declarations and a goods file with their three rows; SQLite
 * triggers then make the archive refuse one goods row or fail at the commit. After
 * ReadDocsFromDisk the tests compare the boxes shown, the rows in the archive and the two globals
 * holding new document numbers, which must not name a document that was undone.
 */
#include "DiskSetHome.h"

namespace {

const QString kNd1 = QStringLiteral("10210000/211226/0000001");
const QString kNd2 = QStringLiteral("10210000/211226/0000002");

// A document is read from a set whole or not at all: a record the archive
// refuses or a commit that fails is shown, and leaves nothing of what it
// would have stored.
class DiskSetReadFaultsTest : public DiskSetHome
{
protected:
    void afterDatabases() override
    {
        DiskSetHome::afterDatabases();
        DbfFixture::write(inFolder(QStringLiteral("DECL01.DBF")),
                          DbfFixture::image(mainColumns(),
                                            {mainRecord(kNd1, "20261220", QStringLiteral("ЭК"), "1.00", "F", QStringLiteral("Иванов"), "2"),
                                             mainRecord(kNd2, "20261221", QStringLiteral("ЭК"), "2.00", "F", QStringLiteral("Петров"), "1")}));
        // kNd1 has two goods rows and kNd2 has one, matching the counts "2" and "1" that end the
        // main records above.
        DbfFixture::write(inFolder(QStringLiteral("DOBL01.DBF")),
                          DbfFixture::image(goodsColumns(), {goodsRecord(kNd1, "1", "1", QStringLiteral("Болты"), QString()),
                                                             goodsRecord(kNd1, "2", "2", QStringLiteral("Гайки"), QString()),
                                                             goodsRecord(kNd2, "1", "3", QStringLiteral("Шайбы"), QString())}));
    }

    bool shown(const QString &part) const
    {
        // The whole run of boxes is searched, since the text of a fault comes before the closing
        // message.
        for (const QString &text : answers.texts())
            if (text.contains(part))
                return true;
        return false;
    }
};

TEST_F(DiskSetReadFaultsTest, ADocumentWhoseGoodsRowIsRefusedIsNotStoredAtAll)
{
    // In SQLite RAISE(ABORT) undoes just the failing insert and keeps the transaction open, so the
    // header and first goods row of kNd1 disappear only if the read itself rolls them back.
    ASSERT_TRUE(gArchiveDb->executeScript(QStringLiteral(
        "CREATE TRIGGER RefuseSecondItem BEFORE INSERT ON QENDOP WHEN NEW.G32 = 2 "
        "BEGIN SELECT RAISE(ABORT, 'второй товар не принят'); END")));
    mdlReadWrite::ReadDocsFromDisk({kNd1, kNd2}, folder, QStringLiteral("DECL01.DBF"));
    EXPECT_TRUE(shown(QStringLiteral("ReadFromDisk_Internal: Index=2")));
    EXPECT_TRUE(shown(QStringLiteral("второй товар не принят")));
    // Only the second document is in the archive, under the first new number.
    ASSERT_EQ(archiveCount("QENPRIM"), 1);
    const QString nd = archiveValue(QStringLiteral("SELECT ND FROM QENPRIM")).toString();
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT G022 FROM QENPRIM")).toString(), QStringLiteral("Петров"));
    // One string checks three facts: a single goods row, under the new number, and from the second
    // document.
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT COUNT(*) || '/' || MIN(ND) || '/' || MIN(G312) FROM QENDOP")).toString(),
              QStringLiteral("1/") + nd + QStringLiteral("/Шайбы"));
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Документы с диска скопированы в архив под номерами:\r\n")
                                          + QString(16, QLatin1Char(' ')) + nd + QStringLiteral("\r\n"));
    // With one document stored, the first and the last new number are the same.
    EXPECT_EQ(mdlReadWrite::gDiskReadND, nd);
    EXPECT_EQ(gLastAddedNd, nd);
}

TEST_F(DiskSetReadFaultsTest, ACommitThatFailsIsShownAndStoresNothing)
{
    // Each header stored names a row that does not exist, which only the commit finds.
    ASSERT_TRUE(gArchiveDb->executeScript(QStringLiteral(
        "PRAGMA foreign_keys = ON;"
        "CREATE TABLE Missing (Id INTEGER PRIMARY KEY);"
        "CREATE TABLE Dangling (Ref INTEGER REFERENCES Missing (Id) DEFERRABLE INITIALLY DEFERRED);"
        "CREATE TRIGGER DangleEachHeader AFTER INSERT ON QENPRIM BEGIN INSERT INTO Dangling VALUES (1); END")));
    // A marker value shows that a failed read leaves the last added number alone, while
    // gDiskReadND has to be empty.
    gLastAddedNd = QStringLiteral("before");
    // SQLite keeps the transaction open when a commit fails on a deferred key. The read has to
    // roll back by itself, or its rows would stay pending and the next read would begin inside
    // them.
    EXPECT_FALSE(mdlReadWrite::ReadDocsFromDisk({kNd1, kNd2}, folder, QStringLiteral("DECL01.DBF")));
    EXPECT_TRUE(shown(QStringLiteral("FOREIGN KEY")));
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Не выполнено чтение с диска"));
    EXPECT_EQ(archiveCount("QENPRIM"), 0);
    EXPECT_EQ(archiveCount("QENDOP"), 0);
    EXPECT_TRUE(mdlReadWrite::gDiskReadND.isEmpty());
    EXPECT_EQ(gLastAddedNd, QStringLiteral("before"));
    // The archive takes the next read as it should.
    ASSERT_TRUE(gArchiveDb->executeScript(QStringLiteral("DROP TRIGGER DangleEachHeader")));
    EXPECT_TRUE(mdlReadWrite::ReadDocsFromDisk({kNd2}, folder, QStringLiteral("DECL01.DBF")));
    EXPECT_EQ(archiveCount("QENPRIM"), 1);
}

} // namespace

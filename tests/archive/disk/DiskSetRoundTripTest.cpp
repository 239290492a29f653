/*
 * Checks that a disk set survives the way into the archive and back, and that reading gives
 * correct numbers, messages and sheet counts. A hand-made main and goods file are read with
 * ReadDocsFromDisk, which stores the declarations under new archive numbers; those numbers are
 * then passed to WriteDocsToDisk and the resulting files are compared with the kept images. Other
 * tests cover repeated reads, unknown documents and a declaration without goods. The last one
 * checks the sheet arithmetic without any database.
 */
#include "DiskSetHome.h"

#include "archive/disk/mdlReadWriteWrite.h"
#include "window/QENMDIForm.h"

namespace {

const QString kNd1 = QStringLiteral("10210000/211226/0000001");
const QString kNd2 = QStringLiteral("10210000/211226/0000002");

class DiskSetRoundTripTest : public DiskSetHome
{
protected:
    // The hand-made set: two declarations, the first with two goods items.
    void writeFixtureSet()
    {
        // The text has 15 characters before the filler, 400 in it and 6 after it, 421 in all,
        // which the round trip test looks for in the archive.
        const QString longText = QStringLiteral("ООО \"Ромашка\", ") + QString(400, QChar(0x0416)) + QStringLiteral(" конец");
        mainImage = DbfFixture::image(mainColumns(),
                                      {mainRecord(kNd1, "20261220", QStringLiteral("ЭК"), "1234567.89", "T", longText, "2"),
                                       mainRecord(kNd2, "20261221", QStringLiteral("ЭК"), "-0.50", "F", QStringLiteral("Иванов"), "1")});
        // The weights sit at the edges of the field, from 0.001 to 99999999.999, where a detour
        // through rounding would show in the bytes.
        goodsImage = DbfFixture::image(goodsColumns(),
                                       {goodsRecord(kNd1, "1", "10.125", QString(280, QLatin1Char('A')), QStringLiteral("02015 счёт")),
                                        goodsRecord(kNd1, "2", "0.001", QStringLiteral("Болты"), QString()),
                                        goodsRecord(kNd2, "1", "99999999.999", QStringLiteral("Гайки"), QStringLiteral("x"))});
        DbfFixture::write(inFolder(QStringLiteral("DECL01.DBF")), mainImage);
        DbfFixture::write(inFolder(QStringLiteral("DOBL01.DBF")), goodsImage);
    }

    QStringList readFixtureSet()
    {
        EXPECT_TRUE(mdlReadWrite::ReadDocsFromDisk({kNd1, kNd2}, folder, QStringLiteral("DECL01.DBF")));
        QStringList numbers;
        // Counter gives the order in which the headers were stored, so the numbers line up with
        // the records of the main file.
        SqliteStatement st(gArchiveDb->handle(), QStringLiteral("SELECT ND FROM QENPRIM ORDER BY Counter"));
        while (st.step())
            numbers.append(st.value(0).toString());
        return numbers;
    }

    QByteArray mainImage;
    QByteArray goodsImage;
};

TEST_F(DiskSetRoundTripTest, ASetReadIntoNewNumbersIsWrittenBackByteForByte)
{
    writeFixtureSet();
    const QStringList numbers = readFixtureSet();
    ASSERT_EQ(numbers.size(), 2);
    EXPECT_NE(numbers[0], numbers[1]);
    // After a read of several documents one global holds the first new number and the other the
    // last.
    EXPECT_EQ(mdlReadWrite::gDiskReadND, numbers[0]);
    EXPECT_EQ(gLastAddedNd, numbers[1]);
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_EQ(answers.texts()[0], QStringLiteral("Документы с диска скопированы в архив под номерами:\r\n")
                                      + QString(16, QLatin1Char(' ')) + numbers[0] + QStringLiteral("\r\n")
                                      + QString(16, QLatin1Char(' ')) + numbers[1] + QStringLiteral("\r\n"));
    EXPECT_EQ(archiveCount("QENDOP"), 3);
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT TypeQEN FROM QENPRIM WHERE ND = ?1"), {numbers[0]}).toString(),
              QStringLiteral("ЭК"));
    // LENGTH counts characters of a text, not bytes, so 421 proves that the long text came in
    // whole.
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT LENGTH(G022) FROM QENPRIM WHERE ND = ?1"), {numbers[0]}).toInt(), 421);
    // Two items end on sheet 2, the same answer that SheetOfItem gives for item 2.
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT MAX(G031) FROM QENDOP WHERE ND = ?1"), {numbers[0]}).toInt(), 2);
    // The working copies are gone from the temporary folder.
    EXPECT_EQ(workingCopies().size(), 0);

    // An empty folder holds no older set to ask about, so the write adds just its closing message,
    // the second box in all.
    const QString out = home.filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    ASSERT_TRUE(mdlReadWrite::WriteDocsToDisk(numbers, out));
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Запись на диск завершена"));
    EXPECT_EQ(answers.texts().size(), 2);
    // Hex with spaces makes a differing byte easy to find in the failure output.
    EXPECT_EQ(DbfFixture::read(out + QStringLiteral("/DECL01.DBF")).toHex(' '), mainImage.toHex(' '));
    EXPECT_EQ(DbfFixture::read(out + QStringLiteral("/DOBL01.DBF")).toHex(' '), goodsImage.toHex(' '));
    EXPECT_EQ(workingCopies().size(), 0);
}

TEST_F(DiskSetRoundTripTest, ReadingTwiceGivesTwoDocumentsAndMissingOnesAreReported)
{
    writeFixtureSet();
    // Naming the goods file, in lower case, selects the same set as naming the main file.
    ASSERT_TRUE(mdlReadWrite::ReadDocsFromDisk({kNd2}, folder, QStringLiteral("dobl01.dbf")));
    ASSERT_TRUE(mdlReadWrite::ReadDocsFromDisk({kNd2}, folder, QStringLiteral("DECL01.DBF")));
    EXPECT_EQ(archiveCount("QENPRIM"), 2);
    EXPECT_EQ(archiveCount("QENDOP"), 2);

    mdlReadWrite::ReadDocsFromDisk({QStringLiteral("X'1")}, folder, QStringLiteral("DECL01.DBF"));
    const QStringList texts = answers.texts();
    // The quote in the number is doubled in the condition, so X'1 is searched for as a literal and
    // cannot end it early.
    EXPECT_EQ(texts[texts.size() - 2], QStringLiteral("Не найден документ для чтения \r\nG07='X''1'"));
    EXPECT_EQ(texts.last(), QStringLiteral("Не выполнено чтение с диска"));
    // The earlier reads had set this number; a failed one has to clear it so that no caller takes
    // the old document for the new.
    EXPECT_TRUE(mdlReadWrite::gDiskReadND.isEmpty());
    EXPECT_EQ(archiveCount("QENPRIM"), 2);

    mdlReadWrite::ReadDocsFromDisk({}, folder, QStringLiteral("DECL01.DBF"));
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Не выбран документ"));
}

TEST_F(DiskSetRoundTripTest, ADeclarationWithoutGoodsRowsGetsOneItem)
{
    DbfFixture::write(inFolder(QStringLiteral("DECL01.DBF")),
                      DbfFixture::image(mainColumns(), {mainRecord(kNd1, "20261220", QStringLiteral("ЭК"), "1", "F", QString(), "7")}));
    DbfFixture::write(inFolder(QStringLiteral("DOBL01.DBF")), DbfFixture::image(goodsColumns(), {}));
    ASSERT_TRUE(mdlReadWrite::ReadDocsFromDisk({kNd1}, folder, QStringLiteral("DECL01.DBF")));
    // 3 is SheetCount(7): the sheets follow the count in the main record, not the single item
    // added.
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT G032 FROM QENPRIM")).toInt(), 3);
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT COUNT(*) || '/' || MIN(G32) FROM QENDOP")).toString(), QStringLiteral("1/1"));
}

TEST(DiskSheetsTest, SheetsOfDeclarationsAndItems)
{
    // The first sheet takes one item and each further sheet three: 4 items need 1 + 1 sheets, 5
    // need 1 + 2. No items still need one sheet.
    const int counts[][2] = {{0, 1}, {1, 1}, {2, 2}, {4, 2}, {5, 3}, {7, 3}};
    for (const auto &c : counts)
        EXPECT_EQ(mdlReadWrite::SheetCount(c[0]), c[1]) << c[0];
    const int items[][2] = {{1, 1}, {2, 2}, {4, 2}, {5, 3}};
    for (const auto &c : items)
        EXPECT_EQ(mdlReadWrite::SheetOfItem(c[0]), c[1]) << c[0];
}

} // namespace

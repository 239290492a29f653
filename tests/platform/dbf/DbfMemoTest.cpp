/*
 * Checks memo columns, whose cells hold only a block number while the text lies in a second file
 * beside the table. Memo files of three layouts are built by hand and read through DbfFile; texts
 * are then written, saved and loaded again to see that the block numbers still lead to them.
 * Appending is covered too, since a copied record needs its text copied as well.
 */
#include "platform/dbf/DbfCodePage.h"
#include "platform/dbf/DbfFile.h"
#include "platform/dbf/DbfHelperLibrary.h"
#include "platform/dbf/DbfMemoFile.h"

#include "foundation/errors/PendingError.h"
#include "foundation/text/CodePage.h"

#include "support/DbfFixture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

// Pads with zeros to the next multiple of 512. Content that already is a multiple gets a further
// block of zeros, so callers pass shorter pieces.
QByteArray block(const QByteArray &content)
{
    return content + QByteArray(512 - content.size() % 512, '\0');
}

// Lowest byte first: 11 becomes 0B 00 00 00.
QByteArray longWord(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((value >> (8 * i)) & 0xFF);
    return bytes;
}

class DbfMemoTest : public ::testing::Test
{
protected:
    void SetUp() override { DbfCodePage::setDefaultPage(CodePage::Page::Cp866); }
    void TearDown() override { DbfCodePage::forgetDefaultPage(); }
    QString path(const char *name) const { return home.filePath(QString::fromLatin1(name)); }
    TempHome home;
};

TEST_F(DbfMemoTest, ReadsDbase3AndDbase4MemoBlocks)
{
    const QByteArray text = CodePage::toCp866(QStringLiteral("Примечание"));
    // Block 0 is the header and names the next free block, 3; each text ends at its 1A bytes.
    const QByteArray dbase3 = block(longWord(3)) + block(text + "\x1A\x1A") + block("second\x1A\x1A");
    // The block size stands at offset 20, after 4 + 16 bytes: 00 02 is 512, low byte first.
    QByteArray dbase4Header = longWord(2) + QByteArray(16, '\0') + QByteArray("\x00\x02", 2);
    // The length counts the eight bytes before the text, so 8 + 3 reads "abc" and leaves "junk"
    // out.
    const QByteArray dbase4 = block(dbase4Header) + block(QByteArray("\xFF\xFF\x08\x00", 4) + longWord(8 + 3) + "abcjunk");
    struct Case { char version; QByteArray memo; QByteArray cells; QStringList values; };
    const Case cases[] = {
        {char(0x83), dbase3, "         1         2", {QStringLiteral("Примечание"), QStringLiteral("second")}},
        {char(0x8B), dbase4, "         1          ", {QStringLiteral("abc"), QString()}},
    };
    for (const Case &c : cases) {
        QByteArray image = DbfFixture::image({{"NOTE", 'M', 10, 0}}, {" " + c.cells.left(10), " " + c.cells.mid(10)});
        // The version byte tells the reader which memo layout to expect, so it is set to match the
        // file written below.
        image[0] = c.version;
        DbfFixture::write(path("A.DBF"), image);
        DbfFixture::write(path("A.dbt"), c.memo);
        DbfFile file;
        ASSERT_TRUE(file.load(path("A.DBF")));
        EXPECT_EQ(file.value(0, 0).toString(), c.values.at(0));
        EXPECT_EQ(file.value(1, 0).toString(), c.values.at(1));
        EXPECT_TRUE(file.value(1, 0).isNull() == c.values.at(1).isEmpty());
    }
}

TEST_F(DbfMemoTest, WrittenMemosReadBackAndTravelWithAppendedRecords)
{
    DbfFile file = DbfFile::create({{QStringLiteral("ND"), 'C', 3, 0}, {QStringLiteral("NOTE"), 'M', 10, 0}},
                                   CodePage::Page::Cp866);
    // Longer than one block of 512, so the text must run on into a second one.
    const QString long600 = QString(600, QLatin1Char('z'));
    file.appendBlankRecord();
    file.setValue(0, 0, QStringLiteral("1"));
    file.setValue(0, 1, long600);
    file.appendBlankRecord();
    file.setValue(1, 1, QStringLiteral("коротко"));
    ASSERT_TRUE(file.save(path("SRC.DBF")));
    EXPECT_EQ(quint8(file.headerBytes().at(0)), 0x83);
    EXPECT_EQ(file.memo()->bytes().size(), 512 * 4) << "header, two blocks of the long text, one of the short";

    DbfFile empty = file.emptyCopy();
    ASSERT_TRUE(empty.save(path("DST.DBF")));
    ASSERT_EQ(DbfHelper::library().DbfAppendFrom(path("SRC.DBF"), path("DST.DBF"), QString(), QString()), 0);
    // The second append gives records 2 and 3, copies of 0 and 1, whose texts must not share
    // blocks with the first copies.
    ASSERT_EQ(DbfHelper::library().DbfAppendFrom(path("SRC.DBF"), path("DST.DBF"), QString(), QString()), 0);
    DbfFile back;
    ASSERT_TRUE(back.load(path("DST.DBF")));
    ASSERT_EQ(back.recordCount(), 4);
    EXPECT_EQ(back.value(2, 1).toString(), long600);
    EXPECT_EQ(back.value(3, 1).toString(), QStringLiteral("коротко"));
    // The memo cell starts at byte 4, after the deletion flag and the three bytes of ND.
    EXPECT_NE(QByteArray(back.record(1) + 4, 10), QByteArray(back.record(3) + 4, 10)) << "each copy has its own blocks";

    // Without its memo file the table must not load, rather than show its texts as blank.
    QFile::remove(DbfMemoFile::pathFor(path("DST.DBF")));
    EXPECT_FALSE(back.load(path("DST.DBF")));
}

} // namespace

namespace {

TEST_F(DbfMemoTest, FoxProTablesReadTheirTextsFromTheFptFile)
{
    const QByteArray note = CodePage::toCp866(QStringLiteral("Примечание"));
    const QByteArray memo = DbfFixture::foxMemo({DbfFixture::foxBlock(1, note), DbfFixture::foxBlock(0, "picture"), DbfFixture::foxBlock(1, QByteArray(70, 'x'))});
    struct Case { char version; QList<QByteArray> cells; };
    // The same blocks 8, 9 and 10 are named in two ways: as ten characters of text, or as a
    // four-byte number with the low byte first. Blanks and zero both mean no text.
    const Case cases[] = {
        {char(0xF5), {"         8", "         9", "        10", "          "}},
        {char(0x30), {QByteArray("\x08\0\0\0", 4), QByteArray("\x09\0\0\0", 4), QByteArray("\x0A\0\0\0", 4),
                      QByteArray(4, '\0')}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(quint8(c.version)));
        // The previous round left this file; it must go so that the load below fails for want of
        // it.
        QFile::remove(path("FOX.fpt"));
        DbfFixture::write(path("FOX.DBF"), DbfFixture::foxTable(c.version, c.cells));
        DbfFile file;
        EXPECT_FALSE(file.load(path("FOX.DBF")));
        EXPECT_TRUE(PendingError::description().endsWith(QStringLiteral("FOX.FPT"))) << PendingError::description().toStdString();
        PendingError::clear();
        DbfFixture::write(path("FOX.fpt"), memo);
        ASSERT_TRUE(file.load(path("FOX.DBF")));
        ASSERT_EQ(file.recordCount(), 4);
        EXPECT_EQ(file.value(0, 1).toString(), QStringLiteral("Примечание"));
        EXPECT_TRUE(file.value(1, 1).isNull()) << "a picture is no text";
        EXPECT_EQ(file.value(2, 1).toString(), QString(70, QLatin1Char('x'))) << "a text over two blocks";
        EXPECT_TRUE(file.value(3, 1).isNull());

        // Texts written into it go to new blocks of the .FPT file and read back.
        const int row = file.appendBlankRecord();
        ASSERT_TRUE(file.setValue(row, 1, QStringLiteral("новый текст")));
        // A null text clears the cell, so after saving the record has no memo, though it had one
        // before.
        ASSERT_TRUE(file.setValue(0, 1, QString()));
        ASSERT_TRUE(file.save(path("FOX2.DBF")));
        EXPECT_TRUE(QFile::exists(path("FOX2.FPT")));
        // The table keeps its own kind of memo file when saved under a new name.
        EXPECT_FALSE(QFile::exists(path("FOX2.DBT")));
        DbfFile back;
        ASSERT_TRUE(back.load(path("FOX2.DBF")));
        EXPECT_TRUE(back.value(0, 1).isNull());
        EXPECT_EQ(back.value(2, 1).toString(), QString(70, QLatin1Char('x')));
        EXPECT_EQ(back.value(4, 1).toString(), QStringLiteral("новый текст"));
    }
}

} // namespace

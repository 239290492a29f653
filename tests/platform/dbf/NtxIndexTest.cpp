/*
 * Checks the NTX index built over one column of a table. A small index is compared byte for byte
 * with pages laid out by hand, a large one is walked as a tree to prove order and balance, and
 * columns unfit for keys must give none. The last test goes through DbfAppendFrom, which writes
 * the index beside the table.
 */
#include "platform/dbf/DbfFile.h"
#include "platform/dbf/DbfHelperLibrary.h"
#include "platform/dbf/NtxIndex.h"

#include "support/DbfFixture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Low byte first; the casts to quint8 keep bytes above 7F from turning negative.
int word(const QByteArray &bytes, qsizetype at)
{
    return quint8(bytes.at(at)) | (quint8(bytes.at(at + 1)) << 8);
}

quint32 longWord(const QByteArray &bytes, qsizetype at)
{
    return quint32(word(bytes, at)) | (quint32(word(bytes, at + 2)) << 16);
}

// The first key sets the column width, so the others must be as long: the bytes are copied
// straight into the record, past its deletion flag, with no check.
DbfFile keyed(const QList<QByteArray> &keys, char type = 'C')
{
    DbfFile file = DbfFile::create({{QStringLiteral("ND"), type, int(keys.value(0).size()), 0}}, CodePage::Page::Cp866);
    for (const QByteArray &key : keys) {
        const int row = file.appendBlankRecord();
        std::copy(key.begin(), key.end(), file.record(row) + 1);
    }
    return file;
}

TEST(NtxIndex, SmallIndexIsOneLeafPage)
{
    const std::optional<QByteArray> index = NtxIndex::build(keyed({"BB  ", "AA  ", "CC  "}), QStringLiteral("nd"));
    ASSERT_TRUE(index);
    ASSERT_EQ(index->size(), 2 * 1024);
    const int items = 70; // (1020 / (4 + 10)) - 1, made even
    QByteArray header(1024, '\0');
    DbfFixture::putWord(header, 0, 6);
    DbfFixture::putWord(header, 2, 1);
    DbfFixture::putWord(header, 4, 1024);
    // An entry is 12 bytes: four for the left page, four for the record number and four for the
    // key.
    DbfFixture::putWord(header, 12, 12);
    DbfFixture::putWord(header, 14, 4);
    DbfFixture::putWord(header, 18, items);
    DbfFixture::putWord(header, 20, items / 2);
    // The column was asked for as "nd" but is stored in upper case.
    header.replace(22, 2, "ND");
    EXPECT_EQ(index->left(1024).toHex(' '), header.toHex(' '));

    QByteArray page(1024, '\0');
    // The entries start after the count and 71 offsets, at 2 + 2 * 71 = 144. All 71 offsets are
    // filled in, though only three entries are used.
    const int first = 2 + 2 * (items + 1);
    DbfFixture::putWord(page, 0, 3);
    for (int slot = 0; slot <= items; ++slot)
        DbfFixture::putWord(page, 2 + 2 * slot, first + 12 * slot);
    // Keys are sorted but keep their record numbers, counted from 1: AA was the second record, BB
    // the first.
    const QByteArray entries[] = {QByteArray("\0\0\0\0\x02\0\0\0AA  ", 12), QByteArray("\0\0\0\0\x01\0\0\0BB  ", 12),
                                  QByteArray("\0\0\0\0\x03\0\0\0CC  ", 12)};
    for (int i = 0; i < 3; ++i)
        page.replace(first + 12 * i, 12, entries[i]);
    EXPECT_EQ(index->mid(1024).toHex(' '), page.toHex(' '));
}

TEST(NtxIndex, LargeIndexIsABalancedTreeInKeyOrder)
{
    QList<QByteArray> keys;
    // 7919 shares no factor with 5000, so each number from 0 to 4999 comes once, in mixed order:
    // 0, 2919, 838. Right alignment makes byte order equal to number order.
    for (int i = 0; i < 5000; ++i)
        keys << QByteArray::number((i * 7919) % 5000).rightJustified(10, ' ');
    const std::optional<QByteArray> index = NtxIndex::build(keyed(keys), QStringLiteral("ND"));
    ASSERT_TRUE(index);
    const int items = word(*index, 18);
    QList<quint32> order;
    QList<int> leafDepths;
    std::function<void(quint32, int)> walk = [&](quint32 offset, int depth) {
        ASSERT_EQ(offset % 1024, 0u);
        ASSERT_LT(qsizetype(offset), index->size());
        const int count = word(*index, offset);
        ASSERT_LE(count, items);
        // One slot more than there are keys: the last holds only the page of keys above them all.
        // Visiting the left page before the key yields ascending order.
        for (int i = 0; i <= count; ++i) {
            const int at = int(offset) + word(*index, offset + 2 + 2 * i);
            const quint32 left = longWord(*index, at);
            if (left)
                walk(left, depth + 1);
            else if (i == 0)
                leafDepths << depth;
            if (i < count)
                order << longWord(*index, at + 4);
        }
    };
    walk(longWord(*index, 4), 0);
    ASSERT_EQ(order.size(), 5000);
    // Record numbers count from 1 and the list from 0. Strict order also rules out a record listed
    // twice.
    for (int i = 1; i < order.size(); ++i)
        ASSERT_LT(keys.at(int(order.at(i - 1)) - 1), keys.at(int(order.at(i)) - 1)) << i;
    EXPECT_EQ(std::count(leafDepths.begin(), leafDepths.end(), leafDepths.first()), leafDepths.size());
    EXPECT_GT(leafDepths.first(), 0);
}

TEST(NtxIndex, ColumnsThatCannotBeKeysGiveNoIndex)
{
    // Keys compare as bytes, and a minus sorts after a space, so " -2" would land behind "  1".
    EXPECT_FALSE(NtxIndex::build(keyed({"  1", " -2"}, 'N'), QStringLiteral("ND")));
    EXPECT_TRUE(NtxIndex::build(keyed({"  1", "  2"}, 'N'), QStringLiteral("ND")));
    EXPECT_FALSE(NtxIndex::build(keyed({"T", "F"}, 'L'), QStringLiteral("ND")));
    EXPECT_FALSE(NtxIndex::build(keyed({"A"}), QStringLiteral("G32")));
}

TEST(NtxIndex, AppendWritesTheIndexOfAllRecords)
{
    TempHome home;
    const QString target = home.filePath("DECL01.DBF");
    const QString source = home.filePath("TEMP1.DBF");
    ASSERT_TRUE(keyed({"B", "A"}).save(target));
    ASSERT_TRUE(keyed({"C"}).save(source));
    ASSERT_EQ(DbfHelper::library().DbfAppendFrom(source, target, home.filePath("DECL01.NTX"), QStringLiteral("ND")), 0);
    const QByteArray index = DbfFixture::read(home.filePath("DECL01.NTX"));
    ASSERT_EQ(index.size(), 2048);
    EXPECT_EQ(word(index, 1024), 3);

    DbfFixture::write(home.filePath("OTHER.NTX"), "kept");
    // A column the table lacks does not fail the append; the index file just keeps its old bytes.
    ASSERT_EQ(DbfHelper::library().DbfAppendFrom(source, target, home.filePath("OTHER.NTX"), QStringLiteral("G99")), 0);
    EXPECT_EQ(DbfFixture::read(home.filePath("OTHER.NTX")), QByteArray("kept"));
}

} // namespace

/*
 * Builds a B-tree index image in memory, with a header page followed by the tree's pages. build
 * checks the key column, sorts the record numbers by key bytes, finds the lowest height that holds
 * them all and lets Builder lay out the pages from the leaves up. Builder reads keys straight from
 * the table's records through references, so the table must outlive it and stay unchanged
 * meanwhile. The header is filled last, because the root's offset is known only once the tree is
 * written.
 */
#include "platform/dbf/NtxIndex.h"

#include "platform/dbf/DbfBytes.h"
#include "platform/dbf/DbfFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace NtxIndex {

namespace {

constexpr int MaxKeySize = 256;

using DbfBytes::putLongWord;
using DbfBytes::putWord;

struct Builder
{
    const DbfFile &table;
    const DbfColumn &column;
    std::vector<int> rows; // sorted by key, then by record
    int maxItems = 0;
    QByteArray bytes;

    const char *key(int item) const { return table.record(rows[size_t(item)]) + column.offset; }

    // The most keys a tree of this height can hold: with 50 items a page, height 1 holds 50 and
    // height 2 holds 50 + 51 * 50 = 2600.
    qint64 capacity(int height) const
    {
        qint64 keys = maxItems;
        for (int h = 1; h < height; ++h)
            keys = maxItems + qint64(maxItems + 1) * keys;
        return keys;
    }

    // A new page of the given items and children (0 for a leaf); its offset.
    quint32 writePage(const std::vector<int> &items, const std::vector<quint32> &children)
    {
        // The page's offset is the length so far, which is why the header page must be in bytes
        // before the first call.
        const quint32 offset = quint32(bytes.size());
        QByteArray page(PageSize, '\0');
        const int itemSize = column.width + 8;
        // Items start after the count word and maxItems + 1 slot offsets. The extra slot has room
        // for the rightmost child, which has no key of its own.
        const int first = 2 + 2 * (maxItems + 1);
        putWord(page, 0, int(items.size()));
        for (int slot = 0; slot <= maxItems; ++slot)
            putWord(page, 2 + 2 * slot, first + slot * itemSize);
        // Runs one step past the last item to write that rightmost child pointer; children must
        // therefore be empty or one longer than items.
        for (size_t i = 0; i <= items.size(); ++i) {
            const int at = first + int(i) * itemSize;
            putLongWord(page, at, children.empty() ? 0 : children[i]);
            if (i < items.size()) {
                putLongWord(page, at + 4, quint32(rows[size_t(items[i])] + 1));
                std::memcpy(page.data() + at + 8, key(items[i]), size_t(column.width));
            }
        }
        bytes.append(page);
        return offset;
    }

    // The subtree of the items [from, to) with all leaves height - 1 below.
    quint32 buildTree(int from, int to, int height)
    {
        std::vector<int> items;
        if (height <= 1) {
            for (int i = from; i < to; ++i)
                items.push_back(i);
            return writePage(items, {});
        }
        const qint64 below = capacity(height - 1);
        const qint64 count = to - from;
        // Each child but the last is followed by one separator key kept in this page. With 50
        // items a page, 120 keys at height 2 give (120 + 1 + 50) / 51 = 3 children, holding 40, 39
        // and 39 keys with 2 separators between them.
        const int childCount = int((count + 1 + below) / (below + 1)); // ceil((count + 1) / (below + 1))
        const qint64 inChildren = count - (childCount - 1);
        std::vector<quint32> children;
        int at = from;
        for (int c = 0; c < childCount; ++c) {
            const int size = int(inChildren / childCount + (c < inChildren % childCount ? 1 : 0));
            children.push_back(buildTree(at, at + size, height - 1));
            at += size;
            if (c + 1 < childCount)
                items.push_back(at++);
        }
        return writePage(items, children);
    }
};

bool keyable(const DbfFile &table, const DbfColumn &column)
{
    if (column.width < 1 || column.width > MaxKeySize)
        return false;
    if (column.type == 'C' || column.type == 'D')
        return true;
    if (column.type != 'N')
        return false;
    // Keys compare as bytes, which would put negative numbers in the wrong order, so a single
    // minus sign in any record, deleted or not, refuses the column.
    for (int row = 0; row < table.recordCount(); ++row)
        if (std::memchr(table.record(row) + column.offset, '-', size_t(column.width)))
            return false;
    return true;
}

} // namespace

int itemsPerPage(int keySize)
{
    // The 4 bytes set aside are the count word and the extra slot's offset; the item taken off
    // pays for the extra item place. A key of 10 gives 1020 / 20 - 1 = 50, and an odd result is
    // lowered to even so that half a page is a whole number.
    int items = (PageSize - 4) / (keySize + 8 + 2) - 1;
    if (items % 2)
        --items;
    return items;
}

std::optional<QByteArray> build(const DbfFile &table, const QString &keyColumn)
{
    const int index = table.columnIndex(keyColumn);
    if (index < 0 || !keyable(table, table.columns().at(index)))
        return std::nullopt;
    Builder builder {table, table.columns().at(index), {}, itemsPerPage(table.columns().at(index).width), {}};
    if (builder.maxItems < 2)
        return std::nullopt;
    builder.rows.resize(size_t(table.recordCount()));
    for (int row = 0; row < table.recordCount(); ++row)
        builder.rows[size_t(row)] = row;
    const size_t width = size_t(builder.column.width);
    // A stable sort over rows in record order keeps equal keys in the order of their record
    // numbers.
    std::stable_sort(builder.rows.begin(), builder.rows.end(), [&](int a, int b) {
        return std::memcmp(table.record(a) + builder.column.offset, table.record(b) + builder.column.offset, width) < 0;
    });

    QByteArray &bytes = builder.bytes;
    bytes = QByteArray(PageSize, '\0');
    int height = 1;
    // An empty table stays at height 1 and gets one leaf page with no items.
    while (builder.capacity(height) < table.recordCount())
        ++height;
    const quint32 root = builder.buildTree(0, table.recordCount(), height);
    putWord(bytes, 0, 6);
    putWord(bytes, 2, 1);
    putLongWord(bytes, 4, root);
    putLongWord(bytes, 8, 0);
    putWord(bytes, 12, builder.column.width + 8);
    putWord(bytes, 14, builder.column.width);
    putWord(bytes, 16, builder.column.decimals);
    putWord(bytes, 18, builder.maxItems);
    putWord(bytes, 20, builder.maxItems / 2);
    const QByteArray expression = builder.column.name.toUpper().toLatin1().left(255);
    // The name is cut to 255 bytes, so it ends at offset 276 at the latest and a zero byte of the
    // page follows it.
    std::memcpy(bytes.data() + 22, expression.constData(), size_t(expression.size()));
    bytes[278] = 0;
    return bytes;
}

} // namespace NtxIndex

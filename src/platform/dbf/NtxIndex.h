#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class DbfFile;

// A Clipper index file (.NTX) over one column of a table, built anew from
// all its records (deleted ones included, as Clipper keeps them):
//   header page (1024 bytes): 0 signature 6, 2 version, 4 root page offset,
//   8 next free page (0), 12 item size (key + 8), 14 key size, 16 key
//   decimals, 18 items per page, 20 half of them, 22 the key expression (the
//   column name), 278 unique flag;
//   pages of 1024 bytes: the item count, the offsets of the item slots, and
//   the items (left page offset, record number from 1, key bytes); the item
//   after the last holds the rightmost page of a branch page. All leaves
//   stand at the same depth.
// The key is the column's text as stored: columns C, D, and N without
// negative values (right-aligned digits sort as numbers).
namespace NtxIndex {

inline constexpr int PageSize = 1024;

// The index file's bytes; none when the column is missing, of another type,
// wider than an index key can be, or an N column holds a negative number.
std::optional<QByteArray> build(const DbfFile &table, const QString &keyColumn);

int itemsPerPage(int keySize);

} // namespace NtxIndex

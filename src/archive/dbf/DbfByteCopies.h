#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The copies of a DBF file image that change its column layout, byte by byte:
// the working copy with long text columns split into parts or cut to 255
// characters, the copy with columns widened, and the join of split columns.
// The records read are those the header counts, as far as the data holds
// them (DbfRecordSpan), and what disagrees is noted; deleted records are
// dropped on the way; the header gets the date, the count of records kept
// and the new lengths; the rest is copied unchanged.
namespace DbfByteCopies {

enum Failure {
    None = 0,
    OutOfRange = 9,       // lengths of the header that do not fit the file
    PastEndOfFile = 62,   // the file ends inside the header or a descriptor
    TooLongField = 1000,  // a text column over 2,550 characters cannot be split
};

struct LongField
{
    QString name;
    int width = 0;
};

struct Result
{
    Failure failure = None;
    QByteArray bytes;           // the copy when there is no failure
    QList<LongField> longFields; // the columns cut, or the column too long to split
    int records = 0;             // records written
    QStringList notes;           // where the header's record count disagrees with the data
};

Result splitLongFields(const QByteArray &source, bool headerOnly, const QDate &today);
// The same split of a file read whole, without copying its records: the
// header made anew (as the copy's, dated today) and the kept records left in
// the source's own bytes, for DbfFile::parse(header, records).
struct Split
{
    Failure failure = None;
    QByteArray header;
    QByteArray records;
    QList<LongField> longFields; // the column too long to split
    int count = 0;               // records kept
    QStringList notes;           // where the header's record count disagrees with the data
};
Split splitLongFieldsInPlace(QByteArray &&source, bool headerOnly, const QDate &today);
Result cutLongFields(const QByteArray &source, bool headerOnly, const QDate &today);
// fields: upper-case column names and their new widths.
Result widenFields(const QByteArray &source, const QList<QPair<QString, int>> &fields, const QDate &today);
Result joinLongFields(const QByteArray &source, const QDate &today);

} // namespace DbfByteCopies

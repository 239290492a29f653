#pragma once

#include "platform/dbf/DbfHelperLibrary.h"

// The helper library of this system. The target is read whole, the source's
// records are added (copied as they are when both files have the same columns,
// else column by column under the same names, each value in the target's text
// form), and the target is written to a temporary file in its folder and put
// in place, so a failed append leaves it as it was.
//
// A target whose header's record count disagrees with its records is not
// written (its uncounted records would be lost).
//
// Results: 0 done, 1 the source cannot be read, 2 the target cannot be read
// (or disagrees with its header),
// 3 a value does not fit the target's column, 4 the target cannot be written,
// 5 the index file cannot be written. The reason of the last failure is the
// pending failure.
//
// A named index file is written anew over the key column in the Clipper
// format (NtxIndex). A key column that cannot be an index key (missing, a
// number column with negative values, a type other than C, D or N) leaves the
// index file as it is.
class LocalDbfHelper : public DbfHelperLibrary
{
public:
    enum Result { Done = 0, SourceUnreadable = 1, TargetUnreadable = 2, ValueDoesNotFit = 3, TargetUnwritable = 4, IndexUnwritable = 5 };

    qint32 DbfAppendFrom(const QString &source, const QString &target, const QString &indexFile,
                         const QString &keyColumn) override;
    qint32 DbfAppendFromExt(const QString &source, const QString &target, const QString &indexFile,
                            const QString &keyColumn, qint32 options, qint32 *appended) override;
};

#pragma once

#include "platform/dbf/DbfHelperLibrary.h"

// The helper library of this system. The target is read whole, the source's
// records are added (copied as they are when both files have the same columns,
// else column by column under the same names, each value in the target's text
// form), and the target is written to a temporary file in its folder and put
// in place, so a failed append leaves it as it was.
//
// Results: 0 done, 1 the source cannot be read, 2 the target cannot be read,
// 3 a value does not fit the target's column, 4 the target cannot be written.
// The reason of the last failure is the pending failure.
//
// Clipper index files are not written: an index file named for the append is
// left as it is.
class LocalDbfHelper : public DbfHelperLibrary
{
public:
    enum Result { Done = 0, SourceUnreadable = 1, TargetUnreadable = 2, ValueDoesNotFit = 3, TargetUnwritable = 4 };

    qint32 DbfAppendFrom(const QString &source, const QString &target, const QString &indexFile,
                         const QString &keyColumn) override;
    qint32 DbfAppendFromExt(const QString &source, const QString &target, const QString &indexFile,
                            const QString &keyColumn, qint32 options, qint32 *appended) override;
};

/*
 * Appends one table to another in memory, saves the result and then rebuilds an index over it. The
 * short entry point forwards to the extended one with no options and no counter. Records go over
 * as raw bytes when the layouts agree and through appendByName when they do not; each failure up
 * to the save returns before the target file is written. The index is built from the table in
 * memory, so it covers old and new records alike.
 */
#include "platform/dbf/LocalDbfHelper.h"

#include "platform/dbf/DbfFile.h"
#include "platform/dbf/NtxIndex.h"

#include "foundation/errors/PendingError.h"
#include "foundation/system/Clock.h"
#include "foundation/text/FileFailure.h"

#include <QSaveFile>

#include <QVector>

namespace {

// Appends the source's records column by column under the same names.
bool appendByName(const DbfFile &source, DbfFile &target, bool keepDeleted)
{
    // from[i] is the source column that feeds target column i, or -1 when the source has no such
    // name; those columns keep what appendBlankRecord put there.
    QVector<int> from(target.columns().size(), -1);
    for (int i = 0; i < from.size(); ++i)
        from[i] = source.columnIndex(target.columns().at(i).name);
    const bool samePage = source.codePage() == target.codePage();
    QString reason;
    for (int row = 0; row < source.recordCount(); ++row) {
        if (source.isDeleted(row) && !keepDeleted)
            continue;
        const int added = target.appendBlankRecord();
        target.setDeleted(added, source.isDeleted(row));
        for (int i = 0; i < from.size(); ++i) {
            if (from[i] < 0)
                continue;
            const DbfColumn &in = source.columns().at(from[i]);
            const DbfColumn &out = target.columns().at(i);
            // Equal type, width, decimals and code page mean the stored bytes are valid in the
            // target unchanged. A memo column is left out because its bytes only point into the
            // memo file of its own table.
            if (samePage && in.type != 'M' && in.type == out.type && in.width == out.width && in.decimals == out.decimals) {
                std::copy_n(source.record(row) + in.offset, in.width, target.record(added) + out.offset);
                continue;
            }
            if (!target.setValue(added, i, source.value(row, from[i]), &reason)) {
                PendingError::set(3016, reason);
                return false;
            }
        }
    }
    return true;
}

bool writeIndex(const DbfFile &table, const QString &indexFile, const QString &keyColumn)
{
    if (indexFile.isEmpty())
        return true;
    const std::optional<QByteArray> index = NtxIndex::build(table, keyColumn);
    // A key that cannot be indexed counts as success: the append stands and the index file is not
    // touched.
    if (!index)
        return true;
    QSaveFile file(indexFile);
    // QSaveFile replaces the old index only at commit, so a failed or short write leaves the
    // previous file in place.
    if (file.open(QIODevice::WriteOnly) && file.write(*index) == index->size() && file.commit())
        return true;
    PendingError::set(FileFailure::DeviceIO, file.errorString());
    return false;
}

} // namespace

qint32 LocalDbfHelper::DbfAppendFrom(const QString &source, const QString &target, const QString &indexFile,
                                     const QString &keyColumn)
{
    return DbfAppendFromExt(source, target, indexFile, keyColumn, 0, nullptr);
}

qint32 LocalDbfHelper::DbfAppendFromExt(const QString &source, const QString &target, const QString &indexFile,
                                        const QString &keyColumn, qint32 options, qint32 *appended)
{
    // Cleared first, so that a caller sees 0 after any return that comes before the save.
    if (appended)
        *appended = 0;
    DbfFile in;
    if (!in.load(source))
        return SourceUnreadable;
    DbfFile out;
    if (!out.load(target))
        return TargetUnreadable;
    // Written anew, a target whose header disagrees with its records would
    // lose the records the header does not count, or the one cut short.
    if (!out.readNotes().isEmpty()) {
        PendingError::set(62, QStringLiteral("Файл ") + target + QStringLiteral(": ")
                                  + out.readNotes().join(QStringLiteral("; ")) + QStringLiteral(". Записи не добавлены."));
        return TargetUnreadable;
    }
    const int before = out.recordCount();
    const bool keepDeleted = options & KeepDeleted;
    out.reserve(before + in.recordCount());
    // Whole records may be copied only if each byte means the same in both tables, hence the tests
    // of structure, code page and memo columns.
    if (out.sameStructure(in) && out.codePage() == in.codePage() && !in.hasMemoColumns()) {
        for (int row = 0; row < in.recordCount(); ++row)
            if (keepDeleted || !in.isDeleted(row))
                out.appendRecord(in.record(row));
    } else if (!appendByName(in, out, keepDeleted)) {
        return ValueDoesNotFit;
    }
    out.setUpdateDate(Clock::today());
    if (!out.save(target))
        return TargetUnwritable;
    if (appended)
        *appended = out.recordCount() - before;
    // The target is already saved and the count reported here, so IndexUnwritable still means that
    // the records were added; repeating the call would add them again.
    return writeIndex(out, indexFile, keyColumn) ? Done : IndexUnwritable;
}

/*
 * Reads and writes DBF files as a loop of tries. A function ending in "Once" makes one try and
 * leaves its failure in PendingError; the caller then asks ErrorHandle and tries again from the
 * start for as long as the answer is Retry. Writes go through QSaveFile, so a try that does not
 * reach commit leaves the old target in place. The sliced write has its own loop, because its
 * slice must be reset before each try and its fill may stop the work.
 */
#include "archive/dbf/DbfFileIO.h"

#include "platform/dbf/DbfBytes.h"
#include "platform/dbf/DbfFile.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/FileFailure.h"

#include <QFile>
#include <QSaveFile>

namespace DbfFileIO {

namespace {

// Must be asked while the file object still holds its error.
int failureNumber(const QFileDevice &file)
{
    switch (file.error()) {
    case QFileDevice::PermissionsError:
        return FileFailure::Access;
    case QFileDevice::OpenError:
        // An open error alone does not tell a missing file from a refused one, so the disk is
        // asked.
        return QFile::exists(file.fileName()) ? FileFailure::Access : FileFailure::NotFound;
    case QFileDevice::ResourceError:
        return FileFailure::DiskFull;
    default:
        return FileFailure::DeviceIO;
    }
}

bool readOnce(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        bytes = file.readAll();
        // The error is checked after reading too, since readAll can return only part of the data
        // when it fails.
        if (file.error() == QFileDevice::NoError)
            return true;
    }
    PendingError::set(failureNumber(file), file.errorString());
    return false;
}

// The header of a DBF file: its first 32 bytes, then as many as they say the
// header takes (fewer when the file is shorter).
bool readHeaderOnce(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        bytes = file.read(DbfFile::HeaderSize);
        if (bytes.size() == DbfFile::HeaderSize) {
            const int length = DbfBytes::word(bytes, 8);
            // A stated length of 32 or less adds nothing; the first 32 bytes are kept whatever it
            // says.
            if (length > bytes.size())
                bytes.append(file.read(length - bytes.size()));
        }
        if (file.error() == QFileDevice::NoError)
            return true;
    }
    PendingError::set(failureNumber(file), file.errorString());
    return false;
}

bool writeOnce(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // The order matters: commit replaces the target only after the full length has been accepted.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    PendingError::set(failureNumber(file), file.errorString());
    return false;
}

bool writeTableOnce(const QString &path, const DbfFile &table)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && table.writeTo(file) && file.commit())
        return true;
    PendingError::set(failureNumber(file), file.errorString());
    return false;
}

// Stopped is kept apart from FileFailed so that the user is not asked to retry a write that fill
// itself ended.
enum class SlicesWritten { Done, FileFailed, Stopped };

SlicesWritten writeSlicesOnce(const QString &path, const QByteArray &header, DbfFile &slice, int count,
                              const std::function<bool(DbfFile &, int, int)> &fill)
{
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly) && file.write(header) == header.size();
    // With 600 records the slices are 0 to 256, 256 to 512 and 512 to 600. With none the loop is
    // skipped and the file is the header and the end byte.
    for (int first = 0; ok && first < count; first += SliceRecords) {
        const int end = std::min(count, first + SliceRecords);
        slice.clearRecords();
        if (!fill(slice, first, end))
            return SlicesWritten::Stopped; // the temporary file is dropped
        ok = slice.writeRecordsTo(file);
    }
    const char endOfFile = DbfFile::EndOfFile;
    if (ok && file.write(&endOfFile, 1) == 1 && file.commit())
        return SlicesWritten::Done;
    PendingError::set(failureNumber(file), file.errorString());
    return SlicesWritten::FileFailed;
}

// The step must set PendingError before it gives false. The error is cleared after the handler's
// answer either way, so it does not linger into the next try or the caller's work.
template<typename Step>
bool repeated(Step step, const QString &place)
{
    while (!step()) {
        if (ErrorHandle::HandleFileError(place) != ErrorHandle::Retry) {
            PendingError::clear();
            return false;
        }
        PendingError::clear();
    }
    return true;
}

} // namespace

bool readWhole(const QString &path, QByteArray &bytes, const QString &place)
{
    return repeated([&] { return readOnce(path, bytes); }, place);
}

bool readHeader(const QString &path, QByteArray &bytes, const QString &place)
{
    return repeated([&] { return readHeaderOnce(path, bytes); }, place);
}

bool writeWhole(const QString &path, const QByteArray &bytes, const QString &place)
{
    return repeated([&] { return writeOnce(path, bytes); }, place);
}

bool writeTable(const QString &path, const DbfFile &table, const QString &place)
{
    return repeated([&] { return writeTableOnce(path, table); }, place);
}

// Since a retry starts over from record 0, fill must be able to give the same records again.
bool writeTableInSlices(const QString &path, const QByteArray &header, DbfFile &slice, int count,
                        const std::function<bool(DbfFile &slice, int first, int end)> &fill, const QString &place)
{
    // Taken before the first try: memo texts gathered by a failed try would otherwise stay in the
    // slice and be added a second time.
    const DbfFile blank = slice.emptyCopy();
    for (;;) {
        slice = blank;
        switch (writeSlicesOnce(path, header, slice, count, fill)) {
        case SlicesWritten::Done:
            return true;
        case SlicesWritten::Stopped:
            return false;
        case SlicesWritten::FileFailed:
            break;
        }
        const bool retry = ErrorHandle::HandleFileError(place) == ErrorHandle::Retry;
        PendingError::clear();
        if (!retry)
            return false;
    }
}

void showFormatMessage(const QString &path)
{
    MsgBox(DbfFile::formatMessage(path), MessageSeam::Critical);
}

} // namespace DbfFileIO

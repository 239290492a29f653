#include "archive/dbf/DbfFileIO.h"

#include "platform/dbf/DbfFile.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/FileFailure.h"

#include <QFile>
#include <QSaveFile>

namespace DbfFileIO {

namespace {

int failureNumber(const QFileDevice &file)
{
    switch (file.error()) {
    case QFileDevice::PermissionsError:
        return FileFailure::Access;
    case QFileDevice::OpenError:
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
        if (file.error() == QFileDevice::NoError)
            return true;
    }
    PendingError::set(failureNumber(file), file.errorString());
    return false;
}

bool writeOnce(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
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

bool writeWhole(const QString &path, const QByteArray &bytes, const QString &place)
{
    return repeated([&] { return writeOnce(path, bytes); }, place);
}

bool writeTable(const QString &path, const DbfFile &table, const QString &place)
{
    return repeated([&] { return writeTableOnce(path, table); }, place);
}

void showFormatMessage(const QString &path)
{
    MsgBox(DbfFile::formatMessage(path), MessageSeam::Critical);
}

} // namespace DbfFileIO

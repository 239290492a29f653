#include "foundation/text/FileFailure.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"

#include <cerrno>
#include <cstring>

namespace FileFailure {

int numberOf(int err)
{
    switch (err) {
    case ENOENT: return NotFound;
    case ENOTDIR: case ELOOP: return PathNotFound;
    case EACCES: case EPERM: case EROFS: case EISDIR: return Access;
    case EBUSY: case ETXTBSY: case EAGAIN: return Busy;
    case ENOSPC: case EDQUOT: case EFBIG: return DiskFull;
    case ENAMETOOLONG: case EINVAL: case EILSEQ: return BadName;
    case EEXIST: return AlreadyExists;
    case EMFILE: case ENFILE: return TooManyFiles;
    case ENXIO: case ENODEV: return DeviceUnavailable;
    case ENOMEDIUM: return DeviceNotReady;
    default: return DeviceIO;
    }
}

void setPending(int err)
{
    setPending(numberOf(err), QString::fromLocal8Bit(std::strerror(err)));
}

void setPending(int number, const QString &description)
{
    PendingError::set(number, description);
}

int askRetry(const QString &place)
{
    const int style = MessageSeam::RetryCancel | MessageSeam::Critical;
    return MsgBox(ErrorHandle::FormatErrorText(place), style) == MessageSeam::Retry ? ErrorHandle::Retry
                                                                                     : ErrorHandle::GiveUp;
}

bool isBadName(const QString &path)
{
    return path.contains(QChar(0));
}

} // namespace FileFailure

#include "foundation/text/FileFailure.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/errors/PlatformFailure.h"

#include <cerrno>
#include <cstring>

namespace FileFailure {

int numberOf(int err)
{
    return PlatformFailure::numberFromErrno(err);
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
    return ErrorHandle::HandleFileError(place) == ErrorHandle::Retry ? ErrorHandle::Retry : ErrorHandle::GiveUp;
}

bool isBadName(const QString &path)
{
    return path.contains(QChar(0));
}

} // namespace FileFailure

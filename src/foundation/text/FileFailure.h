#pragma once

#include <QString>

// File and device failures of the operating system turned into the program's
// file numbers (53 not found, 76 path not found, 75 access, 70 busy, 61 disk
// full, 57 input/output, 52 bad name, 58 already exists) and set as the
// pending failure.
namespace FileFailure {

enum Number {
    BadName = 52, NotFound = 53, DeviceIO = 57, AlreadyExists = 58, DiskFull = 61,
    TooManyFiles = 67, DeviceUnavailable = 68, Busy = 70, DeviceNotReady = 71, Access = 75, PathNotFound = 76,
};

// The file number of an errno value.
int numberOf(int err);

// Sets the pending failure from an errno value (the system's own description).
void setPending(int err);
void setPending(int number, const QString &description);

// A failed file step: shows the pending failure with Retry and Cancel and
// returns 4 (retry) or 3 (give up).
int askRetry(const QString &place);

// True when the text cannot be a Linux path at all (a NUL inside it).
bool isBadName(const QString &path);

} // namespace FileFailure

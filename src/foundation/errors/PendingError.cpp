/*
 * Holds a single failure for the whole process, where number 0 means none; each set replaces the
 * one before, so read it before another operation can fail.
 */
#include "foundation/errors/PendingError.h"

namespace {
struct Failure
{
    qint32 number = 0;
    QString description;
};

Failure &current()
{
    static Failure failure;
    return failure;
}
}

void PendingError::set(qint32 number, const QString &description)
{
    current() = Failure {number, description};
}

void PendingError::clear()
{
    current() = Failure {};
}

bool PendingError::isSet()
{
    return current().number != 0;
}

qint32 PendingError::number()
{
    return current().number;
}

QString PendingError::description()
{
    return current().description;
}

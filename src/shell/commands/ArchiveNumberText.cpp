/*
 * Cuts an archive number at its slashes; WorkPlace and Counter split what LastPart returns.
 */
#include "shell/commands/ArchiveNumberText.h"

namespace ArchiveNumberText {

QString LastPart(const QString &nd)
{
    // Without a slash lastIndexOf gives -1, so mid(0) returns everything.
    return nd.mid(nd.lastIndexOf(QLatin1Char('/')) + 1);
}

QString WorkPlace(const QString &nd)
{
    return LastPart(nd).left(2);
}

QString Counter(const QString &nd)
{
    return LastPart(nd).mid(2);
}

QString Serial(const QString &nd)
{
    const qsizetype first = nd.indexOf(QLatin1Char('/'));
    const qsizetype second = first < 0 ? -1 : nd.indexOf(QLatin1Char('/'), first + 1);
    return second < 0 ? QString() : nd.mid(second + 1);
}

} // namespace ArchiveNumberText

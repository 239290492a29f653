#pragma once

#include <QString>

// The pieces of an archive number "10210000/191226/0100037": customs-office
// code, "/", date DDMMYY, "/", workplace id (two characters) and counter. A
// code of 5 or 8 digits moves the later pieces, so they are found by the
// slashes, never by fixed positions.
namespace ArchiveNumberText {

// The part after the last "/" (the whole text when it has none).
QString LastPart(const QString &nd);
// The first two characters of the last part.
QString WorkPlace(const QString &nd);
// The last part after the workplace id.
QString Counter(const QString &nd);
// The part after the second "/" ("" when there is no second "/").
QString Serial(const QString &nd);

} // namespace ArchiveNumberText

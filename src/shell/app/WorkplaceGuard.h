#pragma once

#include <QString>

class Database;

// Two workstations sharing one archive must not use one workplace id (they
// would share one document lock). Each running program keeps a row
// (WorkPlace, Host, LastSeen) in the archive and renews it while it runs; a
// row renewed within the last few minutes by another computer holds the id.
namespace WorkplaceGuard {

// Claims the id for this computer; false with the other computer's name when a
// live one holds it.
bool claim(Database &archive, const QString &workPlace, const QString &host, QString *otherHost = nullptr);
// Renews this computer's claim.
void renew(Database &archive, const QString &workPlace, const QString &host);
// Gives the id up at the end of the run.
void release(Database &archive, const QString &workPlace, const QString &host);
// A claim older than this is taken as left by a computer that no longer runs.
constexpr int kLiveSeconds = 180;

} // namespace WorkplaceGuard

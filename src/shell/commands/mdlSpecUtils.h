#pragma once

#include <QString>

class Database;

// Structure versions of the databases made from templates: the one row of
// table Config (Major, Minor, Revision), its comparison with a template or a
// fixed number, and the structure upgrade.
//
// Comparison result: 0 equal; 1 no comparison possible; +bits the database is
// older, -bits newer, the bits being 2 (Major differs), 4 (Minor), 8 (Revision).
namespace mdlSpecUtils {

struct Version
{
    qint16 major = 0;
    qint16 minor = 0;
    qint16 revision = 0;
};

bool GetDatabaseVersion(Database &db, qint16 &major, qint16 &minor, qint16 &revision);
bool SetDatabaseVersion(Database &db, qint16 major, qint16 minor, qint16 revision);
int CompareDatabaseVersion(int dbMajor, int dbMinor, int dbRevision, int refMajor, int refMinor, int refRevision);
int CheckBaseVersionByNumber(Database &db, int major, int minor, int revision);
int CheckBaseVersionByTemplate(Database &db, const QString &templatePath);
int CheckBaseVersionOpen(const QString &targetPath, const QString &templatePath, int major, int minor, int revision);

inline bool VersionIsCurrent(int result) { return result < 1; }
inline bool VersionIsNewer(int result) { return result < -1; }
inline bool VersionIsOlder(int result) { return result > 1; }

// Brings the database at targetPath up to the template's structure, in the
// program itself. wait and extraArgs are kept for the callers of the old
// outside upgrade program: the upgrade always runs to its end before this returns.
bool RunStructureUpgrade(const QString &templatePath, const QString &targetPath, bool wait = true,
                         const QString &extraArgs = QString());

// Major x 1000 + Minor + Revision / 1000 (6.84.1 gives 6084.001).
double NumericVersion(int major, int minor, int revision);

} // namespace mdlSpecUtils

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

// The firms database against its template, and a database against a fixed number,
// with a warning to the user. The user may silence a warning for the versions it
// names; that answer is kept in the settings, never written into Config.
int CheckVrkBaseVersion(Database &db, const QString &dbTitle, bool showMessages = true);
int CheckBaseVersionWithWarning(Database &db, int major, int minor, int revision, const QString &dbTitle,
                                bool showMessages = true);

// One value of the upgrade settings file UPGRADE.INI.
void WriteUpgradeIni(const QString &key, const QString &value, const QString &section);

// The one runner of action statements of every subsystem; the firms database
// when no database is given. False when the user gave up.
bool ExecuteSql(const QString &sql, const QString &place, Database *db = nullptr);

// Major x 1000 + Minor + Revision / 1000 (6.84.1 gives 6084.001).
double NumericVersion(int major, int minor, int revision);

} // namespace mdlSpecUtils

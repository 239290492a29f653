#pragma once

#include "foundation/db/AppDatabases.h"

#include <QString>

// The folders of the workstation's data, as the settings name them (key
// MAIN\DIR). A non-empty folder carries a trailing "/"; the finance program's
// folder is kept as it is stored.
extern QString gArchiveDir;          // QENBase: the working archive
extern QString gSystemDir;           // QENSystem: system data
extern QString gVrkDir;              // Base: the firms database
extern QString gReferenceDir;        // INFO_QEN: reference classifiers
// gTranspDir            TranspBase: transport documents (foundation/db/AppDatabases.h)
extern QString gRJPath;              // TNVED: the commodity reference
extern QString gFinanceDir;          // Finance: the finance program
extern QString gDosOlimDir;          // DosOlim: currency-rate files (read, never written)
extern QString gJepDirectory;        // JEP_QEN: the print processor
extern QString gCommonDiskDir;       // CommonQEN: the shared exchange folder
extern QString gExternalArchiveDir;  // ExternalQEN: the external archive

// The paths of the database files in those folders.
namespace Utilities {

// Every folder (but the transport-documents one) at its default: the user's data
// folder for the databases, its JEP folder for the print processor.
void SetDefaultDirectories();

QString WorkingArchivePath();
QString ExternalArchivePath();
QString SystemDatabasePath();
QString VrkDatabasePath();
QString NsiDatabasePath();
QString SystemDataDirectory();
bool IsWorkingArchivePath(const QString &path);
bool IsVrkDatabasePath(const QString &path);
bool IsExternalArchivePath(const QString &path);
QString DatabaseTitle(const QString &path);
// The template of a database file: "SMP_QEN.db" in the system-data folder, or the
// compiled-in one when no such file is there.
QString TemplatePath(const QString &name);

// The print folder's default, <data folder>/JEP/ (the program folder is read-only).
QString DefaultJepDirectory();

} // namespace Utilities

#pragma once

#include <QString>

#include <functional>

class Database;

// What the database modules of the foundation need from the layers above it:
// the firms and system databases opened at start-up, the configured transport-documents
// folder and the workplace id of this workstation. The shell fills these in
// at start-up; tests fill them directly.
namespace AppDatabases {

// The firms database (gVrkDb); null until its owner registers it.
Database *firms();
void setFirms(Database *db);

// The system database (gSystemDb, read-only); null until its owner registers it.
Database *system();
void setSystem(Database *db);

// The transport-documents folder of the settings; empty when none is configured.
QString transpFolder();
void setTranspFolderProvider(std::function<QString()> provider);

// The two-character workplace id of this workstation; "00" until a provider is set.
QString workPlace();
void setWorkPlaceProvider(std::function<QString()> provider);

} // namespace AppDatabases

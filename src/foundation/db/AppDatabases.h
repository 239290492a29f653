#pragma once

#include <QString>

class Database;

// The settings' own variables that the database modules follow, read and stored
// with the other settings (key MAIN\DIR, TranspBase; MAIN\USER, WorkPlace).
extern QString gTranspDir; // the transport-documents folder; empty when none is configured
extern QString gWorkPlace; // the two-character workplace id of this workstation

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

// The transport-documents folder of the settings (gTranspDir); empty when none is configured.
QString transpFolder();

// The workplace id of this workstation (gWorkPlace); "00" while it is empty.
QString workPlace();

} // namespace AppDatabases

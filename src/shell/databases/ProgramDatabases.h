#pragma once

#include <memory>

class Database;

// The four databases that stay open while the program runs, opened and closed
// at start-up and at the end (Utilities::OpenDatabases, CloseDatabases) and
// read by every subsystem.
extern std::unique_ptr<Database> gArchiveDb;   // QEN.db, shared, read-write
extern std::unique_ptr<Database> gSystemDb;    // SYSQEN.db, read-only
extern std::unique_ptr<Database> gVrkDb;       // VRK.db, the firms database
extern std::unique_ptr<Database> gReferenceDb; // NSI.db

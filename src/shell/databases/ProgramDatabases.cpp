/*
 * The four shared pointers start empty and own the databases assigned to them.
 */
#include "shell/databases/ProgramDatabases.h"

#include "foundation/db/Database.h"

std::unique_ptr<Database> gArchiveDb;
std::unique_ptr<Database> gSystemDb;
std::unique_ptr<Database> gVrkDb;
std::unique_ptr<Database> gReferenceDb;

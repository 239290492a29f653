// A loadable SQLite extension with the program's collations, for the sqlite3 shell and other SQLite
// tools that read the program's databases: ".load <program's folder>/zilmor-collation" registers
// JETNOCASE and FIRMNAME on the connection, compared by the program's own routine.
#include "foundation/db/DbTypes.h"
#include "foundation/db/TextCollation.h"

#include <sqlite3ext.h>

SQLITE_EXTENSION_INIT1

namespace {

int registerCollations(sqlite3 *db, char **error)
{
    const int text = sqlite3_create_collation_v2(db, DbTypes::textCollation, SQLITE_UTF8, nullptr,
                                                 TextCollation::compareUtf8, nullptr);
    const int names = text == SQLITE_OK ? sqlite3_create_collation_v2(db, DbTypes::nameCollation, SQLITE_UTF8, nullptr,
                                                                      TextCollation::compareNames, nullptr)
                                        : text;
    if (names != SQLITE_OK && error)
        *error = sqlite3_mprintf("the collations could not be registered: %s", sqlite3_errstr(names));
    return names;
}

} // namespace

extern "C" {

// The entry point SQLite looks for in "zilmor-collation.so"
__attribute__((visibility("default"))) int sqlite3_zilmorcollation_init(sqlite3 *db, char **error,
                                                                       const sqlite3_api_routines *api)
{
    SQLITE_EXTENSION_INIT2(api);
    return registerCollations(db, error);
}

// and the one it looks for when the file was renamed
__attribute__((visibility("default"))) int sqlite3_extension_init(sqlite3 *db, char **error, const sqlite3_api_routines *api)
{
    return sqlite3_zilmorcollation_init(db, error, api);
}
}

/*
 * Holds two database pointers and two settings texts for the whole program; nothing here opens or
 * deletes a database, so whoever registers one keeps it alive while it is registered.
 */
#include "foundation/db/AppDatabases.h"

QString gTranspDir;
QString gWorkPlace;

namespace AppDatabases {

namespace {

Database *&firmsHolder()
{
    static Database *db = nullptr;
    return db;
}

Database *&systemHolder()
{
    static Database *db = nullptr;
    return db;
}

} // namespace

Database *firms()
{
    return firmsHolder();
}

void setFirms(Database *db)
{
    firmsHolder() = db;
}

Database *system()
{
    return systemHolder();
}

void setSystem(Database *db)
{
    systemHolder() = db;
}

QString transpFolder()
{
    return gTranspDir;
}

QString workPlace()
{
    return gWorkPlace.isEmpty() ? QStringLiteral("00") : gWorkPlace;
}

} // namespace AppDatabases

#include "foundation/db/AppDatabases.h"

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

std::function<QString()> &transpFolderProvider()
{
    static std::function<QString()> provider;
    return provider;
}

std::function<QString()> &workPlaceProvider()
{
    static std::function<QString()> provider;
    return provider;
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
    return transpFolderProvider() ? transpFolderProvider()() : QString();
}

void setTranspFolderProvider(std::function<QString()> provider)
{
    transpFolderProvider() = std::move(provider);
}

QString workPlace()
{
    return workPlaceProvider() ? workPlaceProvider()() : QStringLiteral("00");
}

void setWorkPlaceProvider(std::function<QString()> provider)
{
    workPlaceProvider() = std::move(provider);
}

} // namespace AppDatabases

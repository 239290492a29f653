// bench/BenchConverterHome.h
#pragma once

#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/system/AppFolders.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QDir>
#include <QTemporaryDir>

namespace bench {

// The home of a converter benchmark: a temporary folder holding the program folder (with an empty
// XSD_SCHEMES) and the system database, workplace "01" of customs post 10210000.
class ConverterHome
{
public:
    ConverterHome()
    {
        AppFolders::setProgramDir(home.filePath(QStringLiteral("program")));
        QDir().mkpath(schemes());
        gWorkPlace = QStringLiteral("01");
        gCustomCode = QStringLiteral("10210000");
        gSystemDir = home.path() + QLatin1Char('/');
        SchemaTemplates::createFromScript(QStringLiteral("SYSQEN"), home.filePath(QStringLiteral("SYSQEN.db")));
        system.open(home.filePath(QStringLiteral("SYSQEN.db")));
        AppDatabases::setSystem(&system);
    }
    ~ConverterHome() { AppDatabases::setSystem(nullptr); }
    ConverterHome(const ConverterHome &) = delete;
    ConverterHome &operator=(const ConverterHome &) = delete;

    QString path() const { return home.path(); }
    QString schemes() const { return home.filePath(QStringLiteral("program/XSD_SCHEMES")); }

private:
    QTemporaryDir home;
    Database system;
};

} // namespace bench

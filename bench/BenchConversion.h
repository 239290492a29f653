// bench/BenchConversion.h
#pragma once
// What the conversion benchmarks share: a home of the program's databases and
// the QtSql connection their baseline writes with.
#include "foundation/db/Database.h"
#include "foundation/db/JetFunctions.h"
#include "foundation/db/QENDeclarations.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/DirectorySettings.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <memory>

namespace bench {

// A QtSql connection to an archive, which knows the collation its text columns are declared with.
inline QSqlDatabase openSql(const QString &name, const QString &file)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(file);
    db.open();
    JetFunctions::registerTextCollation(*static_cast<sqlite3 *const *>(db.driver()->handle().data()));
    return db;
}

struct Home
{
    QTemporaryDir dir;
    QString archive() const { return dir.filePath(QStringLiteral("QEN.db")); }
};

// A fresh archive and transport-documents file in home, open as the program opens them.
inline void openConversionHome(const Home &home)
{
    gArchiveDir = home.dir.path();
    gTranspDir = home.dir.filePath(QStringLiteral("transp"));
    QDir().mkpath(gTranspDir);
    SchemaTemplates::createFromScript(QStringLiteral("QEN"), home.archive());
    SchemaTemplates::createFromScript(QStringLiteral("TRANSP"), gTranspDir + QStringLiteral("/TRANSP.db"));
    gArchiveDb = std::make_unique<Database>();
    gArchiveDb->open(home.archive());
    QENDeclarations::ReopenTranspDatabase(false);
}

} // namespace bench

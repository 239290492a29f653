#pragma once

#include "archive/disk/mdlReadWriteDiskFiles.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/registry/RegistryStore.h"
#include "shell/app/UtilitiesShell.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/settings/DirectorySettings.h"

#include <QDir>
#include <QStringList>

#include <array>

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"
#include "support/TestDocumentHost.h"

#include <gtest/gtest.h>

// The declaration program's file names and extensions, which tests set and restore.
inline std::array<QString *, 10> declarationNames()
{
    return {&gVrkHeadFile, &gVrkGoodsFile, &gVrkDkdFile, &gVrkBox44File, &gVrkInfoFile,
            &gVrkHeadExt,  &gVrkGoodsExt,  &gVrkDkdExt,  &gVrkBox44Ext,  &gVrkInfoExt};
}

// The declaration program's files as its settings name them by default.
inline void nameDeclarationFiles()
{
    gVrkHeadFile = QStringLiteral("DBRHEAD");
    gVrkGoodsFile = QStringLiteral("DBRTOVAR");
    gVrkDkdFile = QStringLiteral("DBRTRANS");
    gVrkBox44File = QStringLiteral("DBRTECHD");
    gVrkInfoFile = QStringLiteral("DBRDINFO");
    for (QString *s : {&gVrkHeadExt, &gVrkGoodsExt, &gVrkDkdExt, &gVrkBox44Ext, &gVrkInfoExt})
        *s = QStringLiteral("DBF");
}

// A home with the shipped system data registered, the current kind under the
// test's control and every message answered.
class DiskExchangeHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegistryStore::instance().reload();
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("SYSQEN"), home.filePath(QStringLiteral("SYSQEN.db"))));
        ASSERT_TRUE(system.open(home.filePath(QStringLiteral("SYSQEN.db"))));
        AppDatabases::setSystem(&system);
        gSystemDir = home.filePath(QStringLiteral("sys")) + QLatin1Char('/');
        QDir().mkpath(gSystemDir);
        for (QString *s : declarationNames())
            keptNames << *s;
    }

    void TearDown() override
    {
        // The declaration program's names the program started with.
        for (int i = 0; i < keptNames.size(); ++i)
            *declarationNames()[size_t(i)] = keptNames[i];
        AppDatabases::setSystem(nullptr);
        gSystemDir.clear();
        RegistryStore::instance().reload();
    }

    // A database made from a schema script ("QEN" ...) in the home.
    void openFromScript(Database &db, const char *name)
    {
        const QString file = home.filePath(QLatin1String(name) + QStringLiteral(".db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QLatin1String(name), file));
        ASSERT_TRUE(db.open(file));
    }

    // An empty database in the home.
    void openScratch(Database &db, const QString &name)
    {
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(home.filePath(name), create));
    }


    TempHome home;
    ScriptedAnswerer answers;
    Database system;
    TestDocumentHost host {0}; // the main window: the current kind
    int &kind = host.kind;
    QStringList keptNames;
};

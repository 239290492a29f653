#pragma once

#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/text/mdlDirAndFileUtilities.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/UtilitiesSettings.h"
#include "shell/settings/clsCustProgVer.h"

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"
#include "support/TestDocumentHost.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

// What every home of the disk exchange tests has: a system data folder and an
// exchange folder, the system data and an archive made from their schema
// scripts, workplace "01", customs post 10210000, format 400 of the customs
// program and the current kind under the test's control. A home adds its own
// steps in the three hooks; everything is put back when the test ends.
class ExchangeFolderHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegistryStore::instance().reload();
        gWorkPlace = QStringLiteral("01");
        gCustomCode = QStringLiteral("10210000");
        // The templates made from the layouts live with the system data; the program folder
        // is never written, so the home leaves it out as a fresh install does.
        systemDir = home.filePath(QStringLiteral("sys"));
        QDir().mkpath(systemDir);
        gSystemDir = systemDir + QLatin1Char('/');
        // Texts go as they stand unless a test turns "Переводить в верхний регистр" on.
        keptUpperCase = gUpperCase;
        gUpperCase = false;
        folder = home.filePath(QStringLiteral("exchange"));
        QDir().mkpath(folder);
        ASSERT_NO_FATAL_FAILURE(beforeDatabases());

        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("SYSQEN"), home.filePath(QStringLiteral("SYSQEN.db"))));
        ASSERT_TRUE(system.open(home.filePath(QStringLiteral("SYSQEN.db"))));
        AppDatabases::setSystem(&system);
        ASSERT_NO_FATAL_FAILURE(withSystemData());
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), home.filePath(QStringLiteral("QEN.db"))));
        gArchiveDb = std::make_unique<Database>();
        ASSERT_TRUE(gArchiveDb->open(home.filePath(QStringLiteral("QEN.db"))));

        keptDost = std::move(gCustVerDost);
        gCustVerDost = std::make_unique<clsCustProgVer>();
        gCustVerDost->Initialize(QStringLiteral("ДОСТ"), QStringLiteral("DOST_VERSIONS"), QStringLiteral("400"),
                                 QStringLiteral("DiskTest"));
        ASSERT_NO_FATAL_FAILURE(afterDatabases());

    }

    void TearDown() override
    {
        putBack();
        gCustVerDost = std::move(keptDost);
        gArchiveDb.reset();
        AppDatabases::setSystem(nullptr);
        gWorkPlace.clear();
        gSystemDir.clear();
        gUpperCase = keptUpperCase;
        gCustomCode.clear();
        RegistryStore::instance().reload();
    }

    // The home's own steps: before the databases are made, on the system data
    // before the archive is made, once both databases are open; and what they
    // changed, put back before the rest.
    virtual void beforeDatabases() {}
    virtual void withSystemData() {}
    virtual void afterDatabases() {}
    virtual void putBack() {}

    QString inFolder(const QString &name) const { return folder + QLatin1Char('/') + name; }

    // The working copies left in the program's temporary folder.
    static QStringList workingCopies()
    {
        return QDir(mdlDirAndFileUtilities::TempDirectory()).entryList({QStringLiteral("TEMP*")}, QDir::Files);
    }

    QVariant archiveValue(const QString &sql, const QVariantList &values = {}) const
    {
        SqliteStatement st(gArchiveDb->handle(), sql);
        st.bindAll(values);
        return st.step() ? st.value(0) : QVariant();
    }

    TempHome home;
    ScriptedAnswerer answers;
    Database system;
    QString systemDir;
    QString folder;
    TestDocumentHost host {0}; // the main window: the current kind, no document
    int &kind = host.kind;
    bool keptUpperCase = false;
    std::unique_ptr<clsCustProgVer> keptDost;
};

/*
 * Prepares the surroundings the converter expects: a system and an archive database created from
 * scripts in the temporary home, and program globals set to fixed values. SetUp creates and opens
 * each database before the program is given it, and TearDown withdraws them again. Fixtures built
 * on this one call its SetUp before their own steps and its TearDown after them.
 */
#pragma once

#include "ConverterFilesHome.h"

#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/registry/RegistryStore.h"
#include "shell/app/mdlMain.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QDir>

#include <memory>

// The converter's files of a program folder and an archive made from its
// schema script: workplace "01", customs post 10210000, start-up finished.
// The scheme "qnaa" keeps its documents in the export declarations (kind 0),
// "qntr" in the transit ones (kind 2); "lost" has no journal.
class ConverterUnitHome : public ConverterFilesHome
{
protected:
    void SetUp() override
    {
        RegistryStore::instance().reload();
        gWorkPlace = QStringLiteral("01");
        gCustomCode = QStringLiteral("10210000");
        keptUpperCase = gUpperCase;
        gUpperCase = false;
        systemDir = home.filePath(QStringLiteral("sys"));
        QDir().mkpath(systemDir);
        // The global ends in a slash, while systemDir does not.
        gSystemDir = systemDir + QLatin1Char('/');
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("SYSQEN"), home.filePath(QStringLiteral("SYSQEN.db"))));
        ASSERT_TRUE(system.open(home.filePath(QStringLiteral("SYSQEN.db"))));
        // Only the address of a fixture member is handed over, so TearDown must clear it before
        // the fixture is destroyed.
        AppDatabases::setSystem(&system);
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), home.filePath(QStringLiteral("QEN.db"))));
        gArchiveDb = std::make_unique<Database>();
        ASSERT_TRUE(gArchiveDb->open(home.filePath(QStringLiteral("QEN.db"))));
        writeQndocs(QStringLiteral("[qnaa]\nJournalId=0\n[qntr]\nJournalId=2\n[qnpi]\nJournalId=100\n"));
        keptStartup = gStartupDone;
        gStartupDone = true;
    }

    void TearDown() override
    {
        gStartupDone = keptStartup;
        gArchiveDb.reset();
        AppDatabases::setSystem(nullptr);
        gWorkPlace.clear();
        gSystemDir.clear();
        gUpperCase = keptUpperCase;
        gCustomCode.clear();
        RegistryStore::instance().reload();
        ConverterFilesHome::TearDown();
    }

    // Gives the first column of the first row. With no row the result is an invalid QVariant,
    // which toInt turns into 0, just like a count of zero.
    QVariant archiveValue(const QString &sql, const QVariantList &values = {}) const
    {
        SqliteStatement st(gArchiveDb->handle(), sql);
        st.bindAll(values);
        return st.step() ? st.value(0) : QVariant();
    }

    // Destroyed before home, which belongs to the base class.
    Database system;
    QString systemDir;
    bool keptUpperCase = false;
    bool keptStartup = false;
};

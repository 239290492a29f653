/*
 * Gives tests of version settings a fresh database and store, then helpers to fill them and look
 * inside. SetUp opens the global database that fill writes to; saved and putSaved reach the
 * settings store directly, past the object under test. A derived fixture must run this SetUp
 * before it calls fill.
 */
#pragma once

#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/clsCustProgVer.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <initializer_list>

// A test with a system database made from its script (open as gSystemDb), its
// own settings store and recorded message boxes.
class VersionTableHome : public ::testing::Test
{
protected:
    struct Row
    {
        int id;
        const char *verTmpl;
        // Left as {}, these are invalid QVariants and go in as NULL; a 0 is valid and stays 0.
        QVariant major, minor, revision;
        const char *fmtDate = nullptr; // yyyy-mm-dd
        const char *verName = nullptr;
        const char *verDate = nullptr;
        const char *verComment = nullptr;
        const char *defaultFrom = nullptr;
    };

    void SetUp() override
    {
        RegistryStore::instance().reload();
        const QString file = home.filePath(QStringLiteral("SYSQEN.db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("SYSQEN"), file));
        gSystemDb = std::make_unique<Database>();
        ASSERT_TRUE(gSystemDb->open(file));
    }

    void TearDown() override
    {
        // These globals outlive a test, so they are dropped here, ahead of the database, lest the
        // next test meet objects set up over this one's tables.
        gCustVerXml.reset();
        gCustVerDost.reset();
        gCustVerKaliningrad.reset();
        gCustVerGtdOut.reset();
        gSystemDb.reset();
        RegistryStore::instance().reload();
    }

    static QVariant dateOrNull(const char *date)
    {
        // Completes the day to a timestamp: "2004-01-01" is stored as "2004-01-01 00:00:00".
        return date ? QVariant(QString::fromLatin1(date) + QStringLiteral(" 00:00:00")) : DbTypes::null();
    }

    static QVariant textOrNull(const char *text)
    {
        return text ? QVariant(QString::fromUtf8(text)) : DbTypes::null();
    }

    static QVariant orNull(const QVariant &v)
    {
        return v.isValid() ? v : DbTypes::null();
    }

    // Replaces the rows of a version table.
    static void fill(const QString &table, std::initializer_list<Row> rows)
    {
        // An empty list of rows just clears the table. A failed ASSERT leaves only fill, and the
        // calling test runs on.
        ASSERT_TRUE(gSystemDb->executeScript(QStringLiteral("DELETE FROM ") + table));
        for (const Row &r : rows)
            ASSERT_TRUE(gSystemDb->executeScript(
                QStringLiteral("INSERT INTO ") + table
                    + QStringLiteral(" (ID, VER_TMPL, FMT_MAJOR, FMT_MINOR, FMT_REVISION, FMT_DATE, VER_NAME, "
                                     "VER_DATE, VER_COMMENT, DEFAULT_FROM) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"),
                {r.id, QString::fromUtf8(r.verTmpl), orNull(r.major), orNull(r.minor), orNull(r.revision), dateOrNull(r.fmtDate),
                 textOrNull(r.verName), dateOrNull(r.verDate), textOrNull(r.verComment), dateOrNull(r.defaultFrom)}));
    }

    static QString versionKey() { return mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\АРМТИ")); }

    static QString saved(const QString &valueName)
    {
        return Registry().GetValueAsString(HKEY_CURRENT_USER, versionKey(), valueName, QStringLiteral("<none>"));
    }

    static void putSaved(const QString &valueName, const QString &version)
    {
        // An object already set up doesn't notice this write until its Load runs.
        ASSERT_TRUE(Registry().PutString(HKEY_CURRENT_USER, versionKey(), valueName, version));
    }

    TempHome home;
    ScriptedAnswerer answers;
};

/*
 * Gives a numbering test a private home folder, an open archive database and scripted message
 * answers, and puts the process-wide state back afterwards. The customs code, the workplace and
 * the database are globals, so SetUp has to fill in the code and the database before a test body
 * runs, and TearDown has to clear them for the next test. The helpers read and write through the
 * same gArchiveDb, so they work only between those two calls.
 */
#pragma once

#include "documents/kinds/CurrentDocument.h"
#include "foundation/db/Database.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/ui/OptionsDialog.h"
#include "foundation/ui/frmAskParams.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"
#include "support/ScriptedAnswerer.h"
#include "support/TestDocumentHost.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <memory>

// An archive with the counters row, the declaration and TIR header tables,
// workplace "01" in the settings, customs post 10210000 and the journal of
// declarations (kind 0) current in the main window; today is 21 December 2026.
class NumberingTestHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegistryStore::instance().reload();
        Registry().PutString(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\USER")),
                             QStringLiteral("WorkPlace"), QStringLiteral("01"));
        gCustomCode = QStringLiteral("10210000");
        gArchiveDb = std::make_unique<Database>();
        ASSERT_TRUE(gArchiveDb->open(home.filePath(QStringLiteral("QEN.db")), Database::Options {false, false, true}));
        // The inserted row names no Last_ column, so each counter starts as null, which means that
        // no number is stored yet and is not the same as 0.
        ASSERT_TRUE(gArchiveDb->executeScript(QStringLiteral(
            "CREATE TABLE Config (Major SMALLINT DEFAULT 0, Minor SMALLINT DEFAULT 0, Revision SMALLINT DEFAULT 0,"
            " Last_QENPRIM INTEGER, Last_TIR_XX INTEGER, Last_PRIL6 INTEGER, Last_TIR6 INTEGER, Last_PRIL8 INTEGER);"
            "INSERT INTO Config (Major, Minor, Revision) VALUES (1, 1, 0);"
            "CREATE TABLE QENPRIM (ND VARCHAR(50), TypeQEN VARCHAR(2), Counter INTEGER);"
            "CREATE TABLE jTIR_XX (ND VARCHAR(50), Counter INTEGER);"
            "CREATE TABLE jPRIL8 (ND VARCHAR(50), Counter INTEGER);")));
    }
    void TearDown() override
    {
        // The answerers are static and may hold lambdas that captured this fixture, so they are
        // dropped before it is destroyed. The database is closed while the home folder still
        // exists.
        OptionsDialog::setAnswerer({});
        frmAskParams::setAnswerer({});
        gArchiveDb.reset();
        gCustomCode.clear();
        gWorkPlace = QStringLiteral("00");
        RegistryStore::instance().reload();
    }

    void addDocument(const QString &table, const QString &nd, qint64 counter)
    {
        ASSERT_TRUE(gArchiveDb->executeScript(
            QStringLiteral("INSERT INTO %1 (ND, Counter) VALUES (?1, ?2)").arg(table), {nd, counter}));
    }
    void setStored(const QString &column, const QVariant &value)
    {
        ASSERT_TRUE(gArchiveDb->executeScript(QStringLiteral("UPDATE Config SET %1 = ?1").arg(column), {value}));
    }
    QVariant stored(const QString &column) const
    {
        // The text is pasted into the SELECT, so an expression such as count(*) works too. An
        // invalid QVariant means that Config has no row.
        SqliteStatement st(gArchiveDb->handle(), QStringLiteral("SELECT %1 FROM Config").arg(column));
        return st.step() ? st.value(0) : QVariant();
    }

    TempHome home;
    ScriptedAnswerer answers;
    TestDocumentHost host {0};   // the main window: the current kind and number
    // Must stay below host: members are initialised in the order of declaration, and these
    // references bind to its fields.
    int &currentKind = host.kind;
    QString &currentNd = host.nd;
};

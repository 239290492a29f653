#pragma once

#include "foundation/db/Database.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <memory>

// A test with its own archive as gArchiveDb (the lock table and a small
// declaration header table) and its own workplace id; boxes are recorded.
class ArchiveTestHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gArchiveDb = std::make_unique<Database>();
        ASSERT_TRUE(gArchiveDb->open(home.filePath(QStringLiteral("QEN.db")), Database::Options {false, false, true}));
        ASSERT_TRUE(gArchiveDb->executeScript(QStringLiteral(
            "CREATE TABLE NET_LOCKS (WorkPlace VARCHAR(2) NOT NULL, DocId SMALLINT, ND VARCHAR(50));"
            "CREATE UNIQUE INDEX NET_LOCKS_WorkPlace ON NET_LOCKS (WorkPlace);"
            "CREATE TABLE QENPRIM (ND VARCHAR(50), Counter INTEGER, Status BYTE, ExternalND VARCHAR(50), G542 DATETIME);")));
        gWorkPlace = QStringLiteral("01");
    }
    void TearDown() override
    {
        gArchiveDb.reset();
        gWorkPlace = QStringLiteral("00");
    }

    // The rows of the lock table as "WorkPlace DocId ND", in workplace order.
    QStringList lockRows() const;

    TempHome home;
    ScriptedAnswerer answers;
};

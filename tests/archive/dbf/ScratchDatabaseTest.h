#pragma once

#include "foundation/db/Database.h"

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

// A test with its own home, answered message boxes and an empty database.
class ScratchDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(home.filePath(QStringLiteral("TEMP.db")), create));
    }

    TempHome home;
    ScriptedAnswerer answers;
    Database db;
};

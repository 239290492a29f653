/*
 * Builds TRANSP.db from the TRANSP script inside the test's home folder and keeps gTranspDir
 * pointing there while a test runs. The two transp helpers each open their own connection to that
 * file, while number reads through the inherited stored.
 */
#pragma once

#include "ProgramHome.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/settings/DirectorySettings.h"

#include <QDir>

// The program with a transport-documents file of its own structure in the
// folder the settings name; a test fills it with its rows.
class TransportDocumentsHome : public ProgramHome
{
protected:
    void SetUp() override
    {
        ProgramHome::SetUp();
        const QString folder = home.filePath(QStringLiteral("transp"));
        QDir().mkpath(folder);
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("TRANSP"), folder + QStringLiteral("/TRANSP.db")));
        gTranspDir = folder;
    }
    void TearDown() override
    {
        // The folder name is a global that outlives the fixture, so it is emptied before the next
        // test can see it.
        gTranspDir.clear();
        ProgramHome::TearDown();
    }

    void transpRows(const QString &sql)
    {
        Database transp;
        ASSERT_TRUE(transp.open(gTranspDir + QStringLiteral("/TRANSP.db")));
        ASSERT_TRUE(transp.executeScript(sql));
    }
    QVariant transpValue(const QString &sql)
    {
        Database transp;
        EXPECT_TRUE(transp.open(gTranspDir + QStringLiteral("/TRANSP.db")));
        const auto rs = Recordset::open(transp, sql, Recordset::Snapshot);
        // A query without rows yields an invalid QVariant, otherwise the first column of the first
        // row.
        return rs && rs->hasCurrent() ? rs->value(0) : QVariant();
    }
    int number(const QString &sql, const QVariantList &values = {}) const { return stored(sql, values).toInt(); }
};

/*
 * Prepares the global state for disk exchange tests and gives them short ways to look at the
 * results. The overridden hooks keep the declaration file names and the Kaliningrad version
 * object, put test values in their place and load the disk file information; putBack() returns
 * what was kept. During a test exec() and archiveRows() work on the global archive database, while
 * fileColumn() reads a set file from the exchange folder through a scratch database.
 */
#pragma once

#include "DiskExchangeHome.h"
#include "ExchangeFolderHome.h"

#include "archive/dbf/DbfTables.h"
#include "archive/disk/mdlReadWriteDiskFiles.h"
#include "archive/numbering/mdlArchiveDocNumCounter.h"
#include "documents/kinds/CurrentDocument.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/AppFolders.h"
#include "shell/app/UtilitiesShell.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/UtilitiesSettings.h"
#include "shell/settings/clsCustProgVer.h"

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QDir>

#include <gtest/gtest.h>

#include <array>
#include <memory>

// The shipped system data with its layouts (templates are made from them),
// an archive made from its schema, workplace "01", customs post 10210000, the
// declaration program's files under their default names and the current kind
// under the test's control.
class ShippedSetHome : public ExchangeFolderHome
{
protected:
    void beforeDatabases() override
    {
        // declarationNames() gives pointers to the live strings, so their texts are copied before
        // nameDeclarationFiles() changes them.
        for (QString *s : declarationNames())
            keptNames << *s;
        nameDeclarationFiles();
    }

    void withSystemData() override { ASSERT_TRUE(mdlReadWrite::InitDiskFilesInfo()); }

    void afterDatabases() override
    {
        keptKaliningrad = std::move(gCustVerKaliningrad);
        gCustVerKaliningrad = std::make_unique<clsCustProgVer>();
        gCustVerKaliningrad->Initialize(QStringLiteral("КПС"), QStringLiteral("KALININGRAD_VERSIONS"), QStringLiteral("100"),
                                        QStringLiteral("DiskTestK"));
    }

    void putBack() override
    {
        gCustVerKaliningrad = std::move(keptKaliningrad);
        mdlReadWrite::gDiskFilesReady = false;
        // Goes by position and so relies on declarationNames() giving the same order as when the
        // names were kept; with nothing kept the loop does nothing.
        for (int i = 0; i < keptNames.size(); ++i)
            *declarationNames()[size_t(i)] = keptNames[i];
    }

    void exec(const QString &sql, const QVariantList &values = {})
    {
        // A failed ASSERT leaves only exec() itself; the calling test goes on after it.
        ASSERT_TRUE(gArchiveDb->executeScript(sql, values)) << sql.toStdString();
    }

    // Every row of the query as one text, the values joined with "|".
    QStringList archiveRows(const QString &sql, const QVariantList &values = {}) const
    {
        SqliteStatement st(gArchiveDb->handle(), sql);
        st.bindAll(values);
        QStringList rows;
        while (st.step()) {
            QStringList row;
            // NULL gets a text of its own, so it cannot be taken for an empty string, which leaves
            // nothing between its bars.
            for (int c = 0; c < st.columnCount(); ++c)
                row << (st.value(c).isNull() ? QStringLiteral("<null>") : st.value(c).toString());
            rows << row.join(QLatin1Char('|'));
        }
        return rows;
    }

    // The trimmed values of one column of a set file in the folder, in record order.
    QStringList fileColumn(const QString &file, const QString &column)
    {
        Database scratch;
        Database::Options create;
        create.create = true;
        // The number grows with each call, so reading the same file twice loads it into two
        // separate scratch databases.
        EXPECT_TRUE(scratch.open(home.filePath(file + QString::number(++reads) + QStringLiteral(".db")), create));
        EXPECT_TRUE(DbfTables::LoadDbfIntoTable(scratch, QStringLiteral("T"), inFolder(file)));
        QStringList values;
        auto rs = Recordset::open(scratch, QStringLiteral("T"));
        // A recordset that did not open ends the loop before its first pass, and the caller gets
        // an empty list.
        for (bool more = rs && rs->moveFirst(); more && !rs->isEOF(); more = rs->moveNext())
            values << rs->value(column).toString().trimmed();
        return values;
    }

    std::unique_ptr<clsCustProgVer> keptKaliningrad;
    QStringList keptNames;
    int reads = 0;
};

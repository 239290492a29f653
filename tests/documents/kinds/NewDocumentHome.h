/*
 * Gives tests of new documents an archive database, a current document and a source of document
 * numbers that they control through plain members. SetUp installs callbacks that read those
 * members when called, so a test may change kind, nd or numbers at any moment. TearDown takes the
 * callbacks out again before the fixture is destroyed.
 */
#pragma once

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/NewDocumentLinks.h"
#include "documents/kinds/mdlGoodsSaveAs.h"
#include "foundation/db/Database.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/registry/RegistryStore.h"
#include "documents/kinds/DocumentChooserHooks.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include <gtest/gtest.h>

#include <memory>

// The working archive made from its script in a temporary home, with a
// current document of the test's own and the new-document links put back
// empty afterwards. Today is 21 December 2026, 10:30.
class NewDocumentHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegistryStore::instance().reload();
        const QString path = home.filePath(QStringLiteral("QEN.db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), path));
        gArchiveDb = std::make_unique<Database>();
        ASSERT_TRUE(gArchiveDb->open(path, {false, false, true}));
        gCustomCode = QStringLiteral("10210000");
        CurrentDocument::Source source;
        source.docId = [this] { return kind; };
        source.nd = [this] { return nd; };
        source.setNd = [this](const QString &number) { nd = number; };
        CurrentDocument::setSource(source);
        mdlGoods::SetNewNumberSource([this](Database &, int, const QString &code) {
            // The customs code is noted even when no number is left. With two numbers queued, the
            // third request gets an empty string, which lets a test play a numbering that fails.
            numberCodes << code;
            return numbers.isEmpty() ? QString() : numbers.takeFirst();
        });
    }
    void TearDown() override
    {
        mdlGoods::newDocumentLinks() = {};
        // This callback and the document source hold a pointer to the fixture, so leaving them set
        // would let later code call into a destroyed object.
        mdlGoods::SetNewNumberSource({});
        documentChooserHooks() = DocumentChooserHooks {};
        CurrentDocument::setSource({});
        // Closes the database while home, where its file lies, still exists; members are destroyed
        // only after TearDown.
        gArchiveDb.reset();
        gCustomCode.clear();
        RegistryStore::instance().reload();
    }

    void run(const QString &sql, const QVariantList &values = {})
    {
        // A failed assertion leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(gArchiveDb->executeScript(sql, values)) << sql.toStdString();
    }
    QVariant value(const QString &sql, const QVariantList &values = {})
    {
        auto rs = Recordset::open(*gArchiveDb, sql, Recordset::Snapshot, values);
        // An invalid QVariant comes back both when the query fails and when it finds no row.
        return rs && rs->recordCount() > 0 ? rs->valueAt(0, 0) : QVariant();
    }
    QString text(const QString &sql, const QVariantList &values = {})
    {
        const QVariant v = value(sql, values);
        // A NULL and a missing row both read as <null>, while an empty string stays empty.
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }

    TempHome home;
    ScriptedAnswerer answers;
    int kind = 0;
    QString nd;
    QStringList numbers;     // the numbers the archive numbering gives out, in turn
    QStringList numberCodes; // the customs posts it was asked for
};

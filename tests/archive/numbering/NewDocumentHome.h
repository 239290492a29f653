#pragma once

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"
#include "support/TestDocumentHost.h"

#include "archive/chooser/ChoiceDocForm.h"
#include "archive/numbering/frmNewDoc.h"
#include "archive/numbering/mdlArchiveDocNumCounter.h"
#include "documents/kinds/mdlGoodsSaveAs.h"
#include "foundation/db/Database.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/registry/RegistryStore.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include <gtest/gtest.h>

#include <memory>

// The working archive made from its script in a temporary home, a main
// window in small holding the current kind and number, and the dialogs'
// answerers and the new-document links put back empty afterwards. Today is
// 21 December 2026, 10:30.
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
    }
    void TearDown() override
    {
        frmNewDoc::setAnswerer({});
        frmNewDoc::services() = {};
        ChoiceDocForm::setAnswerer({});
        gArchiveDb.reset();
        gCustomCode.clear();
        RegistryStore::instance().reload();
    }

    void run(const QString &sql, const QVariantList &values = {})
    {
        ASSERT_TRUE(gArchiveDb->executeScript(sql, values)) << sql.toStdString();
    }
    QVariant value(const QString &sql, const QVariantList &values = {})
    {
        auto rs = Recordset::open(*gArchiveDb, sql, Recordset::Snapshot, values);
        return rs && rs->recordCount() > 0 ? rs->valueAt(0, 0) : QVariant();
    }
    QString text(const QString &sql, const QVariantList &values = {})
    {
        const QVariant v = value(sql, values);
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }

    TempHome home;
    ScriptedAnswerer answers;
    TestDocumentHost host {0};
    int &kind = host.kind; // the main window's current kind and number
    QString &nd = host.nd;
    // The archive number of a journal's counter for a customs post (this workstation's when empty).
    static QString number(qint32 counter, const QString &customsCode = {})
    {
        QString code = customsCode;
        return mdlArchiveDocNumCounter::GetNewNDModified(counter, QString(), code);
    }
    // The number the current journal's next new document gets.
    QString upcoming()
    {
        int journal = kind;
        return number(mdlArchiveDocNumCounter::GetDocCounter(*gArchiveDb, journal, true));
    }
};

/*
 * Builds a complete set of databases in a temporary folder for each test and points the program's
 * global settings at it. SetUp keeps the folders and flags it found, then creates the system
 * database and the working archive from their scripts; TearDown closes the databases and puts the
 * settings back. The external archive is left to the tests, as some need its folder empty. The
 * helpers add a declaration of known content and read single values back by SQL.
 */
#pragma once

#include "archive/chooser/ChoiceDocForm.h"
#include "archive/external/mdlExternalArc.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/registry/RegistryStore.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/UtilitiesSettings.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"
#include "support/TestDocumentHost.h"

#include <QDir>

#include <gtest/gtest.h>

// A working archive in work/ and a folder ext/ for the external archive, both
// from the archive script, workplace "01", customs post 10210000, every
// message answered.
class ExternalArchiveHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegistryStore::instance().reload();
        gWorkPlace = QStringLiteral("01");
        gCustomCode = QStringLiteral("10210000");
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("SYSQEN"), home.filePath(QStringLiteral("SYSQEN.db"))));
        ASSERT_TRUE(system.open(home.filePath(QStringLiteral("SYSQEN.db"))));
        AppDatabases::setSystem(&system);
        // Kept before the assignments below, for TearDown to put back.
        keptArchiveDir = gArchiveDir;
        keptExternalDir = gExternalArchiveDir;
        keptSystemDir = gSystemDir;
        keptDeleteOld = gExtArcDeleteOld;
        keptExtra = gExtraFunctions;
        gSystemDir = home.filePath(QStringLiteral("sys")) + QLatin1Char('/');
        gArchiveDir = home.filePath(QStringLiteral("work")) + QLatin1Char('/');
        gExternalArchiveDir = home.filePath(QStringLiteral("ext")) + QLatin1Char('/');
        for (const QString &dir : {gSystemDir, gArchiveDir, gExternalArchiveDir})
            QDir().mkpath(dir);
        // The path depends on gArchiveDir, so the folders are set and made first.
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), Utilities::WorkingArchivePath()));
        gArchiveDb = std::make_unique<Database>();
        ASSERT_TRUE(gArchiveDb->open(Utilities::WorkingArchivePath()));
        // Fixed here so that tests do not depend on the flags' values before; a test that needs
        // the other value changes it itself.
        gExtArcDeleteOld = true;
        gExtraFunctions = false;
    }

    // Closes the databases while their folders are still set, and withdraws the pointer to the
    // system member before that member is destroyed.
    void TearDown() override
    {
        mdlExternalArc::CloseExternalArc();
        ChoiceDocForm::setAnswerer({});
        gArchiveDb.reset();
        AppDatabases::setSystem(nullptr);
        gArchiveDir = keptArchiveDir;
        gExternalArchiveDir = keptExternalDir;
        gSystemDir = keptSystemDir;
        gExtArcDeleteOld = keptDeleteOld;
        gExtraFunctions = keptExtra;
        // Workplace and customs code are not kept by SetUp; they go to fixed values.
        gWorkPlace = QStringLiteral("00");
        gCustomCode.clear();
        RegistryStore::instance().reload();
    }

    // Makes an empty archive wherever gExternalArchiveDir points at the time of the call, without
    // opening it.
    void makeExternalArchive()
    {
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), mdlExternalArc::ExternalFile()));
    }

    // A declaration with two goods items and a box-44 row of the first.
    void addDeclaration(Database &db, const QString &nd)
    {
        ASSERT_TRUE(db.executeScript(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN, G07, Status) VALUES (?1, '0', 'МОСКВА', 5)"),
                                     {nd}));
        for (int item : {1, 2})
            ASSERT_TRUE(db.executeScript(QStringLiteral("INSERT INTO QENDOP (ND, G32, G312) VALUES (?1, ?2, ?3)"),
                                         {nd, item, QStringLiteral("ТОВАР %1").arg(item)}));
        ASSERT_TRUE(db.executeScript(QStringLiteral("INSERT INTO GTD44 (ND, G32, G441) VALUES (?1, 1, '02015')"), {nd}));
    }

    // First column of the first row. No row and a NULL both come back as an empty string, so an
    // expected empty result does not prove that the row exists.
    static QString text(Database &db, const QString &sql, const QVariantList &values = {})
    {
        SqliteStatement st(db.handle(), sql);
        st.bindAll(values);
        return st.step() ? st.value(0).toString() : QString();
    }
    // Anything that is not a number, including a missing row, counts as 0.
    static int count(Database &db, const QString &sql, const QVariantList &values = {})
    {
        return text(db, sql, values).toInt();
    }

    // Declared first and so destroyed last, after the system database whose file lies in it.
    TempHome home;
    // Covers messages a test does not script; tests that check texts put an answerer of their own
    // in front.
    ScriptedAnswerer answers;
    Database system;
    TestDocumentHost host {0}; // the main window: the current kind
    // Refers into host, so it has to be declared after it.
    int &kind = host.kind;
    QString keptArchiveDir;
    QString keptExternalDir;
    QString keptSystemDir;
    bool keptDeleteOld = true;
    bool keptExtra = false;
};

/*
 * Common base for tests of the settings, giving each test a temporary home and replacing the
 * dialogs with recorders. SetUp forgets the store kept in memory and resets globals that an
 * earlier test may have changed; TearDown removes the text question and reloads the store. Derived
 * fixtures write and read values with put and stored, and call reloadFromFile when a value has to
 * be proved to be in the file. Overriding SetUp or TearDown means calling the base version too.
 */
#pragma once

#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/AppFolders.h"
#include "shell/settings/ConfigClass.h"
#include "shell/settings/UtilitiesSettings.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

// A test with its own settings store, its boxes recorded and its text
// questions answered from a list (an empty answer once the list is used up).
class SettingsTestHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegistryStore::instance().reload();
        AppFolders::ensureDir(AppFolders::dataDir());
        gTranspDir.clear();
        gFinanceDir.clear();
        ConfigClass::isUsersColors = false;
        ConfigClass::setDefaultColors();
        ConfigClass::UserScale = 0;
        // Each question is kept as "prompt | initial text", so a test can check both in one
        // string. Replies are used up from the front.
        Utilities::SetTextQuestion([this](const QString &prompt, const QString &initial) {
            questions << prompt + QStringLiteral(" | ") + initial;
            return replies.isEmpty() ? QString() : replies.takeFirst();
        });
    }
    void TearDown() override
    {
        // The function set above refers to this fixture, so it has to go before the fixture does.
        Utilities::SetTextQuestion({});
        Utilities::SetActiveTdForm(0);
        RegistryStore::instance().reload();
    }

    static QString key(const QString &sub) { return mdlRegistry::GetProgramKeyPath(sub); }
    static QString vrkKey(const QString &sub) { return mdlRegistry::GetProgramKeyPath(sub, QStringLiteral("VRK")); }

    static void put(const QString &sub, const QString &name, const QString &text)
    {
        Registry().PutString(HKEY_CURRENT_USER, key(sub), name, text);
    }
    // The text "<missing>" tells an absent value from one that is stored empty.
    static QString stored(const QString &sub, const QString &name)
    {
        return Registry().GetValueAsString(HKEY_CURRENT_USER, key(sub), name, QStringLiteral("<missing>"));
    }
    static bool exists(const QString &sub, const QString &name)
    {
        return Registry().KeyValueExists(HKEY_CURRENT_USER, key(sub), name);
    }
    // Forgets the store in memory; the next access reads its file again.
    static void reloadFromFile() { RegistryStore::instance().reload(); }
    // Reads the bytes directly, past the store in memory; a file that cannot be opened gives an
    // empty array.
    static QByteArray storeFile()
    {
        QFile file(RegistryStore::instance().userFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Members are constructed before SetUp runs, so the temporary home is in place when the store
    // is first reloaded.
    TempHome home;
    ScriptedAnswerer answers;
    QStringList questions;
    QStringList replies;
};

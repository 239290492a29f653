/*
 * This base fixture reloads the singleton store around each test and offers helpers to place raw
 * files in the configuration folder and read them back.
 */
#pragma once

#include "foundation/registry/RegistryStore.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// A test with its own settings store in a temporary config folder; message
// boxes are recorded, never shown.
class RegistryTestHome : public ::testing::Test
{
protected:
    // Members are constructed before SetUp and destroyed after TearDown, so both reloads run while
    // home exists.
    void SetUp() override { RegistryStore::instance().reload(); }
    void TearDown() override { RegistryStore::instance().reload(); }

    // Also creates the folder, so the returned path can be written at once.
    QString configFile(const QString &name) const
    {
        QDir().mkpath(home.path() + QStringLiteral("/config/zilmor"));
        return home.path() + QStringLiteral("/config/zilmor/") + name;
    }

    void writeFile(const QString &path, const QByteArray &bytes) const
    {
        QFile file(path);
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // An unopenable file reads as empty, so absence must be checked with QFile::exists.
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TempHome home;
    ScriptedAnswerer answers;
};

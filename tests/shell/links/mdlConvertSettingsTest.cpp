/*
 * Checks that the old settings file is looked for as ZAVVRK.INI in the program folder, and that a
 * missing folder or file simply gives false.
 */
#include "shell/links/mdlConvertSettings.h"

#include "foundation/system/AppFolders.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(OldVrkSettingsFile, IsZavvrkIniOfTheProgramFolderWhateverTheCaseOfItsName)
{
    TempHome home;
    const QString folder = AppFolders::programDir();
    EXPECT_EQ(mdlConvertSettings::OldVrkSettingsFilePath(), folder + QStringLiteral("/ZAVVRK.INI"));
    EXPECT_FALSE(mdlConvertSettings::OldVrkSettingsFileExists()); // no folder at all
    QDir().mkpath(folder);
    EXPECT_FALSE(mdlConvertSettings::OldVrkSettingsFileExists());
    // Written in lower case, so a plain comparison of names would miss it where the file system
    // tells cases apart.
    QFile ini(folder + QStringLiteral("/zavvrk.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.close();
    EXPECT_TRUE(mdlConvertSettings::OldVrkSettingsFileExists());
}

} // namespace

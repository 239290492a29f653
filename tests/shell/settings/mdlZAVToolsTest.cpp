/*
 * Checks the search for an installed program through ZAV.INI and the switching of its automatic
 * renewal. install builds what both need: a program folder and a section of ZAV.INI that points to
 * it. The search is judged by the path it returns, the renewal by the two ini files it leaves in
 * the program's folder.
 */
#include "shell/settings/mdlZAVTools.h"

#include "shell/links/clsZAVTools.h"
#include "foundation/registry/mdlINI.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

class ZavIniTest : public ::testing::Test
{
protected:
    QString zavIni() const { return home.path() + QStringLiteral("/config/zilmor/ZAV.INI"); }

    // A section of ZAV.INI; the folder gets SETUP.INI when withSetup.
    QString install(const QString &section, const QString &id, const QString &version, bool withSetup = true)
    {
        const QString folder = home.filePath(QStringLiteral("programs/") + section);
        QDir().mkpath(folder);
        if (withSetup) {
            QFile setup(folder + QStringLiteral("/SETUP.INI"));
            // EXPECT, because ASSERT can't be used in a function that returns a value.
            EXPECT_TRUE(setup.open(QIODevice::WriteOnly));
        }
        mdlINI::WriteIniString(QStringLiteral("ProductID"), id, section, zavIni());
        mdlINI::WriteIniString(QStringLiteral("InstallPath"), folder, section, zavIni());
        // A null version leaves the key out altogether, which differs from writing "0".
        if (!version.isNull())
            mdlINI::WriteIniString(QStringLiteral("Version"), version, section, zavIni());
        // Ends in a slash, unlike the InstallPath written above, because FindProgramPath returns
        // its result that way.
        return folder + QLatin1Char('/');
    }

    TempHome home;
};

} // namespace

TEST_F(ZavIniTest, NewestCopyWithSetupWins)
{
    EXPECT_EQ(mdlZAVTools::FindProgramPath(QStringLiteral("FINANCE")), QString()); // no ZAV.INI yet

    // Versions compare as decimal numbers: 6.9 beats 6.84, though by dotted parts 84 would beat 9.
    const QString older = install(QStringLiteral("F1"), QStringLiteral("FINANCE"), QStringLiteral("6.84"));
    // The lower-case id must still match, as letter case is ignored.
    const QString newer = install(QStringLiteral("F2"), QStringLiteral("finance"), QStringLiteral("6.9"));
    install(QStringLiteral("F3"), QStringLiteral("FINANCE"), QStringLiteral("7.5"), false);
    // Equal to F2 in version; on a tie the earlier section stays the winner.
    install(QStringLiteral("F4"), QStringLiteral("FINANCE"), QStringLiteral("6.9"));
    // Neither a version of 0 nor a missing one can win, so MXR is not found even though both
    // folders have SETUP.INI.
    install(QStringLiteral("M1"), QStringLiteral("MXR"), QStringLiteral("0"));
    install(QStringLiteral("M2"), QStringLiteral("MXR"), QString());
    // The highest version of all, but its folder is removed, so the entry in ZAV.INI alone must
    // not count.
    const QString gone = install(QStringLiteral("F5"), QStringLiteral("FINANCE"), QStringLiteral("8"));
    QDir(gone).removeRecursively();

    EXPECT_EQ(mdlZAVTools::FindProgramPath(QStringLiteral("Finance")), newer);
    EXPECT_NE(newer, older);
    EXPECT_EQ(mdlZAVTools::FindProgramPath(QStringLiteral("MXR")), QString());
    EXPECT_EQ(mdlZAVTools::FindProgramPath(QStringLiteral("QEN")), QString());
    EXPECT_EQ(mdlZAVTools::FindProgramPath(QString()), QString());
}

TEST_F(ZavIniTest, AutoRenewOnFirstCheckOnly)
{
    clsZAVTools tools;
    EXPECT_FALSE(tools.AutoRenewIsSet(QStringLiteral("X"), true)); // not installed
    const QString folder = install(QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("1"));
    const QString settings = folder + QStringLiteral("instcfg.ini");
    const QString checks = folder + QStringLiteral("instcfg2.ini");
    // Reads "-" where the key or the file is missing, so an unwritten setting differs from "0".
    auto value = [](const char *key, const QString &file) {
        return mdlINI::ReadIniString(QString::fromLatin1(key), QStringLiteral("-"), QStringLiteral("AutoRenew"), file);
    };

    EXPECT_FALSE(tools.SetAutoRenew(QStringLiteral("X"), true)); // instcfg.ini is not there yet
    // The first check with true turns renewal on and records itself as Checked in the second file.
    EXPECT_TRUE(tools.AutoRenewIsSet(QStringLiteral("X"), true));
    EXPECT_EQ(value("Active", settings), QStringLiteral("1"));
    EXPECT_EQ(value("Checked", checks), QStringLiteral("1"));

    EXPECT_TRUE(tools.SetAutoRenew(QStringLiteral("X"), false));
    EXPECT_EQ(value("Active", settings), QStringLiteral("0"));
    // Checked is already 1, so this check no longer applies its default and the 0 survives.
    EXPECT_FALSE(tools.AutoRenewIsSet(QStringLiteral("X"), true)); // the user's choice stands
    EXPECT_EQ(value("Active", settings), QStringLiteral("0"));
    EXPECT_FALSE(tools.SetAutoRenew(QStringLiteral("Y"), true));

    const QString other = install(QStringLiteral("Z"), QStringLiteral("Z"), QStringLiteral("1"));
    // A first check with false writes no Active but is still recorded as done.
    EXPECT_FALSE(tools.AutoRenewIsSet(QStringLiteral("Z"), false));
    EXPECT_EQ(value("Active", other + QStringLiteral("instcfg.ini")), QStringLiteral("-"));
    EXPECT_EQ(value("Checked", other + QStringLiteral("instcfg2.ini")), QStringLiteral("1"));
    EXPECT_FALSE(tools.IsLoaded());
}

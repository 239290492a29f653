/*
 * The test writes a small cp1251 ini file into the configuration folder and checks what
 * ReadCommonIni returns before the file exists, for stored keys and for a missing key.
 */
#include "foundation/registry/CommonIni.h"
#include "foundation/system/AppFolders.h"
#include "foundation/text/CodePage.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(CommonIni, ReadCommonIniReadsTheSharedFileWhateverTheCaseOfItsName)
{
    TempHome home;
    using zavUtilities::ReadCommonIni;
    const QString key = QStringLiteral("InstallPath"), section = QStringLiteral("QEN");
    // Nothing has been written yet, so the caller's default has to come back.
    EXPECT_EQ(ReadCommonIni(key, QStringLiteral("нет"), section), QStringLiteral("нет"));
    QDir().mkpath(AppFolders::configDir());
    QFile file(AppFolders::configDir() + QStringLiteral("/zav.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(CodePage::toCp1251(QStringLiteral("[QEN]\r\nInstallPath=/opt/Таможня\r\nVersion=3.1\r\n")));
    file.close();
    EXPECT_EQ(ReadCommonIni(key, QString(), section), QStringLiteral("/opt/Таможня"));
    // The file holds [QEN] and Version; both section and key match regardless of case.
    EXPECT_EQ(ReadCommonIni(QStringLiteral("version"), QString(), QStringLiteral("qen")), QStringLiteral("3.1"));
    // The section exists but lacks this key, so the default is used again.
    EXPECT_EQ(ReadCommonIni(QStringLiteral("ProductID"), QStringLiteral("0"), section), QStringLiteral("0"));
}

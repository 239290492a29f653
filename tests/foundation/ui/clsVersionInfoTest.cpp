/*
 * Checks how version texts are split into numbers and how version details are read from a file.
 * The static functions work on plain text, while an instance takes a file name and answers with
 * empty texts and zeros when the file carries no version. For the running program the texts follow
 * the application version set in Qt.
 */
#include "foundation/ui/clsVersionInfo.h"

#include "support/TempHome.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

TEST(clsVersionInfoTest, PartsOfAVersionText)
{
    struct Case { const char *version; int major; int minor; int revision; const char *majorAndMinor; };
    // A part counts by its leading digits, so "10a" gives 10, " 3" gives 3, and a missing or
    // unreadable part gives 0. A part too large for int is held at INT_MAX. The major and minor
    // text is cut before the second dot and otherwise left as it is, spaces and letters included.
    const Case cases[] = {
        {"6.84.0001", 6, 84, 1, "6.84"},  {"6.84", 6, 84, 0, "6.84"},   {"7", 7, 0, 0, "7"},
        {"1.2.3.4", 1, 2, 3, "1.2"},      {"", 0, 0, 0, ""},            {"x.y.z", 0, 0, 0, "x.y"},
        {"10a.5b.9c", 10, 5, 9, "10a.5b"}, {" 2. 3", 2, 3, 0, " 2. 3"}, {"99999999999.1", INT_MAX, 1, 0, "99999999999.1"},
    };
    for (const Case &c : cases) {
        const QString v = QString::fromLatin1(c.version);
        EXPECT_EQ(clsVersionInfo::VersionMajor(v), c.major) << c.version;
        EXPECT_EQ(clsVersionInfo::VersionMinor(v), c.minor) << c.version;
        EXPECT_EQ(clsVersionInfo::VersionRevision(v), c.revision) << c.version;
        EXPECT_EQ(clsVersionInfo::VersionMajorAndMinor(v), QString::fromLatin1(c.majorAndMinor)) << c.version;
    }
}

TEST(clsVersionInfoTest, AFileWithoutVersionTextsIsNotValid)
{
    TempHome home;
    const QString path = home.filePath(QStringLiteral("plain.exe"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("MZ not a program");
    file.close();
    // Covers a file that exists but is no real program, one that does not exist, and an empty
    // name.
    for (const QString &name : {path, home.filePath(QStringLiteral("missing.exe")), QString()}) {
        clsVersionInfo info;
        info.setFileName(name);
        EXPECT_FALSE(info.IsValid());
        EXPECT_EQ(info.FileName(), name);
        EXPECT_TRUE(info.FileVersion().isEmpty());
        EXPECT_TRUE(info.CompanyName().isEmpty());
        EXPECT_TRUE(info.Translation().isEmpty());
        EXPECT_EQ(info.FileVersion_Major(), 0);
    }
}

TEST(clsVersionInfoTest, OwnProgramCarriesTheBuildsVersion)
{
    // The application version is shared by the whole process, so it is put back at the end for the
    // tests that run later.
    const QString saved = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("6.84.0001"));
    clsVersionInfo info;
    info.setFileName(QCoreApplication::applicationFilePath());
    EXPECT_TRUE(info.IsValid());
    EXPECT_EQ(info.Translation(), QStringLiteral("041904E3"));
    EXPECT_EQ(info.FileVersion(), QStringLiteral("6.84.0001"));
    EXPECT_EQ(info.ProductVersion_MajorAndMinor(), QStringLiteral("6.84"));
    EXPECT_EQ(info.FileVersion_Revision(), 1);
    EXPECT_TRUE(info.SpecialBuild().isEmpty());
    EXPECT_TRUE(info.GetStringFileInfo(QStringLiteral("NoSuchKey")).isEmpty());
    QCoreApplication::setApplicationVersion(saved);
}

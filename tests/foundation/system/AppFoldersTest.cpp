#include "foundation/system/AppFolders.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// One rule finds the program folder of an installed program and of every program of a build tree: the program
// itself (src/app/), the tests (tests/) and the benchmarks (bench/) of a build all find <build>/share/zilmor.
TEST(ProgramFolder, TheInstalledProgramAndEveryProgramOfABuildFindTheirOwn)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir dir(root.path());
    for (const char *folder : {"usr/bin", "usr/share/zilmor", "build/src/app", "build/tests", "build/bench",
                               "build/share/zilmor", "bare/bin"})
        ASSERT_TRUE(dir.mkpath(QString::fromLatin1(folder)));
    const struct
    {
        const char *program;
        const char *folder;
    } cases[] = {
        {"usr/bin", "usr/share/zilmor"},       {"build/src/app", "build/share/zilmor"},
        {"build/tests", "build/share/zilmor"}, {"build/bench", "build/share/zilmor"},
        {"bare/bin", "bare/share/zilmor"}, // none installed: where an install would put it
    };
    for (const auto &c : cases)
        EXPECT_EQ(QDir::cleanPath(AppFolders::programDirFor(dir.filePath(QString::fromLatin1(c.program)))),
                  dir.filePath(QString::fromLatin1(c.folder)))
            << c.program;
}

// The main of every test program: widgets need a QApplication, and tests run
// on the offscreen platform so that no window ever appears.
#include "support/TestScreen.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryFile>

#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // a runtime folder of this run's own, removed when it ends
    QString ownRuntime;
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        static char runtime[] = "/tmp/zilmor-test-runtime-XXXXXX";
        if (mkdtemp(runtime)) {
            qputenv("XDG_RUNTIME_DIR", runtime);
            ownRuntime = QString::fromLocal8Bit(runtime);
        }
    }
#ifdef ZILMOR_TEST_SCREEN
    const auto screen = TestScreen::prepare(ZILMOR_TEST_SCREEN);
#else
    const auto screen = TestScreen::prepare(nullptr);
#endif
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (!ownRuntime.isEmpty())
        QDir(ownRuntime).removeRecursively();
    return result;
}

#pragma once

#include <QByteArray>
#include <QSize>

#include <memory>

class QTemporaryFile;

// The size of the offscreen screen a test program runs on. The program takes
// its default scale from the screen's width, so whole-program tests run on a
// screen of a broker's desk; a test that needs another screen runs itself
// again in a test program of its own on that screen.
namespace TestScreen {

// Before the application is made: the offscreen platform gets a screen of
// ZILMOR_TEST_SCREEN from the environment ("1920x1080"), else of
// byDefault (null: the platform's own). The file it answers describes the
// screen and must live until the application has been made.
std::unique_ptr<QTemporaryFile> prepare(const char *byDefault);

// The primary screen's size.
QSize size();

// Runs the current test again in a new process of this test program on a
// screen of that size; its exit code (-1 when it did not finish) and output.
struct Run
{
    int exitCode = -1;
    QByteArray output;

    // It ran the one test, and the test passed.
    bool passed() const { return exitCode == 0 && output.contains("[  PASSED  ] 1 test."); }
};
Run currentTestOn(const QSize &screen);

} // namespace TestScreen

/*
 * Runs the window, unit, GUID, edit box, process, folder and version helpers of mdlAPIUtils
 * against real Qt widgets and real child processes. Tests that need windows build them as locals
 * and then look at the widgets' own state, so results are read back through Qt rather than through
 * the helpers alone. The folder test works inside a temporary home and collects the messages
 * raised, so both of those objects have to exist before its first call. The process tests start
 * short sleep commands and kill those that would outlive the check.
 */
#include "foundation/ui/mdlAPIUtils.h"

#include "foundation/system/Clock.h"
#include "foundation/ui/UpperCaseFilter.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace mdlAPIUtils;

namespace {

// Types text key by key, as a keyboard of any layout would.
void typeText(QWidget *box, const QString &text)
{
    // sendEvent delivers the press before it returns, so the box already holds the new text when
    // the loop ends. No key release is sent.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box, &press);
    }
}

} // namespace

TEST(mdlAPIUtilsTest, MatchTextByMode)
{
    struct Case { const char *find; const char *text; int mode; bool match; };
    // Mode 0 wants the whole text, 1 its beginning, 2 its end and 3 a match anywhere, all without
    // regard to case, Cyrillic included. "AB" against "abc" therefore matches in modes 1 and 3 but
    // not in 0 or 2. An empty search text matches in mode 1, and a mode outside 0 to 3 matches
    // nothing even for equal texts.
    const Case cases[] = {
        {"AB", "abc", 1, true}, {"AB", "abc", 2, false}, {"AB", "abc", 3, true}, {"AB", "abc", 0, false},
        {"hh parent", "HH Parent", 0, true}, {"BC", "abc", 2, true}, {"x", "abc", 3, false},
        {"", "abc", 1, true}, {"abc", "abc", 4, false}, {"abc", "abc", -1, false},
        {"кварнис", "Окно КВАРНИС", 2, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MatchText(QString::fromUtf8(c.find), QString::fromUtf8(c.text), c.mode), c.match)
            << c.find << " / " << c.text << " / " << c.mode;
    }
}

TEST(mdlAPIUtilsTest, FindsTheProgramsOwnWindowsByClassOrTitle)
{
    // Neither widget is shown, so the search has to find hidden windows as well.
    QWidget plain;
    plain.setWindowTitle(QStringLiteral("Справка QEN"));
    QLineEdit edit;
    edit.setWindowTitle(QStringLiteral("Поле"));
    QList<QWidget *> handles;

    // At least one, since other line edits may be alive in the same process.
    EXPECT_GE(FindWindowsByText(QString(), QStringLiteral("qlineedit"), 0, handles), 1);
    EXPECT_TRUE(handles.contains(&edit));
    EXPECT_FALSE(handles.contains(&plain));

    // A title, when given, is matched in place of the class name.
    EXPECT_EQ(FindWindowsByText(QStringLiteral("справка"), QStringLiteral("QLineEdit"), 1, handles), 1);
    // The list held the edit box after the first search. It now holds the other window alone, so a
    // search replaces the list and does not append to it.
    EXPECT_EQ(handles, QList<QWidget *>{&plain});

    // A search without a hit empties the list as well, so a caller cannot pick up handles of an
    // earlier search.
    EXPECT_EQ(FindWindowsByText(QString(), QStringLiteral("HH Parent"), 0, handles), 0);
    EXPECT_TRUE(handles.isEmpty());
    EXPECT_EQ(FindWindowHandle(QString(), QStringLiteral("HH Parent"), 0), nullptr);
}

TEST(mdlAPIUtilsTest, RootOwnerAndFormOfAChildWindow)
{
    QWidget form;
    auto *panel = new QWidget(&form);
    auto *box = new QLineEdit(panel);
    // The climb goes from the box through the panel to the form, which has no parent.
    EXPECT_EQ(GetRootOwnerHWND(box), &form);
    EXPECT_EQ(GetRootOwnerFormByHWND(box), &form);
    // Unlike the root owner lookup, this one does not climb: a child gives null, and only the form
    // itself gives the form.
    EXPECT_EQ(GetFormByHWND(box), nullptr);
    EXPECT_EQ(GetFormByHWND(&form), &form);
    EXPECT_EQ(GetRootOwnerHWND(nullptr), nullptr);
    EXPECT_EQ(GetWindowClassName(box), QStringLiteral("QLineEdit"));
    EXPECT_EQ(GetWindowClassName(nullptr), QString());
}

TEST(mdlAPIUtilsTest, ClientRectAndTwips)
{
    QWidget form;
    form.resize(200, 100);
    // Expected values are worked out from the factors the module reports, so the test does not
    // depend on the resolution of the screen.
    const double x = TwipsPerPixelX();
    const double y = TwipsPerPixelY();
    // A rectangle by its edges, the right and bottom ones just outside it.
    const auto edges = [](int left, int top, int right, int bottom) {
        // QRect::right() is left plus width minus 1, so the rectangle is built from its size.
        // edges(10, 20, 30, 40) is 20 by 20 and its right() is 29.
        return QRect(QPoint(left, top), QSize(right - left, bottom - top));
    };
    EXPECT_EQ(GetClientRectOf(&form, false), QRect(0, 0, 200, 100));
    EXPECT_EQ(GetClientRectOf(&form, true), QRect(0, 0, qRound(200 * x), qRound(100 * y)));
    EXPECT_TRUE(GetClientRectOf(nullptr, true).isEmpty());

    // Each edge is scaled, so neighbours still meet: 10..30 and 30..41 share the edge 30.
    QRect rect = edges(10, 20, 30, 40);
    // At 15 twips a pixel the first rectangle runs from 150 to 450 and this one from 450 to 615.
    // Scaling the width apart from the left edge could round the two differently and leave a gap
    // or an overlap at the shared edge.
    QRect beside = edges(30, 20, 41, 40);
    RectPixelsToTwips(rect);
    RectPixelsToTwips(beside);
    EXPECT_EQ(rect, edges(qRound(10 * x), qRound(20 * y), qRound(30 * x), qRound(40 * y)));
    EXPECT_EQ(rect.left() + rect.width(), beside.left());
    // The way back must give the very pixels that went in, so the rounding to twips may not lose a
    // pixel.
    RectTwipsToPixels(rect);
    EXPECT_EQ(rect, edges(10, 20, 30, 40));

    const QRect area = GetWorkArea(false);
    EXPECT_FALSE(area.isEmpty());
}

TEST(mdlAPIUtilsTest, GuidStrings)
{
    // Upper-case digits only: 32 of them and 4 hyphens make the 36 characters expected below, and
    // the braces bring that to 38.
    const QRegularExpression bare(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    const QString one = CreateGuidString(false);
    EXPECT_EQ(one.size(), 36);
    EXPECT_TRUE(bare.match(one).hasMatch()) << one.toStdString();
    const QString braced = CreateGuidString(true);
    EXPECT_EQ(braced.size(), 38);
    EXPECT_TRUE(braced.startsWith(QLatin1Char('{')) && braced.endsWith(QLatin1Char('}')));
    EXPECT_TRUE(bare.match(braced.mid(1, 36)).hasMatch());
    EXPECT_NE(one, CreateGuidString(false));
}

TEST(mdlAPIUtilsTest, UpperCaseEditBoxesBelowAForm)
{
    // The plain text box sits on a panel, two levels below the form, so SetEditUpperCase has to
    // reach deeper than the form's direct children.
    QWidget form;
    auto *line = new QLineEdit(&form);
    auto *panel = new QWidget(&form);
    auto *notes = new QPlainTextEdit(panel);
    SetEditUpperCase(&form, true);
    EXPECT_TRUE(UpperCaseFilter::isSet(line));
    EXPECT_TRUE(UpperCaseFilter::isSet(notes));

    typeText(line, QStringLiteral("abc Где-1"));
    EXPECT_EQ(line->text(), QStringLiteral("ABC ГДЕ-1"));
    // Text set by the program stays as it is; pasted text is upper-cased.
    line->setText(QStringLiteral("вставка"));
    EXPECT_EQ(line->text(), QStringLiteral("вставка"));
    QApplication::clipboard()->setText(QStringLiteral("ещё"));
    line->paste();
    // setText leaves the caret at the end, so the paste is appended, and only the pasted part
    // changes case.
    EXPECT_EQ(line->text(), QStringLiteral("вставкаЕЩЁ"));
    line->setText(QStringLiteral("вставка"));
    // With the caret after the second letter the paste lands between "вс" and "тавка", and the
    // letters on both sides keep their case.
    line->setCursorPosition(2);
    QApplication::clipboard()->setText(QStringLiteral("та"));
    line->paste();
    EXPECT_EQ(line->text(), QStringLiteral("всТАтавка"));
    typeText(notes, QStringLiteral("ß and x"));
    // The full upper case of ß is the two letters SS. The box is expected to keep the typed letter
    // rather than grow by one.
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("ß AND X"));

    SetEditUpperCase(&form, false);
    EXPECT_FALSE(UpperCaseFilter::isSet(line));
    line->clear();
    typeText(line, QStringLiteral("abc"));
    EXPECT_EQ(line->text(), QStringLiteral("abc"));
}

TEST(mdlAPIUtilsTest, ProcessesAliveAndGone)
{
    EXPECT_TRUE(IsProcessAlive(::getpid()));
    // To POSIX kill, 0 means the caller's process group and -1 every process it may signal, so
    // neither may count as the id of a process.
    EXPECT_FALSE(IsProcessAlive(0));
    EXPECT_FALSE(IsProcessAlive(-1));
    KillProcess(0, 0); // nothing happens for no process

    qint64 pid = 0;
    // With the first flag the call waits for the command to end. No pid is handed back here, so a
    // caller must not expect one after every success.
    ASSERT_TRUE(RunProcess(QStringLiteral("sleep 0.1"), true, false, false, pid));
    EXPECT_EQ(pid, 0);
    EXPECT_FALSE(RunProcess(QStringLiteral("/no/such/program"), false, false, false, pid));
    // A command of blanks alone fails like a missing program does, with no process started.
    EXPECT_FALSE(RunProcess(QStringLiteral("   "), false, false, true, pid));
}

TEST(mdlAPIUtilsTest, ProcessWaitEndsWhenTheTimeoutExpires)
{
    qint64 pid = 0;
    const qint64 start = Clock::monotonicMs();
    // The timeout is in seconds: 0.3 must hold the call for at least 300 ms. The call still
    // returns true, because the process did start, and it leaves the process running.
    ASSERT_TRUE(RunProcess(QStringLiteral("sleep 5"), true, true, false, pid, 0.3));
    const qint64 waited = Clock::monotonicMs() - start;
    EXPECT_GE(waited, 300);
    EXPECT_LT(waited, 4500); // the wait ended before the process did, however busy the machine
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(IsProcessAlive(pid));
    KillProcess(pid, 1);
    // A killed process does not vanish at once, so its end is polled for. The 30 seconds are an
    // upper limit; the wait is over as soon as the process is gone.
    EXPECT_TRUE(QTest::qWaitFor([pid] { return !IsProcessAlive(pid); }, 30000));
    EXPECT_FALSE(IsProcessAlive(pid));

    // With the first flag off the call returns at once, and the pid belongs to a process that is
    // still running.
    ASSERT_TRUE(RunProcess(QStringLiteral("sleep 5"), false, false, true, pid));
    EXPECT_TRUE(IsProcessAlive(pid));
    // Ends the command here, so that it does not run on after the test.
    KillProcess(pid, 1);
}

TEST(mdlAPIUtilsTest, SpecialFoldersFoundOrMade)
{
    TempHome home;
    ScriptedAnswerer answers;
    // A value other than empty at the start shows that a failed call clears the path.
    QString path = QStringLiteral("old");
    // The fonts folder of the new home does not exist yet.
    EXPECT_EQ(GetFolderPath(CSIDL_FONTS, false, path, false), 3);
    EXPECT_TRUE(path.isEmpty());
    // The last flag only decides whether the failure is reported; the result is 3 both times.
    EXPECT_EQ(GetFolderPath(CSIDL_FONTS, false, path, true), 3);
    // Exactly one text, although two calls have failed by now: the silent one must not have asked
    // anything.
    EXPECT_EQ(answers.texts(), QStringList{QStringLiteral("Ошибка 2 при вызове функции SHGetSpecialFolderPath.")});

    // The second argument allows the missing folder to be made, which turns the same request from
    // 3 into 0.
    EXPECT_EQ(GetFolderPath(CSIDL_FONTS, true, path, true), 0);
    EXPECT_EQ(path, home.path() + QStringLiteral("/data/fonts"));
    EXPECT_TRUE(QDir(path).exists());
    EXPECT_EQ(GetFolderPath(CSIDL_APPDATA, false, path, true), 0);
    EXPECT_EQ(path, home.path() + QStringLiteral("/config"));
    // An unknown folder number fails even when making folders is allowed.
    EXPECT_EQ(GetFolderPath(9999, true, path, false), 3);
    // Still the one message from above: the successful calls and the last silent failure added
    // none.
    EXPECT_EQ(answers.shown().size(), 1);
}

TEST(mdlAPIUtilsTest, SystemNamesAndVersions)
{
    VersionRecord record;
    ASSERT_TRUE(GetWinVersionInfo(record));
    EXPECT_GT(record.MajorVersion, 0);
    EXPECT_TRUE(IsWindowsNT());
    EXPECT_FALSE(IsPreVistaWindows());
    EXPECT_FALSE(GetLoggedUserName().isEmpty());
    EXPECT_FALSE(GetNetBIOSComputerName().isEmpty());

    struct Case { int platform; int minor; const char *name; };
    // The minor version matters for platform 1, where 10 and 0 give different names. An unknown
    // platform gives an empty name, not an error.
    const Case cases[] = {{0, 0, "Windows 3.1"}, {1, 10, "Windows 98"}, {1, 0, "Windows 95"},
                          {2, 0, "Windows NT/Windows 2000"}, {3, 0, ""}};
    for (const Case &c : cases) {
        VersionRecord r;
        r.PlatformId = c.platform;
        r.MinorVersion = c.minor;
        EXPECT_EQ(WindowsVersionName(r), QString::fromLatin1(c.name)) << c.platform;
    }
}

TEST(mdlAPIUtilsTest, ShowCommandsAndTopMost)
{
    QWidget form;
    struct Case { int command; bool visible; Qt::WindowState state; };
    // The cases run in turn on one form, so their order counts. 9 has to bring the form back from
    // the maximised state left by 3, and 0 hides it while the minimised state left by 6 stays.
    const Case cases[] = {{5, true, Qt::WindowNoState}, {3, true, Qt::WindowMaximized},
                          {9, true, Qt::WindowNoState}, {6, true, Qt::WindowMinimized}, {0, false, Qt::WindowMinimized}};
    for (const Case &c : cases) {
        ShowAndRaiseWindow(&form, c.command);
        EXPECT_EQ(form.isVisible(), c.visible) << c.command;
        // The mask drops the other state bits, such as the one Qt sets for an active window.
        EXPECT_EQ(form.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized), c.state) << c.command;
    }
    // The last case left the form hidden and minimised, and the visibility check below needs it on
    // screen again.
    form.showNormal();
    SetTopMost(&form, true);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt hides a window when its flags change, so SetTopMost has to show a visible form again.
    EXPECT_TRUE(form.isVisible());
    SetTopMost(&form, false);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    // Both calls must return quietly when there is no form.
    ShowAndRaiseWindow(nullptr, 5);
    SetTopMost(nullptr, true);
}

/*
 * Offers window, process, system, folder and screen helpers under Windows-style names and codes,
 * carried out with Qt and POSIX calls. A window handle is a QWidget pointer here, and searches
 * cover only this application's top-level widgets. Helpers that need a GUI test the type of the
 * application object and give an empty or default result without one. Pixel and twip conversions
 * share the logical resolution of the primary screen. Some failures show a message box besides
 * being told by the return value.
 */
#include "foundation/ui/mdlAPIUtils.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/text/zavUtilitiesPaths.h"
#include "foundation/ui/UpperCaseFilter.h"
#include "foundation/ui/mdlTimeoutSeconds.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace mdlAPIUtils {
namespace {

// The pause in milliseconds between two looks at a process that RunProcess waits for; its end may
// be noticed that much late.
const int kPollMs = 50;

QList<QWidget *> topLevelWindows()
{
    // The widget list belongs to QApplication; a console program, or one with no application
    // object, gets an empty list.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return {};
    return QApplication::topLevelWidgets();
}

QScreen *primaryScreen()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                           : nullptr;
}

QString errnoText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// The state letter of /proc/<pid>/stat; '\0' when it cannot be read.
char processState(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return '\0';
    const QByteArray line = stat.read(4096);
    // The program name stands in parentheses and may itself contain blanks and ")", so the last
    // one is sought. The state letter follows after one blank: "12 (a) b) S 1" gives 'S'.
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && close + 2 < line.size() ? line.at(close + 2) : '\0';
}

// The leading whole number of text from position pos on; pos moves past it
// and past one following separator.
int leadingNumber(const QByteArray &text, qsizetype &pos)
{
    int value = 0;
    // The bound leaves room for one more digit: 99999999 can grow to 999999999 at most, which
    // still fits an int.
    while (pos < text.size() && text.at(pos) >= '0' && text.at(pos) <= '9' && value < 100000000)
        value = value * 10 + (text.at(pos++) - '0');
    if (pos < text.size() && text.at(pos) == '.')
        ++pos;
    return value;
}

QString standardFolder(int csidl)
{
    auto at = [](QStandardPaths::StandardLocation location) {
        return QStandardPaths::writableLocation(location);
    };
    switch (csidl) {
    case CSIDL_DESKTOP: return at(QStandardPaths::DesktopLocation);
    case CSIDL_PERSONAL: return at(QStandardPaths::DocumentsLocation);
    case CSIDL_MYMUSIC: return at(QStandardPaths::MusicLocation);
    case CSIDL_MYVIDEO: return at(QStandardPaths::MoviesLocation);
    case CSIDL_MYPICTURES: return at(QStandardPaths::PicturesLocation);
    case CSIDL_FONTS: return at(QStandardPaths::FontsLocation);
    case CSIDL_TEMPLATES: return QDir(at(QStandardPaths::HomeLocation)).filePath(QStringLiteral("Templates"));
    case CSIDL_APPDATA: return at(QStandardPaths::GenericConfigLocation);
    case CSIDL_LOCAL_APPDATA: return at(QStandardPaths::GenericDataLocation);
    case CSIDL_INTERNET_CACHE: return at(QStandardPaths::GenericCacheLocation);
    case CSIDL_WINDOWS: return zavUtilities::WindowsDirectory();
    case CSIDL_SYSTEM: return zavUtilities::SystemDirectory();
    case CSIDL_PROFILE: return at(QStandardPaths::HomeLocation);
    // An unknown number gives an empty folder, which GetFolderPath reports as an error.
    default: return QString();
    }
}

QString withoutTrailingSlash(QString path)
{
    // The size test keeps the root folder "/" intact.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

QWidget *GetFormByHWND(QWidget *window)
{
    if (!window)
        return nullptr;
    // The pointer is only compared here, not dereferenced. A child widget is not in the list and
    // gives null.
    const QList<QWidget *> windows = topLevelWindows();
    return windows.contains(window) ? window : nullptr;
}

QWidget *GetRootOwnerHWND(QWidget *window)
{
    QWidget *last = window;
    // parentWidget() also leads from a dialog to the window that owns it, so the climb passes
    // window borders and ends at the outermost owner.
    while (last && last->parentWidget())
        last = last->parentWidget();
    return last;
}

QWidget *GetRootOwnerFormByHWND(QWidget *window)
{
    return GetFormByHWND(GetRootOwnerHWND(window));
}

QRect GetClientRectOf(QWidget *window, bool InTwips)
{
    if (!window)
        return QRect();
    QRect rect = window->rect();
    if (InTwips)
        RectPixelsToTwips(rect);
    return rect;
}

void SetEditUpperCase(QWidget *window, bool AlwaysUpCase)
{
    if (!window)
        return;
    // When the filter accepts the widget itself, its children are left alone; otherwise the call
    // descends level by level until it meets widgets that it accepts.
    if (UpperCaseFilter::set(window, AlwaysUpCase))
        return;
    const QList<QWidget *> children = window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        SetEditUpperCase(child, AlwaysUpCase);
}

QString GetWindowClassName(QWidget *window)
{
    // The name comes from the meta-object, so a class declared without Q_OBJECT reports its
    // nearest base that has one: a form derived directly from QDialog that way is "QDialog".
    return window ? QString::fromLatin1(window->metaObject()->className()) : QString();
}

QString GetWindowTitle(QWidget *window)
{
    if (!window)
        return QString();
    if (window->isWindow())
        return window->windowTitle();
    // A child widget has its "text" property read instead, as labels and buttons have one; without
    // that property the result is empty.
    return window->property("text").toString();
}

bool MatchText(const QString &Find, const QString &Text, int Mode)
{
    const QString find = Find.toUpper();
    const QString text = Text.toUpper();
    // Both texts are upper-cased, so case never matters. The modes are 0 equal, 1 begins with, 2
    // ends with and 3 contains; another mode matches nothing, while an empty Find matches
    // everything in modes 1 to 3.
    switch (Mode) {
    case 0: return text == find;
    case 1: return text.startsWith(find);
    case 2: return text.endsWith(find);
    case 3: return text.contains(find);
    default: return false;
    }
}

int FindWindowsByText(const QString &Title, const QString &ClassName, int Mode, QList<QWidget *> &Handles)
{
    Handles.clear();
    for (QWidget *window : topLevelWindows()) {
        // The title has priority: ClassName is looked at only when Title is empty, and the two are
        // never combined.
        const bool match = Title.isEmpty() ? MatchText(ClassName, GetWindowClassName(window), Mode)
                                           : MatchText(Title, window->windowTitle(), Mode);
        if (match)
            Handles.append(window);
    }
    return int(Handles.size());
}

QWidget *FindWindowHandle(const QString &Title, const QString &ClassName, int Mode)
{
    QList<QWidget *> handles;
    return FindWindowsByText(Title, ClassName, Mode, handles) > 0 ? handles.first() : nullptr;
}

void ActivateWindowByClass(const QString &ClassName, const QString &Title)
{
    for (QWidget *window : topLevelWindows()) {
        // Unlike FindWindowsByText, both conditions must hold here, and an empty one holds for
        // every window. Only the first match is raised.
        const bool classMatches = ClassName.isEmpty() || MatchText(ClassName, GetWindowClassName(window), 0);
        const bool titleMatches = Title.isEmpty() || MatchText(Title, window->windowTitle(), 0);
        if (classMatches && titleMatches) {
            window->raise();
            return;
        }
    }
}

bool NamedEventExists(const QString &EventName)
{
    Q_UNUSED(EventName);
    return false;
}

void ShowAndRaiseWindow(QWidget *window, int ShowCmd)
{
    if (!window)
        return;
    switch (ShowCmd) {
    // Hiding returns at once, because the raise below is meant for windows that stay shown.
    case 0: window->hide(); return;
    case 2: case 6: case 7: window->showMinimized(); break;
    case 3: window->showMaximized(); break;
    case 1: case 9: window->showNormal(); break;
    default: window->show(); break;
    }
    window->raise();
}

void SetTopMost(QWidget *window, bool TopMost)
{
    if (!window)
        return;
    QWidget *top = window->window();
    // Changing a window flag hides a visible window in Qt, so visibility is noted first and
    // restored afterwards; a hidden window stays hidden.
    const bool wasVisible = top->isVisible();
    top->setWindowFlag(Qt::WindowStaysOnTopHint, TopMost);
    if (wasVisible)
        top->show();
}

void FlashWindowTimes(QWidget *window, int Count, int Milliseconds, bool DoEvents)
{
    if (!window || Count <= 0 || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // The limits cap the alert at 10 times 1000 ms; 3 flashes of 200 ms become one alert of 600
    // ms. A pause of 0 makes Qt keep the alert up until the window becomes active.
    const int times = qMin(Count, 10);
    const int pause = qBound(0, Milliseconds, 1000);
    QApplication::alert(window->window(), times * pause);
    if (DoEvents)
        QCoreApplication::processEvents();
}

bool IsProcessAlive(qint64 ProcessId)
{
    // To kill(), zero and negative numbers mean process groups rather than one process, so they
    // are turned away first.
    if (ProcessId <= 0)
        return false;
    // Signal 0 delivers nothing and only tests for existence. EPERM means that the process exists
    // but belongs to someone else, so it still counts as alive.
    if (::kill(pid_t(ProcessId), 0) != 0 && errno != EPERM)
        return false;
    const char state = processState(ProcessId);
    // A zombie keeps its process number until its parent collects it, yet it has finished running.
    // When the state cannot be read, '\0' leaves the answer at alive.
    return state != 'Z' && state != 'X';
}

void KillProcess(qint64 ProcessId, int ExitCode)
{
    Q_UNUSED(ExitCode); // a process killed here has no exit code of our choosing
    // Passing 0 or a negative number on would strike whole process groups, the program's own among
    // them.
    if (ProcessId <= 0)
        return;
    ::kill(pid_t(ProcessId), SIGKILL);
}

bool RunProcess(const QString &CommandLine, bool Hidden, bool DoEvents, bool NoWait, qint64 &ProcessId,
                double ExpiresInSeconds)
{
    Q_UNUSED(Hidden);
    ProcessId = 0;
    // The line is split into words with double quotes respected, and no shell is involved:
    // wildcards, pipes and redirections are not interpreted.
    QStringList arguments = QProcess::splitCommand(CommandLine);
    if (arguments.isEmpty())
        return false;
    QProcess process;
    process.setProgram(arguments.takeFirst());
    process.setArguments(arguments);
    qint64 pid = 0;
    // A detached process outlives this program and this QProcess object does not track it, which
    // is why the wait below polls by process number.
    if (!process.startDetached(&pid))
        return false;
    if (NoWait) {
        ProcessId = pid;
        return true;
    }
    // A negative time means waiting without limit.
    const bool bounded = ExpiresInSeconds >= 0;
    const TimeoutSeconds timeout = mdlTimeoutSeconds::NewTimeoutSeconds(ExpiresInSeconds);
    while (IsProcessAlive(pid)) {
        if (bounded && timeout.TimeoutExpired()) {
            // ProcessId tells the outcomes apart, as the result is true in each: it is set when
            // the process was left running, by NoWait or by timeout, and stays 0 when its end was
            // seen.
            ProcessId = pid;
            return true;
        }
        // Without DoEvents this thread handles no events until the wait is over, so windows are
        // not repainted meanwhile.
        if (DoEvents)
            QCoreApplication::processEvents();
        QThread::msleep(kPollMs);
    }
    return true;
}

int GetLastErrorCode()
{
    // Meaningful only directly after the failed call and on the same thread, since later library
    // calls may overwrite errno.
    return errno;
}

bool GetWinVersionInfo(VersionRecord &Record)
{
    struct utsname name {};
    if (::uname(&name) != 0) {
        // Saved first, because building the message may change errno.
        const int code = errno;
        MsgBox(QStringLiteral("Ошибка %1 в функции GetWinVersionInfo: ").arg(code) + errnoText(code));
        return false;
    }
    const QByteArray release(name.release);
    qsizetype pos = 0;
    // The three calls share pos, each going on where the last one stopped: "5.15.0-91" gives 5, 15
    // and 0, and the rest is ignored. A missing part gives 0.
    Record.MajorVersion = leadingNumber(release, pos);
    Record.MinorVersion = leadingNumber(release, pos);
    Record.BuildNumber = leadingNumber(release, pos);
    Record.PlatformId = 2; // the multi-user family of systems
    Record.CSDVersion = QString::fromLocal8Bit(name.version).trimmed();
    return true;
}

bool IsWindowsNT()
{
    VersionRecord record;
    // GetWinVersionInfo sets the platform to 2 whenever it succeeds, so this is false only when
    // uname() fails.
    return GetWinVersionInfo(record) && record.PlatformId == 2;
}

bool IsPreVistaWindows()
{
    return false;
}

QString WindowsVersionName(const VersionRecord &Record)
{
    switch (Record.PlatformId) {
    case 0: return QStringLiteral("Windows 3.1");
    case 1: return Record.MinorVersion != 0 ? QStringLiteral("Windows 98") : QStringLiteral("Windows 95");
    case 2: return QStringLiteral("Windows NT/Windows 2000");
    default: return QString();
    }
}

int GetSystemLanguage()
{
    struct LanguageId
    {
        QLocale::Language language;
        int id;
    };
    static const LanguageId ids[] = {
        {QLocale::Russian, 1049}, {QLocale::English, 1033}, {QLocale::C, 1033},
        {QLocale::Ukrainian, 1058}, {QLocale::Belarusian, 1059}, {QLocale::Kazakh, 1087},
        {QLocale::German, 1031}, {QLocale::French, 1036},
    };
    const QLocale::Language language = QLocale::system().language();
    for (const LanguageId &entry : ids) {
        // Only the language is compared, so regional variants share one number: German gives 1031
        // for any country.
        if (entry.language == language)
            return entry.id;
    }
    return 1024; // a language without an entry: neutral
}

bool IsRussianSystem()
{
    const int language = GetSystemLanguage();
    return language == 1049 || language == 0;
}

QString GetLoggedUserName()
{
    // The account is that of the effective user id, which may differ from the login. The USER
    // variable steps in when the id has no account entry.
    const struct passwd *entry = ::getpwuid(::geteuid());
    const QString name = entry && entry->pw_name ? QString::fromLocal8Bit(entry->pw_name)
                                                 : qEnvironmentVariable("USER");
    return name.isEmpty() ? QString() : name;
}

QString GetNetBIOSComputerName()
{
    char buffer[256] = {};
    // One byte is held back from the zero-filled buffer, so the name stays terminated even when it
    // has to be cut.
    if (::gethostname(buffer, sizeof buffer - 1) != 0) {
        MsgBox(QStringLiteral("Ошибка №%1 в функции ").arg(errno) + QStringLiteral("GetNetBIOSComputerName"),
               MessageSeam::Critical);
        return QString();
    }
    return QString::fromLocal8Bit(buffer).left(40).trimmed();
}

int GetFolderPath(int CSIDL, bool Create, QString &Path, bool ShowErrors)
{
    Path.clear();
    const QString folder = withoutTrailingSlash(standardFolder(CSIDL));
    int code = 0;
    // Path is filled only on success. An unknown folder number gives EINVAL; a missing folder
    // gives ENOENT, or EACCES when Create was asked for and making it with its parents failed.
    if (folder.isEmpty())
        code = EINVAL;
    else if (!QDir(folder).exists() && !(Create && QDir().mkpath(folder)))
        code = Create ? EACCES : ENOENT;
    if (code != 0) {
        if (ShowErrors)
            MsgBox(QStringLiteral("Ошибка %1 при вызове функции SHGetSpecialFolderPath.").arg(code),
                   MessageSeam::Critical);
        // Every failure returns 3; the actual code appears only in the message, and only with
        // ShowErrors.
        return 3;
    }
    Path = folder;
    return 0;
}

QString GetLongPath(const QString &Path)
{
    return Path;
}

double TwipsPerPixelX()
{
    const QScreen *screen = primaryScreen();
    // Without a screen or a usable resolution 96 dots per inch are assumed: 1440 twips per inch /
    // 96 = 15 twips per pixel.
    const qreal dpi = screen && screen->logicalDotsPerInchX() > 0 ? screen->logicalDotsPerInchX() : 96.0;
    return 1440.0 / dpi;
}

double TwipsPerPixelY()
{
    const QScreen *screen = primaryScreen();
    const qreal dpi = screen && screen->logicalDotsPerInchY() > 0 ? screen->logicalDotsPerInchY() : 96.0;
    return 1440.0 / dpi;
}

QRect GetWorkArea(bool InTwips)
{
    QRect rect;
    if (const QScreen *screen = primaryScreen()) {
        rect = screen->availableGeometry();
        // If the platform reports no available area, the full screen size at the origin stands in.
        // With no screen at all the rectangle stays null.
        if (rect.isEmpty())
            rect = QRect(QPoint(0, 0), screen->size());
    }
    if (InTwips)
        RectPixelsToTwips(rect);
    return rect;
}

namespace {

// The rectangle whose edges (the right and bottom ones just outside it) are those of rect times x and y.
QRect scaledEdges(const QRect &rect, double x, double y)
{
    // Edges are rounded instead of sizes, so neighbouring rectangles still meet after scaling. At
    // 1/15, left 7 and width 8 give the edges 0 and 1, and a neighbour starting at 15 begins at 1.
    const int left = qRound(rect.left() * x);
    const int top = qRound(rect.top() * y);
    // Computed from the width because QRect::right() lies one less than left plus width.
    const int right = qRound((rect.left() + rect.width()) * x);
    const int bottom = qRound((rect.top() + rect.height()) * y);
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

void RectPixelsToTwips(QRect &Rect)
{
    Rect = scaledEdges(Rect, TwipsPerPixelX(), TwipsPerPixelY());
}

void RectTwipsToPixels(QRect &Rect)
{
    // Rounding to whole pixels loses detail, so converting twips to pixels and back need not
    // restore the same rectangle.
    Rect = scaledEdges(Rect, 1.0 / TwipsPerPixelX(), 1.0 / TwipsPerPixelY());
}

QString CreateGuidString(bool WithBraces)
{
    const QUuid guid = QUuid::createUuid();
    if (guid.isNull()) {
        MsgBox(QStringLiteral("Ошибка  в функции CoCreateGuid."), MessageSeam::Critical);
        return QString();
    }
    // The result is 36 characters long, or 38 with braces, with its hexadecimal letters in upper
    // case.
    return guid.toString(WithBraces ? QUuid::WithBraces : QUuid::WithoutBraces).toUpper();
}

} // namespace mdlAPIUtils

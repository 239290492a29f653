#pragma once

#include <QList>
#include <QRect>
#include <QString>

class QWidget;

// Services of the windowing system and the operating system. A window handle
// is the window's widget; the top-level windows searched are the program's
// own (other programs' windows are not visible here, so a search for them
// finds nothing).
namespace mdlAPIUtils {

struct VersionRecord
{
    qint32 MajorVersion = 0;
    qint32 MinorVersion = 0;
    qint32 BuildNumber = 0;
    qint32 PlatformId = 0;
    QString CSDVersion;
};

// Windows and forms.
QWidget *GetFormByHWND(QWidget *window);
QWidget *GetRootOwnerHWND(QWidget *window);
QWidget *GetRootOwnerFormByHWND(QWidget *window);
QRect GetClientRectOf(QWidget *window, bool InTwips);
// Every character typed or pasted into the edit box (or into each edit box
// below another window) becomes upper case while AlwaysUpCase is set.
void SetEditUpperCase(QWidget *window, bool AlwaysUpCase);
QString GetWindowClassName(QWidget *window);
QString GetWindowTitle(QWidget *window);
// Mode 0 equal, 1 Text begins with Find, 2 ends with it, 3 contains it;
// without regard to case; any other mode False.
bool MatchText(const QString &Find, const QString &Text, int Mode);
// The matching top-level windows (titles against Title when it is given, else
// class names against ClassName) go into Handles in window order; their count.
int FindWindowsByText(const QString &Title, const QString &ClassName, int Mode, QList<QWidget *> &Handles);
QWidget *FindWindowHandle(const QString &Title, const QString &ClassName, int Mode);
void ActivateWindowByClass(const QString &ClassName, const QString &Title);
// Named events of other programs do not exist here: always False.
bool NamedEventExists(const QString &EventName);
void ShowAndRaiseWindow(QWidget *window, int ShowCmd);
void SetTopMost(QWidget *window, bool TopMost);
void FlashWindowTimes(QWidget *window, int Count, int Milliseconds, bool DoEvents);

// Processes and system.
bool IsProcessAlive(qint64 ProcessId);
void KillProcess(qint64 ProcessId, int ExitCode);
// Starts CommandLine (program and arguments, split as a shell would). With
// NoWait, ProcessId is the new process at once; otherwise waits until the
// process ends (ProcessId 0) or, when ExpiresInSeconds is 0 or more, until
// that many seconds have passed (ProcessId stays the running process's id).
// Hidden has no meaning here: programs open their own windows. True when the
// process started.
bool RunProcess(const QString &CommandLine, bool Hidden, bool DoEvents, bool NoWait, qint64 &ProcessId,
                double ExpiresInSeconds = -1);
int GetLastErrorCode();
bool GetWinVersionInfo(VersionRecord &Record);
bool IsWindowsNT();
// No system this program runs on lacks what the old systems lacked: False.
bool IsPreVistaWindows();
QString WindowsVersionName(const VersionRecord &Record);
int GetSystemLanguage();
bool IsRussianSystem();
QString GetLoggedUserName();
QString GetNetBIOSComputerName();
// 0 found (Path without a trailing "/"), 3 not found or not made; messages
// only when ShowErrors.
int GetFolderPath(int CSIDL, bool Create, QString &Path, bool ShowErrors);
// Paths have no short forms here: the path unchanged.
QString GetLongPath(const QString &Path);

enum Csidl {
    CSIDL_DESKTOP = 0, CSIDL_PERSONAL = 5, CSIDL_MYMUSIC = 13, CSIDL_MYVIDEO = 14, CSIDL_FONTS = 20,
    CSIDL_TEMPLATES = 21, CSIDL_APPDATA = 26, CSIDL_LOCAL_APPDATA = 28, CSIDL_INTERNET_CACHE = 32,
    CSIDL_WINDOWS = 36, CSIDL_SYSTEM = 37, CSIDL_MYPICTURES = 39, CSIDL_PROFILE = 40,
};

// Screen geometry.
QRect GetWorkArea(bool InTwips);
// Each edge of the rectangle scaled on its own, so that a rectangle and the
// one beside it still meet after the conversion.
void RectPixelsToTwips(QRect &Rect);
void RectTwipsToPixels(QRect &Rect);
double TwipsPerPixelX();
double TwipsPerPixelY();

// GUIDs: upper case, "{...}" when WithBraces.
QString CreateGuidString(bool WithBraces);

} // namespace mdlAPIUtils

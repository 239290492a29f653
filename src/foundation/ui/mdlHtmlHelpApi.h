#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>

class QWidget;

// The program's help: the help file is an HTML page opened on the desktop
// (through UrlOpenSeam). A topic is the page's anchor "context-" + its number,
// the search page the anchor "search"; every other command opens the page.
namespace mdlHtmlHelpApi {

enum Command {
    HH_DISPLAY_TOPIC = 0, HH_DISPLAY_TOC = 1, HH_DISPLAY_INDEX = 2, HH_DISPLAY_SEARCH = 3,
    HH_HELP_CONTEXT = 15, HH_CLOSE_ALL = 18, HH_GET_LAST_ERROR = 20,
};

// The address a command opens; an invalid address for an empty file name.
QUrl HelpUrl(const QString &HelpFile, int Command, const QVariant &Data);

// Nothing when HelpFile is empty or missing (the missing-file message is
// shown); otherwise opens the help and notes that help was opened. The result
// is non-zero when the page was handed to the desktop; when it was not, the
// reason is shown (HtmlHelpLastError).
int HtmlHelp(QWidget *hwndCaller, const QString &HelpFile, int Command, const QVariant &Data);

// The warning about the last failed opening, if there was one: no program on the desktop
// shows the page. Told once a run, with the page's path.
void HtmlHelpLastError(QWidget *owner);

// Closes the help windows owned by owner, only when help was opened.
void CloseAllHelpWindows(QWidget *owner);

bool HelpWasOpened();

} // namespace mdlHtmlHelpApi

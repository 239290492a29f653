/*
 * Turns a help file and a command into a local file URL, hands it to UrlOpenSeam and keeps the
 * outcome in one state shared by the whole process. HtmlHelp stores the result before it calls
 * HtmlHelpLastError, which reads that record and warns at most once a run.
 */
#include "foundation/ui/mdlHtmlHelpApi.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/text/zavUtilitiesPaths.h"
#include "foundation/ui/UrlOpenSeam.h"
#include "foundation/ui/mdlAPIUtils.h"

#include <QWidget>

namespace mdlHtmlHelpApi {
namespace {

// As a signed 32-bit number this is negative, which is what HtmlHelpLastError tests for.
const qint32 kOpenFailed = qint32(0x80004005);

struct HelpState
{
    bool opened = false;
    qint32 lastError = 0;
    QString lastPage;   // the page that could not be opened
    bool told = false;  // the missing opener was told in this run
};

HelpState &state()
{
    static HelpState value;
    return value;
}

} // namespace

QUrl HelpUrl(const QString &HelpFile, int Command, const QVariant &Data)
{
    if (HelpFile.trimmed().isEmpty())
        return QUrl();
    QUrl url = QUrl::fromLocalFile(HelpFile);
    bool isNumber = false;
    const qlonglong context = Data.toLongLong(&isNumber);
    // Context 12 gives the anchor "context-12"; Data that does not convert to a number leaves the
    // address without an anchor.
    if (Command == HH_DISPLAY_SEARCH)
        url.setFragment(QStringLiteral("search"));
    else if (Command == HH_HELP_CONTEXT && isNumber)
        url.setFragment(QStringLiteral("context-%1").arg(context));
    return url;
}

int HtmlHelp(QWidget *hwndCaller, const QString &HelpFile, int Command, const QVariant &Data)
{
    if (HelpFile.isEmpty() || !zavUtilities::CheckFileExists(HelpFile))
        return 0;
    const bool opened = UrlOpenSeam::openUrl(HelpUrl(HelpFile, Command, Data));
    // Set whatever the result, so HelpWasOpened tells of an attempt on an existing file, not of a
    // success.
    state().opened = true;
    state().lastError = opened ? 0 : kOpenFailed;
    state().lastPage = opened ? QString() : HelpFile;
    if (!opened)
        HtmlHelpLastError(hwndCaller);
    return opened ? 1 : 0;
}

void HtmlHelpLastError(QWidget *owner)
{
    Q_UNUSED(owner);
    HelpState &help = state();
    if (help.lastError >= 0 || help.told)
        return;
    // Set before the message, so that a call arriving while the message is open returns at once.
    help.told = true;
    MsgBox(QStringLiteral("Не найдена программа для просмотра страницы справки. Страницу можно открыть в любом "
                          "браузере: ")
               + help.lastPage,
           MessageSeam::Exclamation);
}

void CloseAllHelpWindows(QWidget *owner)
{
    if (!state().opened)
        return;
    QList<QWidget *> windows;
    mdlAPIUtils::FindWindowsByText(QString(), QStringLiteral("HH Parent"), 0, windows);
    for (QWidget *window : windows) {
        if (window->parentWidget() == owner) {
            window->close();
            return;
        }
    }
}

bool HelpWasOpened()
{
    return state().opened;
}

} // namespace mdlHtmlHelpApi

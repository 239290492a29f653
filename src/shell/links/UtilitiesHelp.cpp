/*
 * Turns a help kind into an HTML page of the help folder and opens it, and starts remote support.
 * ShowHelp gets the page from HelpFilePath, which for kind 8 asks FocusedBoxTopic to look at the
 * keyboard focus at that moment. RunRemoteSupport reads its settings on each call and tries the
 * program before the page. The replaceable program starter is the one piece of state kept here.
 */
#include "shell/links/UtilitiesHelp.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/grid/mdlGridRows.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/AppFolders.h"
#include "foundation/ui/UrlOpenSeam.h"
#include "foundation/ui/mdlFormUtilities.h"
#include "foundation/ui/mdlHtmlHelpApi.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTextEdit>
#include <QUrl>

namespace Utilities {
namespace {

const int kGeneralTopic = 100;

QString topicPage(int topic) { return QStringLiteral("topic-%1.html").arg(topic); }

bool startDetached(const QString &program) { return QProcess::startDetached(program, {}); }

// Returns a reference to the stored function, so setProgramStarter can replace it by assignment.
ProgramStarter &starter()
{
    static ProgramStarter start = &startDetached;
    return start;
}

bool isBox(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w)
           || qobject_cast<const QPlainTextEdit *>(w) || mdlGrid::IsTDBGrid(w);
}

QString supportKey() { return mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\SUPPORT")); }

} // namespace

QString HelpFolder() { return QDir(AppFolders::programDir()).filePath(QStringLiteral("help")) + QLatin1Char('/'); }

// Walks up the parents of the focused widget twice: once to learn whether it lies in a document
// window, once to find an enclosing grid. With no focus both loops are skipped, inDocument stays
// false and the general topic is returned before isBox sees a null pointer.
int FocusedBoxTopic()
{
    const QWidget *focused = QApplication::focusWidget();
    bool inDocument = false;
    for (const QWidget *w = focused; w && !inDocument; w = w->parentWidget())
        inDocument = qobject_cast<const QMdiSubWindow *>(w) != nullptr;
    // A box inside a grid's editor counts as the grid.
    const QWidget *box = focused;
    // The loop does not stop at the first grid, so with nested grids the outermost one gives the
    // topic.
    for (const QWidget *w = focused; w; w = w->parentWidget())
        if (mdlGrid::IsTDBGrid(w))
            box = w;
    if (!inDocument || !isBox(box))
        return kGeneralTopic;
    // A box without the property reads as 0 and so falls back to the general topic; an id of 250
    // would give topic-250.html.
    const int id = box->property("HelpContextID").toInt();
    return id >= 1 ? id : kGeneralTopic;
}

QString HelpFilePath(int Kind)
{
    switch (Kind) {
    case 0:
        return HelpFolder() + QStringLiteral("index.html");
    case 1:
        return HelpFolder() + QStringLiteral("search.html");
    case 2:
        return HelpFolder() + topicPage(93);
    case 4:
        return HelpFolder() + topicPage(35);
    case 5:
        return HelpFolder() + topicPage(33);
    case 8:
        return HelpFolder() + topicPage(FocusedBoxTopic());
    default:
        return QString();
    }
}

void ShowHelp(int Kind)
{
    const QString page = HelpFilePath(Kind);
    if (page.isEmpty())
        return;
    // The missing page is told by the opener ("Файл не найден: " and the path).
    mdlHtmlHelpApi::HtmlHelp(mdlFormUtilities::OwnerWindow(nullptr), QDir::toNativeSeparators(page),
                             mdlHtmlHelpApi::HH_DISPLAY_TOPIC, {});
}

void setProgramStarter(ProgramStarter start) { starter() = start ? start : &startDetached; }

// A program that is set but unusable ends the call with a message; the support page is tried only
// when no program is set.
void RunRemoteSupport()
{
    const QString program = Registry().GetValueAsString(HKEY_CURRENT_USER, supportKey(), QStringLiteral("Program"), QString()).trimmed();
    if (!program.isEmpty()) {
        const QFileInfo info(program);
        // A bare name or relative path is refused, so the result does not depend on the current
        // folder or the search path.
        if (!info.isAbsolute() || !info.isFile() || !info.isExecutable()) {
            MsgBox(QStringLiteral("Программа удаленной поддержки не найдена: ") + QDir::toNativeSeparators(program),
                   MessageSeam::Exclamation);
            return;
        }
        if (!starter()(info.absoluteFilePath()))
            MsgBox(QStringLiteral("Не удалось запустить программу удаленной поддержки ") + QDir::toNativeSeparators(program),
                   MessageSeam::Exclamation);
        return;
    }
    const QString page = Registry().GetValueAsString(HKEY_CURRENT_USER, supportKey(), QStringLiteral("Page"), QString()).trimmed();
    // Strict mode makes a malformed address invalid instead of letting QUrl correct it.
    const QUrl url(page, QUrl::StrictMode);
    // The host is checked separately because a text such as https:page has the right scheme but
    // names no server.
    if (page.isEmpty() || !url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        MsgBox(QStringLiteral("Не задана страница удаленной поддержки (адрес https://...) в настройках программы."),
               MessageSeam::Exclamation);
        return;
    }
    if (!UrlOpenSeam::openUrl(url))
        MsgBox(QStringLiteral("Не удалось открыть страницу удаленной поддержки ") + page, MessageSeam::Exclamation);
}

} // namespace Utilities

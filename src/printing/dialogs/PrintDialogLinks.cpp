/*
 * Answers the print dialog's questions about the settings and the main window, so that the dialog
 * itself need not know the window's MDI area.
 */
#include "printing/dialogs/PrintDialogLinks.h"

#include "documents/kinds/mdlTdFormFormSetter.h"
#include "documents/session/DocumentHost.h"
#include "shell/settings/LetterSettings.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

QWidget *activeChild()
{
    // Any link of this chain may be null, for example when no document is open; the answer is then
    // nullptr.
    DocumentHost *host = documentHost();
    QMdiArea *area = host ? host->documentArea() : nullptr;
    QMdiSubWindow *sub = area ? area->currentSubWindow() : nullptr;
    return sub ? sub->widget() : nullptr;
}

} // namespace

namespace PrintDialogContext {

bool AllowMail()
{
    return gAllowMail;
}

bool HasActiveChild() { return activeChild() != nullptr; }

bool ActiveChildIsTdForm()
{
    const QWidget *child = activeChild();
    if (!child)
        return false;
    // An empty name must not match, since a child without an object name has an empty one too.
    const QString name = mdlTdFormFormSetter::GetTdFormName();
    return !name.isEmpty()
        && (child->objectName() == name || QLatin1String(child->metaObject()->className()) == name);
}

} // namespace PrintDialogContext

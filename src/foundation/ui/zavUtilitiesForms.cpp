/*
 * Collects the program's windows, finds them by name and places them. A document window is a form
 * whose direct parent is a QMdiSubWindow; that sub window, not the form inside it, is what gets
 * moved and sized. The searches build their list afresh on every call, so no list of forms has to
 * be kept up to date.
 */
#include "foundation/ui/zavUtilitiesForms.h"

#include "foundation/ui/mdlAPIUtils.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include <algorithm>

namespace zavUtilities {

namespace {

QMdiSubWindow *subWindowOf(const QWidget *form)
{
    return form ? qobject_cast<QMdiSubWindow *>(form->parentWidget()) : nullptr;
}

QList<QWidget *> documentWindows()
{
    QList<QWidget *> documents;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        for (QMdiArea *area : top->findChildren<QMdiArea *>()) {
            for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder)) {
                // A sub window can be empty; skipping it keeps null pointers out of the list.
                if (sub->widget())
                    documents << sub->widget();
            }
        }
    }
    return documents;
}

// New coordinate of one axis: centred, never below 0; the old one when the mode leaves the axis.
int centred(int area, int size, int old, bool thisAxis)
{
    // An area of 800 and a window of 600 give 100. With the two swapped the result would be -100,
    // so 0 keeps the window's left or top edge in view.
    return thisAxis ? std::max(0, (area - size) / 2) : old;
}

// Each axis is held back by the mode naming the other one, so CenterBoth moves both. The frame's
// size is used because move() places the corner of the frame too.
void moveCentred(QWidget *window, const QSize &area, int mode)
{
    const QSize size = window->frameGeometry().size();
    const int x = centred(area.width(), size.width(), window->x(), mode != CenterVertically);
    const int y = centred(area.height(), size.height(), window->y(), mode != CenterHorizontally);
    window->move(x, y);
}

// Sub windows are positioned within the viewport of the MDI area, so its size is preferred to that
// of the parent. The parent must not be null.
QSize innerArea(QWidget *parent)
{
    QMdiArea *area = qobject_cast<QMdiArea *>(parent);
    if (!area)
        area = parent->findChild<QMdiArea *>();
    return area ? area->viewport()->size() : parent->contentsRect().size();
}

} // namespace

// Top-level windows come before the documents, so a search by name meets them first. Hidden
// windows are included.
QList<QWidget *> LoadedForms()
{
    QList<QWidget *> forms;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QMdiSubWindow *>(top))
            forms << top;
    }
    return forms + documentWindows();
}

QString FormName(const QWidget *form)
{
    if (!form)
        return QString();
    const QString name = form->objectName();
    return name.isEmpty() ? QString::fromLatin1(form->metaObject()->className()) : name;
}

bool IsMdiChild(const QWidget *form)
{
    return subWindowOf(form) != nullptr;
}

QWidget *FirstVisibleMdiChild()
{
    for (QWidget *form : documentWindows()) {
        // Both tests are needed: a form can be hidden inside a sub window that is still shown.
        if (subWindowOf(form)->isVisible() && form->isVisible())
            return form;
    }
    return nullptr;
}

bool IsMdiChildOpen()
{
    return FirstVisibleMdiChild() != nullptr;
}

QWidget *FindLoadedForm(const QString &formName)
{
    for (QWidget *form : LoadedForms()) {
        if (FormName(form).compare(formName, Qt::CaseInsensitive) == 0)
            return form;
    }
    return nullptr;
}

bool IsFormLoadedVisible(const QString &formName)
{
    for (QWidget *form : LoadedForms()) {
        if (FormName(form) == formName)
            return form->isVisible();
    }
    return false;
}

void CenterForm(QWidget *form, int mode)
{
    // The position of a document window counts from its MDI area, not the desktop, so
    // CenterInParent handles those.
    if (!form || IsMdiChild(form))
        return;
    moveCentred(form, mdlAPIUtils::GetWorkArea(false).size(), mode);
}

void CenterInParent(QWidget *form, QWidget *parent, int mode)
{
    QMdiSubWindow *sub = subWindowOf(form);
    if (!sub || !parent)
        return;
    moveCentred(sub, innerArea(parent), mode);
}

void ResetFormToScale(QWidget *form)
{
    if (!form || form->isMinimized())
        return;
    QWidget *window = IsMdiChild(form) ? subWindowOf(form) : form;
    // Remembered before showNormal() changes it, so that the last step can restore it.
    const Qt::WindowStates state = window->windowState();
    if (state & Qt::WindowMaximized)
        window->showNormal();
    // Read after showNormal(), since a maximised form would give its maximised size. rect() starts
    // at 0,0, so the window goes to the top left corner.
    const QRect scale = form->rect();
    window->move(scale.topLeft());
    window->resize(scale.size());
    window->setWindowState(state);
}

} // namespace zavUtilities

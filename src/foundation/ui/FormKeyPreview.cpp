/*
 * Lets the shared key handlers see a form's keys before the focused control does. The filter sits
 * on the application, picks out key presses for the form's focused widget and offers each to the
 * key-down handler, then to the key-press handler. A handler swallows a key by setting its code to
 * 0, and the filter then returns true.
 */
#include "foundation/ui/FormKeyPreview.h"

#include "foundation/text/DateBoxFilter.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/ui/DateControls.h"
#include "foundation/ui/mdlFormUtilities.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

FormKeyPreview::FormKeyPreview(QWidget *form, bool scrollForm) : QObject(form), m_form(form), m_scrollForm(scrollForm)
{
}

FormKeyPreview *FormKeyPreview::install(QWidget *form, bool scrollForm)
{
    if (!form)
        return nullptr;
    auto *preview = new FormKeyPreview(form, scrollForm);
    // An application filter reaches every control, including ones added later. The form is the
    // filter's parent, and Qt drops a filter once it is destroyed.
    qApp->installEventFilter(preview);
    return preview;
}

int FormKeyPreview::keyCodeOf(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return mdlFormUtilities::KeyReturn;
    case Qt::Key_PageUp: return mdlFormUtilities::KeyPageUp;
    case Qt::Key_PageDown: return mdlFormUtilities::KeyPageDown;
    case Qt::Key_Insert: return mdlFormUtilities::KeyInsert;
    default: return 0;
    }
}

bool FormKeyPreview::belongsToForm(QObject *watched) const
{
    auto *widget = qobject_cast<QWidget *>(watched);
    // A key that a control ignores is sent on to its parents and passes the filter again;
    // accepting only the focused widget handles it once.
    return widget && m_form && widget == QApplication::focusWidget() && mdlFormUtilities::FormOf(widget) == m_form;
}

bool FormKeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && belongsToForm(watched))
        return handleKey(static_cast<QKeyEvent *>(event));
    return QObject::eventFilter(watched, event);
}

bool FormKeyPreview::handleKey(QKeyEvent *event)
{
    int keyCode = keyCodeOf(event);
    // Enter on a button presses it; the form never sees that key.
    if (keyCode == mdlFormUtilities::KeyReturn && qobject_cast<QAbstractButton *>(QApplication::focusWidget()))
        return false;
    if (keyCode != 0) {
        // keyCode is changed by the handler; a code still not 0 means the key goes on to the
        // key-press stage.
        mdlFormUtilities::FormKeyDownHandler(keyCode, DateBoxFilter::shiftOf(event), m_scrollForm);
        if (keyCode == 0)
            return true;
    }
    // Focus is read again, in case the key-down handler moved it.
    QWidget *box = QApplication::focusWidget();
    // A date box with its own key filter already hands its keys to the date-box handlers.
    if (DateUtilities::IsDateControl(box) && box->findChild<DateBoxFilter *>(QString(), Qt::FindDirectChildrenOnly))
        return false;
    int keyAscii = DateBoxFilter::keyAsciiOf(event);
    // The key stands for no character, so the key-press handler has nothing to judge.
    if (keyAscii == 0)
        return false;
    mdlFormUtilities::FormKeyPressHandler(keyAscii);
    return keyAscii == 0;
}

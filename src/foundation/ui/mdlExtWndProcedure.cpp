/*
 * Attaches event handlers to a form's controls and holds the rules those handlers apply to keys,
 * right clicks, the wheel and the tray icon. SubclassFormControls fills a list of clsExtWndProc
 * objects, which UnsubclassControls later disables and destroys. The handlers find their menu and
 * wheel objects through properties of the window, and their result tells whether the event is
 * finished with.
 */
#include "foundation/ui/mdlExtWndProcedure.h"

#include "foundation/text/TextBoxState.h"
#include "foundation/ui/FormControls.h"
#include "foundation/ui/MWheel.h"
#include "foundation/ui/clsExtWndProc.h"
#include "foundation/ui/zavUtilitiesControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QSystemTrayIcon>
#include <QWheelEvent>

namespace mdlExtWndProcedure {

namespace {


// A property may hold a guarded object pointer or a number. A pointer whose object has been
// destroyed counts as absent, as does the number 0.
bool hasProperty(const QWidget *w, const char *name)
{
    const QVariant value = w->property(name);
    if (!value.isValid())
        return false;
    if (value.canConvert<QPointer<QObject>>())
        return !value.value<QPointer<QObject>>().isNull();
    return value.toInt() != 0;
}

// Null when the property is missing, its object has been destroyed, or the object is not a T.
template <typename T>
T *objectProperty(const QWidget *w, const char *name)
{
    return qobject_cast<T *>(w->property(name).value<QPointer<QObject>>().data());
}

bool isTextBox(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w);
}

void subclassBox(QWidget *control, WndProcList &WndProcs, QMenu *EditMenu, MWheel *Wheel)
{
    clsExtWndProc *proc = AddExtWndProc(WndProcs, control);
    proc->PopupMenuObject(EditMenu);
    // Single-line boxes get the menu but no wheel object. Menu and wheel are handed over before
    // the handler is enabled.
    if (qobject_cast<QPlainTextEdit *>(control) || qobject_cast<QCheckBox *>(control))
        proc->MWheelObject(Wheel);
    proc->EnableExtWndProc();
}

// The scroll area that shows the form's content frame.
QScrollArea *contentArea(QWidget *Form)
{
    for (QScrollArea *area : Form->findChildren<QScrollArea *>()) {
        if (area->widget() && area->widget()->objectName() == QLatin1String("Frame"))
            return area;
    }
    return nullptr;
}

} // namespace

// Boxes are handled only when there is an edit menu. One already marked by
// DisableCustomPopupMenuForWindow is passed over entirely, so it gets no wheel object either.
void SubclassFormControls(QWidget *Form, WndProcList &WndProcs, QMenu *EditMenu, MWheel *Wheel)
{
    if (!Form)
        return;
    if (EditMenu) {
        for (QWidget *control : FormControls::of(Form)) {
            if ((isTextBox(control) || qobject_cast<QCheckBox *>(control))
                && !hasProperty(control, CustomPopupMenuDisabledProperty))
                subclassBox(control, WndProcs, EditMenu, Wheel);
        }
    }
    const bool hasData = Form->property(HasDataControlProperty).toBool();
    // A form with a data control needs its own handler for system close even without a wheel; the
    // wheel object passed below is then null.
    if (!Wheel && !hasData)
        return;
    clsExtWndProc *proc = AddExtWndProc(WndProcs, Form);
    proc->MWheelObject(Wheel);
    proc->ProcessSystemClose(hasData);
    proc->EnableExtWndProc();
    // The scroll area around the content frame gets a handler of its own for the wheel, beside the
    // form's.
    if (QScrollArea *area = contentArea(Form); area && Wheel) {
        clsExtWndProc *areaProc = AddExtWndProc(WndProcs, area);
        areaProc->MWheelObject(Wheel);
        areaProc->EnableExtWndProc();
    }
}

// The handler is disabled before it is destroyed. An empty pointer is accepted, so releasing twice
// does no harm.
void ReleaseExtWndProc(std::unique_ptr<clsExtWndProc> &WndProc)
{
    if (WndProc)
        WndProc->DisableExtWndProc();
    WndProc.reset();
}

void UnsubclassControls(WndProcList &WndProcs)
{
    for (auto &proc : WndProcs)
        ReleaseExtWndProc(proc);
    WndProcs.clear();
}

// The new handler belongs to the list and is not enabled yet; the caller sets it up first. The
// returned pointer is good until the list releases the handler.
clsExtWndProc *AddExtWndProc(WndProcList &WndProcs, QWidget *window)
{
    WndProcs.push_back(std::make_unique<clsExtWndProc>(window));
    return WndProcs.back().get();
}

bool DisableCustomPopupMenuForWindow(bool Disabled, QWidget *window)
{
    if (!window)
        return false;
    // Setting an invalid QVariant removes the dynamic property, so hasProperty then finds no mark.
    window->setProperty(CustomPopupMenuDisabledProperty, Disabled ? QVariant(1) : QVariant());
    return true;
}

void DisableCustomPopupMenu(bool Disabled, QWidget *Form, const QString &PropertyName, const QStringList &Patterns,
                            int Mode, bool CaseSensitive)
{
    const QList<QWidget *> controls =
        zavUtilities::FindControlsByProperty(Form, PropertyName, Patterns, true, Mode, CaseSensitive);
    for (QWidget *control : controls)
        DisableCustomPopupMenuForWindow(Disabled, control);
}

bool ExtWndProc(QWidget *window, QEvent *event)
{
    if (!window || !event)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return WndProc_Char(window, event);
    case QEvent::MouseButtonPress:
    case QEvent::ContextMenu:
        return WndProc_RightButtonDown(window, event);
    case QEvent::Wheel:
        return WndProc_WheelScroll(window, event);
    default:
        return false;
    }
}

// Enter in a multi-line box one character short of its limit would add a
// line break (two characters) that does not fit: the key is dropped.
bool WndProc_Char(QWidget *window, QEvent *event)
{
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    const auto *box = qobject_cast<const QPlainTextEdit *>(window);
    if (!box || QApplication::focusWidget() != window)
        return false;
    // A missing limit reads as 0 and means no limit. With a limit of 10, Enter is dropped at 9
    // characters, while at 8 the two-character break still fits.
    const int maxLength = box->property(MaxLengthProperty).toInt();
    if (maxLength <= 0 || TextBoxStates::read(box).text.size() != maxLength - 1)
        return false;
    QApplication::beep();
    return true;
}

bool WndProc_RightButtonDown(QWidget *window, QEvent *event)
{
    QMenu *menu = objectProperty<QMenu>(window, PopupMenuProperty);
    if (!menu)
        return false;
    // The button press has already opened the menu, so the context-menu event that the mouse
    // causes is swallowed to keep a second menu away. One asked for from the keyboard passes on.
    if (event->type() == QEvent::ContextMenu)
        return static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Mouse;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::RightButton)
        return false;
    if (window->window()) {
        // The focus moves first, so the clicked box is the focused one when the menu opens.
        window->setFocus(Qt::MouseFocusReason);
        menu->popup(mouse->globalPosition().toPoint());
    }
    return true;
}

bool WndProc_WheelScroll(QWidget *window, QEvent *event)
{
    MWheel *wheel = objectProperty<MWheel>(window, MWheelProperty);
    if (!wheel)
        return false;
    // The wheel object does the scrolling, and True keeps the event from being handled again.
    wheel->OnWMWheelScroll(*static_cast<QWheelEvent *>(event));
    return true;
}

bool WndProc_SysTray(QWidget *window, QSystemTrayIcon::ActivationReason reason)
{
    if (!window || !hasProperty(window, ProcessSysTrayIconProperty))
        return false;
    // The handler is called by name, so the window must declare OnSysTrayIcon as a slot or
    // invokable method taking an int. The result stays False even after the call.
    QMetaObject::invokeMethod(window, "OnSysTrayIcon", Q_ARG(int, reason));
    return false;
}

void ForwardSysTrayIcon(QSystemTrayIcon *icon, QWidget *window)
{
    if (!icon || !window)
        return;
    // The window is the connection's context object: Qt drops the connection when it is destroyed,
    // so the captured pointer is not used afterwards.
    QObject::connect(icon, &QSystemTrayIcon::activated, window,
                     [window](QSystemTrayIcon::ActivationReason reason) { WndProc_SysTray(window, reason); });
}

} // namespace mdlExtWndProcedure

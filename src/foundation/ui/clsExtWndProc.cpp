/*
 * Passes the events of one window to a shared procedure by acting as that window's event filter.
 * The menu, wheel and flags are held in members and copied to dynamic properties of the window
 * when filtering is enabled, so they have to be set before EnableExtWndProc. Disabling takes both
 * the filters and the properties off again, and the destructor does the same.
 */
#include "foundation/ui/clsExtWndProc.h"

#include "foundation/ui/MWheel.h"
#include "foundation/ui/mdlExtWndProcedure.h"

#include <QAbstractScrollArea>
#include <QMenu>

clsExtWndProc::clsExtWndProc(QWidget *window) : m_window(window)
{
}

clsExtWndProc::~clsExtWndProc()
{
    DisableExtWndProc();
}

void clsExtWndProc::hWnd(QWidget *window)
{
    // The window is fixed while enabled, because DisableExtWndProc takes the filters and
    // properties off whatever m_window points to at that time.
    if (!m_enabled)
        m_window = window;
}

void clsExtWndProc::PopupMenuObject(QMenu *mnuObject)
{
    m_popupMenu = mnuObject;
}

void clsExtWndProc::MWheelObject(MWheel *MWObject)
{
    m_wheel = MWObject;
}

void clsExtWndProc::EnableExtWndProc()
{
    if (!m_window || m_enabled)
        return;
    m_window->installEventFilter(this);
    if (QWidget *viewport = viewportOf())
        viewport->installEventFilter(this);
    m_enabled = true;
    SetClientWndProperties();
}

void clsExtWndProc::DisableExtWndProc()
{
    if (!m_enabled)
        return;
    // Cleared before the window is tested, so that after the window has been destroyed a new one
    // can be set and enabled.
    m_enabled = false;
    if (!m_window)
        return;
    m_window->removeEventFilter(this);
    if (QWidget *viewport = viewportOf())
        viewport->removeEventFilter(this);
    RemoveClientWndProperties();
}

bool clsExtWndProc::eventFilter(QObject *watched, QEvent *event)
{
    // Viewport events are handed on under m_window, since that is the widget carrying the
    // properties.
    if (!m_enabled || !m_window || (watched != m_window && watched != viewportOf()))
        return false;
    return mdlExtWndProcedure::ExtWndProc(m_window, event);
}

// A property that would be 0 is not set at all: absent and 0 mean the same.
void clsExtWndProc::SetClientWndProperties()
{
    using namespace mdlExtWndProcedure;
    if (m_popupMenu)
        m_window->setProperty(PopupMenuProperty, QVariant::fromValue(QPointer<QObject>(m_popupMenu.data())));
    if (m_wheel)
        m_window->setProperty(MWheelProperty, QVariant::fromValue(QPointer<QObject>(m_wheel.data())));
    if (m_processSystemClose)
        m_window->setProperty(ProcessSystemCloseProperty, 1);
    if (m_processSysTrayIcon)
        m_window->setProperty(ProcessSysTrayIconProperty, 1);
}

void clsExtWndProc::RemoveClientWndProperties()
{
    using namespace mdlExtWndProcedure;
    // Setting an invalid QVariant removes a dynamic property.
    for (const char *name : {PopupMenuProperty, MWheelProperty, ProcessSystemCloseProperty,
                             ProcessSysTrayIconProperty})
        m_window->setProperty(name, QVariant());
}

QWidget *clsExtWndProc::viewportOf() const
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(m_window.data());
    return area ? area->viewport() : nullptr;
}

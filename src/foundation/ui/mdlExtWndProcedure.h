#pragma once

#include <QStringList>

#include <memory>
#include <vector>

class MWheel;
class QEvent;
class QMenu;
#include <QSystemTrayIcon>
class QWidget;
class clsExtWndProc;

// The shared procedure of the subclassed windows of the document forms:
// a right click in a box pops up the main window's Edit menu, the wheel
// scrolls the whole form through its MWheel receiver (a form commits the box
// being typed into in its own close, through its binder), Enter in a full multi-line box beeps, and
// a tray-icon click is forwarded to the form.
namespace mdlExtWndProcedure {

inline constexpr const char *PopupMenuProperty = "PopupMenu";
inline constexpr const char *MWheelProperty = "MWheel";
inline constexpr const char *ProcessSystemCloseProperty = "ProcessSystemClose";
inline constexpr const char *ProcessSysTrayIconProperty = "ProcessSysTrayIcon";
inline constexpr const char *CustomPopupMenuDisabledProperty = "CustomPopupMenuDisabled";
// A form that holds data controls says so with this property (True).
inline constexpr const char *HasDataControlProperty = "HasDataControl";
// The limit of a multi-line text box (QPlainTextEdit); 0 or none: no limit.
inline constexpr const char *MaxLengthProperty = "MaxLength";

using WndProcList = std::vector<std::unique_ptr<clsExtWndProc>>;

// Subclasses the text and check boxes of Form (when EditMenu is given) and
// the form window with its content scroll area (when MWheel is given or the
// form holds data controls).
void SubclassFormControls(QWidget *Form, WndProcList &WndProcs, QMenu *EditMenu, MWheel *Wheel);

// Disables and releases every cell; an empty list does nothing.
void UnsubclassControls(WndProcList &WndProcs);
// Disables one cell's procedure and releases the object.
void ReleaseExtWndProc(std::unique_ptr<clsExtWndProc> &WndProc);

// Appends a new clsExtWndProc for window and gives it back.
clsExtWndProc *AddExtWndProc(WndProcList &WndProcs, QWidget *window);

// Sets (Disabled True) or removes the mark that keeps a box's own context
// menu; must come before SubclassFormControls. False for no window.
bool DisableCustomPopupMenuForWindow(bool Disabled, QWidget *window);
// The same on every control of Form whose PropertyName ("NAME", "DATAFIELD"
// or "TAG") matches one of the patterns (StringUtilities::MatchText with
// Mode: 1 begins with, 2 ends with, 3 contains, other equals).
void DisableCustomPopupMenu(bool Disabled, QWidget *Form, const QString &PropertyName, const QStringList &Patterns,
                            int Mode = 0, bool CaseSensitive = false);

// The procedure: True when the event is handled here and must not go on.
bool ExtWndProc(QWidget *window, QEvent *event);

// Forwards the clicks of a tray icon to window's OnSysTrayIcon(int) member,
// which gets the icon's QSystemTrayIcon::ActivationReason, while window has
// "ProcessSysTrayIcon".
void ForwardSysTrayIcon(QSystemTrayIcon *icon, QWidget *window);

// The handlers, each true when the event is not to go on.
bool WndProc_Char(QWidget *window, QEvent *event);
bool WndProc_RightButtonDown(QWidget *window, QEvent *event);
bool WndProc_WheelScroll(QWidget *window, QEvent *event);
bool WndProc_SysTray(QWidget *window, QSystemTrayIcon::ActivationReason reason);

} // namespace mdlExtWndProcedure

#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class QCheckBox;
class QObject;
class QWidget;

// The shared behaviour of the data-entry forms: a dialog comes back with the
// size, place and state it had when it was closed; Enter moves to the next
// box, Insert switches between inserting and overwriting, Ctrl+V pastes,
// PageUp and PageDown scroll a document form; and small form utilities.
// Sizes and places are in twips (mdlAPIUtils::TwipsPerPixelX / Y).
namespace mdlFormUtilities {

// Placement, under HKEY_CURRENT_USER\SubKey: "Form_WindowState" (0 normal,
// 1 minimised, 2 maximised), "Form_Width", "Form_Height" and "Form_Left",
// "Form_Top" (the window without its frame). An empty SubKey does nothing.
void SaveFormPlacement(QWidget *Form, const QString &SubKey);
// A stored minimised or maximised state is applied and nothing more; else
// the stored size and place are fitted to the work area. A form stored
// without a place is centred on the work area. A form with nothing stored
// keeps its own size, limited to the work area (and then centred). The work
// area of a document window is its main window's document area. A window is
// centred on the window it belongs to (OwnerWindow), where there is one.
// True when a placement was stored.
bool RestoreFormPlacement(QWidget *Form, const QString &SubKey);
// The shown window a dialog belongs to: its parent's window, else the active
// modal dialog or window, else the main window; null when none is shown.
QWidget *OwnerWindow(const QWidget *Form);
// A window centred on its owner (on the work area when it has none), kept inside the work area.
void CentreOnOwner(QWidget *Form);
// Height and Width (0 or less: the present ones) limited to the work area;
// the form moved up / left just enough to end inside it.
void FitFormToWorkArea(QWidget *Form, int Height, int Width);
// The form's present size limited to the work area, and the form moved just
// enough to lie inside it; for a shown window its frame is counted too.
void KeepInsideWorkArea(QWidget *Form);
// Puts the form's outer top left corner at Top, Left (twips), then keeps it inside the work area
// as KeepInsideWorkArea does.
void PlaceForm(QWidget *Form, int Top, int Left);
// The program's registry path of "Grid\" + FormName + "\" + SubName.
QString GridSettingsRegistryPath(const QString &FormName, const QString &SubName);

// Keyboard. KeyAscii is a Windows-1251 character code, KeyCode a Windows key
// code, Shift the mask 1 Shift, 2 Ctrl, 4 Alt. They act on the focused box.
enum KeyCodes { KeyReturn = 13, KeyPageUp = 33, KeyPageDown = 34, KeyInsert = 45 };
// A box with this property set takes only the keys of a number
// (zavUtilities::IsNumericKey); any other character is refused with a beep.
inline constexpr const char *NumericKeysOnlyProperty = "NumericKeysOnly";
void FormKeyPressHandler(int &KeyAscii);
void FormKeyDownHandler(int &KeyCode, int Shift, bool ScrollForm = false);
// The codes that overwrite the character after the caret in overwrite mode.
bool IsOverwriteKey(int KeyAscii);

// The form the focused control belongs to: a document window's own widget
// inside its MDI frame, or the control's top-level window.
QWidget *ActiveForm();
QWidget *FormOf(QWidget *control);
// A one-line (QLineEdit) or multi-line (QPlainTextEdit) text box.
bool IsTextBox(const QWidget *control);
bool IsMultiLineTextBox(const QWidget *control);

// The next control in tab order (visible, enabled, taking Tab focus) gets
// the focus; True when there was one.
bool MoveToNextControl(QWidget *Control);

// Requests to the tab-order service of the document forms (TabOrderService),
// each made of a new service for the form. Form none: the active form; the
// form of Control for the routines given a control. Without a service they
// answer none or False.
// The next box after Control in the form's tab order; none when there is none.
QWidget *FindNextControlOf(QWidget *Control);
// The next box in the user's own tab order; MoveToNextBox gives it the focus.
QWidget *FindNextBox(QWidget *Control);
bool MoveToNextBox(QWidget *Control);
// Applies the user's stored tab order to the form; True when applied.
bool ApplyTabIndexes(QWidget *Form = nullptr);
// Widens MaxTabIndex and MinTabIndex to the form's tab stops.
bool GetTabIndexLimits(QWidget *Form, int &MaxTabIndex, int &MinTabIndex);
// The list of the form's boxes shown modally, to look at or to change the
// order; True when it was closed with OK.
bool ShowTabOrderDialog(QWidget *Form = nullptr);
bool EditTabOrderDialog(QWidget *Form = nullptr);

// The sum of the numbers in the named boxes of a form's box finder (its
// dValue); a name with a leading "-" is subtracted.
template <class BoxFinder>
double SumOfBoxes(BoxFinder &Grafa, const QStringList &Names)
{
    double sum = 0;
    for (const QString &name : Names) {
        const QString trimmed = name.trimmed();
        if (trimmed.startsWith(QLatin1Char('-')))
            sum -= Grafa.dValue(trimmed.mid(1).trimmed());
        else
            sum += Grafa.dValue(trimmed);
    }
    return sum;
}

// Form utilities.
void EnableContainer(QWidget *Container, bool Enabled);
void SetControlsEnabled(bool Enabled, const QList<QWidget *> &Controls);
void SetItemsEnabled(bool Enabled, const QMap<QString, QObject *> &Items, const QStringList &Keys = {});
void SetCheckBoxValue(bool Flag, QCheckBox *CheckBox);
// An element of a control array is named "Name_Index".
bool IsInsideContainer(const QWidget *Control, const QString &ContainerName, int Index = -1);
// A control's name without its array index ("tDate_1" -> "tDate", 1);
// index -1 for a control that is no array element.
QString ControlBaseName(const QWidget *Control, int *Index = nullptr);
bool ControlArrayIndexExists(const QList<QWidget *> &ControlArray, int Index);
int ButtonRowWidth(const QWidget *Form, int Top, int Gap, int Margin);

} // namespace mdlFormUtilities

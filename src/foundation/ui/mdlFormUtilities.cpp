/*
 * Brings data-entry windows back to where they were closed and gives their text boxes a shared
 * keyboard behaviour. Placement is reckoned in twips: a window's pixel geometry is converted,
 * fitted to the work area and converted back when it is applied, while the registry holds the
 * values between sessions. Key codes reach the two handlers by reference, and a code set to 0
 * tells the caller that the key is used up or refused. Tab-order requests build a short-lived
 * service for the form concerned and answer false or null without one. The remaining helpers deal
 * with control states, names and button widths.
 */
#include "foundation/ui/mdlFormUtilities.h"

#include "foundation/db/QENDeclarations.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/StringUtilitiesWrap.h"
#include "foundation/text/zavUtilitiesNumbers.h"
#include "foundation/ui/DateControls.h"
#include "foundation/ui/Scrolling.h"
#include "foundation/ui/TabOrderService.h"
#include "foundation/ui/mdlAPIUtils.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace mdlFormUtilities {
namespace {

// Saving and restoring share these value names; a changed name makes placements already stored
// unreadable.
const QString kState = QStringLiteral("Form_WindowState");
const QString kWidth = QStringLiteral("Form_Width");
const QString kHeight = QStringLiteral("Form_Height");
const QString kLeft = QStringLiteral("Form_Left");
const QString kTop = QStringLiteral("Form_Top");

// Rounds to the nearest unit, so a twips value that is no whole number of pixels shifts slightly
// when applied: at 15 twips to a pixel, 1507 twips become 100 pixels, which read back as 1500.
int toTwipsX(int pixels) { return qRound(pixels * mdlAPIUtils::TwipsPerPixelX()); }
int toTwipsY(int pixels) { return qRound(pixels * mdlAPIUtils::TwipsPerPixelY()); }
int toPixelsX(int twips) { return qRound(twips / mdlAPIUtils::TwipsPerPixelX()); }
int toPixelsY(int twips) { return qRound(twips / mdlAPIUtils::TwipsPerPixelY()); }

// Minimised is tested first because Qt can hold both flags at once; a maximised window that was
// then minimised gives 1.
int windowStateCode(const QWidget *form)
{
    if (form->isMinimized())
        return 1;
    if (form->isMaximized())
        return 2;
    return 0;
}

// The form's rectangle in twips. The window frame is left out: its size is
// known only once the window is shown, and a dialog is placed before that.
QRect outerTwips(const QWidget *form)
{
    const QRect frame = form->geometry();
    return QRect(toTwipsX(frame.x()), toTwipsY(frame.y()), toTwipsX(frame.width()), toTwipsY(frame.height()));
}

// Width and height are kept to at least one pixel, as a few twips would round to 0: at 15 twips to
// a pixel, 5 twips become 1 pixel here.
void setOuterTwips(QWidget *form, const QRect &outer)
{
    form->setGeometry(toPixelsX(outer.x()), toPixelsY(outer.y()), std::max(toPixelsX(outer.width()), 1),
                      std::max(toPixelsY(outer.height()), 1));
}

// The desktop's frame around a window, in pixels. A window not shown yet is
// given the frame of the window it belongs to, or of the active window.
QMargins frameMargins(const QWidget *form)
{
    const QWidget *framed = form && form->isVisible() ? form : nullptr;
    if (!framed && form && form->parentWidget())
        framed = form->parentWidget()->window();
    if (!framed)
        framed = QApplication::activeWindow();
    // With no visible window to measure, the frame counts as zero and the whole work area is
    // available.
    if (!framed || !framed->isVisible())
        return {};
    const QRect outer = framed->frameGeometry();
    const QRect inner = framed->geometry();
    // QRect's right and bottom lie one pixel short of x + width and y + height, but in both
    // rectangles alike, so the differences are exact. An outer left of 100 and an inner left of
    // 108 give a margin of 8.
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

// The part of the desktop's work area a window's inside may take (its frame
// left around it); for a document window inside the main window, the main window's document area.
QRect workAreaTwips(const QWidget *form)
{
    // Only the MDI frame itself matches, not the widget inside it. Its position is relative to the
    // area's viewport, so the viewport's own rectangle is the right one to compare with, and no
    // desktop frame is taken off.
    if (const auto *sub = qobject_cast<const QMdiSubWindow *>(form); sub && sub->mdiArea()) {
        const QRect inner = sub->mdiArea()->viewport()->rect();
        return QRect(toTwipsX(inner.x()), toTwipsY(inner.y()), toTwipsX(inner.width()), toTwipsY(inner.height()));
    }
    const QMargins frame = frameMargins(form);
    return mdlAPIUtils::GetWorkArea(true).marginsRemoved(QMargins(toTwipsX(frame.left()), toTwipsY(frame.top()), toTwipsX(frame.right()),
                                 toTwipsY(frame.bottom())));
}

void centreOnWorkArea(QWidget *form)
{
    const QRect area = workAreaTwips(form);
    QRect outer = outerTwips(form);
    outer.moveCenter(area.center());
    setOuterTwips(form, outer);
}

// A window not shown yet takes the size its layout gives it, the size it would be shown at.
void takeNaturalSize(QWidget *form)
{
    // WA_Resized marks a window whose size was set explicitly; adjustSize would throw that size
    // away.
    if (form->isWindow() && !form->isVisible() && !form->testAttribute(Qt::WA_Resized))
        form->adjustSize();
}

// A window is centred on the window it belongs to, a document window on its document area.
void centreOnOwnerOrArea(QWidget *form)
{
    // A document window takes no owner: its geometry is in viewport coordinates, while an owner's
    // is in screen coordinates.
    const QWidget *owner = qobject_cast<QMdiSubWindow *>(form) ? nullptr : OwnerWindow(form);
    if (!owner) {
        centreOnWorkArea(form);
        return;
    }
    QRect inner = form->geometry();
    inner.moveCenter(owner->geometry().center());
    form->move(inner.topLeft());
    // An owner near the screen's edge can push the form out. A form 600 pixels wide centred on x =
    // 100 would start near -200, and this brings it back.
    KeepInsideWorkArea(form);
}

void deleteAfterCaret(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        StringUtilities::DeleteCharAfterCaret(line);
    else if (auto *text = qobject_cast<QPlainTextEdit *>(box))
        StringUtilities::DeleteCharAfterCaret(text);
}

bool boxHoldsText(const QWidget *box)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return !line->text().isEmpty();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(box))
        return !text->document()->isEmpty();
    return false;
}

// Asks isHidden, not isVisible, so the answer depends on the list's own flag and not on whether
// its parents are shown.
bool tipsListShown(const QWidget *form)
{
    const QWidget *tips = form ? form->findChild<QWidget *>(QStringLiteral("FrameTips")) : nullptr;
    return tips && !tips->isHidden();
}

// Controls that take focus by click only lack the TabFocus bit and are passed over; isVisible also
// leaves out controls inside a hidden parent.
bool takesTabFocus(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled();
}

} // namespace

void SaveFormPlacement(QWidget *Form, const QString &SubKey)
{
    if (!Form || SubKey.isEmpty())
        return;
    clsRegistry &registry = Registry();
    // The key stays current in the registry object until CloseCurrentKey, so any new return below
    // this point must close it first.
    if (!registry.CreateCurrentKey(HKEY_CURRENT_USER, SubKey))
        return;
    const QRect outer = outerTwips(Form);
    registry.PutCurrentNumber(kState, windowStateCode(Form));
    registry.PutCurrentNumber(kWidth, outer.width());
    registry.PutCurrentNumber(kHeight, outer.height());
    // The place is written in the normal state only. Closing a maximised or minimised form leaves
    // the Left and Top of an earlier normal close as they were.
    if (windowStateCode(Form) == 0) {
        registry.PutCurrentNumber(kLeft, outer.x());
        registry.PutCurrentNumber(kTop, outer.y());
    }
    registry.CloseCurrentKey();
}

bool RestoreFormPlacement(QWidget *Form, const QString &SubKey)
{
    if (!Form || SubKey.isEmpty())
        return false;
    // Comes before any measuring, because the present size serves below as the default for missing
    // values and as the size to fit.
    takeNaturalSize(Form);
    clsRegistry &registry = Registry();
    if (!registry.OpenCurrentKey(HKEY_CURRENT_USER, SubKey)) {
        // Never closed here before: a window bigger than this screen still opens inside it.
        const QRect natural = outerTwips(Form);
        KeepInsideWorkArea(Form);
        // A form that already fitted is not moved; centring follows only when the fitting changed
        // its rectangle.
        if (outerTwips(Form) != natural)
            centreOnOwnerOrArea(Form);
        return false;
    }
    const int state = registry.GetCurrentValueAsNumber(kState, windowStateCode(Form));
    if (state == 1 || state == 2) {
        // Sets the state without showing the form; a hidden window takes it on when it is shown.
        Form->setWindowState(state == 1 ? Qt::WindowMinimized : Qt::WindowMaximized);
        registry.CloseCurrentKey();
        return true;
    }
    // Any other stored number counts as normal. The state is cleared before the rectangle is read
    // for the defaults.
    Form->setWindowState(Qt::WindowNoState);
    QRect outer = outerTwips(Form);
    // Both values are needed: a Left without a Top counts as no place.
    const bool placed = registry.CurrentKeyValueExists(kLeft) && registry.CurrentKeyValueExists(kTop);
    const int height = registry.GetCurrentValueAsNumber(kHeight, outer.height());
    const int width = registry.GetCurrentValueAsNumber(kWidth, outer.width());
    if (placed) {
        // A place stored on a larger or another screen starts inside this work area.
        const QRect area = workAreaTwips(Form);
        // Only the left and top edges are limited here; FitFormToWorkArea deals with the far
        // edges. In an area from 0 to 28800, a stored Left of -3000 becomes 0, while 40000 with a
        // width of 6000 stays until the fitting makes it 22800.
        outer.moveTo(std::max(registry.GetCurrentValueAsNumber(kLeft, outer.x()), area.left()),
                     std::max(registry.GetCurrentValueAsNumber(kTop, outer.y()), area.top()));
        // Must precede FitFormToWorkArea, which reads the place from the form itself and receives
        // only the size.
        setOuterTwips(Form, outer);
    }
    FitFormToWorkArea(Form, height, width);
    if (!placed && windowStateCode(Form) == 0)
        centreOnOwnerOrArea(Form);
    registry.CloseCurrentKey();
    return true;
}

QWidget *OwnerWindow(const QWidget *Form)
{
    // Form is excluded because it may itself be the active window. A hidden or minimised candidate
    // is passed over and the next one is tried.
    const auto usable = [Form](QWidget *window) {
        return window && window != Form && window->isVisible() && !window->isMinimized() ? window : nullptr;
    };
    if (Form && Form->parentWidget())
        if (QWidget *parent = usable(Form->parentWidget()->window()))
            return parent;
    if (QWidget *modal = usable(QApplication::activeModalWidget()))
        return modal;
    if (QWidget *active = usable(QApplication::activeWindow()))
        return active;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(top) && usable(top))
            return top;
    return nullptr;
}

void CentreOnOwner(QWidget *Form)
{
    // Embedded widgets and MDI frames are not windows in Qt's sense, so they are left where they
    // are.
    if (!Form || !Form->isWindow())
        return;
    takeNaturalSize(Form);
    centreOnOwnerOrArea(Form);
}

void FitFormToWorkArea(QWidget *Form, int Height, int Width)
{
    if (!Form)
        return;
    const QRect area = workAreaTwips(Form);
    const QRect present = outerTwips(Form);
    const int height = Height > 0 ? std::min(Height, area.height()) : present.height();
    // Moves up only when the lower edge passes the area's end. With an area from 0 to 12000, a top
    // of 9000 and a height of 5000, the end would be 14000, so the top becomes 7000. The present
    // height used for Height 0 is not limited, so a form taller than the area gets a top above it.
    const int top = present.y() + height > area.y() + area.height() ? area.y() + area.height() - height : present.y();
    const int width = Width > 0 ? std::min(Width, area.width()) : present.width();
    const int left = present.x() + width > area.x() + area.width() ? area.x() + area.width() - width : present.x();
    const QRect fitted(left, top, width, height);
    // A form that already fits gets no setGeometry call, which would also mark its size as
    // explicit for takeNaturalSize.
    if (fitted != present)
        setOuterTwips(Form, fitted);
}

void KeepInsideWorkArea(QWidget *Form)
{
    if (!Form)
        return;
    const QRect present = outerTwips(Form);
    // Passing the present size explicitly has it limited to the area; zeros would leave it
    // unlimited.
    FitFormToWorkArea(Form, present.height(), present.width());
    const QRect area = workAreaTwips(Form);
    QRect fitted = outerTwips(Form);
    if (fitted.x() >= area.x() && fitted.y() >= area.y())
        return;
    // The fitting moves only up and left, so a form beginning before the area is pushed right or
    // down here. With an area starting at x = 900, a form at 0 moves to 900. Its size was limited
    // first, so it still ends inside.
    fitted.moveTo(std::max(fitted.x(), area.x()), std::max(fitted.y(), area.y()));
    setOuterTwips(Form, fitted);
}

void PlaceForm(QWidget *Form, int Top, int Left)
{
    if (!Form)
        return;
    QRect outer = outerTwips(Form);
    // The parameters come as Top, Left, but moveTo takes x first.
    outer.moveTo(Left, Top);
    setOuterTwips(Form, outer);
    KeepInsideWorkArea(Form);
}

QString GridSettingsRegistryPath(const QString &FormName, const QString &SubName)
{
    return mdlRegistry::GetProgramKeyPath(QStringLiteral("Grid\\") + FormName + QLatin1Char('\\') + SubName);
}

// Control codes such as 8, 13 and 22 lie outside these ranges, so Backspace, Enter and Ctrl+V
// never remove the character after the caret. In Windows-1251, 192 to 255 are the Cyrillic letters
// А to я.
bool IsOverwriteKey(int KeyAscii)
{
    return (KeyAscii >= 32 && KeyAscii <= 126) || KeyAscii == 145 || KeyAscii == 146 || KeyAscii == 160
        || (KeyAscii >= 192 && KeyAscii <= 255);
}

void FormKeyPressHandler(int &KeyAscii)
{
    QWidget *box = QApplication::focusWidget();
    if (!IsTextBox(box))
        return;
    // A date box has its own key rules; none of the steps below apply to it.
    if (DateUtilities::IsDateControl(box)) {
        DateUtilities::DateBoxKeyPress(box, KeyAscii);
        return;
    }
    if (KeyAscii == 22) {
        // Called by name because QLineEdit and QPlainTextEdit each have a paste slot but no common
        // base that declares it.
        QMetaObject::invokeMethod(box, "paste");
        KeyAscii = 0;
        return;
    }
    // Refused before overwrite mode takes the character after the caret.
    if (box->property(NumericKeysOnlyProperty).toBool() && !zavUtilities::IsNumericKey(KeyAscii)) {
        QApplication::beep();
        KeyAscii = 0;
        return;
    }
    // Only makes room: the code is left unchanged for the box to insert the character itself. With
    // the caret after "a" in "abc", typing "x" removes "b" and ends as "axc".
    if (QENDeclarations::IsOverwriteMode() && IsOverwriteKey(KeyAscii))
        deleteAfterCaret(box);
}

void FormKeyDownHandler(int &KeyCode, int Shift, bool ScrollForm)
{
    QWidget *form = ActiveForm();
    switch (KeyCode) {
    case KeyPageUp:
    case KeyPageDown:
        if (ScrollForm && form)
            Scrolling::ScrollByPageKey(KeyCode, form);
        return;
    case KeyInsert:
        // Only a plain Insert switches the mode, so Ctrl+Insert and Shift+Insert keep their own
        // meaning. FormKeyPressHandler reads the same mode.
        if (Shift == 0)
            QENDeclarations::SetOverwriteMode(!QENDeclarations::IsOverwriteMode());
        return;
    case KeyReturn: {
        if (Shift != 0)
            return;
        QWidget *control = QApplication::focusWidget();
        // Enter stays with a multi-line box that holds text, and with any text box while the tips
        // list is open. An empty multi-line box is left like a one-line box.
        if (IsTextBox(control) && ((IsMultiLineTextBox(control) && boxHoldsText(control)) || tipsListShown(form)))
            return;
        MoveToNextControl(control);
        // The key is used up even when no next control was found or nothing had the focus.
        KeyCode = 0;
        return;
    }
    default:
        return;
    }
}

QWidget *FormOf(QWidget *control)
{
    for (QWidget *w = control; w; w = w->parentWidget()) {
        // The MDI test is needed because a document's widget is not a window; without it the climb
        // would go on to the main window.
        if (qobject_cast<QMdiSubWindow *>(w->parentWidget()) || w->isWindow())
            return w;
    }
    return nullptr;
}

QWidget *ActiveForm()
{
    return FormOf(QApplication::focusWidget());
}

bool IsTextBox(const QWidget *control)
{
    return qobject_cast<const QLineEdit *>(control) || qobject_cast<const QPlainTextEdit *>(control);
}

bool IsMultiLineTextBox(const QWidget *control)
{
    return qobject_cast<const QPlainTextEdit *>(control) != nullptr;
}

bool MoveToNextControl(QWidget *Control)
{
    if (!Control)
        return false;
    const QWidget *window = Control->window();
    // The focus chain is a ring, so coming back to Control means that nothing suitable was found.
    for (QWidget *w = Control->nextInFocusChain(); w && w != Control; w = w->nextInFocusChain()) {
        if (w->window() == window && takesTabFocus(w)) {
            w->setFocus(Qt::TabFocusReason);
            // Runs queued events before returning, so other handlers may run inside this call and
            // even close the form; callers should not count on their widget pointers afterwards.
            QCoreApplication::processEvents();
            return true;
        }
    }
    return false;
}

namespace {

// The caller owns the service, which is destroyed when the request ends, so nothing is kept in it
// between calls.
std::unique_ptr<TabOrderService> serviceFor(QWidget *Form)
{
    return TabOrderServices::Create(Form ? Form : ActiveForm());
}

std::unique_ptr<TabOrderService> serviceOfControl(QWidget *Control)
{
    return Control ? TabOrderServices::Create(FormOf(Control)) : nullptr;
}

} // namespace

QWidget *FindNextControlOf(QWidget *Control)
{
    QWidget *next = nullptr;
    const auto service = serviceOfControl(Control);
    // The pointer counts only when the service reports success; a failed search gives null.
    return service && service->FindNextControl(Control, next) ? next : nullptr;
}

QWidget *FindNextBox(QWidget *Control)
{
    QWidget *next = nullptr;
    const auto service = serviceOfControl(Control);
    return service && service->FindNextGrafa(Control, next) ? next : nullptr;
}

bool MoveToNextBox(QWidget *Control)
{
    const auto service = serviceOfControl(Control);
    return service && service->MoveNextGrafa(Control);
}

bool ApplyTabIndexes(QWidget *Form)
{
    const auto service = serviceFor(Form);
    return service && service->SetTabIndexes();
}

bool GetTabIndexLimits(QWidget *Form, int &MaxTabIndex, int &MinTabIndex)
{
    const auto service = serviceFor(Form);
    // Without a service both limits keep the values the caller passed in.
    return service && service->FindLimitTabIndexes(MaxTabIndex, MinTabIndex);
}

bool ShowTabOrderDialog(QWidget *Form)
{
    const auto service = serviceFor(Form);
    // The flag is the only difference between looking at the order (false) and changing it (true).
    return service && service->ShowDialog(false);
}

bool EditTabOrderDialog(QWidget *Form)
{
    const auto service = serviceFor(Form);
    return service && service->ShowDialog(true);
}

void EnableContainer(QWidget *Container, bool Enabled)
{
    if (!Container)
        return;
    Container->setEnabled(Enabled);
    const QList<QWidget *> children = Container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // Qt keeps a child that was disabled by itself disabled when its parent is enabled, so each
    // direct child is set too. Enabling therefore also turns on children that had been disabled
    // separately.
    for (QWidget *child : children) {
        // Goes deeper only into children of exactly the container's class: a QFrame inside a
        // QFrame is walked through, while a QGroupBox there gets just its own flag.
        if (child->metaObject() == Container->metaObject())
            EnableContainer(child, Enabled);
        else
            child->setEnabled(Enabled);
    }
}

void SetControlsEnabled(bool Enabled, const QList<QWidget *> &Controls)
{
    for (QWidget *control : Controls) {
        if (control)
            control->setEnabled(Enabled);
    }
}

void SetItemsEnabled(bool Enabled, const QMap<QString, QObject *> &Items, const QStringList &Keys)
{
    const QList<QObject *> chosen = [&] {
        if (Keys.isEmpty())
            return Items.values();
        QList<QObject *> some;
        // An unknown key yields a null pointer, which the loop below skips.
        for (const QString &key : Keys)
            some.append(Items.value(key));
        return some;
    }();
    for (QObject *item : chosen) {
        // Set by property name because the items are plain QObjects; this serves widgets and
        // actions alike.
        if (item)
            item->setProperty("enabled", Enabled);
    }
}

void SetCheckBoxValue(bool Flag, QCheckBox *CheckBox)
{
    if (CheckBox)
        CheckBox->setChecked(Flag);
}

QString ControlBaseName(const QWidget *Control, int *Index)
{
    // The first group is greedy, so only the last number is the index: "tDate_1_2" gives "tDate_1"
    // and 2, while "tDate_" has no digits and stays whole with -1. Digits too large for an int
    // give index 0.
    static const QRegularExpression element(QStringLiteral("^(.+)_(\\d+)$"));
    const QString name = Control ? Control->objectName() : QString();
    const QRegularExpressionMatch m = element.match(name);
    if (Index)
        *Index = m.hasMatch() ? m.captured(2).toInt() : -1;
    return m.hasMatch() ? m.captured(1) : name;
}

bool IsInsideContainer(const QWidget *Control, const QString &ContainerName, int Index)
{
    // Starts at the parent, so a control is not inside itself. A container with the right name but
    // another index does not end the search.
    for (const QWidget *w = Control ? Control->parentWidget() : nullptr; w; w = w->parentWidget()) {
        int index = -1;
        const QString name = ControlBaseName(w, &index);
        // Names are compared without their index: for "Frame_2" pass "Frame" and 2, as the full
        // name would not match.
        if (name.compare(ContainerName, Qt::CaseInsensitive) == 0 && (Index < 0 || index == Index))
            return true;
    }
    return false;
}

bool ControlArrayIndexExists(const QList<QWidget *> &ControlArray, int Index)
{
    // The range is checked before at(), which requires a valid index. A null or unnamed entry
    // counts as a missing element.
    return Index >= 0 && Index < ControlArray.size() && ControlArray.at(Index)
        && !ControlArray.at(Index)->objectName().isEmpty();
}

int ButtonRowWidth(const QWidget *Form, int Top, int Gap, int Margin)
{
    if (!Form)
        return 0;
    int sum = 0;
    int count = 0;
    for (const QPushButton *button : Form->findChildren<QPushButton *>()) {
        // The match is exact after conversion: at 15 twips to a pixel, a button at y = 40 is found
        // only with Top 600. The y is relative to the button's own parent. isHidden lets buttons
        // count before the form is shown.
        if (button->isHidden() || toTwipsY(button->y()) != Top)
            continue;
        sum += toTwipsX(button->width());
        ++count;
    }
    // Gaps lie only between buttons, margins on both sides. Three buttons of 1200 with Gap 100 and
    // Margin 200 give 3600 + 200 + 400 + 120 = 4320 twips.
    return sum + Gap * (count - 1) + 2 * Margin + 120;
}

} // namespace mdlFormUtilities

/*
 * Keeps a form's extended text boxes in an active and a disabled list and passes key, focus and
 * text calls to the active box with the wanted data field. Boxes enter through Add or AddByStrLen,
 * and Disable and Enable move them between the lists. Attach installs this object as an event
 * filter; eventFilter then turns Qt key events into codes and hands them to OnKeyDown, OnKeyPress
 * and OnKeyUp. Those take the code by reference, and a code set to 0 is how the filter learns that
 * an event must be swallowed.
 */
#include "documents/boxes/clsFormExtTextBoxes.h"
#include "foundation/ui/BoundBoxes.h"

#include "foundation/grid/TDBGrid.h"
#include "foundation/text/DateBoxFilter.h"
#include "foundation/text/ReKeyPress.h"
#include "foundation/text/WindowsKeyCodes.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/ui/mdlExtWndProcedure.h"
#include "foundation/ui/zavUtilitiesControls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

namespace {

QString fieldOf(const QWidget *ctrl)
{
    return BoundBoxes::column(ctrl);
}

// A line edit has its own limit; another control carries it in a property, and a missing property
// or a null control gives 0.
int maxLengthOf(const QWidget *ctrl)
{
    if (auto *line = qobject_cast<const QLineEdit *>(ctrl))
        return line->maxLength();
    return ctrl ? ctrl->property(mdlExtWndProcedure::MaxLengthProperty).toInt() : 0;
}

bool isTextBox(const QWidget *ctrl)
{
    return qobject_cast<const QLineEdit *>(ctrl) || qobject_cast<const QPlainTextEdit *>(ctrl);
}

} // namespace

clsFormExtTextBoxes::clsFormExtTextBoxes(QObject *parent) : QObject(parent) {}

clsFormExtTextBoxes::~clsFormExtTextBoxes() = default;

// Ownership moves with the box, so its settings survive being disabled. A box that is not in the
// source list, for instance one already disabled, stays where it is.
void clsFormExtTextBoxes::moveBox(QWidget *objTB, BoxList &from, BoxList &to)
{
    const auto it = std::find_if(from.begin(), from.end(),
                                 [objTB](const auto &box) { return box->objTextBox() == objTB; });
    if (it == from.end())
        return;
    to.push_back(std::move(*it));
    from.erase(it);
}

void clsFormExtTextBoxes::Disable(QWidget *objTB)
{
    moveBox(objTB, m_active, m_disabled);
}

void clsFormExtTextBoxes::Enable(QWidget *objTB)
{
    moveBox(objTB, m_disabled, m_active);
}

void clsFormExtTextBoxes::Add(QWidget *objTB, int iStrLen, int iTotalLen, int iStrCount, bool bNoSpaces)
{
    auto box = std::make_unique<clsExtTextBox>();
    box->setObjTextBox(objTB);
    box->setStrLength(iStrLen);
    box->setTotalLength(iTotalLen);
    box->setStrCount(iStrCount);
    box->setNoSpaces(bNoSpaces);
    m_active.push_back(std::move(box));
}

void clsFormExtTextBoxes::AddByStrLen(QWidget *objTB, int iStrLen, bool bNoSpaces)
{
    const int total = maxLengthOf(objTB);
    int lines = 0;
    // The division is done in doubles so that a started line still counts: 100 characters at 30 a
    // line give 3.33 to round up, where integer division would give 3. A line length of 0 or less
    // leaves the line count at 0.
    if (iStrLen > 0)
        lines = mdlDecimalInString::RoundUpTo(double(total) / iStrLen).toInt();
    Add(objTB, iStrLen, total, lines, bNoSpaces);
}

// The first match in the list wins. Disabled boxes are not searched, so callers treat them like
// unknown fields and leave the key alone.
clsExtTextBox *clsFormExtTextBoxes::activeBox(const Field &sFieldName) const
{
    const QString field = sFieldName ? *sFieldName : fieldOf(QApplication::focusWidget());
    for (const auto &box : m_active) {
        if (box->objTextBox() && box->DataField() == field)
            return box.get();
    }
    return nullptr;
}

bool clsFormExtTextBoxes::OnKeyDown(int &KeyCode, int &Shift, const Field &sFieldName)
{
    clsExtTextBox *box = activeBox(sFieldName);
    return box ? box->OnKeyDown(KeyCode, Shift) : false;
}

bool clsFormExtTextBoxes::OnKeyUp(int &KeyCode, int &Shift, const Field &sFieldName)
{
    clsExtTextBox *box = activeBox(sFieldName);
    return box ? box->OnKeyUp(KeyCode, Shift) : false;
}

// True means only that a box took the key; whether the character was dropped is read from
// KeyAscii.
bool clsFormExtTextBoxes::OnKeyPress(int &KeyAscii, const Field &sFieldName)
{
    clsExtTextBox *box = activeBox(sFieldName);
    if (!box)
        return false;
    box->OnKeyPress(KeyAscii);
    return true;
}

bool clsFormExtTextBoxes::OnLostFocus(const QString &sFieldName)
{
    clsExtTextBox *box = activeBox(sFieldName);
    if (!box)
        return false;
    box->OnLostFocus();
    return true;
}

void clsFormExtTextBoxes::LetText(const QString &sFieldName, const QString &sText)
{
    if (clsExtTextBox *box = activeBox(sFieldName))
        box->LetText(sText);
}

bool clsFormExtTextBoxes::IsTextBoxInClass(const QString &sFieldName) const
{
    return std::any_of(m_active.begin(), m_active.end(), [&sFieldName](const auto &box) {
        return box->objTextBox() && box->DataField().compare(sFieldName, Qt::CaseInsensitive) == 0;
    });
}

void clsFormExtTextBoxes::Check()
{
    for (const auto &box : m_active)
        box->OnLostFocus();
}

bool clsFormExtTextBoxes::Edit(int idOperation)
{
    // Tested before the lookup because activeBox goes by data field alone and does not look at the
    // kind of control.
    if (!isTextBox(QApplication::focusWidget()))
        return false;
    clsExtTextBox *box = activeBox(std::nullopt);
    if (!box)
        return false;
    int key = idOperation != 0 ? StringUtilities::KeyDelete : 22;
    box->OnKeyPress(key);
    return true;
}

int clsFormExtTextBoxes::LastReKeyPressResult(const Field &sFieldName) const
{
    clsExtTextBox *box = activeBox(sFieldName);
    return box ? box->LastReKeyPressResult() : 0;
}

void clsFormExtTextBoxes::Attach(QWidget *objTB)
{
    if (!objTB)
        return;
    objTB->installEventFilter(this);
}

// Key down comes first and can end the event alone by returning true with the code set to 0. A key
// without a character stops before OnKeyPress and goes on to the control. Otherwise the event is
// swallowed only if OnKeyPress cleared the character.
bool clsFormExtTextBoxes::routeKeyPress(QWidget *box, QKeyEvent *event)
{
    const QString field = fieldOf(box);
    int keyCode = WindowsKeyCodes::keyCode(event);
    int shift = GridShiftState(event->modifiers());
    if (OnKeyDown(keyCode, shift, field) && keyCode == 0)
        return true;
    int keyAscii = DateBoxFilter::keyAsciiOf(event);
    if (keyAscii == 0)
        return false;
    OnKeyPress(keyAscii, field);
    return keyAscii == 0;
}

bool clsFormExtTextBoxes::routeKeyRelease(QWidget *box, QKeyEvent *event)
{
    int keyCode = WindowsKeyCodes::keyCode(event);
    int shift = GridShiftState(event->modifiers());
    return OnKeyUp(keyCode, shift, fieldOf(box)) && keyCode == 0;
}

bool clsFormExtTextBoxes::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QWidget *>(watched);
    if (!isTextBox(box))
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return routeKeyPress(box, static_cast<QKeyEvent *>(event));
    case QEvent::KeyRelease:
        return routeKeyRelease(box, static_cast<QKeyEvent *>(event));
    case QEvent::FocusOut:
        // The control needs FocusOut for itself too, so the event is passed on after the box has
        // handled it.
        OnLostFocus(fieldOf(box));
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

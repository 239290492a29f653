#pragma once

#include <QString>
#include <QStringList>

class Recordset;
class QWidget;

// The older box helpers that take the form itself: each walks the form's
// controls in order and stops at the first match. GetGrafaText and
// SetGrafaText compare data fields without regard to case; the others
// compare them exactly.
namespace GrafaUtilities {

// Text of the first text box, label or check box (its value 0, 1 or 2) of the field; "" when none.
QString GetGrafaText(const QString &fieldName, QWidget *form);
// Sets the text of the first visible text box of the field; a new text is a change the
// document saves.
void SetGrafaText(const QString &text, const QString &fieldName, QWidget *form);
// The program's text into a text box, a change of the document when it differs from the box's text.
void SetBoxText(QWidget *box, const QString &text);
QString FirstNonEmptyGrafaText(QWidget *form, const QStringList &fieldNames);
// Focuses the first visible and enabled text box of the field; False when there is none.
bool FocusGrafa(const QString &fieldName, QWidget *form);
// Whether the first text box of the field is visible (and enabled when
// requireEnabled); defaultValue when the form has no such box.
bool IsGrafaAvailable(const QString &fieldName, QWidget *form, bool requireEnabled, bool defaultValue = true);
void SetGrafaTabStop(bool tabStop, const QString &fieldName, QWidget *form);
int GetGrafaTabIndex(const QString &fieldName, QWidget *form);
bool IsGrafaDataChanged(const QString &fieldName, QWidget *form);
// Disables every text box whose data field is no field of the recordset and
// gives it the back colour of its container.
void GrafaDisableNotConnected(QWidget *form, const Recordset &fields);
// Shows or hides every text box and check box of the field; hiding with
// clearHidden empties the text box or unchecks the check box.
void SetGrafaVisible(bool visible, const QString &fieldName, QWidget *form, bool clearHidden = true);

} // namespace GrafaUtilities

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QFont;
class QLineEdit;
class QWidget;
class Recordset;

// Text boxes (QLineEdit), the clipboard, and the controls of a form found by
// name, data field or tag. A bound box's field and data control are known to
// its form's bindings (BoundBoxes::column / data); its Tag is the dynamic property "Tag". An element "tExporter_12" of a
// control array has the Name "tExporter".
namespace zavUtilities {

void SelectAllText(QWidget *textBox);
void SetTextAndSelect(QWidget *textBox, const QString &text);
// "Сейчас символов в графе: " and the length of the box's text; empty for an empty box.
void ShowCharCountTip(QWidget *box);

// The selected text of the focused text box into the clipboard.
void CopySelectedText();
// The clipboard's text into the focused text box in place of its selection,
// when the box and the database field it is bound to accept the result.
void PasteIntoActiveControl();
// clip into box (a text box or a grid's cell editor) in place of its selection, cut to limit
// characters (0: no limit), when the field column of rs takes the result (no such field: any
// text); the caret after the pasted text. False when the field refused it.
bool PasteText(QLineEdit *box, const QString &clip, Recordset *rs, const QString &column, int limit);

// which "NAME", "DATAFIELD" or "TAG" (any case); the empty text otherwise.
QString ControlPropertyText(const QWidget *ctrl, const QString &which);
// Every control of form whose property text matches a value (StringUtilities::MatchText),
// once for each value it matches.
QList<QWidget *> FindControlsByProperty(const QWidget *form, const QString &which, const QStringList &values,
                                        bool wanted, int mode, bool caseSensitive);
// The open recordset of the control's data control when it has the control's field.
Recordset *GetBoundRecordset(const QWidget *ctrl);

// Family, size, bold, weight, italic, strikeout and underline.
void CopyFont(const QFont &source, QFont &target);
// The same attributes as CopyFont copies; false when either font is missing.
bool SameFont(const QFont *font, const QFont *other);

} // namespace zavUtilities

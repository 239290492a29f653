/*
 * Moves text between the clipboard and text boxes, looks up controls by name, data field or tag,
 * and copies or compares fonts. A paste runs from PasteIntoActiveControl, which picks the box and
 * its bound field, to PasteText. There pastedText works out the whole result without touching the
 * box, and fieldAccepts then approves, reformats or refuses it. The box is changed only after that
 * approval, so a refused paste leaves its text, selection and caret as they were.
 */
#include "foundation/ui/zavUtilitiesControls.h"

#include "foundation/db/DataControl.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Field.h"
#include "foundation/db/Recordset.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/text/BoxText.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/StringUtilities.h"
#include "foundation/text/mdlDecimalInString.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace zavUtilities {

namespace {

// A QLineEdit's default limit stands for "no limit".
constexpr int NoMaxLength = 32767;

// Strips just the last index: "box_1_2" gives "box_1", and a name without a trailing number comes
// back unchanged.
QString arrayName(const QWidget *ctrl)
{
    static const QRegularExpression arrayIndex(QStringLiteral("_[0-9]+$"));
    QString name = ctrl->objectName();
    return name.remove(arrayIndex);
}

// The focused text box that takes a paste: enabled, not read-only, not a grid's cell editor.
QLineEdit *pasteTarget()
{
    // The cast gives null both when nothing has the focus and when the focus is on another kind of
    // control, so one test covers both.
    auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (!box || BoxText::gridOf(box) || !box->isEnabled() || box->isReadOnly())
        return nullptr;
    return box;
}

struct PasteResult
{
    QString text;
    int caret = 0;
    bool cut = false;
};

// Example: "abcdef" with "cd" selected and clip "XYZ" gives "abXYZef" with the caret at 5. With
// limit 4 the result is "abXY", cut is true and the caret is held back to 4. The limit shortens
// the end of the whole result, so the text that stood after the selection is lost before the
// pasted part.
PasteResult pastedText(const QLineEdit *box, const QString &clip, int limit)
{
    const QString text = box->text();
    // selectionStart() is -1 without a selection, so the cursor position stands in and nothing is
    // replaced.
    const int start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const int length = box->hasSelectedText() ? int(box->selectedText().size()) : 0;
    PasteResult result;
    result.text = text.left(start) + clip + text.mid(start + length);
    if (limit > 0 && result.text.size() > limit) {
        result.text.truncate(limit);
        result.cut = true;
    }
    result.caret = std::min(int(start + clip.size()), int(result.text.size()));
    return result;
}

// The text as the field column of rs takes it; none when the field refuses it.
std::optional<QString> fieldAccepts(Recordset *rs, const QString &column, const PasteResult &paste)
{
    // With no field to ask, the text passes as it is, and a cut is not reported.
    if (!rs || column.isEmpty() || !rs->hasField(column))
        return paste.text;
    const Field field(*rs, column);
    if (zavUtilitiesDB::IsNumericField(field))
        return mdlDecimalInString::IsNumericText(paste.text) ? std::optional<QString>(paste.text) : std::nullopt;
    // Of the field types, only a text field tells the user about a cut. The message comes up
    // before the box is changed.
    if (zavUtilitiesDB::IsTextField(field)) {
        if (paste.cut)
            MsgBox(QStringLiteral("Не весь текст поместился в графу."), MessageSeam::Exclamation);
        return paste.text;
    }
    // A date is stored in rewritten form, so the accepted text can differ in length from the
    // pasted one; PasteText allows for that when it places the caret. When the century step yields
    // no value, the plain text form of the same date is used.
    if (field.type() == DbTypes::Date && DateUtilities::IsValidDateVariant(paste.text)) {
        const QVariant fixed =
            DateUtilities::NormaliseDateCentury(DateUtilities::DateFromText(paste.text), QStringLiteral("String"));
        return fixed.isValid() ? fixed.toString() : DateUtilities::DateVariantToText(paste.text);
    }
    // Reached by a date field whose text is no valid date and by every field type not handled
    // above.
    return std::nullopt;
}

} // namespace

void SelectAllText(QWidget *textBox)
{
    // A null pointer or another kind of control fails the cast and is left alone.
    if (auto *box = qobject_cast<QLineEdit *>(textBox))
        box->setSelection(0, int(box->text().size()));
}

void SetTextAndSelect(QWidget *textBox, const QString &text)
{
    if (auto *box = qobject_cast<QLineEdit *>(textBox)) {
        box->setText(text);
        SelectAllText(box);
    }
}

void ShowCharCountTip(QWidget *box)
{
    if (!box || !BoxText::hasText(box))
        return;
    const QString text = BoxText::text(box);
    // An empty tip text removes a tip left from an earlier call.
    box->setToolTip(text.isEmpty() ? QString()
                                   : QStringLiteral("Сейчас символов в графе: ") + QString::number(text.size()));
}

void CopySelectedText()
{
    auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (!box)
        return;
    QClipboard *clipboard = QApplication::clipboard();
    // The old content goes even when nothing is selected in the focused box.
    clipboard->clear();
    clipboard->setText(box->selectedText());
}

void PasteIntoActiveControl()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return;
    QLineEdit *box = pasteTarget();
    if (!box)
        return;
    // A refusal is not reported here: the result of PasteText is dropped and the box simply keeps
    // its text. A maxLength still at the Qt default is passed on as 0, which pastedText reads as
    // no limit.
    PasteText(box, data->text(), GetBoundRecordset(box), BoundBoxes::column(box),
              box->maxLength() < NoMaxLength ? box->maxLength() : 0);
}

bool PasteText(QLineEdit *box, const QString &clip, Recordset *rs, const QString &column, int limit)
{
    const PasteResult paste = pastedText(box, clip, limit);
    const std::optional<QString> accepted = fieldAccepts(rs, column, paste);
    if (!accepted)
        return false;
    box->setText(*accepted);
    // Must follow setText, which resets the modified flag.
    box->setModified(true); // what the user pasted is a change the document saves
    // Pending events run before the caret is placed, so that whatever they do to the caret does
    // not outlast the paste.
    QApplication::processEvents();
    // The caret was worked out for the text before fieldAccepts, which may have returned a shorter
    // one.
    box->setCursorPosition(std::min(paste.caret, int(accepted->size())));
    return true;
}

QString ControlPropertyText(const QWidget *ctrl, const QString &which)
{
    if (!ctrl)
        return QString();
    // Upper-casing the request lets the comparisons below be exact.
    const QString property = which.toUpper();
    if (property == QLatin1String("NAME"))
        return arrayName(ctrl);
    if (property == QLatin1String("DATAFIELD"))
        return BoundBoxes::column(ctrl);
    if (property == QLatin1String("TAG"))
        return ctrl->property(DateUtilities::TagProperty).toString();
    return QString();
}

QList<QWidget *> FindControlsByProperty(const QWidget *form, const QString &which, const QStringList &values,
                                        bool wanted, int mode, bool caseSensitive)
{
    QList<QWidget *> found;
    if (!form)
        return found;
    // The search goes through children at every depth; the form itself is not among them.
    for (QWidget *ctrl : form->findChildren<QWidget *>()) {
        const QString text = ControlPropertyText(ctrl, which);
        // A control without the property is passed over before MatchText, so it is not found
        // whatever wanted says.
        if (text.isEmpty())
            continue;
        for (const QString &value : values) {
            if (!value.isEmpty() && StringUtilities::MatchText(text, value, wanted, mode, caseSensitive))
                found << ctrl;
        }
    }
    return found;
}

// The recordset stays owned by the data control, so the pointer is good only as long as that
// control keeps it. Null also stands for a closed recordset or a column it lacks, which PasteText
// then treats as an unbound box.
Recordset *GetBoundRecordset(const QWidget *ctrl)
{
    DataControl *control = BoundBoxes::data(ctrl);
    if (!control || !control->recordset || !control->recordset->isOpen())
        return nullptr;
    const QString field = BoundBoxes::column(ctrl);
    return !field.isEmpty() && control->recordset->hasField(field) ? control->recordset.get() : nullptr;
}

void CopyFont(const QFont &source, QFont &target)
{
    target.setFamily(source.family());
    // A QFont is sized either in points or in pixels, and the unit not in use reads -1. Copying
    // only the one in use keeps the target in the same unit.
    if (source.pointSizeF() > 0)
        target.setPointSizeF(source.pointSizeF());
    else if (source.pixelSize() > 0)
        target.setPixelSize(source.pixelSize());
    target.setBold(source.bold());
    // Has to come after setBold, which knows only normal and bold: a DemiBold source counts as
    // bold and would otherwise end up as Bold.
    target.setWeight(source.weight());
    target.setItalic(source.italic());
    target.setStrikeOut(source.strikeOut());
    target.setUnderline(source.underline());
}

// Bold needs no test of its own, since it follows from the weight. A font sized in points never
// equals one sized in pixels, even when both look the same on screen.
bool SameFont(const QFont *font, const QFont *other)
{
    if (!font || !other)
        return false;
    return font->family() == other->family() && font->pointSizeF() == other->pointSizeF()
        && font->pixelSize() == other->pixelSize() && font->weight() == other->weight()
        && font->italic() == other->italic() && font->strikeOut() == other->strikeOut()
        && font->underline() == other->underline();
}

} // namespace zavUtilities

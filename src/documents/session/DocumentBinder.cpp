/*
 * Ties the controls of a form to columns of DataControl rows and carries values both ways.
 * addMapping registers a control and connects its change signal, show fills the controls from the
 * current row, and submit hands changed values to a DocumentSession and saves. Edits put a control
 * on a touched list, so that a save need not look at all mappings; isChanged then decides whether
 * the value really differs. m_index and m_touchedPlaces hold places in m_mappings, so mappings
 * must not be reordered. show or markSaved sets the state that later changes are measured against.
 */
#include "documents/session/DocumentBinder.h"

#include "documents/session/DocumentSession.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/db/DataControl.h"
#include "foundation/db/DbTypes.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/mdlGridCommit.h"
#include "foundation/grid/mdlGridRows.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/StringUtilitiesWrap.h"
#include "foundation/ui/DateControls.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/text/zavUtilitiesNumbers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// What a date box holds when its mask has no digits. The points survive trimming, so
// isEmptyBoxText has to compare with the whole mask.
const QString kEmptyDateMask = QStringLiteral("  .  .    ");

bool isLive(const DataControl *data) { return data && data->recordset && data->recordset->isOpen(); }

// The type of a column of data's rows; 0 when it cannot be read.
int columnType(const DataControl *data, const QString &column)
{
    if (!isLive(data))
        return 0;
    const int index = data->recordset->fieldIndex(column);
    return index < 0 ? 0 : data->recordset->fieldInfo(index).type;
}

bool isEmptyBoxText(const QString &text) { return text.trimmed().isEmpty() || text == kEmptyDateMask; }

QString toCrLf(const QString &text)
{
    // Existing pairs are reduced to a bare line feed first; otherwise the second replacement would
    // turn "\r\n" into "\r\r\n". "a\r\nb\nc" becomes "a\r\nb\r\nc".
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return out;
}

// QPlainTextEdit returns its lines separated by bare line feeds, so stored text has to take that
// form before show compares the two.
QString fromCrLf(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return out;
}

// A number as a value of a column of type.
QVariant numberValue(double number, int type)
{
    // Currency and the types from Single upward keep their fraction. Other types get a whole
    // number, rounded half away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    return type == DbTypes::Currency || type >= DbTypes::Single ? QVariant(number)
                                                                : QVariant(qint64(std::llround(number)));
}

// The value a box's text stands for in a column of type.
QVariant boxValue(const QString &text, int type)
{
    // Blank text gives Null in a number column, and in a date column so does text that is no valid
    // dd.MM.yyyy date. For the remaining types the text goes through as it stands, so an emptied
    // text box yields an empty string, not Null.
    if (zavUtilitiesDB::IsNumericType(type)) {
        if (text.trimmed().isEmpty())
            return DbTypes::null();
        return numberValue(mdlDecimalInString::ToDouble(text), type);
    }
    if (type == DbTypes::Date) {
        const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
        return date.isValid() ? QVariant(QDateTime(date, QTime(0, 0))) : DbTypes::null();
    }
    return text;
}

// What a changed one-line box hands over: nothing for a number box holding no number.
// Number is its number read already, when its text was found to stand as it was typed.
enum class BoxOutcome { Value, Null, NoNumber };

// May rewrite the box and show a message, so it belongs to saving and not to a mere look at the
// value. number is filled in just when the cleaned text equals the typed one; after a rewrite the
// caller reads the number from the new text through boxValue.
BoxOutcome prepareBox(QLineEdit *box, const QString &field, int type, std::optional<double> &number)
{
    const bool numeric = zavUtilitiesDB::IsNumericType(type);
    if (!numeric && type != DbTypes::Date)
        return BoxOutcome::Value;
    if (isEmptyBoxText(box->text()))
        return BoxOutcome::Null;
    if (!numeric)
        return BoxOutcome::Value;
    const zavUtilities::NumericTextResult cleaned = zavUtilities::NormaliseNumericText(box->text(), true);
    if (cleaned.noNumber) {
        // A typo is never stored as 0: the column keeps its value, the box what was typed.
        MsgBox(QStringLiteral("Должно быть число в поле '") + field + QStringLiteral("'!"), MessageSeam::Exclamation);
        return BoxOutcome::NoNumber;
    }
    if (cleaned.text == box->text()) {
        number = cleaned.number;
        return BoxOutcome::Value;
    }
    // Writing the text from the program clears the changed mark, so it is set again; without it
    // the corrected value would no longer count as the user's change.
    box->setText(cleaned.text);
    BoundBoxes::setChanged(box, true);
    if (cleaned.changed)
        MsgBox(QStringLiteral("При сохранении документа было откорректировано нечисловое значение в поле ") + field, 64);
    return BoxOutcome::Value;
}

// Puts a text into a box as setText does (undo history gone, cursor at the
// end, nothing selected); a box that already stands so is left alone, which
// spares the many boxes of a form that stay empty from record to record.
void showText(QLineEdit *box, const QString &text)
{
    // setText would also reset undo history, cursor and selection, so equal text alone is not
    // enough to skip it: each of these must already be as setText leaves it.
    if (box->text() == text && !box->isUndoAvailable() && !box->isRedoAvailable() && !box->hasSelectedText()
        && box->cursorPosition() == text.size())
        return;
    box->setText(text);
}

} // namespace

// This bare QObject is the context of the connections made in watch. Qt drops them when it is
// destroyed, which ends the calls into lambdas that hold this binder's pointer.
DocumentBinder::DocumentBinder() : m_watcher(std::make_unique<QObject>()) {}

DocumentBinder::~DocumentBinder() = default;

void DocumentBinder::setForm(QWidget *form)
{
    // The earlier form is detached first, so that its controls no longer lead to this binder.
    if (m_form)
        BoxBindings::attach(m_form, nullptr);
    m_form = form;
    BoxBindings::attach(form, this);
}

DocumentBinder *DocumentBinder::of(const QWidget *widget)
{
    // Gives nullptr both when nothing is attached and when what is attached is not a
    // DocumentBinder.
    return dynamic_cast<DocumentBinder *>(BoxBindings::of(widget));
}

// Needed for changes that watch gets no signal for, such as a new caption on a label. It just
// makes the control a candidate; isChanged still compares the value.
void DocumentBinder::noteChanged(const QWidget *control)
{
    touch(control);
}

void DocumentBinder::touch(const QWidget *control)
{
    const auto it = m_index.constFind(control);
    if (it == m_index.cend())
        return;
    Mapping &m = m_mappings[*it];
    if (m.touched)
        return;
    m.touched = true;
    ++m_touchedCount;
    // untouch may leave a place in the list, so a control touched again can still be listed. The
    // flag keeps a place from being entered twice.
    if (!m.listed) {
        m.listed = true;
        m_touchedPlaces.append(*it);
    }
}

void DocumentBinder::untouch(const QWidget *control)
{
    const auto it = m_index.constFind(control);
    if (it == m_index.cend() || !m_mappings.at(*it).touched)
        return;
    m_mappings[*it].touched = false;
    // While other controls are still touched, the place stays listed and is dropped by the next
    // touched call. With A, B and C touched, untouching B leaves three places and a count of 2;
    // when the count reaches 0 the list is emptied at once.
    if (--m_touchedCount > 0)
        return;
    for (const qsizetype place : std::as_const(m_touchedPlaces))
        m_mappings[place].listed = false;
    m_touchedPlaces.clear();
}

bool DocumentBinder::isTouched(const QWidget *control) const
{
    const auto it = m_index.constFind(control);
    return it != m_index.cend() && m_mappings.at(*it).touched;
}

// Every edit of a control, by the user or the program, puts it among the touched ones.
void DocumentBinder::watch(QWidget *control)
{
    QObject *context = m_watcher.get();
    auto touch = [this, control] { this->touch(control); };
    if (auto *box = qobject_cast<QLineEdit *>(control))
        QObject::connect(box, &QLineEdit::textChanged, context, touch);
    else if (auto *text = qobject_cast<QPlainTextEdit *>(control))
        QObject::connect(text, &QPlainTextEdit::textChanged, context, touch);
    else if (auto *check = qobject_cast<QCheckBox *>(control))
        QObject::connect(check, &QCheckBox::toggled, context, touch);
    QObject::connect(control, &QObject::destroyed, context, [this, control] { untouch(control); });
}

QList<const DocumentBinder::Mapping *> DocumentBinder::touched(const DataControl *data) const
{
    return touched(data, false);
}

// The result is a list of its own, so callers may untouch controls while walking it. Its pointers
// lead into m_mappings and hold until a mapping is added.
QList<const DocumentBinder::Mapping *> DocumentBinder::touched(const DataControl *data, bool anyData) const
{
    // The places of mappings no longer touched leave the list here, so it stays as short as the touched ones.
    QList<const Mapping *> found;
    qsizetype kept = 0;
    for (const qsizetype place : std::as_const(m_touchedPlaces)) {
        const Mapping &m = m_mappings.at(place);
        if (!m.touched) {
            m.listed = false;
            continue;
        }
        // Places still in use are moved to the front of the same list; kept never runs ahead of
        // the place being read, so nothing unread is overwritten.
        m_touchedPlaces[kept++] = place;
        if (anyData || m.data == data)
            found.append(&m);
    }
    m_touchedPlaces.resize(kept);
    // The pointers lead into one contiguous list, so sorting them restores the order in which the
    // controls were mapped, whatever order they were edited in.
    std::sort(found.begin(), found.end());
    return found;
}

// control is passed both ways: when it comes in null, the form's focus widget is put into it and
// the caller sees which one was handled. A line edit has its number or date tidied, and a grid
// with edited data has its row committed.
void DocumentBinder::commitActiveControl(QWidget *form, QWidget *&control)
{
    if (!control && form)
        control = form->focusWidget();
    if (!control)
        return;
    if (auto *box = qobject_cast<QLineEdit *>(control)) {
        const QString field = BoundBoxes::column(box);
        const int type = field.isEmpty() ? 0 : columnType(BoundBoxes::data(box), field);
        if (type == DbTypes::Integer || type == DbTypes::Long || type == DbTypes::Single || type == DbTypes::Double) {
            bool changed = false;
            zavUtilities::NormaliseNumericControl(box, false, changed);
        } else if (type == DbTypes::Date) {
            DateUtilities::ValidateDateBox(box, field);
        }
        return;
    }
    // The cast gives nullptr for other widgets, so IsTDBGrid has to be asked before grid is used.
    auto *grid = qobject_cast<TDBGrid *>(control);
    if (mdlGrid::IsTDBGrid(control) && grid->DataChanged() && grid->DataSource())
        mdlGrid::CommitGridRow(grid, grid->DataSource(), false);
}

void DocumentBinder::addMapping(QWidget *control, DataControl *data, const QString &column)
{
    if (!control || !data)
        return;
    const Kind kind = qobject_cast<QLineEdit *>(control)       ? Kind::Line
                      : qobject_cast<QPlainTextEdit *>(control) ? Kind::Text
                      : qobject_cast<QCheckBox *>(control)      ? Kind::Check
                      : qobject_cast<QLabel *>(control)         ? Kind::Label
                                                                : Kind::Other;
    // A control mapped again keeps its place, its line length and its touched state, because
    // m_touchedPlaces may already name that place. The remembered field is reset, since it
    // belonged to the old column. watch is not called again, or each edit would be signalled
    // twice.
    if (const auto it = m_index.constFind(control); it != m_index.cend()) {
        Mapping &m = m_mappings[*it];
        m = {control, data, column, kind, -1, QString(), m.lineLength, m.touched, m.listed};
        return;
    }
    m_index.insert(control, m_mappings.size());
    m_mappings.append({control, data, column, kind, -1, QString()});
    watch(control);
}

void DocumentBinder::setLineLength(QWidget *control, int lineLength)
{
    const auto it = m_index.constFind(control);
    if (it == m_index.cend())
        return;
    // The length comes first, because currentValue joins lines by it. The shown value is then
    // taken anew; one taken with another length could make an untouched text look changed.
    m_mappings[*it].lineLength = qMax(0, lineLength);
    m_shown.insert(control, currentValue(control));
}

int DocumentBinder::lineLength(const QWidget *control) const
{
    const auto it = m_index.constFind(control);
    return it == m_index.cend() ? 0 : m_mappings.at(*it).lineLength;
}

QString DocumentBinder::column(const QWidget *control) const
{
    const auto it = m_index.constFind(control);
    return it == m_index.cend() ? QString() : m_mappings.at(*it).column;
}

DataControl *DocumentBinder::data(const QWidget *control) const
{
    const auto it = m_index.constFind(control);
    return it == m_index.cend() ? nullptr : m_mappings.at(*it).data;
}

// The way to tell depends on the control: line edits carry a mark in BoundBoxes, plain texts
// without a line length use the document's modified flag, and the others are compared with the
// value kept in m_shown. Other kinds of control count as unchanged.
bool DocumentBinder::isChanged(const QWidget *control) const
{
    // Breaking the lines of a text anew changes nothing the user typed.
    if (auto *text = qobject_cast<const QPlainTextEdit *>(control))
        return lineLength(control) > 0 ? currentValue(control) != m_shown.value(control) : text->document()->isModified();
    if (qobject_cast<const QCheckBox *>(control) || qobject_cast<const QLabel *>(control))
        return currentValue(control) != m_shown.value(control);
    if (qobject_cast<const QLineEdit *>(control))
        return BoundBoxes::changed(control);
    return false;
}

// Line edits get an invalid value here; submit reads their text itself, because it needs the
// column's type to convert it.
QVariant DocumentBinder::currentValue(const QWidget *control) const
{
    if (auto *text = qobject_cast<const QPlainTextEdit *>(control)) {
        const int length = lineLength(control);
        return length > 0 ? fromCrLf(StringUtilities::JoinWrappedLines(toCrLf(text->toPlainText()), length))
                          : text->toPlainText();
    }
    if (auto *check = qobject_cast<const QCheckBox *>(control))
        return check->isChecked();
    if (auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    return {};
}

int DocumentBinder::fieldOf(Mapping &m, const Recordset &rs)
{
    // The rows of one form come from the same statements: the place found last mostly holds.
    if (m.field >= 0 && m.field < rs.fieldCount() && rs.fieldInfo(m.field).name == m.fieldName)
        return m.field;
    const int index = rs.fieldIndex(m.column);
    m.field = index;
    m.fieldName = index >= 0 ? rs.fieldInfo(index).name : QString();
    return index;
}

void DocumentBinder::show(DataControl &data)
{
    Recordset *rs = isLive(&data) ? data.recordset.get() : nullptr;
    const bool current = rs && rs->hasCurrent();
    for (Mapping &m : m_mappings) {
        if (m.data != &data)
            continue;
        QWidget *w = m.control;
        const int index = rs ? fieldOf(m, *rs) : -1;
        // With no current row the value is unset, so texts, check boxes and labels are emptied
        // rather than left with the previous record.
        const QVariant value = index >= 0 && current ? rs->value(index) : QVariant();
        const bool empty = DbTypes::isNullOrUnset(value);
        // The static casts below rely on kind, which addMapping took from the control's real type.
        switch (m.kind) {
        case Kind::Line: {
            // An unbound record leaves the one-line boxes as they stand.
            if (index < 0)
                continue;
            auto *box = static_cast<QLineEdit *>(w);
            showText(box, GridRecordModel::valueText(value, rs->fieldInfo(index).type));
            BoundBoxes::setChanged(box, false);
            break;
        }
        // The text is replaced only when it differs. The modified flag is cleared afterwards,
        // because setPlainText and earlier typing can both affect it, and the comparison value is
        // taken last, from what the box now holds.
        case Kind::Text: {
            auto *text = static_cast<QPlainTextEdit *>(w);
            const QString shown = empty ? QString() : fromCrLf(value.toString());
            if (text->toPlainText() != shown)
                text->setPlainText(shown);
            text->document()->setModified(false);
            if (m.lineLength > 0)
                m_shown.insert(w, currentValue(w));
            break;
        }
        case Kind::Check:
            static_cast<QCheckBox *>(w)->setChecked(!empty && value.toBool());
            // a check box has no changed mark of its own: its shown state tells
            m_shown.insert(w, currentValue(w));
            break;
        case Kind::Label:
            static_cast<QLabel *>(w)->setText(empty || index < 0 ? QString()
                                                                 : GridRecordModel::valueText(value, rs->fieldInfo(index).type));
            // a caption the program changes afterwards (noteChanged) is written with the row
            m_shown.insert(w, currentValue(w));
            break;
        case Kind::Other:
            break;
        }
        // Filling a control fires the same signals as typing, so the touched state is removed
        // after the values are in. A line box skipped for want of a field does not get here and
        // keeps its state.
        if (m.touched)
            untouch(w);
    }
}

bool DocumentBinder::changed(const DataControl &data) const
{
    // Looking at the touched controls is enough, as edits are entered there; a control can be
    // touched and yet hold its shown value again.
    for (const Mapping *m : touched(&data))
        if (isChanged(m->control))
            return true;
    return false;
}

void DocumentBinder::markSaved(const DataControl *data)
{
    for (const Mapping *m : touched(data)) {
        QWidget *w = m->control;
        // Touched but not different: there is nothing to mark, so it merely leaves the list.
        if (!isChanged(w)) {
            untouch(w);
            continue;
        }
        if (auto *box = qobject_cast<QLineEdit *>(w))
            BoundBoxes::setChanged(box, false);
        else if (auto *text = qobject_cast<QPlainTextEdit *>(w))
            text->document()->setModified(false);
        // What the control holds now becomes the value later edits are compared with.
        m_shown.insert(w, currentValue(w));
        untouch(w);
    }
}

// Runs in a fixed order: tidy the boxes, collect the changed values into the session, save once,
// then set the marks row by row. refused is filled apart from the return value, so a caller has to
// look at both.
bool DocumentBinder::submit(DocumentSession &session, const QList<Row> &rows, bool *refused)
{
    if (refused)
        *refused = false;
    QList<Row> live;
    for (const Row &row : rows)
        if (isLive(row.data) && row.data->recordset->hasCurrent())
            live.append(row);
    // With no current row to write or no form there is nothing to save, and that counts as
    // success.
    if (live.isEmpty() || !m_form)
        return true;
    // Writing a box's text from the program clears its changed mark: the
    // clean-ups before a save must not lose what the user changed.
    QWidget *active = m_form->focusWidget();
    QList<QLineEdit *> boxes;
    for (const Mapping *m : touched(nullptr, true))
        if (m->kind == Kind::Line)
            boxes.append(static_cast<QLineEdit *>(m->control));
    // The focused box may be untouched, yet commitActiveControl can rewrite its text, so its state
    // has to be recorded with the others.
    if (auto *box = qobject_cast<QLineEdit *>(active); box && m_index.contains(box) && !isTouched(box))
        boxes.append(box);
    QList<QLineEdit *> changedBoxes;
    QHash<QLineEdit *, QString> unchangedTexts;
    for (QLineEdit *box : std::as_const(boxes)) {
        if (BoundBoxes::changed(box))
            changedBoxes.append(box);
        else
            unchangedTexts.insert(box, box->text());
    }
    for (QLineEdit *box : std::as_const(boxes))
        DateUtilities::ClearEmptyDateControl(box);
    commitActiveControl(m_form, active);
    // Two repairs after the clean-ups: boxes the user changed get their mark back, and boxes that
    // were unchanged get one if the clean-up altered their text, so that the tidied value is saved
    // too.
    for (QLineEdit *box : std::as_const(changedBoxes))
        BoundBoxes::setChanged(box, true);
    for (auto it = unchangedTexts.cbegin(); it != unchangedTexts.cend(); ++it)
        if (it.value() != it.key()->text())
            BoundBoxes::setChanged(it.key(), true);

    QHash<QLineEdit *, QString> noNumber; // left out of this save, with their texts
    QList<QLineEdit *> nulled;
    for (const Row &row : std::as_const(live)) {
        const Recordset &rs = *row.data->recordset;
        for (const Mapping *touchedMapping : touched(row.data)) {
            const Mapping &m = *touchedMapping;
            QWidget *w = m.control;
            // A touched control is passed over if its value does not differ or the row has no such
            // column.
            if (!isChanged(w) || !rs.hasField(m.column))
                continue;
            QVariant value;
            if (auto *box = qobject_cast<QLineEdit *>(w)) {
                const int type = columnType(m.data, m.column);
                std::optional<double> number;
                const BoxOutcome outcome = prepareBox(box, m.column, type, number);
                // The session is given nothing for this column, while the other columns of the row
                // are still saved.
                if (outcome == BoxOutcome::NoNumber) {
                    noNumber.insert(box, box->text());
                    continue;
                }
                if (outcome == BoxOutcome::Null)
                    nulled.append(box);
                value = outcome == BoxOutcome::Null ? DbTypes::null()
                    : number                        ? numberValue(*number, type)
                                                    : boxValue(box->text(), type);
            } else {
                // A check box gives a Bool and is passed on as it is; text and captions are handed
                // over with "\r\n" line ends, the reverse of what show does.
                value = currentValue(w);
                if (value.typeId() != QMetaType::Bool)
                    value = toCrLf(value.toString());
            }
            // A sub-table number of 0 or more takes precedence over the goods flag, and what is
            // left goes to the header, which needs no bookmark.
            if (row.subTable >= 0)
                session.setSubTableValue(DocumentSession::SubTable(row.subTable), row.bookmark, m.column, value);
            else if (row.goods)
                session.setGoodsValue(row.bookmark, m.column, value);
            else
                session.setHeaderValue(m.column, value);
        }
    }
    PendingError::clear();
    // These boxes lose their mark during the save and get it back at the end, since their typed
    // text has not been stored.
    for (auto it = noNumber.cbegin(); it != noNumber.cend(); ++it)
        BoundBoxes::setChanged(it.key(), false);
    DocumentSession::SaveOutcome outcome;
    const bool saved = session.save(&outcome);
    for (const Row &row : std::as_const(live)) {
        const bool rowRefused = row.subTable >= 0 ? outcome.subTableRefused.value(row.subTable).contains(row.bookmark)
            : row.goods                          ? outcome.goodsRefused.contains(row.bookmark)
                                                 : outcome.headerRefused;
        if (rowRefused && refused)
            *refused = true;
        // The controls of a refused row, or of all rows after a failed save, are not marked as
        // saved, so what was typed in them still counts as changed.
        if (saved && !rowRefused)
            markSaved(row.data);
    }
    // An emptied number or date shows as the Null it now holds.
    for (QLineEdit *box : std::as_const(nulled))
        if (!BoundBoxes::changed(box))
            box->clear();
    // The typed text and its mark return, so the user can correct the entry; the save has not
    // turned it into a number.
    for (auto it = noNumber.cbegin(); it != noNumber.cend(); ++it) {
        it.key()->setText(it.value());
        BoundBoxes::setChanged(it.key(), true);
    }
    return saved;
}

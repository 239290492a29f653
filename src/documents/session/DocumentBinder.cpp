#include "documents/session/DocumentBinder.h"

#include "documents/session/DocumentSession.h"
#include "foundation/db/DataControl.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/zavUtilitiesDBForm.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/text/zavUtilitiesNumbers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <cmath>

namespace {

const QString kEmptyDateMask = QStringLiteral("  .  .    ");

DataControl *sourceOf(const QWidget *control)
{
    return static_cast<DataControl *>(control->property("DataSource").value<void *>());
}

QString fieldOf(const QWidget *control) { return zavUtilitiesDB::BoundDataField(control); }

bool isLive(const DataControl *data) { return data && data->recordset && data->recordset->isOpen(); }

// The column type of a control's field; 0 when it cannot be read.
int columnType(const QWidget *control)
{
    const DataControl *data = sourceOf(control);
    if (!isLive(data))
        return 0;
    const int index = data->recordset->fieldIndex(fieldOf(control));
    return index < 0 ? 0 : data->recordset->fieldInfo(index).type;
}

bool isNumberType(int type) { return type >= 2 && type <= 7; }

bool isEmptyBoxText(const QString &text) { return text.trimmed().isEmpty() || text == kEmptyDateMask; }

QString toCrLf(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return out;
}

QString fromCrLf(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return out;
}

// The value a box's text stands for in a column of type.
QVariant boxValue(const QString &text, int type)
{
    if (isNumberType(type)) {
        if (text.trimmed().isEmpty())
            return DbTypes::null();
        const double number = mdlDecimalInString::ToDouble(text);
        return type == DbTypes::Currency || type >= DbTypes::Single ? QVariant(number)
                                                                    : QVariant(qint64(std::llround(number)));
    }
    if (type == DbTypes::Date) {
        const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
        return date.isValid() ? QVariant(QDateTime(date, QTime(0, 0))) : DbTypes::null();
    }
    return text;
}

// What a changed one-line box hands over: nothing for a number box holding no number.
enum class BoxOutcome { Value, Null, NoNumber };

BoxOutcome prepareBox(QLineEdit *box)
{
    const int type = columnType(box);
    const bool number = isNumberType(type);
    if (!number && type != DbTypes::Date)
        return BoxOutcome::Value;
    if (isEmptyBoxText(box->text()))
        return BoxOutcome::Null;
    if (!number)
        return BoxOutcome::Value;
    const QString field = fieldOf(box);
    const zavUtilities::NumericTextResult cleaned = zavUtilities::NormaliseNumericText(box->text(), true);
    if (cleaned.noNumber) {
        // A typo is never stored as 0: the column keeps its value, the box what was typed.
        MsgBox(QStringLiteral("Должно быть число в поле '") + field + QStringLiteral("'!"), MessageSeam::Exclamation);
        return BoxOutcome::NoNumber;
    }
    if (cleaned.text == box->text())
        return BoxOutcome::Value;
    box->setText(cleaned.text);
    zavUtilitiesDB::SetBoundDataChanged(box, true);
    if (cleaned.changed)
        MsgBox(QStringLiteral("При сохранении документа было откорректировано нечисловое значение в поле ") + field, 64);
    return BoxOutcome::Value;
}

} // namespace

void DocumentBinder::collect(QWidget *form)
{
    m_form = form;
    m_controls.clear();
    m_shown.clear();
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (fieldOf(w).isEmpty() || !sourceOf(w))
            continue;
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QCheckBox *>(w)
            || qobject_cast<QLabel *>(w))
            m_controls.append(w);
    }
}

bool DocumentBinder::isChanged(const QWidget *control) const
{
    if (auto *text = qobject_cast<const QPlainTextEdit *>(control))
        return text->document()->isModified();
    if (qobject_cast<const QCheckBox *>(control))
        return currentValue(control) != m_shown.value(control);
    if (qobject_cast<const QLineEdit *>(control))
        return zavUtilitiesDB::BoundDataChanged(control);
    return false;
}

QVariant DocumentBinder::currentValue(const QWidget *control) const
{
    if (auto *text = qobject_cast<const QPlainTextEdit *>(control))
        return text->toPlainText();
    if (auto *check = qobject_cast<const QCheckBox *>(control))
        return check->isChecked();
    return {};
}

void DocumentBinder::show(DataControl &data)
{
    Recordset *rs = isLive(&data) ? data.recordset.get() : nullptr;
    for (QWidget *w : std::as_const(m_controls)) {
        if (sourceOf(w) != &data)
            continue;
        const int index = rs ? rs->fieldIndex(fieldOf(w)) : -1;
        const QVariant value = index >= 0 && rs->hasCurrent() ? rs->value(index) : QVariant();
        const bool empty = DbTypes::isNullOrUnset(value);
        if (auto *box = qobject_cast<QLineEdit *>(w)) {
            // An unbound record leaves the one-line boxes as they stand.
            if (index < 0)
                continue;
            box->setText(GridRecordModel::valueText(value, rs->fieldInfo(index).type));
            zavUtilitiesDB::SetBoundDataChanged(box, false);
        } else if (auto *text = qobject_cast<QPlainTextEdit *>(w)) {
            const QString shown = empty ? QString() : fromCrLf(value.toString());
            if (text->toPlainText() != shown)
                text->setPlainText(shown);
            text->document()->setModified(false);
        } else if (auto *check = qobject_cast<QCheckBox *>(w)) {
            check->setChecked(!empty && value.toBool());
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            label->setText(empty || index < 0 ? QString() : GridRecordModel::valueText(value, rs->fieldInfo(index).type));
        }
        m_shown.insert(w, currentValue(w));
    }
}

bool DocumentBinder::changed(const DataControl &data) const
{
    for (QWidget *w : m_controls)
        if (sourceOf(w) == &data && isChanged(w))
            return true;
    return false;
}

void DocumentBinder::markSaved(const DataControl *data)
{
    for (QWidget *w : std::as_const(m_controls)) {
        if (sourceOf(w) != data || !isChanged(w))
            continue;
        if (auto *box = qobject_cast<QLineEdit *>(w))
            zavUtilitiesDB::SetBoundDataChanged(box, false);
        else if (auto *text = qobject_cast<QPlainTextEdit *>(w))
            text->document()->setModified(false);
        m_shown.insert(w, currentValue(w));
    }
}

void DocumentBinder::submit(DocumentSession &session, const QList<Row> &rows, bool *refused)
{
    if (refused)
        *refused = false;
    QList<Row> live;
    for (const Row &row : rows)
        if (isLive(row.data) && row.data->recordset->hasCurrent())
            live.append(row);
    if (live.isEmpty() || !m_form)
        return;
    // Writing a box's text from the program clears its changed mark: the
    // clean-ups before a save must not lose what the user changed.
    QHash<QLineEdit *, QString> before;
    for (QWidget *w : std::as_const(m_controls))
        if (auto *box = qobject_cast<QLineEdit *>(w))
            before.insert(box, zavUtilitiesDB::BoundDataChanged(box) ? QString() : box->text());
    DateUtilities::ClearEmptyDateControls(m_form);
    QWidget *active = nullptr;
    zavUtilitiesDB::CommitActiveControl(m_form, active);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (it.value().isNull() || it.value() != it.key()->text())
            zavUtilitiesDB::SetBoundDataChanged(it.key(), true);

    QHash<QLineEdit *, QString> noNumber; // left out of this save, with their texts
    QList<QLineEdit *> nulled;
    for (const Row &row : std::as_const(live)) {
        const Recordset &rs = *row.data->recordset;
        for (QWidget *w : std::as_const(m_controls)) {
            if (sourceOf(w) != row.data || !isChanged(w) || !rs.hasField(fieldOf(w)))
                continue;
            QVariant value;
            if (auto *box = qobject_cast<QLineEdit *>(w)) {
                const BoxOutcome outcome = prepareBox(box);
                if (outcome == BoxOutcome::NoNumber) {
                    noNumber.insert(box, box->text());
                    continue;
                }
                if (outcome == BoxOutcome::Null)
                    nulled.append(box);
                value = outcome == BoxOutcome::Null ? DbTypes::null() : boxValue(box->text(), columnType(box));
            } else {
                value = currentValue(w);
                if (value.typeId() != QMetaType::Bool)
                    value = toCrLf(value.toString());
            }
            if (row.goods)
                session.setGoodsValue(row.bookmark, fieldOf(w), value);
            else
                session.setHeaderValue(fieldOf(w), value);
        }
    }
    PendingError::clear();
    for (auto it = noNumber.cbegin(); it != noNumber.cend(); ++it)
        zavUtilitiesDB::SetBoundDataChanged(it.key(), false);
    DocumentSession::SaveOutcome outcome;
    const bool saved = session.save(&outcome);
    for (const Row &row : std::as_const(live)) {
        const bool rowRefused = row.goods ? outcome.goodsRefused.contains(row.bookmark) : outcome.headerRefused;
        if (rowRefused && refused)
            *refused = true;
        if (saved && !rowRefused)
            markSaved(row.data);
    }
    // An emptied number or date shows as the Null it now holds.
    for (QLineEdit *box : std::as_const(nulled))
        if (!zavUtilitiesDB::BoundDataChanged(box))
            box->clear();
    for (auto it = noNumber.cbegin(); it != noNumber.cend(); ++it) {
        it.key()->setText(it.value());
        zavUtilitiesDB::SetBoundDataChanged(it.key(), true);
    }
}

#include "documents/session/DocumentBinder.h"

#include "documents/session/DocumentSession.h"
#include "foundation/db/DataControl.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/zavUtilitiesDBForm.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/ui/DateControls.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/text/zavUtilitiesNumbers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <cmath>

namespace {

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

BoxOutcome prepareBox(QLineEdit *box, const QString &field, int type)
{
    const bool number = isNumberType(type);
    if (!number && type != DbTypes::Date)
        return BoxOutcome::Value;
    if (isEmptyBoxText(box->text()))
        return BoxOutcome::Null;
    if (!number)
        return BoxOutcome::Value;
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
    m_mappings.clear();
    m_index.clear();
    m_shown.clear();
    // The page builder names each control's column and rows as it makes it.
    for (QWidget *w : form->findChildren<QWidget *>()) {
        const QString field = zavUtilitiesDB::BoundDataField(w);
        auto *data = static_cast<DataControl *>(w->property("DataSource").value<void *>());
        if (field.isEmpty() || !data)
            continue;
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QCheckBox *>(w)
            || qobject_cast<QLabel *>(w))
            addMapping(w, data, field);
    }
}

void DocumentBinder::addMapping(QWidget *control, DataControl *data, const QString &column)
{
    if (!control || !data)
        return;
    if (const auto it = m_index.constFind(control); it != m_index.cend()) {
        m_mappings[*it] = {control, data, column};
        return;
    }
    m_index.insert(control, m_mappings.size());
    m_mappings.append({control, data, column});
}

QString DocumentBinder::column(const QWidget *control) const
{
    const auto it = m_index.constFind(control);
    return it == m_index.cend() ? QString() : m_mappings.at(*it).column;
}

DataControl *DocumentBinder::source(const QWidget *control) const
{
    const auto it = m_index.constFind(control);
    return it == m_index.cend() ? nullptr : m_mappings.at(*it).data;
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
    for (const Mapping &m : std::as_const(m_mappings)) {
        if (m.data != &data)
            continue;
        QWidget *w = m.control;
        const int index = rs ? rs->fieldIndex(m.column) : -1;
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
    for (const Mapping &m : m_mappings)
        if (m.data == &data && isChanged(m.control))
            return true;
    return false;
}

void DocumentBinder::markSaved(const DataControl *data)
{
    for (const Mapping &m : std::as_const(m_mappings)) {
        QWidget *w = m.control;
        if (m.data != data || !isChanged(w))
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
    for (const Mapping &m : std::as_const(m_mappings))
        if (auto *box = qobject_cast<QLineEdit *>(m.control))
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
        for (const Mapping &m : std::as_const(m_mappings)) {
            QWidget *w = m.control;
            if (m.data != row.data || !isChanged(w) || !rs.hasField(m.column))
                continue;
            QVariant value;
            if (auto *box = qobject_cast<QLineEdit *>(w)) {
                const int type = columnType(m.data, m.column);
                const BoxOutcome outcome = prepareBox(box, m.column, type);
                if (outcome == BoxOutcome::NoNumber) {
                    noNumber.insert(box, box->text());
                    continue;
                }
                if (outcome == BoxOutcome::Null)
                    nulled.append(box);
                value = outcome == BoxOutcome::Null ? DbTypes::null() : boxValue(box->text(), type);
            } else {
                value = currentValue(w);
                if (value.typeId() != QMetaType::Bool)
                    value = toCrLf(value.toString());
            }
            if (row.goods)
                session.setGoodsValue(row.bookmark, m.column, value);
            else
                session.setHeaderValue(m.column, value);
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

/*
 * Moves values between the current record of a DataControl and the multi-line texts, check boxes
 * and labels bound to it. collect must run first to gather the controls; show then fills them and
 * remembers what it showed, changed compares against that, and save writes back just what differs.
 * The text's own modified flag and the remembered values in m_shown are the state that links these
 * steps.
 */
#include "documents/declaration/TdFormBinding.h"

#include "foundation/db/DataControl.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/zavUtilitiesDBForm.h"
#include "foundation/grid/GridRecordModel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

const char *const kDataSource = "DataSource";

DataControl *sourceOf(const QWidget *control)
{
    // The property holds an untyped pointer, so whoever sets it must store exactly a DataControl
    // pointer and keep that object alive as long as the form uses it.
    return static_cast<DataControl *>(control->property(kDataSource).value<void *>());
}

bool isLive(const DataControl &data)
{
    return data.recordset && data.recordset->isOpen();
}

// Existing CR LF pairs are reduced to LF first; otherwise their LF would be replaced again and
// give CR CR LF.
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

} // namespace

// Keeps plain pointers without owning them, so the controls must live as long as this list is
// used. One-line boxes are left out and are looked up on the form by changed.
void TdFormBinding::collect(QWidget *form)
{
    m_controls.clear();
    m_shown.clear();
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (zavUtilitiesDB::BoundDataField(w).isEmpty() || !sourceOf(w))
            continue;
        if (qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QCheckBox *>(w) || qobject_cast<QLabel *>(w))
            m_controls.append(w);
    }
}

bool TdFormBinding::isChanged(const QWidget *control) const
{
    if (auto *text = qobject_cast<const QPlainTextEdit *>(control))
        return text->document()->isModified();
    // A label never counts as changed. A check box that was never shown has no remembered value
    // and would count as changed, so show has to come before changed and save.
    return qobject_cast<const QCheckBox *>(control) && currentValue(control) != m_shown.value(control);
}

QVariant TdFormBinding::currentValue(const QWidget *control) const
{
    if (auto *text = qobject_cast<const QPlainTextEdit *>(control))
        return text->toPlainText();
    if (auto *check = qobject_cast<const QCheckBox *>(control))
        return check->isChecked();
    return {};
}

// With no open recordset, no current record or no such column, the controls are emptied instead of
// keeping the previous record's values.
void TdFormBinding::show(DataControl &data)
{
    Recordset *rs = isLive(data) ? data.recordset.get() : nullptr;
    for (QWidget *w : std::as_const(m_controls)) {
        if (sourceOf(w) != &data)
            continue;
        const int index = rs ? rs->fieldIndex(zavUtilitiesDB::BoundDataField(w)) : -1;
        const QVariant value = index >= 0 && rs->hasCurrent() ? rs->value(index) : QVariant();
        const bool empty = DbTypes::isNullOrUnset(value);
        if (auto *text = qobject_cast<QPlainTextEdit *>(w)) {
            const QString shown = empty ? QString() : fromCrLf(value.toString());
            // Setting the text resets the cursor and the undo history, so an equal text is left
            // alone.
            if (text->toPlainText() != shown)
                text->setPlainText(shown);
            text->document()->setModified(false);
        } else if (auto *check = qobject_cast<QCheckBox *>(w)) {
            check->setChecked(!empty && value.toBool());
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            label->setText(empty || index < 0 ? QString() : GridRecordModel::valueText(value, rs->fieldInfo(index).type));
        }
        // Remembered after filling, so that it holds the control's own form of the value: a null
        // column is kept as False for a check box.
        m_shown.insert(w, currentValue(w));
    }
}

bool TdFormBinding::changed(QWidget *form, const DataControl &data) const
{
    for (QWidget *w : m_controls) {
        if (sourceOf(w) == &data && isChanged(w))
            return true;
    }
    for (QLineEdit *box : form->findChildren<QLineEdit *>()) {
        if (zavUtilitiesDB::GetBoundDataSource(box) == &data && zavUtilitiesDB::BoundDataChanged(box))
            return true;
    }
    return false;
}

// Having nothing to write counts as success, and the record is then not put into edit at all.
// One-line boxes are not written here, although changed reports them.
bool TdFormBinding::save(DataControl &data)
{
    if (!isLive(data) || !data.recordset->hasCurrent())
        return true;
    Recordset &rs = *data.recordset;
    QList<QWidget *> changedControls;
    for (QWidget *w : std::as_const(m_controls)) {
        if (sourceOf(w) == &data && isChanged(w) && rs.hasField(zavUtilitiesDB::BoundDataField(w)))
            changedControls.append(w);
    }
    if (changedControls.isEmpty())
        return true;
    if (!rs.edit())
        return false;
    for (QWidget *w : changedControls) {
        const QVariant value = currentValue(w);
        const QVariant stored = value.typeId() == QMetaType::Bool ? value : QVariant(toCrLf(value.toString()));
        // One refused value gives up the whole edit. The changed marks remain, so a later save
        // tries the same controls again.
        if (!rs.setValue(zavUtilitiesDB::BoundDataField(w), stored)) {
            rs.cancelUpdate();
            return false;
        }
    }
    if (!rs.update()) {
        rs.cancelUpdate();
        return false;
    }
    // Only after the update has succeeded do the written values become the new point of
    // comparison.
    for (QWidget *w : changedControls) {
        m_shown.insert(w, currentValue(w));
        if (auto *text = qobject_cast<QPlainTextEdit *>(w))
            text->document()->setModified(false);
    }
    return true;
}

#include "foundation/db/zavUtilitiesDBForm.h"

#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/mdlGridCommit.h"
#include "foundation/grid/mdlGridRows.h"
#include "foundation/text/BoxText.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/text/zavUtilitiesNumbers.h"
#include "foundation/ui/DateControls.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QSet>

#include <cmath>

namespace zavUtilitiesDB {
namespace {

const char *const kDataSource = "DataSource";
const QString kEmptyDateMask = QStringLiteral("  .  .    ");
const QString kSavePlace = QStringLiteral("при сохранении данных (вероятно, изменения не сохранены)");
constexpr int kNoEditInProgress = 3020;
constexpr int kValueDoesNotFit = 3016;

bool isBoundTextBox(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) && !BoundDataField(w).isEmpty() && GetBoundDataSource(w);
}

bool isLive(const DataControl *data)
{
    return data && data->recordset && data->recordset->isOpen();
}

// The column type of a box's field; 0 when it cannot be read.
int columnType(const QWidget *box)
{
    DataControl *data = GetBoundDataSource(box);
    if (!isLive(data))
        return 0;
    const int index = data->recordset->fieldIndex(BoundDataField(box));
    return index < 0 ? 0 : data->recordset->fieldInfo(index).type;
}

bool isNumberType(int type)
{
    return type >= 2 && type <= 7;
}

bool isEmptyBoxText(const QString &text)
{
    return text.trimmed().isEmpty() || text == kEmptyDateMask;
}

QList<QLineEdit *> boundBoxes(QWidget *form, const DataControl *data)
{
    QList<QLineEdit *> boxes;
    if (!form)
        return boxes;
    for (QLineEdit *box : form->findChildren<QLineEdit *>()) {
        if (isBoundTextBox(box) && (!data || GetBoundDataSource(box) == data))
            boxes.append(box);
    }
    return boxes;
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

void commitTextBox(QLineEdit *box)
{
    const int type = columnType(box);
    if (type == DbTypes::Integer || type == DbTypes::Long || type == DbTypes::Single || type == DbTypes::Double) {
        bool changed = false;
        zavUtilities::NormaliseNumericControl(box, false, changed);
    } else if (type == DbTypes::Date) {
        DateUtilities::ValidateDateBox(box, BoundDataField(box));
    }
}

void reportSaveFailure(int index)
{
    if (PendingError::isSet() && PendingError::number() != kNoEditInProgress)
        ErrorHandle::ShowError(kSavePlace + QStringLiteral(" (") + QString::number(index) + QLatin1Char(')'));
    PendingError::clear();
}

DataControl *firstLiveSource(const QWidget *box, const QList<DataControl *> &live)
{
    DataControl *source = GetBoundDataSource(box);
    return live.contains(source) ? source : nullptr;
}

struct SavePlan
{
    QHash<DataControl *, QSet<QString>> nullColumns; // upper-case names, per data control
    QSet<DataControl *> secondPass;
    QHash<QLineEdit *, QString> refused; // number boxes holding no number, left out of this save, with their texts
};

void prepareBox(QLineEdit *box, DataControl *data, SavePlan &plan)
{
    const int type = columnType(box);
    const bool number = isNumberType(type);
    if (!number && type != DbTypes::Date)
        return;
    const QString field = BoundDataField(box);
    if (isEmptyBoxText(box->text())) {
        box->setText(number ? QStringLiteral("0") : QStringLiteral("00:00:00"));
        SetBoundDataChanged(box, true);
        plan.nullColumns[data].insert(field.toUpper());
        plan.secondPass.insert(data);
        return;
    }
    if (!number)
        return;
    const zavUtilities::NumericTextResult cleaned = zavUtilities::NormaliseNumericText(box->text(), true);
    if (cleaned.noNumber) {
        // A typo is never stored as 0: the column keeps its value, the box what was typed.
        MsgBox(QStringLiteral("Должно быть число в поле '") + field + QStringLiteral("'!"), MessageSeam::Exclamation);
        plan.refused.insert(box, box->text());
        return;
    }
    if (cleaned.text == box->text())
        return;
    box->setText(cleaned.text);
    SetBoundDataChanged(box, true);
    if (!cleaned.changed)
        return; // only the separator was made the workstation's
    MsgBox(QStringLiteral("При сохранении документа было откорректировано нечисловое значение в поле ") + field, 64);
    plan.secondPass.insert(data);
}

void writeNulls(QWidget *form, DataControl &data, const QSet<QString> &columns, int index)
{
    Recordset &rs = *data.recordset;
    if (!rs.edit()) {
        reportSaveFailure(index);
        return;
    }
    for (int i = 0; i < rs.fieldCount(); ++i) {
        if (columns.contains(rs.fieldInfo(i).name.toUpper()))
            rs.setValue(i, DbTypes::null());
    }
    if (!rs.update()) {
        rs.cancelUpdate();
        reportSaveFailure(index);
    }
    UpdateControls(form, data);
}

// Writing a box's text from the program clears its modified mark; the
// clean-ups before a save must not lose what the user changed.
QHash<QLineEdit *, QString> changedOrShown(QWidget *form)
{
    QHash<QLineEdit *, QString> texts;
    for (QLineEdit *box : boundBoxes(form, nullptr))
        texts.insert(box, BoundDataChanged(box) ? QString() : box->text());
    return texts;
}

void keepChangedMarks(QWidget *form, const QHash<QLineEdit *, QString> &before)
{
    for (QLineEdit *box : boundBoxes(form, nullptr)) {
        const bool wasChanged = before.value(box).isNull();
        if (before.contains(box) && (wasChanged || before.value(box) != box->text()))
            SetBoundDataChanged(box, true);
    }
}

} // namespace

void BindBox(QWidget *box, DataControl *data, const QString &dataField)
{
    if (!box)
        return;
    box->setProperty("DataField", dataField);
    box->setProperty(kDataSource, QVariant::fromValue(static_cast<void *>(data)));
}

DataControl *GetBoundDataSource(const QWidget *control)
{
    if (!qobject_cast<const QLineEdit *>(control) && !qobject_cast<const QLabel *>(control))
        return nullptr;
    return static_cast<DataControl *>(control->property(kDataSource).value<void *>());
}

QString BoundDataField(const QWidget *control)
{
    return control ? control->property("DataField").toString() : QString();
}

bool BoundDataChanged(const QWidget *control)
{
    const QVariant flag = control ? control->property("DataChanged") : QVariant();
    if (flag.isValid())
        return flag.toBool();
    const auto *box = qobject_cast<const QLineEdit *>(control);
    return box && box->isModified();
}

void SetBoundDataChanged(QWidget *control, bool changed)
{
    if (!control)
        return;
    if (control->property("DataChanged").isValid())
        control->setProperty("DataChanged", changed);
    if (auto *box = qobject_cast<QLineEdit *>(control))
        box->setModified(changed);
}

bool UpdateRecord(QWidget *form, DataControl &data)
{
    if (!isLive(&data))
        return false;
    Recordset &rs = *data.recordset;
    QList<QLineEdit *> changed;
    for (QLineEdit *box : boundBoxes(form, &data)) {
        if (BoundDataChanged(box) && rs.hasField(BoundDataField(box)))
            changed.append(box);
    }
    if (changed.isEmpty())
        return rs.update(); // nothing in progress: 3020
    if (rs.editMode() == Recordset::EditNone && !rs.edit())
        return false;
    for (QLineEdit *box : changed) {
        if (!rs.setValue(BoundDataField(box), boxValue(box->text(), columnType(box)))) {
            rs.cancelUpdate();
            return false;
        }
    }
    if (!rs.update()) {
        rs.cancelUpdate();
        return false;
    }
    for (QLineEdit *box : changed)
        SetBoundDataChanged(box, false);
    return true;
}

void UpdateControls(QWidget *form, DataControl &data)
{
    if (!isLive(&data))
        return;
    Recordset &rs = *data.recordset;
    for (QLineEdit *box : boundBoxes(form, &data)) {
        const int index = rs.fieldIndex(BoundDataField(box));
        if (index < 0)
            continue;
        const QVariant value = rs.hasCurrent() ? rs.value(index) : QVariant();
        box->setText(GridRecordModel::valueText(value, rs.fieldInfo(index).type));
        SetBoundDataChanged(box, false);
    }
}

void CommitActiveControl(QWidget *form, QWidget *&control)
{
    if (!control && form)
        control = form->focusWidget();
    if (!control)
        return;
    if (auto *box = qobject_cast<QLineEdit *>(control); box && isBoundTextBox(box)) {
        commitTextBox(box);
        return;
    }
    auto *grid = qobject_cast<TDBGrid *>(control);
    if (mdlGrid::IsTDBGrid(control) && grid->DataChanged() && grid->DataSource())
        mdlGrid::CommitGridRow(grid, grid->DataSource(), false);
}

bool HasEmptiedNumberOrDate(QWidget *form)
{
    for (QLineEdit *box : boundBoxes(form, nullptr)) {
        const int type = columnType(box);
        if (BoundDataChanged(box) && (isNumberType(type) || type == DbTypes::Date)
            && (box->text().isEmpty() || box->text() == kEmptyDateMask))
            return true;
    }
    return false;
}

void SaveFormData(QWidget *form, const QList<DataControl *> &dataControls, bool *refused)
{
    if (refused)
        *refused = false;
    QApplication::processEvents();
    QList<DataControl *> live;
    for (DataControl *data : dataControls) {
        if (isLive(data))
            live.append(data);
    }
    if (live.isEmpty())
        return;
    const QHash<QLineEdit *, QString> before = changedOrShown(form);
    DateUtilities::ClearEmptyDateControls(form);
    QWidget *active = nullptr;
    CommitActiveControl(form, active);
    keepChangedMarks(form, before);
    SavePlan plan;
    for (QLineEdit *box : boundBoxes(form, nullptr)) {
        DataControl *data = BoundDataChanged(box) ? firstLiveSource(box, live) : nullptr;
        if (data)
            prepareBox(box, data, plan);
    }
    PendingError::clear();
    for (auto it = plan.refused.cbegin(); it != plan.refused.cend(); ++it)
        SetBoundDataChanged(it.key(), false);
    for (int i = 0; i < dataControls.size(); ++i) {
        DataControl *data = dataControls.at(i);
        if (!live.contains(data))
            continue;
        if (!UpdateRecord(form, *data)) {
            if (refused && PendingError::number() == kValueDoesNotFit) {
                *refused = true;
                PendingError::clear();
                continue; // the caller lists the boxes; the record keeps nothing of this save
            }
            reportSaveFailure(i);
        }
        if (plan.secondPass.contains(data))
            writeNulls(form, *data, plan.nullColumns.value(data), i);
    }
    for (auto it = plan.refused.cbegin(); it != plan.refused.cend(); ++it) {
        it.key()->setText(it.value());
        SetBoundDataChanged(it.key(), true);
    }
}

} // namespace zavUtilitiesDB

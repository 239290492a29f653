/*
 * Keeps the link between a form's boxes and their columns in dynamic widget properties, so plain
 * Qt widgets need no subclass. BindBox writes the link, and the other functions read it back to
 * find the column or the change mark. CommitActiveControl uses it to tidy a number or date by its
 * column type, or saves the changed row of a grid.
 */
#include "foundation/db/zavUtilitiesDBForm.h"

#include "foundation/db/Recordset.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/mdlGridCommit.h"
#include "foundation/grid/mdlGridRows.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/zavUtilitiesNumbers.h"
#include "foundation/ui/DateControls.h"

#include <QLabel>
#include <QLineEdit>


namespace zavUtilitiesDB {
namespace {

const char *const kDataSource = "DataSource";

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

// Other column types keep the text as typed; the type comes from the live recordset, so with a
// closed one nothing is tidied.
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

} // namespace

void BindBox(QWidget *box, DataControl *data, const QString &dataField)
{
    if (!box)
        return;
    box->setProperty("DataField", dataField);
    // Stored as a bare void pointer: the box does not own the data control, which must outlive it
    // or be bound anew.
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
    // A text box has no such property of its class: only a dynamic one is looked for, which is quick
    // (a form's save asks every box).
    if (const auto *box = qobject_cast<const QLineEdit *>(control)) {
        if (!box->dynamicPropertyNames().contains(QByteArrayLiteral("DataChanged")))
            return box->isModified();
    }
    // For other widgets this also finds a property declared by their class.
    const QVariant flag = control ? control->property("DataChanged") : QVariant();
    if (flag.isValid())
        return flag.toBool();
    const auto *box = qobject_cast<const QLineEdit *>(control);
    return box && box->isModified();
}

// Writes the property only where it already exists, because creating it would make
// BoundDataChanged stop looking at isModified. A text box has its modified flag set as well, so
// both marks agree.
void SetBoundDataChanged(QWidget *control, bool changed)
{
    if (!control)
        return;
    if (control->dynamicPropertyNames().contains(QByteArrayLiteral("DataChanged"))
        || (!qobject_cast<QLineEdit *>(control) && control->property("DataChanged").isValid()))
        control->setProperty("DataChanged", changed);
    if (auto *box = qobject_cast<QLineEdit *>(control))
        box->setModified(changed);
}

// control is also an output: when it comes in null, the caller gets back the focused widget.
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
    // IsTDBGrid is asked first because the cast gives null for any other widget.
    if (mdlGrid::IsTDBGrid(control) && grid->DataChanged() && grid->DataSource())
        mdlGrid::CommitGridRow(grid, grid->DataSource(), false);
}

} // namespace zavUtilitiesDB

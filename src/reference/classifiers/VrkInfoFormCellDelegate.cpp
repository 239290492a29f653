/*
 * Adjusts each cell's style option in layers before it is painted: the inherited option first,
 * then wrapping, then the check box of a Boolean field, and last the look of rows foreign to the
 * classifier.
 */
#include "reference/classifiers/VrkInfoFormCellDelegate.h"

#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/grid/TDBGrid.h"
#include "reference/classifiers/VrkInfoForm.h"

namespace {

// A number is ticked when it is not zero, so both -1 and 1 count; other text must be "Да" or
// "True" in any case, and empty text is unticked.
bool isTicked(const QString &text)
{
    bool number = false;
    const double n = text.trimmed().toDouble(&number);
    if (number)
        return n != 0;
    return text.compare(QStringLiteral("Да"), Qt::CaseInsensitive) == 0 ||
           text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

} // namespace

const QColor VrkInfoFormCellDelegate::NonClassifBackground = QColor(0xFF, 0xFF, 0xE1);

VrkInfoFormCellDelegate::VrkInfoFormCellDelegate(TDBGrid *grid, VrkInfoForm *form)
    : GridItemDelegate(grid), m_grid(grid), m_form(form)
{
}

void VrkInfoFormCellDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    GridItemDelegate::initStyleOption(option, index);
    if (m_grid->itemDelegateOfGrid() && m_grid->itemDelegateOfGrid()->wraps(index.column()))
        option->features |= QStyleOptionViewItem::WrapText;
    Recordset *rs = m_grid->recordset();
    const int field = rs ? rs->fieldIndex(m_grid->Columns(index.column()).DataField()) : -1;
    if (field >= 0 && rs->fieldInfo(field).type == DbTypes::Boolean) {
        option->features |= QStyleOptionViewItem::HasCheckIndicator;
        // The state is read before the text is cleared; in the other order every box would show
        // unticked.
        option->checkState = isTicked(option->text) ? Qt::Checked : Qt::Unchecked;
        option->text.clear();
    }
    if (!m_form || !m_form->isNonClassifRow(index.row()))
        return;
    option->backgroundBrush = NonClassifBackground;
    option->font.setBold(true);
    if (m_grid->Columns(index.column()).Caption().startsWith(QStringLiteral("Код")))
        option->palette.setColor(QPalette::Text, NonClassifBackground);
}

/*
 * Connects Qt's cell editing to the grid: the grid makes the editor and takes its text back, while
 * word wrap is decided here by column as a cell's style is prepared.
 */
#include "foundation/grid/GridItemDelegate.h"

#include "foundation/grid/TDBGrid.h"

#include <QLineEdit>

GridItemDelegate::GridItemDelegate(TDBGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

void GridItemDelegate::setWrap(int column, bool wrap)
{
    if (wrap)
        m_wrapped.insert(column);
    else
        m_wrapped.remove(column);
}

QWidget *GridItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    return m_grid->makeEditor(parent);
}

void GridItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        m_grid->commitCell(line, index);
}

void GridItemDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Both branches are needed: a view-wide wrap set in the option must not reach a column outside
    // the set.
    if (m_wrapped.contains(index.column()))
        option->features |= QStyleOptionViewItem::WrapText;
    else
        option->features &= ~QStyleOptionViewItem::WrapText;
}

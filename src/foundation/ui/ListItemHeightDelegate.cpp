/*
 * Replaces the height in the standard size hint with the fixed one; the width still comes from the
 * item.
 */
#include "foundation/ui/ListItemHeightDelegate.h"

ListItemHeightDelegate::ListItemHeightDelegate(int height, QObject *parent)
    : QStyledItemDelegate(parent), m_height(height)
{
}

QSize ListItemHeightDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(m_height);
    return size;
}

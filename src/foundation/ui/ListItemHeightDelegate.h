#pragma once

#include <QStyledItemDelegate>

// Gives every row of a list one fixed height, as a list box's item height does.
class ListItemHeightDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    ListItemHeightDelegate(int height, QObject *parent);

    int height() const { return m_height; }
    void setHeight(int height) { m_height = height; }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int m_height;
};

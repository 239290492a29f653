#pragma once

#include <QSet>
#include <QStyledItemDelegate>

class TDBGrid;

// The cell editor of a grid: a line editor whose keys pass through the
// grid's key events, and whose text reaches the row buffer only after the
// grid's column check let it through. Word wrap is kept per column.
class GridItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit GridItemDelegate(TDBGrid *grid);

    void setWrap(int column, bool wrap);
    bool wraps(int column) const { return m_wrapped.contains(column); }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    TDBGrid *m_grid;
    QSet<int> m_wrapped;
};

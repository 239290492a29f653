#pragma once

#include "foundation/grid/GridItemDelegate.h"

#include <QPointer>

class VrkInfoForm;

// The cells of the classifier browser's grid: Boolean fields as check boxes,
// and the rows that do not come from the classifier itself (the list's field
// NonClassifRecordId holds "1") on a pale yellow ground in bold, their code
// hidden in the ground colour.
class VrkInfoFormCellDelegate : public GridItemDelegate
{
    Q_OBJECT
public:
    VrkInfoFormCellDelegate(TDBGrid *grid, VrkInfoForm *form);

    static const QColor NonClassifBackground;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    TDBGrid *m_grid;
    QPointer<VrkInfoForm> m_form;
};

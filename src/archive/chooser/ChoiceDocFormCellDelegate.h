#pragma once

#include "foundation/grid/GridItemDelegate.h"

#include <QList>
#include <QPair>
#include <QString>

class TDBGrid;

// The cells of the journal grid whose column stores a code and shows its text
// (the value items of the column): a code outside the list shows as stored.
class ChoiceDocFormCellDelegate : public GridItemDelegate
{
    Q_OBJECT
public:
    using ValueItems = QList<QPair<int, QString>>;

    explicit ChoiceDocFormCellDelegate(TDBGrid *grid, ValueItems items);

    // The text of a stored cell text under the items.
    static QString translate(const ValueItems &items, const QString &stored);

    QString displayText(const QVariant &value, const QLocale &locale) const override;

private:
    ValueItems m_items;
};

#pragma once

#include <QString>
#include <QVariant>

class Database;
class MainGridClass;
class QWidget;
class Recordset;
class clsExtraExpenses;

// The extra expenses of a declaration spread over its goods rows: transport,
// loading and delivery after import by gross weight (G35), insurance by
// invoice value (G42); each row's shares are added to the value box of the
// mode: G45 (customs value, roubles), G46 (statistical value, US dollars) or
// G42 (invoice value, document currency).
namespace mdlExpenses {

// The running totals of the goods list: read again, and one of them by its name ("TotalG35", "TotalG42").
class GoodsTotals
{
public:
    virtual ~GoodsTotals() = default;
    virtual void refresh() = 0;
    virtual QVariant total(const QString &name) const = 0;
};

// The goods list the expenses are spread over: its window, its rows, its grid and its totals.
struct GoodsList
{
    QWidget *window = nullptr;
    Recordset *goods = nullptr;
    MainGridClass *grid = nullptr;
    GoodsTotals *totals = nullptr;
    // The archive and the document whose ExtraExpenses row records each run (none without them).
    Database *archive = nullptr;
    QString nd;
};

// One pass over the rows of goods.goods, the window's totals refreshed before
// and after; the recordset ends on the row it stood on. Expenses gets fresh
// coefficients and is otherwise unchanged.
void DistributeExpenses(clsExtraExpenses &Expenses, const GoodsList &goods);

// "Дополнительные расходы" of the goods list: a fresh record in mode 2, the
// expenses dialog, and on OK the distribution, recorded in the document's
// ExtraExpenses row. Adding to the invoice values (mode 2) of a document whose
// expenses were added before asks first. True when it was distributed.
bool DistributeGoodsExpenses(const GoodsList &goods);

} // namespace mdlExpenses

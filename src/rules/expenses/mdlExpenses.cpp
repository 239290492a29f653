#include "rules/expenses/mdlExpenses.h"

#include "rules/expenses/clsExtraExpenses.h"
#include "rules/values/mdlEditAutoValues.h"

#include "reference/currency/mdlValuta.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBRecords.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/MainGridClass.h"
#include "foundation/system/Clock.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/text/zavUtilitiesObjects.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace mdlExpenses {

namespace {

using E = clsExtraExpenses;

// The value box a mode writes and the coefficient of the currency its shares are added in.
struct Target
{
    QString box;
    double coeff = 1;
};

Target targetOf(int mode)
{
    switch (mode) {
    case 0:
        return {QStringLiteral("G45"), 1};
    case 1:
        return {QStringLiteral("G46"), mdlValuta::gValutaUSD().Coeff()};
    case 2:
        return {QStringLiteral("G42"), mdlValuta::gValutaDoc().Coeff()};
    default:
        return {};
    }
}

// A database step in the retry loop of the error reporter: Retry repeats it,
// Ignore goes on with the next step, Cancel gives the pass up (false).
bool step(const std::function<bool()> &action)
{
    for (;;) {
        if (action())
            return true;
        const int answer = ErrorHandle::HandleDbError();
        PendingError::clear();
        if (answer == ErrorHandle::Retry)
            continue;
        return answer == ErrorHandle::Skip;
    }
}

double numberAt(const Recordset &rs, int index)
{
    return index < 0 ? 0.0 : mdlDecimalInString::ToDouble(rs.value(index));
}

double totalOf(const GoodsList &goods, const char *name)
{
    return goods.totals ? mdlDecimalInString::ToDouble(goods.totals->total(QLatin1String(name))) : 0.0;
}

// Each expense per unit of its base: transport, loading and delivery after
// import per kilogram of the goods' gross weight, insurance per unit of their
// invoice value; 0 for an excluded expense or a base that sums to 0.
E ratesOf(const E &expenses, double totalWeight, double totalValue)
{
    E rates;
    for (int i = 0; i < E::ExpensesCount; ++i) {
        const double base = i == E::InsuranceExpense ? totalValue : totalWeight;
        rates.Amount(i) = base != 0 && !expenses.Exclude(i) ? expenses.Amount(i) / base : 0.0;
    }
    return rates;
}

// The row's shares in the target currency, and the new value of the mode's box.
double newValue(const E &rates, E &shares, int mode, double targetCoeff, double weight, double invoice,
                double customs)
{
    for (int i = 0; i < E::ExpensesCount; ++i) {
        const double base = i == E::InsuranceExpense ? invoice : weight;
        // An expense not set shares nothing: its rounding is skipped, the costly step of a row.
        const double exact = rates.Amount(i) * base;
        const double share = exact == 0 ? 0.0 : mdlDecimalInString::RoundTo(exact, 2).toDouble();
        shares.Amount(i) = share * shares.CurrencyCoeff(i) / targetCoeff;
    }
    const double added = shares.Transport + shares.Loading + shares.Insurance;
    switch (mode) {
    case 0:
        return mdlEditAuto::CustCostRound(mdlEditAuto::CustCostCalc(invoice) + added - shares.AfterBound);
    case 1:
        return mdlEditAuto::StatCostRound(mdlEditAuto::StatCostCalc(customs) + added - shares.AfterBound);
    default:
        return mdlEditAuto::FactCostRound(invoice + added + shares.AfterBound);
    }
}

bool writeRow(Recordset &rs, int column, double value)
{
    const bool written = rs.edit() && rs.setValue(column, value) && rs.update();
    if (!written && rs.editMode() != Recordset::EditNone) {
        const qint32 number = PendingError::number();
        const QString description = PendingError::description();
        rs.cancelUpdate();
        PendingError::set(number, description); // the failure of the write is the one reported
    }
    return written;
}

// The goods window kept busy for the pass and given back afterwards, on every way out.
class PassGuard
{
public:
    explicit PassGuard(const GoodsList &goods)
        : m_goods(goods)
        , m_window(goods.window)
    {
        if (m_window)
            m_window->setEnabled(false);
        zavUtilities::BusyCursor();
        Recordset &rs = *goods.goods;
        zavUtilitiesDB::KeepOnRecord(rs);
        if (rs.hasCurrent())
            m_bookmark = rs.bookmark();
        if (goods.grid)
            goods.grid->IsRowChangeEvent = true;
        Database *db = rs.database();
        if (db && db->beginTrans())
            m_db = db;
        else
            PendingError::clear();
    }
    ~PassGuard()
    {
        if (m_db && !m_db->commitTrans())
            ErrorHandle::ShowPendingError();
        if (m_goods.grid)
            m_goods.grid->IsRowChangeEvent = false;
        if (m_bookmark)
            m_goods.goods->setBookmark(*m_bookmark);
        PendingError::clear();
        if (m_goods.totals)
            m_goods.totals->refresh();
        zavUtilities::RestoreCursor();
        if (m_window)
            m_window->setEnabled(true);
    }
    PassGuard(const PassGuard &) = delete;
    PassGuard &operator=(const PassGuard &) = delete;

private:
    const GoodsList &m_goods;
    QPointer<QWidget> m_window;
    std::optional<Recordset::Bookmark> m_bookmark;
    Database *m_db = nullptr;
};

} // namespace

void DistributeExpenses(clsExtraExpenses &Expenses, const GoodsList &goods)
{
    if (!goods.goods || !goods.goods->isOpen() || goods.goods->isEmpty())
        return;
    Recordset &rs = *goods.goods;
    if (goods.totals)
        goods.totals->refresh();
    const double totalWeight = totalOf(goods, "TotalG35");
    const double totalValue = totalOf(goods, "TotalG42");
    const int mode = Expenses.ExpMode;
    const Target target = targetOf(mode);
    Expenses.RefreshCurrencyCoeff();
    const E rates = ratesOf(Expenses, totalWeight, totalValue);
    E shares;
    Expenses.CopyCurrencyInfo(&shares);
    // Mode 1 on goods without a statistical value writes nothing, but still passes over the rows.
    const int column = target.box.isEmpty() ? -1 : rs.fieldIndex(target.box);
    const int weightColumn = rs.fieldIndex(QStringLiteral("G35"));
    const int invoiceColumn = rs.fieldIndex(QStringLiteral("G42"));
    const int customsColumn = rs.fieldIndex(QStringLiteral("G45"));

    PassGuard pass(goods);
    if (!step([&rs] { return rs.moveFirst(); }))
        return;
    while (rs.hasCurrent()) {
        const double value = newValue(rates, shares, mode, target.coeff, numberAt(rs, weightColumn),
                                      numberAt(rs, invoiceColumn), numberAt(rs, customsColumn));
        if (column >= 0 && !step([&] { return writeRow(rs, column, value); }))
            return;
        if (!step([&rs] { return rs.moveNext(); }))
            return;
    }
}

namespace {

const int kInvoiceValueMode = 2;

// The document's record of its expenses; the date of the last run that added them to the invoice values.
std::unique_ptr<Recordset> expensesRow(Database &db, const QString &nd, Recordset::Type type)
{
    auto rs = Recordset::open(db, QStringLiteral("SELECT * FROM ExtraExpenses WHERE ND=?"), type, {nd});
    return rs && rs->isOpen() ? std::move(rs) : nullptr;
}

bool addedToInvoiceValues(const GoodsList &goods)
{
    if (!goods.archive || goods.nd.isEmpty())
        return false;
    auto rs = expensesRow(*goods.archive, goods.nd, Recordset::Snapshot);
    clsExtraExpenses last;
    QString nd = goods.nd;
    const bool recorded = rs && last.GetDataFromRecordset(rs.get(), nd)
        && !rs->value(QStringLiteral("AddedToInvoiceAt")).isNull();
    PendingError::clear();
    return recorded;
}

// The run into the document's row (made when it has none), with its date when it added to the invoice values.
void recordRun(const GoodsList &goods, const clsExtraExpenses &expenses)
{
    if (!goods.archive || goods.nd.isEmpty())
        return;
    Database &db = *goods.archive;
    const QString place = QStringLiteral("ExtraExpenses");
    if (!zavUtilitiesDB::ExecuteSqlSafe(
            db, QStringLiteral("INSERT INTO ExtraExpenses (ND) SELECT ? WHERE NOT EXISTS (SELECT 1 FROM ExtraExpenses WHERE ND=?)"),
            place, {goods.nd, goods.nd}))
        return;
    auto rs = expensesRow(db, goods.nd, Recordset::Dynaset);
    QString nd = goods.nd;
    if (!rs || !expenses.PutDataToRecordset(rs.get(), nd)) {
        ErrorHandle::ShowPendingError(place);
        return;
    }
    if (expenses.ExpMode == kInvoiceValueMode)
        zavUtilitiesDB::ExecuteSqlSafe(db, QStringLiteral("UPDATE ExtraExpenses SET AddedToInvoiceAt=? WHERE ND=?"),
                                       place, {Clock::now(), goods.nd});
}

} // namespace

bool DistributeGoodsExpenses(const GoodsList &goods)
{
    clsExtraExpenses expenses;
    expenses.ExpMode = kInvoiceValueMode;
    if (!expenses.ShowDialog(true, QString(), false))
        return false;
    PendingError::clear();
    // Modes 0 and 1 compute their boxes from the invoice value afresh; mode 2 adds to it.
    if (expenses.ExpMode == kInvoiceValueMode && addedToInvoiceValues(goods)
        && MsgBox(QStringLiteral("Расходы уже добавлены к фактурной стоимости товаров. Распределить ещё раз?"),
                  MessageSeam::YesNo | MessageSeam::Question | MessageSeam::DefaultButton2)
            != MessageSeam::Yes)
        return false;
    DistributeExpenses(expenses, goods); // reports its own failures
    recordRun(goods, expenses);
    return true;
}

} // namespace mdlExpenses

/*
 * Loads a document's four extra expenses from its table row, edits them through a dialog, writes
 * them back and totals them in a chosen currency. One constant table ties an expense index to its
 * members, column names and label, and the loops below reach the fields through it. Loading and
 * saving both let RowKeeper move the recordset to the document's row and back again on leaving.
 * The row holds no coefficients, so after a load they still belong to the earlier codes until
 * RefreshCurrencyCoeff runs.
 */
#include "rules/expenses/clsExtraExpenses.h"

#include "rules/expenses/FormGetExpenses.h"

#include "reference/currency/ValutaClass.h"
#include "reference/currency/mdlValuta.h"

#include "documents/kinds/UtilitiesKinds.h"

#include "foundation/db/Field.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBRecords.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/db/zavUtilitiesDBValues.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/text/zavUtilitiesStrings.h"

#include <cmath>
#include <functional>
#include <optional>

namespace {

using E = clsExtraExpenses;

// Pointers to members let one loop body serve all four expenses. The column names are read as
// Latin-1, while the label is Cyrillic and has to be decoded as UTF-8.
struct Columns
{
    double E::*amount;
    QString E::*code;
    double E::*coeff;
    bool E::*exclude;
    const char *amountColumn;
    const char *codeColumn;
    const char *label;
};

// The position here is the value of enum Expense and also the character position in ExpExclude, so
// a changed order would attach stored flags to the wrong expense.
const Columns kExpenses[E::ExpensesCount] = {
    {&E::Transport, &E::CurrencyCodeTransport, &E::CurrencyCoeffTransport, &E::bExcludeTransport, "expTransport",
     "ExpCCodeTr", "Транспортировка: "},
    {&E::Loading, &E::CurrencyCodeLoading, &E::CurrencyCoeffLoading, &E::bExcludeLoading, "expLoading", "ExpCCodeLo",
     "Погрузка: "},
    {&E::Insurance, &E::CurrencyCodeInsurance, &E::CurrencyCoeffInsurance, &E::bExcludeInsurance, "expInsurance",
     "ExpCCodeIn", "Страхование: "},
    {&E::AfterBound, &E::CurrencyCodeAfterBound, &E::CurrencyCoeffAfterBound, &E::bExcludeAfterBound,
     "expAfterBound", "ExpCCodeAB", "Доставка после ввоза: "},
};

const Columns &columns(int i)
{
    // An index out of range is moved to the nearest expense instead of reading past the table: -1
    // gives transport, 7 gives delivery after import.
    return kExpenses[qBound(0, i, E::ExpensesCount - 1)];
}

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// A column's value with Null read as the column's empty value; an invalid value when there is no such column.
QVariant read(Recordset &rs, const QString &column)
{
    Field field;
    if (!zavUtilitiesDB::TryGetField(rs, column, field))
        return QVariant();
    return zavUtilitiesDB::GetFieldValue(field);
}

QString ndOf(Recordset &rs)
{
    // Without a current row the number is empty, so the comparisons in RowKeeper need no case of
    // their own for it.
    return rs.hasCurrent() ? rs.value(QStringLiteral("ND")).toString() : QString();
}

// Where the table members stand before they look for a document's row, and
// the move back there afterwards.
class RowKeeper
{
public:
    explicit RowKeeper(Recordset &rs)
        : m_rs(rs)
        , m_nd(ndOf(rs))
    {
        // Without a current row there is nothing to return to, and the destructor then leaves the
        // recordset where the search ended.
        if (rs.hasCurrent())
            m_bookmark = rs.bookmark();
    }
    ~RowKeeper()
    {
        // Moves only when the recordset now stands on another document: started on A and sent to
        // B, it goes back to A; started on B, it stays.
        if (m_bookmark && ndOf(m_rs) != m_nd)
            m_rs.setBookmark(*m_bookmark);
    }
    // A copy would carry the same bookmark and move the recordset a second time.
    RowKeeper(const RowKeeper &) = delete;
    RowKeeper &operator=(const RowKeeper &) = delete;

    // On the row of document nd (the current document's when empty; nd then holds its number).
    bool find(QString &nd)
    {
        if (nd.isEmpty())
            nd = Utilities::CurrentND().toString();
        // When the recordset already stands on the document, the search and the later move back
        // are both saved.
        if (m_rs.hasCurrent() && m_nd == nd)
            return true;
        // The call succeeding and a row being found are separate answers, so both are tested.
        return m_rs.findFirst(QStringLiteral("ND=") + zavUtilitiesDB::QuoteSqlText(nd)) && !m_rs.noMatch();
    }

private:
    Recordset &m_rs;
    QString m_nd;
    std::optional<Recordset::Bookmark> m_bookmark;
};

// One database step of PutDataToRecordset in the retry loop: true when done or
// skipped, false when the user gives the write up.
bool writeStep(const std::function<bool()> &step)
{
    for (;;) {
        if (step())
            return true;
        switch (ErrorHandle::HandleDbError(QStringLiteral("PutDataToRecordset"), true)) {
        case ErrorHandle::Retry:
            continue;
        case ErrorHandle::Skip:
            // A skipped step counts as done and the following columns are still written; its error
            // is cleared so that it is not reported later.
            PendingError::clear();
            return true;
        default:
            PendingError::clear();
            return false;
        }
    }
}

} // namespace

clsExtraExpenses::clsExtraExpenses()
{
    // Clear does not touch ExpMode; its 0 comes from the member's initializer.
    Clear();
}

double &clsExtraExpenses::Amount(int i) { return this->*columns(i).amount; }
double clsExtraExpenses::Amount(int i) const { return this->*columns(i).amount; }
QString &clsExtraExpenses::CurrencyCode(int i) { return this->*columns(i).code; }
QString clsExtraExpenses::CurrencyCode(int i) const { return this->*columns(i).code; }
double &clsExtraExpenses::CurrencyCoeff(int i) { return this->*columns(i).coeff; }
double clsExtraExpenses::CurrencyCoeff(int i) const { return this->*columns(i).coeff; }
bool &clsExtraExpenses::Exclude(int i) { return this->*columns(i).exclude; }
bool clsExtraExpenses::Exclude(int i) const { return this->*columns(i).exclude; }

void clsExtraExpenses::RefreshCurrencyCoeff()
{
    for (int i = 0; i < ExpensesCount; ++i) {
        ValutaClass currency; // a fresh object: a code that is no code gives coefficient 1, not the one before
        currency.setCode(CurrencyCode(i));
        CurrencyCoeff(i) = currency.Coeff();
    }
}

void clsExtraExpenses::CopyCurrencyInfo(clsExtraExpenses *DstExpenses) const
{
    if (!DstExpenses)
        return;
    // Amounts, exclusion flags and mode of the destination stay as they are. DistributeExpenses
    // relies on this to give its per-row shares the currencies of the record.
    for (int i = 0; i < ExpensesCount; ++i) {
        DstExpenses->CurrencyCode(i) = CurrencyCode(i);
        DstExpenses->CurrencyCoeff(i) = CurrencyCoeff(i);
    }
}

bool clsExtraExpenses::GetDataFromRecordset(Recordset *rsSource, QString &ND)
{
    if (!zavUtilitiesDB::IsRecordsetUsable(rsSource)) {
        Clear();
        return false;
    }
    Recordset &rs = *rsSource;
    RowKeeper keeper(rs);
    if (!keeper.find(ND)) {
        PendingError::clear();
        Clear();
        return false;
    }
    for (int i = 0; i < ExpensesCount; ++i)
        Amount(i) = mdlDecimalInString::ToDouble(read(rs, QLatin1String(columns(i).amountColumn)));
    QString fallback = read(rs, QStringLiteral("ExpCCode")).toString();
    // ExpCCode is the common currency for expenses without a code of their own, and the document
    // currency stands in when it is too short. With ExpCCode "840", an empty ExpCCodeTr and
    // ExpCCodeLo "978", transport gets 840 and loading 978.
    if (fallback.size() < 3)
        fallback = mdlValuta::gValutaDoc().Code();
    for (int i = 0; i < ExpensesCount; ++i) {
        const QString code = read(rs, QLatin1String(columns(i).codeColumn)).toString();
        CurrencyCode(i) = code.size() < 3 ? fallback : code;
    }
    Field field;
    // A table without this column excludes nothing.
    if (!zavUtilitiesDB::TryGetField(rs, QStringLiteral("ExpExclude"), field)) {
        for (int i = 0; i < ExpensesCount; ++i)
            Exclude(i) = false;
    } else {
        const QString flags = field.value().toString();
        // The loop reads characters 0 to 3, so a shorter text must not reach it. "0100" excludes
        // loading alone; a character other than 0 excludes.
        if (flags.size() > 3)
            for (int i = 0; i < ExpensesCount; ++i)
                Exclude(i) = flags.at(i) != QLatin1Char('0');
    }
    if (zavUtilitiesDB::TryGetField(rs, QStringLiteral("ExpMode"), field)) {
        const QVariant mode = field.value();
        // Null is read as mode 0, the customs value. Without the column the mode keeps the value
        // it had.
        ExpMode = mode.isNull() ? 0 : qint16(mode.toInt());
    }
    PendingError::clear();
    return true;
}

bool clsExtraExpenses::PutDataToRecordset(Recordset *rsDst, QString &ND) const
{
    if (!zavUtilitiesDB::IsRecordsetUsable(rsDst))
        return false;
    Recordset &rs = *rsDst;
    RowKeeper keeper(rs);
    if (!keeper.find(ND)) {
        PendingError::clear();
        return false;
    }
    const auto set = [&rs](const QString &column, const QVariant &value) {
        return writeStep([&] { return rs.setValue(column, value); });
    };
    // From here on, written turns false as soon as the user gives up a step, and the short-circuit
    // tests then pass over the remaining columns and the update.
    bool written = writeStep([&rs] { return rs.edit(); });
    for (int i = 0; written && i < ExpensesCount; ++i)
        written = set(QLatin1String(columns(i).amountColumn), Amount(i));
    // The common currency is emptied because each expense now stores its own code, which a later
    // load prefers anyway.
    written = written && set(QStringLiteral("ExpCCode"), QVariant());
    for (int i = 0; written && i < ExpensesCount; ++i)
        written = set(QLatin1String(columns(i).codeColumn), CurrencyCode(i));
    if (written && rs.hasField(QStringLiteral("ExpExclude"))) {
        QString flags;
        // One character for each expense in index order, the form GetDataFromRecordset reads back:
        // loading and delivery after import excluded give "0101".
        for (int i = 0; i < ExpensesCount; ++i)
            flags += Exclude(i) ? QLatin1Char('1') : QLatin1Char('0');
        written = set(QStringLiteral("ExpExclude"), flags);
    }
    if (written && rs.hasField(QStringLiteral("ExpMode")))
        written = set(QStringLiteral("ExpMode"), ExpMode);
    written = written && writeStep([&rs] { return rs.update(); });
    // A row still being edited is released here, before the keeper's destructor may move the
    // recordset away from it.
    if (!written && rs.editMode() != Recordset::EditNone)
        rs.cancelUpdate();
    return written;
}

QString clsExtraExpenses::StringInfo() const
{
    QString info;
    for (int i = 0; i < ExpensesCount; ++i) {
        // Only the amount decides, so an excluded expense is still listed.
        if (Amount(i) == 0)
            continue;
        zavUtilities::AppendToList(info,
                                   text(columns(i).label) + mdlDecimalInString::NumberToLocaleText(Amount(i))
                                       + QLatin1Char(' ') + mdlValuta::GetValutaAbr(CurrencyCode(i), true, false, false),
                                   QStringLiteral("; "), false, 0);
    }
    return info.isEmpty() ? QStringLiteral("Не заданы") : info;
}

void clsExtraExpenses::Clear()
{
    const QString code = mdlValuta::gValutaDoc().Code();
    const double coeff = mdlValuta::gValutaDoc().Coeff();
    for (int i = 0; i < ExpensesCount; ++i) {
        Amount(i) = 0;
        CurrencyCode(i) = code;
        CurrencyCoeff(i) = coeff;
        Exclude(i) = false;
    }
}

bool clsExtraExpenses::ShowDialog(bool ExpModeSelection, const QString &DisabledExpModes, bool ShowCheckAfterDistr)
{
    PendingError::clear(); // only a failure of the dialog is reported below
    FormGetExpenses dialog;
    dialog.Expenses = this;
    // When the mode cannot be chosen, the form starts from its own default of 0 and not from the
    // record's mode.
    if (ExpModeSelection)
        dialog.setSelectedExpMode(ExpMode);
    dialog.ShowExpModeSelection = ExpModeSelection;
    dialog.DisabledExpModes = DisabledExpModes;
    dialog.ShowCheckAfterDistr = ShowCheckAfterDistr;
    dialog.ShowModal();
    ErrorHandle::ShowPendingError();
    // Cancelling keeps the old mode, while OK in a dialog without the mode choice resets it to 0.
    if (dialog.IsOK)
        ExpMode = ExpModeSelection ? dialog.SelectedExpMode() : qint16(0);
    return dialog.IsOK;
}

double clsExtraExpenses::CalcTotal(const QString &sCurrencyCode) const
{
    // Conversion goes by the currency codes and not by the stored coefficients, so the total does
    // not depend on an earlier RefreshCurrencyCoeff.
    const auto converted = [&](int i) {
        if (Exclude(i) || Amount(i) == 0)
            return 0.0;
        double from = -1;
        double to = -1;
        const double value =
            mdlValuta::ConvertValuta(Amount(i), CurrencyCode(i), sCurrencyCode, from, to, -1, QString());
        // One infinite or NaN result would spoil the whole sum, so it counts as 0.
        return std::isfinite(value) ? value : 0.0;
    };
    double total = converted(TransportExpense) + converted(InsuranceExpense) + converted(LoadingExpense);
    // With transport 100, insurance 20, loading 10 and delivery after import 30 in one currency,
    // mode 2 gives 130 + 30 = 160 and the other modes give 130 - 30 = 100.
    total += ExpMode == 2 ? converted(AfterBoundExpense) : -converted(AfterBoundExpense);
    // Rounded once, after adding; rounding each part first could shift the last digit of the
    // total.
    return mdlDecimalInString::RoundTo(total, 2).toDouble();
}

bool clsExtraExpenses::ExpensesExist() const
{
    for (int i = 0; i < ExpensesCount; ++i)
        if (Amount(i) != 0)
            return true;
    return false;
}

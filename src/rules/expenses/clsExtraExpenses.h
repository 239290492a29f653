#pragma once

#include <QString>

class Recordset;

// The extra expenses of one declaration that are spread over its goods:
// transport, loading and unloading, insurance and delivery after import, each
// with its amount, currency and exclusion flag, and the calculation mode that
// decides which value box of the goods receives them (0 customs value, 1
// statistical value, 2 invoice value). The four always go in that order
// (index 0 to 3), in the dialog's rows and in the flags text ExpExclude.
class clsExtraExpenses
{
public:
    enum Expense { TransportExpense = 0, LoadingExpense = 1, InsuranceExpense = 2, AfterBoundExpense = 3 };
    static constexpr int ExpensesCount = 4;

    // Cleared in the document currency, mode 0.
    clsExtraExpenses();

    double Transport = 0;
    double Loading = 0;
    double Insurance = 0;
    double AfterBound = 0;
    // Three-character numeric codes ("643" and "810" are roubles).
    QString CurrencyCodeTransport;
    QString CurrencyCodeLoading;
    QString CurrencyCodeInsurance;
    QString CurrencyCodeAfterBound;
    // Roubles per one unit; valid after Clear or RefreshCurrencyCoeff.
    double CurrencyCoeffTransport = 0;
    double CurrencyCoeffLoading = 0;
    double CurrencyCoeffInsurance = 0;
    double CurrencyCoeffAfterBound = 0;
    // Left out of the totals and of the distribution.
    bool bExcludeTransport = false;
    bool bExcludeLoading = false;
    bool bExcludeInsurance = false;
    bool bExcludeAfterBound = false;
    qint16 ExpMode = 0;

    // The fields of expense i (Expense) in the fixed order.
    double &Amount(int i);
    double Amount(int i) const;
    QString &CurrencyCode(int i);
    QString CurrencyCode(int i) const;
    double &CurrencyCoeff(int i);
    double CurrencyCoeff(int i) const;
    bool &Exclude(int i);
    bool Exclude(int i) const;

    // Each coefficient becomes the current rate of its currency.
    void RefreshCurrencyCoeff();
    // The four codes and coefficients into DstExpenses (nothing when it is null).
    void CopyCurrencyInfo(clsExtraExpenses *DstExpenses) const;
    // The record from the row of document ND (the current document when ND
    // comes empty; ND then holds its number). False and cleared when there is
    // no such row. The recordset ends on the row it stood on.
    bool GetDataFromRecordset(Recordset *rsSource, QString &ND);
    // The record into the existing row of document ND; no row is ever added.
    bool PutDataToRecordset(Recordset *rsDst, QString &ND) const;
    // "Транспортировка: 100 USD; Страхование: 5 РУБ", or "Не заданы".
    QString StringInfo() const;
    // Amounts 0 in the document currency, nothing excluded; the mode stays.
    void Clear();
    // The expenses dialog over this record; true on OK (the record then holds what was entered).
    bool ShowDialog(bool ExpModeSelection, const QString &DisabledExpModes, bool ShowCheckAfterDistr);
    // The included expenses at their currencies' current rates in sCurrencyCode,
    // delivery after import added in mode 2 and subtracted otherwise; 2 decimals.
    double CalcTotal(const QString &sCurrencyCode) const;
    // Any amount that is not 0, excluded or not.
    bool ExpensesExist() const;
};

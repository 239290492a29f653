#pragma once

#include "reference/currency/CalcCurrencies.h"
#include "reference/currency/CalculatorPad.h"

#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

// What the calculator windows have in common: a modal dialog with the
// calculator panel and a converter of a sum between two of the workplace's
// currencies. The caller sets CodeIn, CodeOut and NumIn, shows the window and,
// when OK is true, takes NumOut. Side 0 is the currency converted from,
// side 1 the one converted into; each window keeps its own currency lists.
class CalculatorWindow : public QDialog, public CalculatorPad
{
public:
    QString CodeIn;
    QString CodeOut;
    double NumIn = 0;
    double NumOut = 0;
    bool OK = false;

    const QList<CalcCurrency> &currencies() const { return m_currencies; }

    QLineEdit *tSumma[2] {};
    QLineEdit *tCours[2] {};
    QLineEdit *tZa[2] {};
    QLabel *lblABR[2] {};

protected:
    CalculatorWindow(QWidget *parent, const QString &name, const QString &title, CalculatorEngine::Style style);

    // Makes a side's boxes in a row of grid from column on: the sum, the
    // list (named listName_side), the rate, "РУБ", "за", the nominal and the
    // abbreviation.
    void addCurrencySide(QGridLayout *grid, int row, int column, int side, QComboBox *&list, const char *listName);
    // The currency of a list's row, or null.
    const CalcCurrency *currencyAt(int index) const;
    // Shows a currency's rate and nominal on a side without recalculating.
    void showRate(int side, const CalcCurrency &currency);
    // A letter typed into a currency list goes on the search and picks the
    // first name that begins so; where none does, the search starts again.
    // False: searches does not take the key, which the list then handles.
    bool searchList(QComboBox *list, const QString &text, bool (*searches)(const QString &text));
    // Keeps the two lists' currencies for the next opening, unless the lists
    // are hidden (no currency to choose).
    void rememberCurrencies(const QComboBox *from, const QComboBox *to) const;

    QList<CalcCurrency> m_currencies;
    QString m_search;
};

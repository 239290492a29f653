/*
 * Holds what the calculator windows share around the converter: the row of boxes for each side,
 * the display of a rate, the letter search in a currency list and the remembering of the chosen
 * pair. List rows and m_currencies correspond by index, so a window must fill its lists in the
 * order of m_currencies.
 */
#include "reference/currency/CalculatorWindow.h"

#include "foundation/text/mdlDecimalInString.h"
#include "foundation/ui/zavUtilitiesLists.h"
#include "reference/currency/CalcWidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

CalculatorWindow::CalculatorWindow(QWidget *parent, const QString &name, const QString &title,
                                   CalculatorEngine::Style style)
    : QDialog(parent), CalculatorPad(style)
{
    setObjectName(name);
    setWindowTitle(title);
    setModal(true);
}

void CalculatorWindow::addCurrencySide(QGridLayout *grid, int row, int column, int side, QComboBox *&list,
                                       const char *listName)
{
    // The boxes become children of the widget the grid belongs to, so the grid must be set on a
    // widget before this call.
    QWidget *frame = grid->parentWidget();
    tSumma[side] = CalcWidgets::lineEdit(frame, CalcWidgets::indexed("tSumma", side));
    list = new QComboBox(frame);
    list->setObjectName(CalcWidgets::indexed(listName, side));
    tCours[side] = CalcWidgets::lineEdit(frame, CalcWidgets::indexed("tCours", side));
    tZa[side] = CalcWidgets::lineEdit(frame, CalcWidgets::indexed("tZa", side));
    lblABR[side] = new QLabel(frame);
    lblABR[side]->setObjectName(CalcWidgets::indexed("lblABR", side));
    grid->addWidget(tSumma[side], row, column);
    grid->addWidget(list, row, column + 1);
    grid->addWidget(tCours[side], row, column + 2);
    grid->addWidget(new QLabel(QStringLiteral("РУБ"), frame), row, column + 3);
    grid->addWidget(new QLabel(QStringLiteral("за"), frame), row, column + 4);
    grid->addWidget(tZa[side], row, column + 5);
    grid->addWidget(lblABR[side], row, column + 6);
}

const CalcCurrency *CalculatorWindow::currencyAt(int index) const
{
    // No selection is row -1 and gives null. The pointer leads into m_currencies and holds only
    // until that list changes.
    return index >= 0 && index < m_currencies.size() ? &m_currencies.at(index) : nullptr;
}

void CalculatorWindow::showRate(int side, const CalcCurrency &currency)
{
    // Both boxes stay silent until the function returns, so no handler sees the new rate beside
    // the old nominal.
    const QSignalBlocker blockRate(tCours[side]);
    const QSignalBlocker blockNominal(tZa[side]);
    tCours[side]->setText(mdlDecimalInString::NumberToLocaleText(currency.rate));
    tZa[side]->setText(mdlDecimalInString::NumberToLocaleText(currency.nominal));
}

bool CalculatorWindow::searchList(QComboBox *list, const QString &text, bool (*searches)(const QString &text))
{
    if (!searches(text))
        return false;
    // The letters add up: "д" and then "о" search for "ДО". If a following "я" finds nothing, the
    // selection stays, "ДОЯ" is dropped and the next letter starts afresh; the key is still taken.
    m_search += text.toUpper();
    const int index = zavUtilities::FindListIndexByItemText(list, m_search, false, 0);
    if (index >= 0)
        list->setCurrentIndex(index);
    else
        m_search.clear();
    return true;
}

void CalculatorWindow::rememberCurrencies(const QComboBox *from, const QComboBox *to) const
{
    // isHidden() does not look at the parents, so the lists of a window already closed still
    // count.
    if (from->isHidden() || to->isHidden())
        return;
    const CalcCurrency *fromCurrency = currencyAt(from->currentIndex());
    const CalcCurrency *toCurrency = currencyAt(to->currentIndex());
    if (fromCurrency && toCurrency)
        CalcCurrencies::remember(fromCurrency->code, toCurrency->code);
}

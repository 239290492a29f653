#pragma once

#include "reference/currency/CalcCurrencies.h"
#include "reference/currency/CalculatorEngine.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Калькулятор": converts a sum from one of the workplace's currencies into
// another at the current rates, with a small four-function calculator whose
// results become the sum to convert. The caller sets CodeIn, CodeOut and
// NumIn, shows it and, when OK is true, takes NumOut.
class frmValutaCalc : public QDialog
{
public:
    explicit frmValutaCalc(QWidget *parent = nullptr);
    ~frmValutaCalc() override;

    QString CodeIn;
    QString CodeOut;
    double NumIn = 0;
    double NumOut = 0;
    bool OK = false;

    void ShowModal();
    using Answerer = std::function<void(frmValutaCalc &)>;
    static void setAnswerer(Answerer answerer);

    void Command1_Click(int index); // 0 Отмена, 1 В графу
    void cmdAction_Click(int index);
    void cmdCalc_Click(int index);
    void cmdReset_Click();
    void cmdInvert_Click();

    const QList<CalcCurrency> &currencies() const { return m_currencies; }

    QLineEdit *tSumma[2] {};
    QComboBox *Combo1[2] {};
    QLineEdit *tCours[2] {};
    QLineEdit *tZa[2] {};
    QLabel *lblABR[2] {};
    QLineEdit *tNumeric = nullptr;
    QLabel *lblHistory = nullptr;
    QPushButton *cmdAction[4] {};
    QPushButton *cmdCalc[2] {};
    QPushButton *cmdReset = nullptr;
    QPushButton *cmdInvert = nullptr;
    QPushButton *Command1[2] {};

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    QWidget *buildConverterFrame();
    QWidget *buildCalculatorFrame();
    void Form_Load();
    void CurrencyChosen(int side);
    void Recalculate();
    double coefficient(int side) const;
    void showEngine();
    void afterCompute(CalculatorEngine::Outcome outcome);
    bool windowKey(QObject *watched, int key, const QString &text);
    bool displayKey(int key, const QString &text);
    bool listKey(QComboBox *list, const QString &text);

    CalculatorEngine m_calc {CalculatorEngine::Style::Currency};
    QList<CalcCurrency> m_currencies;
    QString m_search;
    bool m_loaded = false;
};

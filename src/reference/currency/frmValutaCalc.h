#pragma once

#include "foundation/ui/DialogSeam.h"
#include "reference/currency/CalculatorWindow.h"

#include <QString>

class QComboBox;
class QPushButton;

// "Калькулятор": converts a sum from one of the workplace's currencies into
// another at the current rates, with a small four-function calculator whose
// results become the sum to convert. The caller sets CodeIn, CodeOut and
// NumIn, shows it and, when OK is true, takes NumOut.
class frmValutaCalc : public CalculatorWindow
{
public:
    explicit frmValutaCalc(QWidget *parent = nullptr);

    void ShowModal()
    {
        Form_Load();
        DialogSeam::Answerers<frmValutaCalc>::run(*this);
    }
    using Answerer = DialogSeam::Answerers<frmValutaCalc>::Answerer;
    static void setAnswerer(Answerer answerer) { DialogSeam::Answerers<frmValutaCalc>::install(std::move(answerer)); }

    void Command1_Click(int index); // 0 Отмена, 1 В графу

    QComboBox *Combo1[2] {};
    QPushButton *Command1[2] {};

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildConverterFrame();
    void Form_Load();
    void CurrencyChosen(int side);
    void Recalculate();
    double coefficient(int side) const;
    void afterEvaluation(CalculatorEngine::Outcome outcome) override;
    bool windowKey(QObject *watched, int key, const QString &text);

    bool m_loaded = false;
};

#pragma once

#include "reference/currency/CalculatorEngine.h"

#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QWidget;

// The four-function calculator panel of the calculator windows: the display
// tNumeric, the history line and the buttons, worked by a CalculatorEngine.
// A window derives from it, puts buildCalculatorFrame() into its layout and
// hands the keys its event filter sees to calculatorKey() first. What a result
// does next (a message, the sum to convert) is the window's afterEvaluation().
class CalculatorPad
{
public:
    void cmdAction_Click(int index);
    void cmdCalc_Click(int index);
    void cmdReset_Click();
    void cmdInvert_Click();

    QLineEdit *tNumeric = nullptr;
    QLabel *lblHistory = nullptr;
    QPushButton *cmdAction[4] {};
    QPushButton *cmdCalc[2] {};
    QPushButton *cmdReset = nullptr;
    QPushButton *cmdInvert = nullptr;

protected:
    // Where the buttons stand under the display, in two rows of four.
    // OperationsFirst: + - * / above, then = % С +/-. OperationsLast: the same
    // eight turned half round, +/- С % = above and / * - + below.
    enum class Buttons { OperationsFirst, OperationsLast };

    explicit CalculatorPad(CalculatorEngine::Style style);
    virtual ~CalculatorPad();
    CalculatorPad(const CalculatorPad &) = delete;
    CalculatorPad &operator=(const CalculatorPad &) = delete;

    // The "Калькулятор" frame, its display showing the engine.
    QGroupBox *buildCalculatorFrame(QWidget *parent, Buttons buttons);
    // The operation keys, wherever the focus is, and the keys of the display.
    // False: the key is not the calculator's.
    bool calculatorKey(const QObject *watched, int key, const QString &text);
    // Back to 0 with an empty history, the focus left where it is.
    void clearCalculator();
    void showEngine();

    // After an operation, "=" or "%", before the display shows the engine.
    virtual void afterEvaluation(CalculatorEngine::Outcome outcome) = 0;
    // Each time the display has shown the engine anew.
    virtual void engineShown() {}

    const CalculatorEngine &engine() const { return m_calc; }

private:
    QPushButton *padButton(QWidget *parent, int number);
    void evaluated(CalculatorEngine::Outcome outcome);
    bool displayKey(int key, const QString &text);

    CalculatorEngine m_calc;
};

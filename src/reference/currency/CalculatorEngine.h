#pragma once

#include <QString>

#include <optional>

// The four-function calculator of the two calculator windows, without any
// widget: the display text, the history line and the arithmetic behind the
// keys. A window forwards its keys and buttons here and shows display() and
// history() afterwards.
//
// The two windows differ in how operation buttons follow each other:
// - Currency (the currency calculator): pressing another operation takes the
//   display as the new accumulator, operations do not chain; any failure,
//   a division by zero too, clears the calculator and shows "Error".
// - Converter (the unit and currency calculator): an operation button first
//   carries out the pending one, so "2 + 3 *" gives 5 * ...; a division by
//   zero is reported (DivideByZero) and gives 0; an overflow shows "Error".
//
// The operand is the display's number at the first evaluation after an
// operation button, a typed 0 too, and is kept for repeated "=": "2 + =" gives
// 4 and "5 / 0 =" is a division by zero.
class CalculatorEngine
{
public:
    enum class Style { Currency, Converter };
    enum Operation { None = -1, Add = 0, Subtract = 1, Multiply = 2, Divide = 3 };
    // Done: a result was computed and shown; Nothing: no operation was carried out.
    enum class Outcome { Done, Nothing, DivideByZero, Failed };

    explicit CalculatorEngine(Style style);

    // The button captions, as they appear in the history line.
    static QString caption(Operation op);

    const QString &display() const { return m_display; }
    const QString &history() const { return m_history; }
    int caret() const { return m_caret; }
    double accumulator() const { return m_accumulator; }
    // The number the display stands for: 0 when empty or no number.
    double displayValue() const;

    // Keys typed into the display; selStart/selLength are the display's caret
    // and selection, which the typed character replaces. False: key refused.
    bool type(QChar ch, int selStart, int selLength);
    bool backspace(int selStart, int selLength);
    // The display was edited some other way (pasted text).
    void setDisplay(const QString &text);

    Outcome pressOperation(Operation op);
    Outcome pressEquals(bool percent);
    void invert(int caretPos);
    void reset();

private:
    Outcome evaluate(bool percent);
    void showResult(double value);
    void fail();
    void numberEdited();

    Style m_style;
    QString m_display = QStringLiteral("0");
    QString m_history;
    QString m_savedHistory;
    int m_caret = 1;
    double m_accumulator = 0;
    std::optional<double> m_operand; // unset until a number is typed after an operation
    Operation m_pending = None;
    bool m_newNumber = true;
    bool m_resultShown = true; // the display shows a result ("=" or "%" was the last action)
};

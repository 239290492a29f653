/*
 * Works a calculator by key presses, apart from any window: it keeps the display text, the caret,
 * a history line and the pending operation. Typing edits the display, an operation key stores the
 * shown number as the left operand, and the next operation or "=" evaluates the two. m_newNumber
 * tells that the next digit starts a fresh number, m_resultShown that the display holds a result
 * and not a second operand. m_savedHistory is the history before the number being edited, so each
 * edit can rebuild the line from it.
 */
#include "reference/currency/CalculatorEngine.h"

#include "foundation/text/mdlDecimalInString.h"

#include <cmath>

namespace {

bool isNumberKey(QChar ch)
{
    return ch.isDigit() || ch == u',' || ch == u'.';
}

// The digits after the decimal separator of a plain (not exponent) number text.
int fractionDigits(const QString &text)
{
    // An exponent text counts as having no fraction, which keeps showResult from rounding a very
    // small value to 0.
    if (text.contains(u'E', Qt::CaseInsensitive))
        return 0;
    const qsizetype sep = text.indexOf(mdlDecimalInString::LocaleDecimalSeparator());
    return sep < 0 ? 0 : int(text.size() - sep - 1);
}

} // namespace

CalculatorEngine::CalculatorEngine(Style style) : m_style(style)
{
    reset();
}

QString CalculatorEngine::caption(Operation op)
{
    switch (op) {
    case Add:
        return QStringLiteral("+");
    case Subtract:
        return QStringLiteral("—");
    case Multiply:
        return QStringLiteral("*");
    case Divide:
        return QStringLiteral("/");
    case None:
        break;
    }
    return QString();
}

// An empty display, or one that does not read as a number, counts as 0.
double CalculatorEngine::displayValue() const
{
    const QString text = m_display.trimmed();
    if (text.isEmpty())
        return 0;
    double value = 0;
    if (mdlDecimalInString::ReadNumericText(mdlDecimalInString::NormaliseDecimal(text), &value)
        != mdlDecimalInString::NumericText::Number)
        return 0;
    return value;
}

// Puts the character in place of the selection: "5" typed at position 1 of "12" gives "152" with
// the caret at 2. Other keys return false and change nothing.
bool CalculatorEngine::type(QChar ch, int selStart, int selLength)
{
    if (!isNumberKey(ch))
        return false;
    // The old display is discarded here, so the caller's selection, which refers to it, no longer
    // applies.
    if (m_newNumber) {
        m_savedHistory = m_history;
        m_display.clear();
        selStart = 0;
        selLength = 0;
        m_newNumber = false;
    }
    selStart = qBound(0, selStart, int(m_display.size()));
    selLength = qBound(0, selLength, int(m_display.size()) - selStart);
    // A sign stays in front of the number.
    if (selLength == 0 && selStart < m_display.size() && m_display.at(selStart) == u'-')
        ++selStart;
    m_display.replace(selStart, selLength, ch);
    m_caret = selStart + 1;
    numberEdited();
    return true;
}

bool CalculatorEngine::backspace(int selStart, int selLength)
{
    selStart = qBound(0, selStart, int(m_display.size()));
    selLength = qBound(0, selLength, int(m_display.size()) - selStart);
    if (selLength > 0) {
        m_display.remove(selStart, selLength);
        m_caret = selStart;
    } else if (selStart > 0) {
        m_display.remove(selStart - 1, 1);
        m_caret = selStart - 1;
    } else {
        return false;
    }
    numberEdited();
    return true;
}

void CalculatorEngine::setDisplay(const QString &text)
{
    m_display = text;
    m_caret = int(text.size());
    // The given text counts as a number being typed, so the next digit edits it instead of
    // replacing it.
    m_newNumber = false;
    numberEdited();
}

// The number being typed after an operation is its operand, whatever was
// made of the display before (a sign changed while typing); after "=" the
// operand stays for repeating the operation.
void CalculatorEngine::numberEdited()
{
    if (!m_resultShown)
        m_operand.reset();
    m_history = m_savedHistory + m_display;
}

CalculatorEngine::Outcome CalculatorEngine::evaluate(bool percent)
{
    // The operand is kept after use, so repeating "=" repeats the operation: 5 + 3 gives 8, then
    // 11.
    if (!m_operand)
        m_operand = displayValue();
    const double a = m_accumulator;
    const double b = *m_operand;
    double result = 0;
    if (percent) {
        result = m_pending == Divide ? a * (a * b / 100) : a * b / 100;
    } else {
        switch (m_pending) {
        case None:
            return Outcome::Nothing;
        case Add:
            result = a + b;
            break;
        case Subtract:
            result = a - b;
            break;
        case Multiply:
            result = a * b;
            break;
        case Divide:
            // The Currency style treats this as an error and starts over; the other style shows 0
            // and leaves it to the caller to mark the history with "?".
            if (b == 0) {
                if (m_style == Style::Currency) {
                    fail();
                    return Outcome::Failed;
                }
                showResult(0);
                return Outcome::DivideByZero;
            }
            result = a / b;
            break;
        }
    }
    // Catches overflow, for instance of a product too large for a double.
    if (!std::isfinite(result)) {
        fail();
        return Outcome::Failed;
    }
    showResult(result);
    // A percent result is only shown: 200 + 10 with percent displays 20, while the accumulator
    // stays 200.
    if (!percent)
        m_accumulator = result;
    return Outcome::Done;
}

void CalculatorEngine::showResult(double value)
{
    QString text = mdlDecimalInString::NumberToLocaleText(value);
    // Limits the fraction to 12 digits, so 1 / 3 shows twelve threes after the separator.
    if (fractionDigits(text) > 12)
        text = mdlDecimalInString::NumberToLocaleText(mdlDecimalInString::RoundTo(value, 12).toDouble());
    m_display = text;
    m_caret = int(text.size());
}

void CalculatorEngine::fail()
{
    // Resetting comes first because it sets the display to "0". It also leaves m_newNumber set, so
    // the next digit replaces the word.
    reset();
    m_display = QStringLiteral("Error");
    m_caret = int(m_display.size());
}

CalculatorEngine::Outcome CalculatorEngine::pressOperation(Operation op)
{
    const QString c = caption(op);
    Outcome outcome = Outcome::Nothing;
    if (m_style == Style::Currency) {
        m_history += c;
        // The Currency style evaluates here only when the pending operation is pressed again; the
        // other style does so once a second number has been entered.
        if (op == m_pending && !m_resultShown) {
            // Saved because evaluate() overwrites the display with the result.
            const QString operand = m_display;
            outcome = evaluate(false);
            if (outcome == Outcome::Failed)
                return outcome;
            m_history += operand + QStringLiteral("=") + m_display + QStringLiteral(";");
        }
    } else if (m_newNumber) {
        // No number was typed since the last operation, so the new sign replaces the old one: "5+"
        // becomes "5*".
        if (!m_history.isEmpty())
            m_history.chop(1);
        m_history += c;
    } else if (m_resultShown) {
        m_history += c;
    } else {
        outcome = evaluate(false);
        if (outcome == Outcome::Failed)
            return outcome;
        if (outcome == Outcome::DivideByZero)
            m_history += QStringLiteral("=?; ") + c;
        else
            m_history += QStringLiteral("=") + m_display + QStringLiteral("; ") + m_display + c;
    }
    m_resultShown = false;
    // The shown number, result or not, becomes the left operand. After 5 + 3 and "*" in the
    // non-Currency style that is 8, with "5+3=8; 8*" as the history.
    m_accumulator = displayValue();
    m_operand.reset();
    m_pending = op;
    m_newNumber = true;
    m_savedHistory = m_history;
    return outcome;
}

CalculatorEngine::Outcome CalculatorEngine::pressEquals(bool percent)
{
    const Outcome outcome = evaluate(percent);
    if (outcome == Outcome::Failed)
        return outcome;
    m_history += percent ? QStringLiteral("%=") : QStringLiteral("=");
    if (outcome != Outcome::DivideByZero) {
        m_history += m_display + QStringLiteral("; ");
    } else {
        m_history += QStringLiteral("?; ");
        // The 0 on display stands for no result, so the next digit must start a new number.
        m_newNumber = true;
    }
    m_savedHistory = m_history;
    m_resultShown = true;
    return outcome;
}

// Toggles the leading minus and moves the caret along with the text; an empty display gets no
// sign.
void CalculatorEngine::invert(int caretPos)
{
    caretPos = qBound(0, caretPos, int(m_display.size()));
    if (!m_display.isEmpty()) {
        if (m_display.startsWith(u'-')) {
            m_display.remove(0, 1);
            caretPos = qMax(0, caretPos - 1);
        } else {
            m_display.prepend(u'-');
            ++caretPos;
        }
    }
    m_caret = caretPos;
    // The Currency style forgets the pending operation. Otherwise the sign goes to the number on
    // display: the accumulator after a result, else the operand, so 5 + 3 with the sign changed
    // gives 2.
    if (m_style == Style::Currency) {
        m_accumulator = 0;
        m_operand.reset();
        m_pending = None;
    } else if (m_resultShown) {
        m_accumulator = displayValue();
    } else {
        m_operand = displayValue();
    }
    m_history = m_savedHistory + m_display;
}

void CalculatorEngine::reset()
{
    m_display = QStringLiteral("0");
    m_caret = 1;
    m_history.clear();
    m_savedHistory.clear();
    m_accumulator = 0;
    m_operand.reset();
    m_pending = None;
    m_newNumber = true;
    // Lets the first operation key take the typed number as its left operand without evaluating
    // anything.
    m_resultShown = true;
}

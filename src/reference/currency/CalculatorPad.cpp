/*
 * Turns clicks and key presses into calls on the engine and copies its display, caret and history
 * back into the widgets. Operation buttons, "=" and "%" go through evaluated(), which lets the
 * window react to the outcome before the widgets are refreshed; the other inputs refresh them
 * directly. The engine holds the state and the line edit only mirrors it, so a key the engine
 * refuses must not reach the line edit either. The widgets are null until buildCalculatorFrame()
 * has run, so it comes before any other call.
 */
#include "reference/currency/CalculatorPad.h"

#include "reference/currency/CalcWidgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CalculatorPad::CalculatorPad(CalculatorEngine::Style style) : m_calc(style) {}

CalculatorPad::~CalculatorPad() = default;

QGroupBox *CalculatorPad::buildCalculatorFrame(QWidget *parent, Buttons buttons)
{
    auto *frame = new QGroupBox(QStringLiteral("Калькулятор"), parent);
    auto *grid = new QGridLayout(frame);
    lblHistory = new QLabel(frame);
    lblHistory->setObjectName(QStringLiteral("lblHistory"));
    tNumeric = CalcWidgets::lineEdit(frame, QStringLiteral("tNumeric"));
    tNumeric->setAlignment(Qt::AlignRight);
    grid->addWidget(lblHistory, 0, 0, 1, 4);
    grid->addWidget(tNumeric, 1, 0, 1, 4);
    // made in the order they stand, so that Tab goes along the rows
    for (int place = 0; place < 8; ++place) {
        // Reversed, place 0 gets button 7 ("+/-") and place 7 gets button 0. The grid cell follows
        // the place, not the number: place 5 is row 3, column 1.
        const int number = buttons == Buttons::OperationsFirst ? place : 7 - place;
        grid->addWidget(padButton(frame, number), 2 + place / 4, place % 4);
    }
    // keys other than typing (Delete, a paste) change the display directly
    QObject::connect(tNumeric, &QLineEdit::textEdited, frame, [this](const QString &text) {
        // textEdited is emitted for the user's edits only, so the setText() in showEngine() does
        // not come back here.
        m_calc.setDisplay(text);
        showEngine();
    });
    // An override of engineShown() is called from here already, before the caller has the frame.
    showEngine();
    return frame;
}

// Buttons 0 to 3 are the operations, then "=", "%", "С" and "+/-".
QPushButton *CalculatorPad::padButton(QWidget *parent, int number)
{
    QPushButton *b = nullptr;
    if (number < 4) {
        // The button number doubles as the Operation value, 0 for Add up to 3 for Divide, so the
        // two orders must stay the same.
        b = CalcWidgets::button(parent, CalculatorEngine::caption(CalculatorEngine::Operation(number)),
                                CalcWidgets::indexed("cmdAction", number));
        cmdAction[number] = b;
        QObject::connect(b, &QPushButton::clicked, parent, [this, number] { cmdAction_Click(number); });
    } else if (number < 6) {
        const int index = number - 4;
        b = CalcWidgets::button(parent, index == 0 ? QStringLiteral("=") : QStringLiteral("%"),
                                CalcWidgets::indexed("cmdCalc", index));
        cmdCalc[index] = b;
        QObject::connect(b, &QPushButton::clicked, parent, [this, index] { cmdCalc_Click(index); });
    } else if (number == 6) {
        b = cmdReset = CalcWidgets::button(parent, QStringLiteral("С"), QStringLiteral("cmdReset"));
        QObject::connect(b, &QPushButton::clicked, parent, [this] { cmdReset_Click(); });
    } else {
        b = cmdInvert = CalcWidgets::button(parent, QStringLiteral("+/-"), QStringLiteral("cmdInvert"));
        QObject::connect(b, &QPushButton::clicked, parent, [this] { cmdInvert_Click(); });
    }
    return b;
}

void CalculatorPad::showEngine()
{
    tNumeric->setText(m_calc.display());
    // Set after the text, because setText() moves the caret to the end.
    tNumeric->setCursorPosition(m_calc.caret());
    lblHistory->setText(m_calc.history());
    lblHistory->setToolTip(m_calc.history());
    engineShown();
}

void CalculatorPad::clearCalculator()
{
    m_calc.reset();
    showEngine();
}

void CalculatorPad::evaluated(CalculatorEngine::Outcome outcome)
{
    afterEvaluation(outcome);
    showEngine();
    tNumeric->setFocus();
}

void CalculatorPad::cmdAction_Click(int index)
{
    evaluated(m_calc.pressOperation(CalculatorEngine::Operation(index)));
}

void CalculatorPad::cmdCalc_Click(int index)
{
    evaluated(m_calc.pressEquals(index == 1));
}

void CalculatorPad::cmdReset_Click()
{
    clearCalculator();
    tNumeric->setFocus();
}

void CalculatorPad::cmdInvert_Click()
{
    m_calc.invert(tNumeric->cursorPosition());
    showEngine();
    tNumeric->setFocus();
}

bool CalculatorPad::calculatorKey(const QObject *watched, int key, const QString &text)
{
    // The position of a sign is its Operation value: "*" stands at 2, which is Multiply.
    static const QString operations = QStringLiteral("+-*/");
    if (text.size() == 1 && operations.contains(text.at(0))) {
        cmdAction_Click(int(operations.indexOf(text.at(0))));
        return true;
    }
    if (text == QStringLiteral("=") || text == QStringLiteral("%")) {
        cmdCalc_Click(text == QStringLiteral("%") ? 1 : 0);
        return true;
    }
    return watched == tNumeric && displayKey(key, text);
}

bool CalculatorPad::displayKey(int key, const QString &text)
{
    // selectionStart() is -1 without a selection, so the caret position takes its place.
    const int start = tNumeric->hasSelectedText() ? tNumeric->selectionStart() : tNumeric->cursorPosition();
    const int length = int(tNumeric->selectedText().size());
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        cmdCalc_Click(0);
        return true;
    case Qt::Key_Escape:
        cmdReset_Click();
        return true;
    case Qt::Key_Backspace:
        // The key counts as handled even when nothing changed; otherwise the line edit would
        // delete a character on its own.
        if (m_calc.backspace(start, length))
            showEngine();
        return true;
    default:
        break;
    }
    if (text.size() != 1 || !text.at(0).isPrint())
        return false; // caret keys and the like work as usual
    // A refused character is swallowed as well, so the line edit never shows text the engine does
    // not have.
    if (m_calc.type(text.at(0), start, length))
        showEngine();
    return true;
}

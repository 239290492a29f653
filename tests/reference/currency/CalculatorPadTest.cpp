/*
 * Builds the calculator frame in a bare window and checks it for both button arrangements. The
 * places in the grid and the tab order are read separately and compared with the same list of
 * object names.
 */
#include "reference/currency/CalculatorPad.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The smallest host for a pad: a plain widget that passes itself as the parent of the frame.
// QWidget comes first among the bases, so it is ready when the frame is built. The using line
// makes the Buttons type public for the tests.
class PadWindow : public QWidget, public CalculatorPad
{
public:
    explicit PadWindow(Buttons buttons) : CalculatorPad(CalculatorEngine::Style::Converter)
    {
        frame = buildCalculatorFrame(this, buttons);
    }
    using CalculatorPad::Buttons;
    QGroupBox *frame = nullptr;

protected:
    void afterEvaluation(CalculatorEngine::Outcome) override {}
};

// The buttons' names row by row, and Tab goes from the display along the rows.
TEST(CalculatorPad, ButtonsStandInTheirRowsAndTabFollowsThem)
{
    const struct
    {
        PadWindow::Buttons buttons;
        const char *rows;
    } cases[] = {
        {PadWindow::Buttons::OperationsFirst, "cmdAction_0 cmdAction_1 cmdAction_2 cmdAction_3 cmdCalc_0 cmdCalc_1 cmdReset cmdInvert"},
        {PadWindow::Buttons::OperationsLast, "cmdInvert cmdReset cmdCalc_1 cmdCalc_0 cmdAction_3 cmdAction_2 cmdAction_1 cmdAction_0"},
    };
    for (const auto &c : cases) {
        PadWindow pad(c.buttons);
        // The cast is unchecked and relies on the frame having a grid layout.
        auto *grid = static_cast<QGridLayout *>(pad.frame->layout());
        QStringList placed;
        QStringList tabbed;
        QWidget *w = pad.tNumeric;
        for (int place = 0; place < 8; ++place) {
            // Buttons start at grid row 2, four to a row: place 5 is row 3, column 1.
            placed << grid->itemAtPosition(2 + place / 4, place % 4)->widget()->objectName();
            w = w->nextInFocusChain();
            tabbed << w->objectName();
        }
        const QStringList expected = QString::fromLatin1(c.rows).split(u' ');
        EXPECT_EQ(placed, expected);
        EXPECT_EQ(tabbed, expected);
        EXPECT_EQ(pad.tNumeric->text(), QStringLiteral("0")); // the display shows the engine from the start
        EXPECT_EQ(pad.cmdAction[3]->text(), CalculatorEngine::caption(CalculatorEngine::Divide));
    }
}

} // namespace

/*
 * Checks scrolling of forms that are larger than their window. The first tests cover the
 * arithmetic alone, on plain numbers: which bars are needed, how far a wheel step or a page key
 * goes, and how to bring a box into view. The later ones repeat this on a real form, where
 * InitScrollBars prepares the scroll area's bars and the other calls then move the frame.
 * Distances are in twips while the widgets work in pixels, so a scale kept in the bar's Tag
 * property links the two.
 */
#include "foundation/ui/Scrolling.h"

#include "foundation/ui/Twips.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

#include <climits>
#include <gtest/gtest.h>

TEST(ScrollingArithmeticTest, ScaleFromTheBarsTag)
{
    // Comma and point both serve as the decimal sign. Empty, unreadable, zero and negative tags
    // give 1, so the scale can be used as a divisor.
    const std::pair<const char *, double> cases[] = {
        {"1", 1.0}, {"", 1.0}, {"0", 1.0}, {"1,22", 1.22}, {"1.5", 1.5}, {"abc", 1.0}, {"-3", 1.0}, {"15", 15.0},
    };
    for (const auto &[tag, scale] : cases)
        EXPECT_DOUBLE_EQ(Scrolling::ScrollScale(QString::fromLatin1(tag)), scale) << tag;
}

TEST(ScrollingArithmeticTest, BarsThatTheContentNeeds)
{
    struct Case { QSize frame; QSize inner; bool normal; bool h; bool v; int shrinkW; int shrinkH; };
    // A bar takes 254 from the other direction. With a frame 9000 wide, the horizontal bar leaves
    // 2500 - 254 = 2246 of height: a frame 2300 tall then needs the vertical bar too, while one
    // 2000 tall fits and lets the window shrink by 246. The tall frames follow the same rule with
    // the sides exchanged.
    const Case cases[] = {
        {{3000, 2000}, {4000, 2500}, true, false, false, 1000, 500},   // fits: window shrinks to it
        {{3000, 2000}, {4000, 2500}, false, false, false, 0, 0},       // maximised: stays
        {{9000, 2700}, {4000, 2500}, true, true, true, 0, 0},          // 5000 wider, 200 taller
        {{9000, 2300}, {4000, 2500}, true, true, true, 0, 0},          // 200 of room is less than the bar
        {{9000, 2000}, {4000, 2500}, true, true, false, 0, 246},       // wide only
        {{4000, 42500}, {4000, 2500}, true, true, true, 0, 0},         // tall: its bar takes width
        {{3500, 42500}, {4000, 2500}, true, false, true, 246, 0},
    };
    for (const Case &c : cases) {
        const Scrolling::PanesPlan plan = Scrolling::PlanScrollPanes(c.frame, c.inner, 254, c.normal);
        SCOPED_TRACE(testing::Message() << c.frame.width() << "x" << c.frame.height());
        EXPECT_EQ(plan.hBar, c.h);
        EXPECT_EQ(plan.vBar, c.v);
        EXPECT_EQ(plan.corner, c.h && c.v);
        EXPECT_EQ(plan.shrinkWidth, c.shrinkW);
        EXPECT_EQ(plan.shrinkHeight, c.shrinkH);
    }
}

TEST(ScrollingArithmeticTest, WheelStepsStayInTheRangeWithoutOverflow)
{
    struct Case { int value; int min; int max; int zDelta; int result; };
    // Only the sign of the wheel delta counts: 7200 moves by the same 400 as 120 would, and zero
    // counts as upward. Near the integer limits, adding 400 directly would overflow before the
    // result could be limited to the range.
    const Case cases[] = {
        {32600, 0, 32767, -120, 32767}, {32000, 0, 32767, -120, 32400}, {100, 0, 32767, 120, 0},
        {500, 0, 1000, 0, 100},         {500, 0, 1000, -1, 900},        {500, 0, 1000, 7200, 100},
        {INT_MAX - 10, 0, INT_MAX, -120, INT_MAX}, {INT_MIN + 10, INT_MIN, 0, 120, INT_MIN},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Scrolling::WheelValue(c.value, c.min, c.max, c.zDelta, 400), c.result) << c.value << " " << c.zDelta;
}

TEST(ScrollingArithmeticTest, ScrollingByTwipsInBarUnits)
{
    EXPECT_EQ(Scrolling::ScrolledValue(100, 1000, 150.0, 15.0), 110);
    EXPECT_EQ(Scrolling::ScrolledValue(100, 1000, 29.0, 15.0), 101);   // integer part of the units
    // The fraction is cut towards zero: -29 / 15 is -1.93 and moves by -1, not -2.
    EXPECT_EQ(Scrolling::ScrolledValue(100, 1000, -29.0, 15.0), 99);
    EXPECT_EQ(Scrolling::ScrolledValue(100, 1000, -3000.0, 15.0), 0);
    EXPECT_EQ(Scrolling::ScrolledValue(100, 32767, 1e12, 1.0), 32767);
    // A scale that is not whole: 122 / 1.2207 is 99.94, which gives 99 rather than 100.
    EXPECT_EQ(Scrolling::ScrolledValue(0, 32767, 122.0, 40000.0 / 32767), 99);
    EXPECT_EQ(Scrolling::PageKeyTwips(33, 5000), -5000);
    EXPECT_EQ(Scrolling::PageKeyTwips(34, 5000), 5000);
    // A key code other than 33 and 34 gives no movement.
    EXPECT_EQ(Scrolling::PageKeyTwips(35, 5000), 0);
}

TEST(ScrollingArithmeticTest, FocusedBoxIsBroughtIntoView)
{
    // Centring a box 300 high leaves (4000 - 300) / 2 = 1850 above it. The box at 5000 needs 1300
    // to bring its bottom edge into view and 1850 more to centre it, 3150 in all, which puts its
    // top at 1850. Sideways the box moves only as far as needed.
    const QSize visible(6000, 4000);
    struct Case { QRect box; QPoint delta; };
    const Case cases[] = {
        {{100, 100, 1000, 300}, {0, 0}},                       // in view
        {{100, 5000, 1000, 300}, {0, 5300 - 4000 + 1850}},     // below: centred
        {{100, -900, 1000, 300}, {0, -900 - 1850}},            // above: centred
        {{-500, 100, 1000, 300}, {-500, 0}},                   // left: its left edge shows
        {{5500, 100, 1000, 300}, {500, 0}},                    // right: its right edge shows
        {{100, 3000, 1000, 5000}, {0, 0}},                     // taller than the view: left alone
    };
    for (const Case &c : cases)
        EXPECT_EQ(Scrolling::ScrollToShow(c.box, visible), c.delta) << c.box.y();
}

namespace {

// A form with a content frame much taller than its window.
struct TallForm
{
    TallForm()
    {
        form.setObjectName(QStringLiteral("frmDoc"));
        auto *layout = new QVBoxLayout(&form);
        layout->setContentsMargins(0, 0, 0, 0);
        area = new QScrollArea(&form);
        layout->addWidget(area);
        frame = new QWidget;
        frame->setObjectName(QStringLiteral("Frame"));
        frame->resize(300, 3000);
        box = new QLineEdit(frame);
        box->setObjectName(QStringLiteral("txtLow"));
        // Far below the first view, yet with enough frame under it that centring is not cut short
        // by the end of the range.
        box->setGeometry(10, 2500, 200, 20);
        area->setWidget(frame);
        corner = new QWidget(&form);
        corner->setObjectName(QStringLiteral("PicConner"));
        form.resize(400, 300);
        form.show();
        // Called once the form is shown and the named frame and corner exist; the events processed
        // next let the new layout settle before a test measures it.
        Scrolling::InitScrollBars(&form);
        QApplication::processEvents();
    }

    QScrollBar *vbar() const { return area->verticalScrollBar(); }

    QWidget form;
    QScrollArea *area = nullptr;
    QWidget *frame = nullptr;
    QLineEdit *box = nullptr;
    QWidget *corner = nullptr;
};

} // namespace

TEST(ScrollingFormTest, TallContentGetsOnlyTheVerticalBar)
{
    TallForm f;
    // The window gave up the width its content does not use.
    EXPECT_EQ(f.area->viewport()->width(), 300);
    EXPECT_EQ(f.vbar()->objectName(), QStringLiteral("VScrollMain"));
    EXPECT_EQ(f.area->horizontalScrollBar()->objectName(), QStringLiteral("HScrollMain"));
    EXPECT_TRUE(f.vbar()->isVisible());
    EXPECT_FALSE(f.area->horizontalScrollBar()->isVisible());
    // The corner piece is needed only where two bars meet.
    EXPECT_FALSE(f.corner->isVisible());
    EXPECT_EQ(f.vbar()->singleStep(), Twips::toPixels(270));
    EXPECT_EQ(f.vbar()->focusPolicy(), Qt::NoFocus);
    EXPECT_DOUBLE_EQ(Scrolling::ScrollScale(f.vbar()->property("Tag").toString()), Twips::perPixel());
}

TEST(ScrollingFormTest, ContentThatFitsShrinksTheWindow)
{
    TallForm f;
    f.frame->resize(250, 150);
    // The test lays the panes out again itself after changing the frame's size.
    Scrolling::LayoutScrollPanes(&f.form);
    QApplication::processEvents();
    EXPECT_FALSE(f.vbar()->isVisible());
    EXPECT_FALSE(f.area->horizontalScrollBar()->isVisible());
    EXPECT_EQ(f.frame->pos(), QPoint(0, 0));
    // maximumViewportSize is the viewport's size as if no bars were shown, so it gives the room
    // the shrunken window really has.
    EXPECT_EQ(f.area->maximumViewportSize(), QSize(250, 150));
}

TEST(ScrollingFormTest, WheelAndPageKeysMoveTheFrame)
{
    TallForm f;
    // A wheel step is 400 twips, converted here to the pixels the bar counts in.
    const int step = qRound(400 / Twips::perPixel());
    Scrolling::ScrollByWheel(f.vbar(), -120);
    EXPECT_EQ(f.vbar()->value(), step);
    EXPECT_EQ(f.frame->y(), -step);
    Scrolling::ScrollByWheel(f.vbar(), 120);
    // The first step up already returns to the top; this one must stop at 0.
    Scrolling::ScrollByWheel(f.vbar(), 120);
    EXPECT_EQ(f.vbar()->value(), 0);
    Scrolling::ScrollByPageKey(34, &f.form);
    EXPECT_EQ(f.vbar()->value(), f.area->viewport()->height());
    // Key 13 is not a page key, so the value must stay where the page step left it.
    Scrolling::ScrollByPageKey(13, &f.form);
    EXPECT_EQ(f.vbar()->value(), f.area->viewport()->height());
}

TEST(ScrollingFormTest, FocusedBoxBelowTheViewIsCentred)
{
    TallForm f;
    Scrolling::ScrollToActiveControl(f.box, &f.form);
    // The place is measured in the viewport, so it already includes the scrolling. The tolerance
    // of 2 pixels absorbs rounding between twips and pixels.
    const QPoint place = f.box->mapTo(f.area->viewport(), QPoint(0, 0));
    const int middle = (f.area->viewport()->height() - f.box->height()) / 2;
    EXPECT_NEAR(place.y(), middle, 2);
    // With no focused control the view stays where it is.
    Scrolling::ScrollToActiveControl(nullptr, &f.form);
    EXPECT_NEAR(f.box->mapTo(f.area->viewport(), QPoint(0, 0)).y(), middle, 2);
}

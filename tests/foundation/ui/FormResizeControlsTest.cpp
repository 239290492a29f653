/*
 * Checks how controls follow their form when it changes size. The first test works on a single
 * item and moves only its model rectangle. The others run a real form: TextForm registers its two
 * controls, shows the form and then fixes the starting size, after which a resize of the form is
 * enough to move them. A resize that some control cannot follow is undone as a whole.
 */
#include "foundation/ui/FormResizeControls.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The supplement-text form: a text box filling it and a close button at
// its bottom right corner.
struct TextForm
{
    TextForm()
    {
        form.setGeometry(100, 100, 400, 300);
        text = new QPlainTextEdit(&form);
        text->setGeometry(10, 10, 380, 240);
        close = new QPushButton(&form);
        close->setGeometry(300, 260, 90, 30);
        // The button is registered before the text box; the shrinking test relies on this, since
        // it expects the text box at the front of the list afterwards.
        resizing.NewResizing(close)->PaneFooterRight();
        resizing.NewResizing(text)->PaneCenter();
        form.show();
        QApplication::processEvents();
        // Comes after show and processEvents, so the size taken as the starting point is the
        // settled 400 x 300.
        resizing.InitFormSize(&form);
    }

    void resize(int width, int height)
    {
        form.resize(width, height);
        QApplication::processEvents();
    }

    QWidget form;
    QPlainTextEdit *text = nullptr;
    QPushButton *close = nullptr;
    // Declared after the form and so destroyed before it, while the widgets it refers to still
    // exist.
    FormResizeControls resizing;
};

} // namespace

TEST(FormResizeControlsItemTest, AnchorsMoveTheModel)
{
    struct Case { void (FormResizeControlsItem::*preset)(); QRect moved; };
    // The form grows by 30 in width and shrinks by 5 in height. A right anchor turns x 10 into 40,
    // a footer turns y 20 into 15, and a stretched side changes the size instead: 100 to 130, 50
    // to 45.
    const Case cases[] = {
        {&FormResizeControlsItem::PaneHeaderLeft, {10, 20, 100, 50}},
        {&FormResizeControlsItem::PaneHeaderRight, {40, 20, 100, 50}},
        {&FormResizeControlsItem::PaneFooterLeft, {10, 15, 100, 50}},
        {&FormResizeControlsItem::PaneFooterRight, {40, 15, 100, 50}},
        {&FormResizeControlsItem::PaneCenter, {10, 20, 130, 45}},
        {&FormResizeControlsItem::PaneFooter, {10, 15, 130, 50}},
        {&FormResizeControlsItem::PaneHeader, {10, 20, 130, 50}},
        {&FormResizeControlsItem::PaneLeft, {10, 20, 100, 45}},
        {&FormResizeControlsItem::PaneRight, {40, 20, 100, 45}},
    };
    for (const Case &c : cases) {
        QWidget box;
        box.setGeometry(10, 20, 100, 50);
        FormResizeControlsItem item;
        item.obj(&box);
        (item.*c.preset)();
        // MoveModel reports whether the rectangle changed, which is false only for PaneHeaderLeft
        // here.
        EXPECT_EQ(item.MoveModel(30, -5), c.moved != QRect(10, 20, 100, 50));
        EXPECT_EQ(item.model(), c.moved);
        EXPECT_EQ(box.geometry(), QRect(10, 20, 100, 50)); // the model alone moved
        EXPECT_TRUE(item.MoveAndCheck(0, 0));
    }
}

TEST(FormResizeControlsTest, ControlsFollowTheResizedForm)
{
    TextForm f;
    f.resize(500, 350);
    EXPECT_EQ(f.text->geometry(), QRect(10, 10, 480, 290));
    EXPECT_EQ(f.close->geometry(), QRect(400, 310, 90, 30));
    f.resize(400, 300);
    EXPECT_EQ(f.text->geometry(), QRect(10, 10, 380, 240));
    EXPECT_EQ(f.close->geometry(), QRect(300, 260, 90, 30));
}

TEST(FormResizeControlsTest, ShrinkingTooFarPutsEverythingBack)
{
    TextForm f;
    // The height drops by 250, which would leave the text box 240 - 250 = -10.
    f.resize(400, 50); // the text box would need a negative height
    EXPECT_EQ(f.form.size(), QSize(400, 300));
    EXPECT_EQ(f.text->geometry(), QRect(10, 10, 380, 240));
    EXPECT_EQ(f.close->geometry(), QRect(300, 260, 90, 30));
    EXPECT_EQ(f.resizing.items().front()->obj(), f.text); // tried first next time
    // Changes still count from 400 x 300, so the refused resize left no trace: +50 and +20 give
    // 430 x 260.
    f.resize(450, 320);
    EXPECT_EQ(f.text->geometry(), QRect(10, 10, 430, 260));
    EXPECT_EQ(f.close->geometry(), QRect(350, 280, 90, 30));
}

TEST(FormResizeControlsTest, AControlRegisteredTwiceKeepsOneItem)
{
    TextForm f;
    FormResizeControlsItem *again = f.resizing.NewResizing(f.text);
    EXPECT_EQ(again->obj(), f.text);
    EXPECT_EQ(f.resizing.items().size(), 2u);
}

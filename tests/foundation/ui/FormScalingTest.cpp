/*
 * Checks how a form grows by the user's step, which is a number of points added to its fonts.
 * ScaledForm builds a small form with known places, ResizeFormToUserScale changes fonts and
 * geometry, and the height and width ratios it used are read back afterwards to work out the
 * expected places. Those ratios are shared between calls, so they have to be read before the next
 * scaling. ApplyUserScale takes its step from the global gUserScale instead, which the tests using
 * it leave at zero.
 */
#include "foundation/ui/FormOptions.h"
#include "foundation/ui/mdlFormUtilitiesScale.h"
#include "foundation/ui/zavUtilitiesAdd.h"

#include <QDialog>
#include <QFontMetricsF>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// A form laid out by hand, as the document forms are.
struct ScaledForm
{
    // The size is set explicitly on the label and the box, so their expected fonts do not depend
    // on the platform's default.
    ScaledForm(double pointSize = 10)
    {
        form.setGeometry(40, 30, 400, 300);
        QFont font = form.font();
        font.setPointSizeF(pointSize);
        label = new QLabel(QStringLiteral("Графа 1"), &form);
        label->setObjectName(QStringLiteral("lblG1"));
        label->setFont(font);
        label->setGeometry(10, 20, 80, 18);
        box = new QLineEdit(&form);
        box->setObjectName(QStringLiteral("txtG1"));
        box->setFont(font);
        box->setGeometry(100, 20, 120, 22);
        grid = new QTableView(&form);
        grid->setObjectName(QStringLiteral("grdGoods"));
        grid->setModel(&model);
        grid->setGeometry(10, 60, 300, 150);
        grid->setColumnWidth(0, 50);
        grid->verticalHeader()->setDefaultSectionSize(20);
    }

    // Declared before the form, so it outlives the grid that shows it. Its two columns must exist
    // before a width can be set for column 0.
    QStandardItemModel model{3, 2};
    QDialog form;
    QLabel *label = nullptr;
    QLineEdit *box = nullptr;
    QTableView *grid = nullptr;
};

} // namespace

TEST(FormScaling, TheStepEnlargesFontsAndControlsInProportionToTheText)
{
    ScaledForm f;
    const QFont before = f.box->font();
    // The fixture gives the grid no font of its own, so the test compares with whatever size it
    // starts from.
    const QFont grid = f.grid->font();
    mdlFormUtilities::ResizeFormToUserScale(&f.form, 4, false, QString());
    // The exact ratios depend on the metrics of the installed font, so the expected places are
    // computed from them rather than written as constants.
    const double h = mdlFormUtilities::LastHeightRatio();
    const double w = mdlFormUtilities::LastWidthRatio();
    // Going from 10 to 14 points is nominally 1.4; the lower bound leaves room for metrics that do
    // not grow quite in step.
    EXPECT_GT(h, 1.2);
    EXPECT_GT(w, 1.2);
    EXPECT_DOUBLE_EQ(f.box->font().pointSizeF(), before.pointSizeF() + 4);
    EXPECT_DOUBLE_EQ(f.label->font().pointSizeF(), before.pointSizeF() + 4);
    EXPECT_DOUBLE_EQ(f.grid->font().pointSizeF(), grid.pointSizeF() + 4);
    // Places grow edge by edge.
    EXPECT_EQ(f.box->geometry(), QRect(QPoint(qRound(100 * w), qRound(20 * h)), QPoint(qRound(220 * w) - 1, qRound(42 * h) - 1)));
    // The far edges are scaled, not the sizes: 10 + 80 = 90 and 20 + 18 = 38. QRect takes an
    // inclusive bottom right corner, hence the -1. With a ratio of 1.4 the label would run from 14
    // to 125.
    EXPECT_EQ(f.label->geometry(), QRect(QPoint(qRound(10 * w), qRound(20 * h)), QPoint(qRound(90 * w) - 1, qRound(38 * h) - 1)));
    EXPECT_EQ(f.grid->columnWidth(0), qRound(50 * w));
    EXPECT_EQ(f.grid->verticalHeader()->defaultSectionSize(), qRound(20 * h));
    // The form also moves from (40, 30) to the origin, and its size is rounded directly.
    EXPECT_EQ(f.form.geometry(), QRect(0, 0, qRound(400 * w), qRound(300 * h)));
}

// Captions made without a name, in frames, group boxes and a scroll area's page
// without names, grow with the named boxes beside them; the inner parts of Qt's
// widgets (a grid's scroll bar and viewport) are left to their widget.
TEST(FormScaling, EveryWidgetOfTheFormGrowsNamedOrNotButNotTheInnerPartsOfQtWidgets)
{
    ScaledForm f;
    auto *frame = new QFrame(&f.form);
    frame->setGeometry(230, 10, 160, 120);
    auto *group = new QGroupBox(QStringLiteral("Группа"), frame);
    group->setGeometry(5, 40, 150, 70);
    auto *area = new QScrollArea(&f.form);
    area->setGeometry(230, 150, 160, 100);
    auto *page = new QWidget;
    page->resize(140, 80);
    // The scroll area takes ownership of the page and makes it a descendant of the form, so
    // scaling can reach it.
    area->setWidget(page);
    QFont font = f.form.font();
    font.setPointSizeF(10);
    QList<QWidget *> captions;
    // The holders lie at different depths, but a caption's place is relative to its parent, so the
    // same rectangle is expected in each of them.
    for (QWidget *holder : {static_cast<QWidget *>(&f.form), static_cast<QWidget *>(frame),
                            static_cast<QWidget *>(group), page}) {
        auto *caption = new QLabel(QStringLiteral("ИНН"), holder);
        caption->setFont(font);
        caption->setGeometry(7, 21, 40, 18);
        captions << caption;
    }

    mdlFormUtilities::ResizeFormToUserScale(&f.form, 4, false, QString());
    const double h = mdlFormUtilities::LastHeightRatio();
    const double w = mdlFormUtilities::LastWidthRatio();
    const auto scaled = [&](const QRect &r) {
        // With both ratios at 1.4, the caption (7, 21, 40, 18) gets its left edge at 9.8, rounded
        // to 10, and its right edge at 47 * 1.4 = 65.8, rounded to 66, which makes it 56 wide.
        return QRect(QPoint(qRound(r.x() * w), qRound(r.y() * h)),
                     QPoint(qRound((r.x() + r.width()) * w) - 1, qRound((r.y() + r.height()) * h) - 1));
    };
    for (QWidget *caption : captions) {
        SCOPED_TRACE(caption->parentWidget()->metaObject()->className());
        EXPECT_EQ(caption->geometry(), scaled(QRect(7, 21, 40, 18)));
        EXPECT_DOUBLE_EQ(caption->font().pointSizeF(), 14);
    }
    EXPECT_EQ(frame->geometry(), scaled(QRect(230, 10, 160, 120)));
    EXPECT_EQ(group->geometry(), scaled(QRect(5, 40, 150, 70)));
    // Only the size is compared, because the scroll area decides where its page stands.
    EXPECT_EQ(page->size(), scaled(QRect(0, 0, 140, 80)).size());
    // A scaled widget is given its grown font; the grid's own parts take theirs from the grid.
    for (QWidget *part : {static_cast<QWidget *>(f.grid->verticalScrollBar()), f.grid->viewport(),
                          static_cast<QWidget *>(f.grid->verticalHeader())}) {
        SCOPED_TRACE(part->metaObject()->className());
        // Qt sets this attribute on a widget that was given a font through setFont, so it tells an
        // assigned font from an inherited one.
        EXPECT_FALSE(part->testAttribute(Qt::WA_SetFont));
    }
}

// A document window is the frame round its form: it moves to the top left corner
// of the area and grows so that the form gets its grown size, as far as the area has room.
TEST(FormScaling, ADocumentWindowGrowsWithItsFormWithinItsArea)
{
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    const QSize room = area.viewport()->size();
    // The first size leaves ample room to grow in; the second is close to the area's own size, to
    // exercise the limit.
    const QSize sizes[] = {{300, 200}, {800, 600}};
    for (const QSize &size : sizes) {
        SCOPED_TRACE(size.width());
        auto *form = new QWidget;
        auto *box = new QLineEdit(form);
        box->setObjectName(QStringLiteral("txtG1"));
        box->setGeometry(10, 10, 100, 22);
        QMdiSubWindow *window = area.addSubWindow(form);
        window->show();
        window->move(50, 40);
        // The window is larger than its form by the frame and title bar. Adding that difference
        // makes the form itself come out at the wanted size.
        window->resize(size + (window->size() - form->size()));
        mdlFormUtilities::ResizeFormToUserScale(form, 6, false, QString());
        const QSize grown(qRound(size.width() * mdlFormUtilities::LastWidthRatio()),
                          qRound(size.height() * mdlFormUtilities::LastHeightRatio()));
        EXPECT_EQ(window->pos(), QPoint(0, 0));
        // The frame's share is measured again after scaling. boundedTo limits width and height
        // separately, so one may reach the edge of the area while the other grows freely.
        EXPECT_EQ(window->size(), (grown + (window->size() - form->size())).boundedTo(room));
        EXPECT_GT(form->width(), size.width());
        // Takes the form with it, so the next size starts in an empty area.
        delete window;
    }
}

// Boxes that touch on a line still touch after growing: neither overlapping
// nor parting by a pixel of rounding.
TEST(FormScaling, NeighboursStillTouchAfterGrowing)
{
    ScaledForm f;
    QList<QLineEdit *> row;
    // The uneven widths put the edges where separate rounding of sizes would show. At 1.4 the
    // third box runs from 53 to 94, which become 74 and 132; its width of 41 rounded alone gives
    // 57 and would end it at 131, a pixel short of its neighbour.
    int x = 3;
    for (int width : {33, 17, 41, 25, 29, 19, 37, 23, 31, 27, 21, 35}) {
        auto *box = new QLineEdit(&f.form);
        box->setObjectName(QStringLiteral("txtRow_%1").arg(row.size()));
        box->setGeometry(x, 230, width, 22);
        x += width;
        row << box;
    }
    mdlFormUtilities::ResizeFormToUserScale(&f.form, 4, false, QString());
    for (int i = 1; i < row.size(); ++i)
        EXPECT_EQ(row.at(i - 1)->geometry().right() + 1, row.at(i)->x()) << i;
}

TEST(FormScaling, StepZeroChangesNothingNotEvenThePlace)
{
    ScaledForm f;
    gUserScale = 0;
    zavUtilitiesAdd::ApplyUserScale(&f.form);
    // Unlike a real step, zero does not even move the form to the origin.
    EXPECT_EQ(f.form.geometry(), QRect(40, 30, 400, 300));
    EXPECT_EQ(f.box->geometry(), QRect(100, 20, 120, 22));
    EXPECT_DOUBLE_EQ(f.box->font().pointSizeF(), 10);
}

TEST(FormScaling, FontsThatCannotShrinkByTheStepKeepEveryPlace)
{
    ScaledForm f(2);
    // Taking 2 from a font of 2 points would leave nothing, so the font stays as it is and the
    // places stay with it.
    mdlFormUtilities::ResizeFormToUserScale(&f.form, -2, false, QString());
    // The ratios are set back to 1 here, not left over from an earlier scaling.
    EXPECT_DOUBLE_EQ(mdlFormUtilities::LastHeightRatio(), 1.0);
    EXPECT_DOUBLE_EQ(mdlFormUtilities::LastWidthRatio(), 1.0);
    EXPECT_EQ(f.box->geometry(), QRect(100, 20, 120, 22));
    EXPECT_DOUBLE_EQ(f.box->font().pointSizeF(), 2);
}

TEST(FormScaling, ApplyUserScaleUsesTheStep)
{
    ScaledForm f;
    gUserScale = 6;
    zavUtilitiesAdd::ApplyUserScale(&f.form);
    // The step is global, so it is put back before other tests in the same process can see it.
    gUserScale = 0;
    EXPECT_DOUBLE_EQ(f.box->font().pointSizeF(), 16);
}

TEST(FormScaling, ControlsOnAHiddenTabPageScaleAroundTheirOffset)
{
    // A far negative position is scaled from -75000, not from zero: -74000 lies 1000 to the right
    // of it, 1000 * 1.2 = 1200, and the result is -73800. Scaled from zero it would move to
    // -88800.
    const std::tuple<int, double, int> cases[] = {
        {-74000, 1.2, -73800}, {1000, 1.2, 1200}, {0, 1.5, 0}, {-75000, 1.3, -75000}};
    for (const auto &[left, w, expected] : cases)
        EXPECT_EQ(mdlFormUtilities::ScaledLeft(left, w), expected) << left;
}

TEST(FormScaling, SmallFontsStandInForSansSerif8Only)
{
    QFont sans(QStringLiteral("MS Sans Serif"));
    // A size of 8.5 still counts as 8, while 9 below does not.
    sans.setPointSizeF(8.5);
    EXPECT_TRUE(mdlFormUtilities::IsSansSerif8(sans));
    // The font is changed in place: the family is replaced and the size kept. The return value
    // tells whether that happened.
    EXPECT_TRUE(mdlFormUtilities::UseSmallFonts(sans));
    EXPECT_EQ(sans.family(), QStringLiteral("Small Fonts"));
    EXPECT_DOUBLE_EQ(sans.pointSizeF(), 8.5);
    QFont nine(QStringLiteral("MS Sans Serif"));
    nine.setPointSizeF(9);
    EXPECT_FALSE(mdlFormUtilities::IsSansSerif8(nine));
    EXPECT_FALSE(mdlFormUtilities::UseSmallFonts(nine));
    EXPECT_EQ(nine.family(), QStringLiteral("MS Sans Serif"));
}

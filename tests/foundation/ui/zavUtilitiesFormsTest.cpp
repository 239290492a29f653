/*
 * Checks how forms are found by name, recognised as MDI documents, centred and reset, by comparing
 * real window positions and states. MdiFrame supplies a main window with one document inside,
 * while other tests use separate top-level widgets. Positions are read after the window is shown
 * wherever the frame size enters the calculation. Expected centres are computed from the current
 * work area or viewport, so the tests do not depend on a screen size.
 */
#include "foundation/ui/mdlAPIUtils.h"
#include "foundation/ui/zavUtilitiesForms.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace {

struct MdiFrame
{
    // The main window takes over the area and the area takes over the document, so destroying main
    // frees them all.
    MdiFrame()
    {
        main.setCentralWidget(area);
        main.resize(800, 600);
        doc->setObjectName(QStringLiteral("frmDocTIR"));
        sub = area->addSubWindow(doc);
        sub->resize(200, 100);
        main.show();
        sub->show();
        QApplication::processEvents();
    }

    QMainWindow main;
    QMdiArea *area = new QMdiArea;
    QWidget *doc = new QWidget;
    QMdiSubWindow *sub = nullptr;
};

QSize workArea()
{
    return mdlAPIUtils::GetWorkArea(false).size();
}

} // namespace

TEST(FormsTest, LoadedFormsAreFoundByNameAndDocumentWindowsByTheMdiArea)
{
    // This has to come before the frame is created, while no document window exists.
    EXPECT_FALSE(zavUtilities::IsMdiChildOpen());
    QWidget settings;
    settings.setObjectName(QStringLiteral("ConfigForm"));
    settings.show();
    // It exists but is not shown, so it must not count as visible.
    QWidget hidden;
    hidden.setObjectName(QStringLiteral("frmHidden"));
    EXPECT_EQ(zavUtilities::FindLoadedForm(QStringLiteral("CONFIGFORM")), &settings);
    EXPECT_TRUE(zavUtilities::IsFormLoadedVisible(QStringLiteral("ConfigForm")));
    // Unlike FindLoadedForm, this lookup is sensitive to case.
    EXPECT_FALSE(zavUtilities::IsFormLoadedVisible(QStringLiteral("CONFIGFORM")));
    EXPECT_FALSE(zavUtilities::IsFormLoadedVisible(QStringLiteral("frmHidden")));
    EXPECT_EQ(zavUtilities::FindLoadedForm(QStringLiteral("frmNone")), nullptr);

    MdiFrame frame;
    EXPECT_EQ(zavUtilities::FirstVisibleMdiChild(), frame.doc);
    EXPECT_TRUE(zavUtilities::IsMdiChildOpen());
    EXPECT_EQ(zavUtilities::FindLoadedForm(QStringLiteral("FRMDOCTIR")), frame.doc);
    EXPECT_TRUE(zavUtilities::IsMdiChild(frame.doc));
    EXPECT_FALSE(zavUtilities::IsMdiChild(&settings));
    // Hiding the subwindow hides the document in it, so no visible child remains.
    frame.sub->hide();
    EXPECT_EQ(zavUtilities::FirstVisibleMdiChild(), nullptr);
}

TEST(FormsTest, FormsAreCentredInTheWorkAreaNeverAboveOrLeftOfIt)
{
    const QSize area = workArea();
    struct Case
    {
        QSize size;
        int mode;
        bool horizontally;
        bool vertically;
    };
    const QPoint start(7, 9);
    // Mode 0 moves both axes, 1 only the horizontal and 2 only the vertical; the other axis keeps
    // its start value. With a work area 1000 wide and an outer width of 300, x becomes (1000 -
    // 300) / 2 = 350.
    const Case cases[] = {
        {QSize(300, 200), 0, true, true},
        {QSize(300, 200), 1, true, false},
        {QSize(300, 200), 2, false, true},
    };
    for (const Case &c : cases) {
        QWidget form;
        form.resize(c.size);
        form.move(start);
        form.show();
        const QSize outer = form.frameGeometry().size();
        zavUtilities::CenterForm(&form, c.mode);
        EXPECT_EQ(form.pos(), QPoint(c.horizontally ? (area.width() - outer.width()) / 2 : start.x(),
                                     c.vertically ? (area.height() - outer.height()) / 2 : start.y()))
            << c.mode;
    }
    QWidget large;
    // Being at least 100 pixels too big would give a negative offset of -50 or less, which is held
    // at 0 to keep the top left corner reachable.
    large.resize(area + QSize(100, 100));
    large.move(start);
    large.show();
    zavUtilities::CenterForm(&large);
    EXPECT_EQ(large.pos(), QPoint(0, 0));
}

TEST(FormsTest, DocumentWindowsAreCentredOnlyInTheirParent)
{
    MdiFrame frame;
    frame.sub->move(5, 5);
    zavUtilities::CenterForm(frame.doc);
    // CenterForm leaves a document window where it was.
    EXPECT_EQ(frame.sub->pos(), QPoint(5, 5));
    // The main window is passed, but the centre is that of the MDI area's viewport, in whose
    // coordinates the subwindow is placed.
    zavUtilities::CenterInParent(frame.doc, &frame.main);
    const QSize inner = frame.area->viewport()->size();
    EXPECT_EQ(frame.sub->pos(), QPoint((inner.width() - frame.sub->width()) / 2,
                                       (inner.height() - frame.sub->height()) / 2));
    // A widget outside the MDI area is not moved.
    QWidget plain;
    plain.move(3, 4);
    zavUtilities::CenterInParent(&plain, &frame.main);
    EXPECT_EQ(plain.pos(), QPoint(3, 4));
}

TEST(FormsTest, ResetToScaleKeepsTheWindowState)
{
    QWidget form;
    form.setGeometry(120, 80, 300, 200);
    form.show();
    zavUtilities::ResetFormToScale(&form);
    // A normal window goes to the origin and keeps its size; maximised and minimised windows below
    // keep their state.
    EXPECT_EQ(form.pos(), QPoint(0, 0));
    EXPECT_EQ(form.size(), QSize(300, 200));

    form.showMaximized();
    QApplication::processEvents();
    zavUtilities::ResetFormToScale(&form);
    EXPECT_TRUE(form.isMaximized());

    QWidget minimised;
    minimised.setGeometry(50, 60, 100, 100);
    minimised.showMinimized();
    zavUtilities::ResetFormToScale(&minimised);
    EXPECT_TRUE(minimised.isMinimized());
}

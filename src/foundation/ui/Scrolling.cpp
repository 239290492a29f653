/*
 * Fits a form's scroll bars and window to its content frame and moves the frame by wheel, page key
 * or focus change. Widget sizes are turned from pixels into twips, functions on plain numbers
 * decide, and the results go back to the bars or the window in pixels. InitScrollBars prepares the
 * area and ends in LayoutScrollPanes, which is to run again after a size change. One flag shared
 * by all forms keeps a layout from starting inside another.
 */
#include "foundation/ui/Scrolling.h"

#include "foundation/text/zavUtilitiesNumbers.h"
#include "foundation/ui/FormControls.h"
#include "foundation/ui/Twips.h"

#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace Scrolling {

namespace {

constexpr int KeyPageUp = 33;
constexpr int KeyPageDown = 34;

bool gLayoutRunning = false;

// Holds the flag for one layout and clears it on every way out of the scope. It does not count
// nesting: an inner instance would clear the flag while the outer one still runs, so
// gLayoutRunning is tested before one is made.
class LayoutFlag
{
public:
    LayoutFlag() { gLayoutRunning = true; }
    ~LayoutFlag() { gLayoutRunning = false; }
    LayoutFlag(const LayoutFlag &) = delete;
    LayoutFlag &operator=(const LayoutFlag &) = delete;
};

QSize toTwips(const QSize &pixels)
{
    return {Twips::fromPixels(pixels.width()), Twips::fromPixels(pixels.height())};
}

// The window that is shrunk to the content: the form itself, or the MDI
// child window around it.
QWidget *windowOf(QWidget *Form)
{
    if (Form->isWindow())
        return Form;
    // Null when the form sits in some other parent; the layout then treats it as not normal and
    // shrinks nothing.
    return qobject_cast<QMdiSubWindow *>(Form->parentWidget());
}

double barScale(const QScrollBar *bar)
{
    return ScrollScale(bar->property("Tag").toString());
}

bool barShown(const QScrollBar *bar)
{
    return bar && !bar->isHidden() && bar->isVisibleTo(bar->window());
}

void setBarNeeded(QScrollArea *area, Qt::Orientation orientation, bool needed)
{
    const Qt::ScrollBarPolicy policy = needed ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    QScrollBar *bar = orientation == Qt::Horizontal ? area->horizontalScrollBar() : area->verticalScrollBar();
    if (orientation == Qt::Horizontal)
        area->setHorizontalScrollBarPolicy(policy);
    else
        area->setVerticalScrollBarPolicy(policy);
    bar->setProperty("Tag", QString::number(Twips::perPixel()));
    // With its bar gone the user could not scroll back, so the content returns to the start.
    if (!needed)
        bar->setValue(0);
}

void shrinkWindow(QWidget *Form, const PanesPlan &plan)
{
    QWidget *window = windowOf(Form);
    if (!window || (plan.shrinkWidth == 0 && plan.shrinkHeight == 0))
        return;
    window->resize(window->width() - Twips::toPixels(plan.shrinkWidth),
                   window->height() - Twips::toPixels(plan.shrinkHeight));
}

void scrollBy(QScrollBar *bar, double twips)
{
    if (barShown(bar))
        bar->setValue(ScrolledValue(bar->value(), bar->maximum(), twips, barScale(bar)));
}

} // namespace

double ScrollScale(const QString &tag)
{
    bool ok = false;
    const double scale = zavUtilities::CommaToDot(tag.trimmed()).toDouble(&ok);
    return ok && std::isfinite(scale) && scale > 0 ? scale : 1.0;
}

PanesPlan PlanScrollPanes(const QSize &frameSize, const QSize &innerSize, int barAllowance, bool normalWindow)
{
    qint64 h = qint64(frameSize.width()) - innerSize.width();
    qint64 v = qint64(frameSize.height()) - innerSize.height();
    // A bar in one direction takes room from the other, so one need can create the next. Content
    // 1000 x 800 in an area of 900 x 900 with allowance 255: h is 100, v goes from -100 to 155, h
    // then to 355, and both bars show.
    if (h > 0)
        v += barAllowance;
    if (v > 0)
        h += barAllowance;
    PanesPlan plan;
    if (normalWindow && h < 0) {
        plan.shrinkWidth = int(-h);
        h = 0;
    }
    // The surplus already counts the bar's room: content 1000 x 500 in 900 x 900 with allowance
    // 255 gives v = -145, and the height shrinks to 755, which is 500 plus the bar.
    if (normalWindow && v < 0) {
        plan.shrinkHeight = int(-v);
        v = 0;
    }
    plan.hBar = h >= 1;
    plan.vBar = v >= 1;
    plan.corner = plan.hBar && plan.vBar;
    return plan;
}

int WheelValue(int value, int minimum, int maximum, int zDelta, int step)
{
    // 64-bit so that the step cannot overflow near the ends of int; the inner max below keeps
    // clamp's upper bound from falling under its lower one.
    const qint64 moved = zDelta < 0 ? qint64(value) + step : qint64(value) - step;
    return int(std::clamp<qint64>(moved, minimum, std::max(minimum, maximum)));
}

int ScrolledValue(int value, int maximum, double twips, double scale)
{
    // Truncated towards zero: 400 twips at scale 15 are 26 units, and a move smaller than one unit
    // is none.
    const double units = std::trunc(twips / (scale > 0 ? scale : 1.0));
    const double moved = std::clamp(units + value, 0.0, double(std::max(0, maximum)));
    return int(moved);
}

QPoint ScrollToShow(const QRect &control, const QSize &visible)
{
    const qint64 top = control.y();
    const qint64 left = control.x();
    const qint64 bottom = top + control.height();
    const qint64 right = left + control.width();
    qint64 dy = 0;
    qint64 dx = 0;
    // A control at top -100, 200 high, in a view 1000 high: dy = -100 - 400 = -500, which puts its
    // top at 400, with 400 free above and below. A control too tall for the view that starts
    // inside it stays put.
    if (top < 0)
        dy = top - (visible.height() - control.height()) / 2;
    else if (visible.height() >= control.height() && visible.height() < bottom)
        dy = bottom - visible.height() + (visible.height() - control.height()) / 2;
    if (left < 0)
        dx = left;
    else if (visible.width() >= control.width() && visible.width() < right)
        dx = right - visible.width();
    return {int(dx), int(dy)};
}

int PageKeyTwips(int KeyCode, int pageHeight)
{
    if (KeyCode == KeyPageUp)
        return -pageHeight;
    if (KeyCode == KeyPageDown)
        return pageHeight;
    return 0;
}

QScrollArea *ScrollArea(const QWidget *Form)
{
    if (!Form)
        return nullptr;
    for (QScrollArea *area : Form->findChildren<QScrollArea *>()) {
        if (area->widget() && area->widget()->objectName() == QLatin1String("Frame"))
            return area;
    }
    return nullptr;
}

void InitScrollBars(QWidget *Form)
{
    QScrollArea *area = ScrollArea(Form);
    if (!area)
        return;
    // The frame keeps its own size, which the layout compares with the area; a resizable widget
    // would be stretched to the viewport.
    area->setWidgetResizable(false);
    area->widget()->move(0, 0);
    area->horizontalScrollBar()->setObjectName(QStringLiteral("HScrollMain"));
    area->verticalScrollBar()->setObjectName(QStringLiteral("VScrollMain"));
    for (QScrollBar *bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
        bar->setProperty("Tag", QString::number(Twips::perPixel()));
        bar->setSingleStep(std::max(1, Twips::toPixels(SmallChangeTwips)));
        bar->setFocusPolicy(Qt::NoFocus);
    }
    if (QWidget *corner = FormControls::find(Form, QStringLiteral("PicConner"))) {
        corner->setFixedSize(Twips::toPixels(CornerTwips), Twips::toPixels(CornerTwips));
        corner->setFocusPolicy(Qt::NoFocus);
        area->setCornerWidget(corner);
    }
    LayoutScrollPanes(Form);
}

void LayoutScrollPanes(QWidget *Form)
{
    QScrollArea *area = ScrollArea(Form);
    if (!area || gLayoutRunning || Form->window()->isMinimized())
        return;
    LayoutFlag running;
    const QWidget *window = windowOf(Form);
    const bool normal = window && (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) == 0;
    const int allowance = Twips::fromPixels(area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area));
    const int border = 2 * area->frameWidth();
    // Measured from the area and not from its viewport, which gets smaller when bars show.
    const QSize inner = area->size() - QSize(border, border); // with no bar shown
    const PanesPlan plan = PlanScrollPanes(toTwips(area->widget()->size()), toTwips(inner), allowance, normal);
    setBarNeeded(area, Qt::Horizontal, plan.hBar);
    setBarNeeded(area, Qt::Vertical, plan.vBar);
    if (QWidget *corner = area->cornerWidget())
        corner->setVisible(plan.corner);
    // Still under the flag, so a resize event that leads back here ends at the check above.
    shrinkWindow(Form, plan);
}

bool LayoutRunning()
{
    return gLayoutRunning;
}

void ScrollVerticallyBy(double Twips, QWidget *Form)
{
    if (QScrollArea *area = ScrollArea(Form))
        scrollBy(area->verticalScrollBar(), Twips);
}

void ScrollHorizontallyBy(double Twips, QWidget *Form)
{
    if (QScrollArea *area = ScrollArea(Form))
        scrollBy(area->horizontalScrollBar(), Twips);
}

void ScrollByWheel(QScrollBar *VScrollBar, int zDelta)
{
    if (!barShown(VScrollBar))
        return;
    const int step = std::max(1, int(std::lround(WheelStepTwips / barScale(VScrollBar))));
    VScrollBar->setValue(WheelValue(VScrollBar->value(), VScrollBar->minimum(), VScrollBar->maximum(), zDelta, step));
}

void ScrollByPageKey(int KeyCode, QWidget *Form)
{
    const QScrollArea *area = ScrollArea(Form);
    const int twips = area ? PageKeyTwips(KeyCode, Twips::fromPixels(area->viewport()->height())) : 0;
    if (twips != 0)
        ScrollVerticallyBy(twips, Form);
}

void ScrollToActiveControl(QWidget *Control, QWidget *Form)
{
    QScrollArea *area = ScrollArea(Form);
    if (!Control || !area || !area->widget()->isAncestorOf(Control))
        return;
    const QWidget *viewport = area->viewport();
    // The position in the viewport already includes the current scroll offset, so the result is a
    // distance to move and not a bar value.
    const QPoint place = Control->mapTo(viewport, QPoint(0, 0));
    const QRect controlTwips = Twips::fromPixels(QRect(place, Control->size()));
    const QPoint delta = ScrollToShow(controlTwips, toTwips(viewport->size()));
    if (delta.y() != 0)
        ScrollVerticallyBy(delta.y(), Form);
    if (delta.x() != 0)
        ScrollHorizontallyBy(delta.x(), Form);
}

} // namespace Scrolling

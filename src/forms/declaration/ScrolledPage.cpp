/*
 * Builds the scrolled page of a form and connects the wheel to its vertical scroll bar. The
 * returned struct only points at the widgets, which belong to the form through Qt's parent chain.
 */
#include "forms/declaration/ScrolledPage.h"

#include "foundation/ui/MWheel.h"
#include "foundation/ui/Scrolling.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

ScrolledPage ScrolledPage::make(QWidget *form, double fontPoints)
{
    ScrolledPage page;
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    page.area = new QScrollArea(form);
    page.area->setObjectName(QStringLiteral("ScrollMain"));
    layout->addWidget(page.area);
    // The scroll layer moves "Frame"; the page itself is Frame1 on it.
    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("Frame"));
    page.frame1 = new QWidget(frame);
    page.frame1->setObjectName(QStringLiteral("Frame1"));
    QFont small = page.frame1->font();
    small.setPointSizeF(fontPoints);
    page.frame1->setFont(small);
    // The frame was created without a parent; setWidget makes the scroll area its owner.
    page.area->setWidget(frame);
    page.wheel = new MWheel(form);
    page.wheel->setObjectName(QStringLiteral("MWheel1"));
    // Copied for the lambda, which outlives the local page.
    QScrollArea *area = page.area;
    QObject::connect(page.wheel, &MWheel::WheelScroll, form,
                     [area](int, int zDelta, float, float) { Scrolling::ScrollByWheel(area->verticalScrollBar(), zDelta); });
    return page;
}

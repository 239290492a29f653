/*
 * Paints a splash window of fixed size from three stored values: title, status and progress. Each
 * setter stores its value and, if the window is visible, repaints only the rectangle it affects; a
 * hidden window picks the values up at its next paint. paintEvent redraws whichever parts touch
 * the area asked for.
 */
#include "platform/tools/ZavSplash.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

namespace {
const QSize kSplashSize(420, 220);
const int kMargin = 16;
const int kBarHeight = 18;
// Laid out from the bottom up: the bar starts at y = 220 - 16 - 18 = 186 and is 388 wide, and the
// status line starts at 186 - 16 - 18 = 152.
const QRect kBar(kMargin, kSplashSize.height() - kMargin - kBarHeight, kSplashSize.width() - 2 * kMargin, kBarHeight);
const QRect kStatusLine(kMargin, kBar.y() - kMargin - kBarHeight, kBar.width(), kBarHeight);
const QRect kTitleArea(kMargin, kMargin, kSplashSize.width() - 2 * kMargin, kSplashSize.height() / 2);
const QColor kBackground(190, 196, 222);
}

ZavSplash::ZavSplash(const QString &title)
{
    setObjectName(QStringLiteral("ZavSplash"));
    // The background and the title are painted with the rest of the window: no picture of them is kept.
    resize(kSplashSize);
    if (const QScreen *shown = screen())
        move(shown->geometry().center() - QRect(QPoint(), kSplashSize).center());
    m_title = title;
}

void ZavSplash::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    // repaint draws now, where update would wait for the event loop. QSplashScreen's own repaint
    // hides the overload that takes a rectangle, hence the QWidget prefix.
    if (isVisible())
        QWidget::repaint(kTitleArea);
}

int ZavSplash::filledWidth(int percent) const
{
    return (kBar.width() - 2) * percent / 100;
}

void ZavSplash::setProgress(int percent)
{
    const int bounded = qBound(0, percent, 100);
    // The bar has 386 pixels inside its frame, so 50 percent fills 193. Setting 120 after 100 is
    // bounded to 100 and paints nothing.
    const bool looksTheSame = filledWidth(bounded) == filledWidth(m_progress);
    m_progress = bounded;
    if (!looksTheSame && isVisible())
        QWidget::repaint(kBar);
}

void ZavSplash::setStatus(const QString &status)
{
    if (status == m_status)
        return;
    m_status = status;
    if (isVisible())
        QWidget::repaint(kStatusLine);
}

// Only the parts of the window a paint is for are drawn: a new status text is not laid out again for the bar.
void ZavSplash::paintEvent(QPaintEvent *event)
{
    const QRect area = event->rect();
    QPainter painter(this);
    painter.fillRect(area, kBackground);
    if (area.intersects(kTitleArea)) {
        QFont font;
        font.setPointSize(16);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(kTitleArea, Qt::AlignCenter | Qt::TextWordWrap, m_title);
        painter.setFont(this->font());
    }
    if (area.intersects(kStatusLine)) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(kStatusLine, Qt::AlignCenter, m_status);
    }
    if (area.intersects(kBar)) {
        painter.fillRect(kBar, palette().color(QPalette::Base));
        painter.fillRect(kBar.x() + 1, kBar.y() + 1, filledWidth(m_progress), kBar.height() - 2,
                         palette().color(QPalette::Highlight));
        painter.setPen(palette().color(QPalette::Mid));
        // With a one-pixel pen drawRect covers one pixel more each way than the rectangle's size,
        // so it is shrunk to stay inside kBar.
        painter.drawRect(kBar.adjusted(0, 0, -1, -1));
    }
}

/*
 * Repaints a whole image the size of the label whenever the value is set, so a resized label or a
 * changed palette shows only after the next setValue or Create.
 */
#include "foundation/ui/clsProgressBar.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

void clsProgressBar::Create(QLabel *pictureBox)
{
    m_box = pictureBox;
    m_value = 0;
    redraw();
}

void clsProgressBar::setValue(int value)
{
    m_value = value;
    redraw();
}

void clsProgressBar::redraw()
{
    QLabel *box = m_box;
    if (!box || box->width() <= 0 || box->height() <= 0)
        return;
    QImage image(box->size(), QImage::Format_RGB32);
    image.fill(box->palette().color(box->backgroundRole()));
    if (m_value != 0) {
        const QColor fore = box->palette().color(box->foregroundRole());
        QPainter painter(&image);
        painter.setFont(box->font());
        painter.setPen(fore);
        const QString text = QString::number(m_value) + QLatin1Char('%');
        const QFontMetrics metrics(box->font());
        const int left = (box->width() - metrics.horizontalAdvance(text)) / 2;
        const int top = (box->height() - metrics.height()) / 2;
        painter.drawText(left, top + metrics.ascent(), text);
        // Combines NOT source with destination by XOR: with a black fore colour, white background
        // turns black and black text white.
        painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        // Integer division rounds down: a width of 150 at 33 gives 49 pixels.
        painter.fillRect(QRect(0, 0, box->width() * m_value / 100, box->height()), fore);
    }
    box->setPixmap(QPixmap::fromImage(image));
}

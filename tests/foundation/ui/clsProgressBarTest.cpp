/*
 * Checks a progress bar painted into a label's pixmap, and a status form that writes to a shared
 * status label. The bar is judged by counting pure white pixels in chosen areas, which works
 * because the label is set to black on white and the bar inverts what it covers.
 */
#include "foundation/ui/mdlStatusLine.h"
#include "foundation/ui/clsProgressBar.h"
#include "foundation/ui/frmStatus.h"

#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

QLabel *pictureBox(QWidget &holder)
{
    auto *box = new QLabel(&holder);
    box->resize(200, 24);
    QPalette palette = box->palette();
    palette.setColor(box->backgroundRole(), Qt::white);
    palette.setColor(box->foregroundRole(), Qt::black);
    box->setPalette(palette);
    return box;
}

int whitePixels(const QImage &image, const QRect &area)
{
    int white = 0;
    // QRect's bottom() and right() are the last row and column inside the area, hence the
    // inclusive comparisons.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            white += image.pixelColor(x, y) == Qt::white ? 1 : 0;
    return white;
}

} // namespace

TEST(ProgressBarTest, BarInvertsWhatItCoversAndZeroClears)
{
    QWidget holder;
    QLabel *box = pictureBox(holder);
    clsProgressBar bar;
    bar.Create(box);
    // The label is 200 pixels wide, so 50 % covers x from 0 to 99: this area lies fully under the
    // bar and the right one, from 160, fully outside it.
    const QRect left(0, 0, 40, 24);   // under a bar of 50 %, away from the text
    const QRect right(160, 0, 40, 24); // never under the text
    const QRect middle(70, 0, 60, 24); // the centred text
    const int area = 40 * 24;

    bar.setValue(50);
    EXPECT_EQ(bar.Value(), 50);
    QImage image = box->pixmap().toImage();
    EXPECT_EQ(whitePixels(image, left), 0);
    EXPECT_EQ(whitePixels(image, right), area);
    EXPECT_LT(whitePixels(image, middle), 60 * 24);

    bar.setValue(100);
    image = box->pixmap().toImage();
    EXPECT_EQ(whitePixels(image, right), 0);
    // The background is inverted to black at 100 %, so white here can come only from the text.
    EXPECT_GT(whitePixels(image, middle), 0); // the text shows inverted

    bar.setValue(0);
    image = box->pixmap().toImage();
    EXPECT_EQ(whitePixels(image, QRect(0, 0, 200, 24)), 200 * 24);
}

TEST(ProgressBarTest, StatusFormWritesTheStatusLineAndKeepsItsOwnCaption)
{
    QLabel mainLabel;
    mdlStatusLine::setStatusLabel(&mainLabel);
    frmStatus form;
    form.setStatus(QStringLiteral("Копирование"));
    form.show();
    form.ShowStatusForm(QStringLiteral("Идёт копирование документов"));
    EXPECT_EQ(mainLabel.text(), QStringLiteral("Идёт копирование документов"));
    EXPECT_EQ(form.Status(), QStringLiteral("Копирование"));
    form.HideStatusForm();
    EXPECT_EQ(mainLabel.text(), QString());
    EXPECT_FALSE(form.isVisible());
    // The label is a local variable, so the shared pointer to it must be cleared before it goes
    // out of scope.
    mdlStatusLine::setStatusLabel(nullptr);
}

#include "platform/tools/ZavSplash.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>

namespace {
const QSize kSplashSize(420, 220);
const int kMargin = 16;
const int kBarHeight = 18;
}

ZavSplash::ZavSplash(const QString &title)
{
    setObjectName(QStringLiteral("ZavSplash"));
    prgProgress = new QProgressBar(this);
    prgProgress->setObjectName(QStringLiteral("prgProgress"));
    prgProgress->setRange(0, 100);
    prgProgress->setValue(0);
    prgProgress->setTextVisible(false);
    prgProgress->setGeometry(kMargin, kSplashSize.height() - kMargin - kBarHeight,
                             kSplashSize.width() - 2 * kMargin, kBarHeight);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setAlignment(Qt::AlignCenter);
    lblStatus->setGeometry(kMargin, prgProgress->y() - kMargin - kBarHeight, prgProgress->width(), kBarHeight);
    setTitle(title);
}

void ZavSplash::setTitle(const QString &title)
{
    m_title = title;
    paintTitle();
}

void ZavSplash::paintTitle()
{
    QPixmap picture(kSplashSize);
    picture.fill(QColor(190, 196, 222));
    QPainter painter(&picture);
    QFont font = painter.font();
    font.setPointSize(16);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(kMargin, kMargin, kSplashSize.width() - 2 * kMargin, kSplashSize.height() / 2),
                     Qt::AlignCenter | Qt::TextWordWrap, m_title);
    painter.end();
    setPixmap(picture);
}

void ZavSplash::setProgress(int percent)
{
    prgProgress->setValue(qBound(0, percent, 100));
}

int ZavSplash::progress() const
{
    return prgProgress->value();
}

void ZavSplash::setStatus(const QString &status)
{
    lblStatus->setText(status);
}

QString ZavSplash::status() const
{
    return lblStatus->text();
}

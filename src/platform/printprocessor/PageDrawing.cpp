#include "platform/printprocessor/PageDrawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPen>

namespace PageDrawing {
namespace {

struct FontCache
{
    QHash<QString, QFont> fonts;
    QHash<QString, QFontMetricsF *> metrics;
    ~FontCache() { qDeleteAll(metrics); }
};

QString key(const FormText &s, double dpi) { return s.font + u'|' + QString::number(s.size) + u'|' + QString::number(s.bold) + u'|' + QString::number(dpi); }

const QFont &font(const FormText &s, double dpi, QFontMetricsF **metrics)
{
    thread_local FontCache cache;
    const QString k = key(s, dpi);
    auto it = cache.fonts.find(k);
    if (it == cache.fonts.end()) {
        QFont f(s.font);
        f.setPointSizeF(s.size);
        f.setBold(s.bold);
        // the metrics of the device the text is drawn on, not of the screen
        f.setHintingPreference(QFont::PreferNoHinting);
        it = cache.fonts.insert(k, f);
        QFont scaled = f;
        scaled.setPixelSize(qMax(1, qRound(s.size * dpi / 72.0)));
        cache.metrics.insert(k, new QFontMetricsF(scaled));
    }
    *metrics = cache.metrics.value(k);
    return *it;
}

double px(double mm, double dpi) { return mm * dpi / 25.4; }

QRectF px(const QRectF &r, QPointF offset, double dpi)
{
    return QRectF(px(r.x() + offset.x(), dpi), px(r.y() + offset.y(), dpi), px(r.width(), dpi), px(r.height(), dpi));
}

Qt::Alignment alignment(const FormText &s)
{
    if (s.align == QLatin1String("center"))
        return Qt::AlignHCenter;
    if (s.align == QLatin1String("right"))
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

void breakParagraph(const QString &paragraph, const QFontMetricsF &m, double width, int most, QStringList &out)
{
    if (m.horizontalAdvance(paragraph) <= width) {
        out.append(paragraph);
        return;
    }
    QString line;
    for (const QString &word : paragraph.split(u' ')) {
        const QString tried = line.isEmpty() ? word : line + u' ' + word;
        if (line.isEmpty() || m.horizontalAdvance(tried) <= width) {
            line = tried;
            continue;
        }
        out.append(line);
        if (out.size() >= most)
            return;
        line = word;
    }
    out.append(line);
}

} // namespace

QStringList fieldLines(const PrintedField &field, double dpi)
{
    QFontMetricsF *m = nullptr;
    font(field.style, dpi, &m);
    QStringList out;
    const double width = px(field.rect.width(), dpi);
    for (const QString &paragraph : field.text.split(u'\n')) {
        if (out.size() >= field.lines)
            break;
        breakParagraph(paragraph, *m, width, field.lines, out);
    }
    while (out.size() > field.lines)
        out.removeLast();
    return out;
}

void draw(QPainter &painter, const PrintedPage &page, double dpi)
{
    if (page.blank) {
        for (const BlankItem &b : page.blankItems) {
            painter.setPen(QPen(Qt::black, qMax(1.0, px(b.width, dpi))));
            if (b.kind == BlankItem::Line) {
                painter.drawLine(QLineF(px(b.line.x1() + page.offset.x(), dpi), px(b.line.y1() + page.offset.y(), dpi),
                                        px(b.line.x2() + page.offset.x(), dpi), px(b.line.y2() + page.offset.y(), dpi)));
            } else if (b.kind == BlankItem::Rect) {
                painter.drawRect(px(b.rect, page.offset, dpi));
            } else {
                QFontMetricsF *m = nullptr;
                painter.setFont(font(b.style, dpi, &m));
                painter.drawText(px(b.rect, page.offset, dpi), int(alignment(b.style) | Qt::AlignTop), b.text);
            }
        }
    }
    painter.setPen(Qt::black);
    for (const PrintedField &f : page.fields) {
        if (f.text.isEmpty())
            continue;
        QFontMetricsF *m = nullptr;
        painter.setFont(font(f.style, dpi, &m));
        const QStringList lines = fieldLines(f, dpi);
        const QRectF r = px(f.rect, {}, dpi);
        const double step = px(f.step > 0 ? f.step : f.rect.height() / qMax(1, f.lines), dpi);
        for (int i = 0; i < lines.size(); ++i) {
            const QRectF line(r.x(), r.y() + i * step, r.width(), step);
            painter.drawText(line, int(alignment(f.style) | Qt::AlignVCenter), lines.at(i));
        }
    }
}

} // namespace PageDrawing

/*
 * Paints one sheet: the form's blank first, if wanted, then the filled fields over it. draw scales
 * the painter, drawLaidOut converts millimetres to layout pixels, and fieldLines breaks a field's
 * text using word widths measured in the field's font. Fonts, their metrics and the word widths
 * are cached per thread. The width cache is keyed by the address of a metrics object, so metrics
 * have to stay alive as long as the thread's caches are in use.
 */
#include "platform/printprocessor/PageDrawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPen>

namespace PageDrawing {
namespace {

// Owns the metrics, held by pointer so that their addresses stay the same when the hash grows.
// Entries are not removed before the thread ends.
struct FontCache
{
    QHash<QString, QFont> fonts;
    QHash<QString, QFontMetricsF *> metrics;
    // the font asked for last: the fields of a sheet mostly share one
    FormText lastStyle;
    double lastDpi = -1;
    QFont lastFont;
    QFontMetricsF *lastMetrics = nullptr;
    ~FontCache() { qDeleteAll(metrics); }
};

// Alignment is left out, as it does not change the font.
bool sameFont(const FormText &a, const FormText &b) { return a.size == b.size && a.bold == b.bold && a.font == b.font; }

// 8 point DejaVu Sans, not bold, at 600 dpi gives "DejaVu Sans|8|0|600".
QString key(const FormText &s, double dpi) { return s.font + u'|' + QString::number(s.size) + u'|' + QString::number(s.bold) + u'|' + QString::number(dpi); }

// The returned reference is to the thread's lastFont, which the next call with another style
// overwrites, so use or copy it at once. The metrics pointer stays good.
const QFont &font(const FormText &s, double dpi, QFontMetricsF **metrics)
{
    thread_local FontCache cache;
    // Spares building the key string when the same style comes again.
    if (cache.lastMetrics && dpi == cache.lastDpi && sameFont(s, cache.lastStyle)) {
        *metrics = cache.lastMetrics;
        return cache.lastFont;
    }
    const QString k = key(s, dpi);
    auto it = cache.fonts.find(k);
    if (it == cache.fonts.end()) {
        QFont f(s.font);
        // Replaced by the pixel size set below: 8 points at 600 dpi are 66.7 and become 67 pixels.
        // The lower bound of 1 is there because a pixel size must be above zero.
        f.setPointSizeF(s.size);
        f.setBold(s.bold);
        // the metrics of the device the text is drawn on, not of the screen
        f.setHintingPreference(QFont::PreferNoHinting);
        // drawn in the pixels it is measured in, whatever the device's own resolution
        f.setPixelSize(qMax(1, qRound(s.size * dpi / 72.0)));
        it = cache.fonts.insert(k, f);
        cache.metrics.insert(k, new QFontMetricsF(f));
    }
    *metrics = cache.metrics.value(k);
    // The last* members describe one font together and must be changed together, or the shortcut
    // above would pair a style with the wrong metrics.
    cache.lastStyle = s;
    cache.lastDpi = dpi;
    cache.lastFont = *it;
    cache.lastMetrics = *metrics;
    return cache.lastFont;
}

// An inch has 25.4 mm, so 210 mm at 600 dpi are about 4960.6 pixels.
double px(double mm, double dpi) { return mm * dpi / 25.4; }

// The offset is in millimetres and moves only the corner; width and height stay as they are.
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

// Word widths are measured once per font; a line's width is the sum of its
// words and blanks, which is never less than the shaped text's.
using Widths = QHash<QString, double>;

// The reference may become invalid when widths for another font are added, so it should not be
// kept across fonts.
Widths &widthsOf(const QFontMetricsF &m)
{
    thread_local QHash<const QFontMetricsF *, Widths> widths;
    return widths[&m];
}

double wordWidth(Widths &known, const QFontMetricsF &m, const QString &word)
{
    auto it = known.constFind(word);
    if (it != known.constEnd())
        return *it;
    // Bounds the memory used; after the clear, words are simply measured again.
    if (known.size() > 20000)
        known.clear();
    return known.insert(word, m.horizontalAdvance(word)).value();
}

// Fills each line with as many words as fit. At width 100 with a blank of 5, words of 40 and 50
// take 95, and a further 30 would make 130, so it starts a new line. A word wider than the field
// is not split and gets a line of its own. An empty paragraph yields one empty line. The limit
// counts all lines in out, those of earlier paragraphs included.
void breakParagraph(const QString &paragraph, const QFontMetricsF &m, double width, int most, QStringList &out)
{
    Widths &known = widthsOf(m);
    const double blank = wordWidth(known, m, QStringLiteral(" "));
    QString line;
    double used = 0;
    for (const QString &word : paragraph.split(u' ')) {
        const double w = wordWidth(known, m, word);
        // Also true after an empty word at the start of a line, so leading blanks are dropped;
        // double blanks inside a line are kept.
        if (line.isEmpty() && used == 0) {
            line = word;
            used = w;
            continue;
        }
        if (used + blank + w <= width) {
            line += u' ' + word;
            used += blank + w;
            continue;
        }
        out.append(line);
        if (out.size() >= most)
            return;
        line = word;
        used = w;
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
        // Text beyond the field's line count is dropped without notice.
        if (out.size() >= field.lines)
            break;
        breakParagraph(paragraph, *m, width, field.lines, out);
    }
    while (out.size() > field.lines)
        out.removeLast();
    return out;
}

namespace {

void drawLaidOut(QPainter &painter, const PrintedPage &page, double dpi)
{
    if (page.blank) {
        for (const BlankItem &b : page.blankItems) {
            // At 600 dpi a width of 0.2 mm is about 4.7 pixels; thinner pens, zero included, are
            // raised to one layout pixel.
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
        // No offset here: field places already include the page's adjustment, while blank items
        // are moved when drawn.
        const QRectF r = px(f.rect, {}, dpi);
        // With no step given, a field 20 mm high with 4 lines gets 5 mm a line, about 118 pixels.
        // qMax keeps the division away from zero.
        const double step = px(f.step > 0 ? f.step : f.rect.height() / qMax(1, f.lines), dpi);
        for (int i = 0; i < lines.size(); ++i) {
            const QRectF line(r.x(), r.y() + i * step, r.width(), step);
            painter.drawText(line, int(alignment(f.style) | Qt::AlignVCenter), lines.at(i));
        }
    }
}

} // namespace

void draw(QPainter &painter, const PrintedPage &page, double dpi)
{
    // One layout for every device: the sheet is laid out at kLayoutDpi and scaled to the
    // device, so the preview breaks and places every line where the printout has it.
    painter.save();
    // On a 300 dpi device the factor is 0.5, so the 4960.6 layout pixels of a 210 mm sheet cover
    // 2480.3 device pixels.
    painter.scale(dpi / kLayoutDpi, dpi / kLayoutDpi);
    drawLaidOut(painter, page, kLayoutDpi);
    painter.restore();
}

} // namespace PageDrawing

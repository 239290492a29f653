/*
 * Lets tests check where the engine puts text without a real printer. RecordingOutput hands the
 * engine a QPrinter whose paint and print engines are replaced: the print engine counts sheets,
 * and the paint engine reads that shared count when it stores a text item. The results go into a
 * list owned by the caller, which must outlive the output.
 */
#pragma once

#include "platform/printprocessor/PageOutput.h"

#include <QHash>
#include <QList>
#include <QPaintEngine>
#include <QPrintEngine>
#include <QPrinter>
#include <QTextItem>
#include <QTransform>

#include <climits>

// Where every text item of a drawing lands: its sheet (from 1), its text and the
// point it is drawn at, in millimetres from the sheet's top left corner.
struct PlacedText
{
    int page = 1;
    QString text;
    QPointF mm;
};

// A printer of a given resolution that prints nothing but records its texts' places.
class TextRecording
{
protected:
    class Paint : public QPaintEngine
    {
    public:
        // Claiming all features keeps QPainter from emulating them, so text arrives as text items
        // with its transform reported separately.
        Paint(double dpi, int &page, QList<PlacedText> &out) : QPaintEngine(AllFeatures), m_dpi(dpi), m_page(page), m_out(out) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &state) override
        {
            // The state carries only what has changed, so the last transform is kept until a new
            // one is flagged.
            if (state.state() & DirtyTransform)
                m_transform = state.transform();
        }
        void drawTextItem(const QPointF &p, const QTextItem &item) override
        {
            // The point is mapped to device dots first and then converted: at 254 dpi, dot 500
            // lies at 50 mm.
            m_out.append({m_page, item.text(), m_transform.map(p) * 25.4 / m_dpi});
        }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawLines(const QLineF *, int) override {}
        void drawRects(const QRectF *, int) override {}
        Type type() const override { return User; }

    private:
        double m_dpi;
        int &m_page;
        QList<PlacedText> &m_out;
        QTransform m_transform;
    };

    class Print : public QPrintEngine
    {
    public:
        Print(double dpi, int &page) : m_dpi(dpi), m_page(page) {}
        bool newPage() override
        {
            // Nothing resets the count, so a second drawing on the same printer goes on from the
            // last sheet number.
            ++m_page;
            return true;
        }
        bool abort() override { return false; }
        QPrinter::PrinterState printerState() const override { return QPrinter::Active; }
        void setProperty(PrintEnginePropertyKey key, const QVariant &value) override { m_properties.insert(key, value); }
        QVariant property(PrintEnginePropertyKey key) const override
        {
            // The resolution is fixed by the constructor: a value set through setProperty() is
            // stored but not reported.
            return key == PPK_Resolution ? QVariant(int(m_dpi)) : m_properties.value(key);
        }
        int metric(QPaintDevice::PaintDeviceMetric m) const override
        {
            // The sheet is A4 whatever size is asked for. Dots are cut to whole numbers: at 600
            // dpi the width is 4960.
            switch (m) {
            case QPaintDevice::PdmWidth: return int(210 * m_dpi / 25.4);
            case QPaintDevice::PdmHeight: return int(297 * m_dpi / 25.4);
            case QPaintDevice::PdmWidthMM: return 210;
            case QPaintDevice::PdmHeightMM: return 297;
            case QPaintDevice::PdmNumColors: return INT_MAX;
            case QPaintDevice::PdmDepth: return 32;
            case QPaintDevice::PdmDpiX:
            case QPaintDevice::PdmDpiY:
            case QPaintDevice::PdmPhysicalDpiX:
            case QPaintDevice::PdmPhysicalDpiY: return int(m_dpi);
            case QPaintDevice::PdmDevicePixelRatio: return 1;
            case QPaintDevice::PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
            default: return 0;
            }
        }

    private:
        double m_dpi;
        int &m_page;
        QHash<int, QVariant> m_properties;
    };

    TextRecording(double dpi, QList<PlacedText> &out) : m_paint(dpi, m_page, out), m_print(dpi, m_page) {}

    // Both engines hold a reference to this counter, so it is declared before them.
    int m_page = 1;
    Paint m_paint;
    Print m_print;
};

// The recording part is the first base, so its engines exist before QPrinter is built and are
// destroyed after it.
class RecordingPrinter : private TextRecording, public QPrinter
{
public:
    RecordingPrinter(double dpi, QList<PlacedText> &out) : TextRecording(dpi, out) { setEngines(&m_print, &m_paint); }
};

// The engine's output onto a recording printer.
class RecordingOutput : public PageOutput
{
public:
    RecordingOutput(double dpi, QList<PlacedText> &out) : m_printer(dpi, out) {}
    // The requested page size is ignored, and the printer stays owned by this object.
    QPagedPaintDevice *begin(const QSizeF &, QString *) override { return &m_printer; }
    double resolution() const override { return m_printer.resolution(); }
    bool end(QString *) override { return true; }

private:
    RecordingPrinter m_printer;
};

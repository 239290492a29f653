// The print engine against a bare QPdfWriter: additional sheets of three goods
// items each, 250-character descriptions, the blank drawn, to PDF. The engine
// asks every value through its requests, builds its page model, breaks the
// texts into the fields' lines and draws; the baseline draws the same lines
// at the same places with the same fonts. Also: 333 sheets against 10 times 33.
#include "BenchClock.h"

#include "platform/printprocessor/DispJep.h"
#include "platform/printprocessor/PageDrawing.h"
#include "platform/printprocessor/PageOutput.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Answers the engine from a goods list held in memory.
class Goods : public PrintRequests
{
public:
    // Each text opens with its item number, grows by whole phrases until it has at least 250
    // characters, and is then cut to exactly 250, so every item has the same length to break into
    // lines.
    Goods(int items, QString form) : m_form(std::move(form))
    {
        for (int i = 0; i < items; ++i) {
            QString text = QStringLiteral("Товар %1: ").arg(i + 1);
            while (text.size() < 250)
                text += QStringLiteral("детали машин в ящиках ");
            m_texts.append(text.left(250));
        }
    }

    // Acts as a record cursor over the texts: MoveFirst and MoveNext shift m_pos, IsEOF and
    // GetFieldVal read it. Any field other than G31 is answered with the one-based item number. A
    // name not handled here, or GetFieldVal past the end, puts no value, yet AnswerDone() is still
    // called.
    void Request(RequestCall &call) override
    {
        const QString n = call.RequestName();
        // False once the cursor is past the last text, and from the start for an empty list; it
        // guards the at() below.
        const bool current = m_pos < m_texts.size();
        if (n == QLatin1String("GetLYDName"))
            call.PutStr(m_form);
        else if (n == QLatin1String("MoveFirst"))
            m_pos = 0;
        else if (n == QLatin1String("MoveNext"))
            ++m_pos;
        else if (n == QLatin1String("IsEOF"))
            call.PutInt(current ? 0 : 1);
        else if (n == QLatin1String("GetFieldVal") && current)
            call.PutStr(call.GetStr(1) == QLatin1String("G31") ? m_texts.at(m_pos) : QString::number(m_pos + 1));
        else if (n == QLatin1String("GetPages"))
            call.PutStr(all(call.GetInt(0)));
        else if (n == QLatin1String("GetToWin") || n == QLatin1String("GetTmpLYD"))
            call.PutInt(0);
        call.AnswerDone();
    }

private:
    // Lists all page numbers with a comma on both sides of each: 3 gives ",1,2,3,", and 0 gives a
    // single comma.
    static QString all(int count)
    {
        QString s = QStringLiteral(",");
        for (int i = 1; i <= count; ++i)
            s += QString::number(i) + u',';
        return s;
    }
    QString m_form;
    QStringList m_texts;
    // Zero-based; a value equal to the number of texts means the end has been reached.
    int m_pos = 0;
};

// Creates the parent folders first, since QFile does not, and replaces an existing file.
void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

// Builds the blank with three item slots at y = 40, 120 and 200 mm. The suffix in G31_1 to G31_3
// is the slot number, and the three slots agree with PerPage=3 in the report. Seven lines at a
// step of 4 mm fill the field height of 28 mm.
QByteArray form()
{
    QByteArray xml = "<form><page name=\"DOP\" width=\"210\" height=\"297\">"
                     "<rect x=\"10\" y=\"10\" w=\"190\" h=\"277\" width=\"0.4\"/>"
                     "<caption x=\"12\" y=\"11\" w=\"60\" h=\"4\" size=\"6\">ДОБАВОЧНЫЙ ЛИСТ</caption>";
    for (int s = 1; s <= 3; ++s) {
        const QByteArray y = QByteArray::number(40 + (s - 1) * 80);
        xml += "<line x1=\"10\" y1=\"" + y + "\" x2=\"200\" y2=\"" + y + "\" width=\"0.2\"/>"
               "<caption x=\"12\" y=\"" + y + "\" w=\"30\" h=\"4\" size=\"6\">31 Грузовые места</caption>"
               "<field name=\"G31_" + QByteArray::number(s) + "\" x=\"20\" y=\"" + y + "\" w=\"120\" h=\"28\" size=\"8\" lines=\"7\" step=\"4\"/>"
               "<field name=\"G32_" + QByteArray::number(s) + "\" x=\"150\" y=\"" + y + "\" w=\"15\" h=\"5\" size=\"9\" align=\"center\"/>";
    }
    return xml + "</page></form>";
}

// Owns the temporary tree of files the engine reads and the PDF it writes. QTemporaryDir deletes
// it on destruction, so the object must outlive every run.
struct Folder
{
    QTemporaryDir dir;
    QString rpt() const { return dir.filePath(QStringLiteral("RES/FJEPL/RPT/DOP.RPT")); }
    QString lyd() const { return dir.filePath(QStringLiteral("RES/LYD/DOP.LYD")); }
    QString out() const { return dir.filePath(QStringLiteral("out.pdf")); }

    // Writes the whole tree before the engine is started: DIR.JEP names the SYSTEM folder just
    // made, and the report's band refers to the page DOP that form() defines.
    Folder()
    {
        const QString system = dir.filePath(QStringLiteral("RES/FJEPL/SYSTEM/"));
        QDir().mkpath(system);
        write(dir.filePath(QStringLiteral("OUT32/JEP32.DLL")), "[Engine]\nVersion=1\n");
        write(dir.filePath(QStringLiteral("RES/FJEPL/RPT/DIR.JEP")),
              "Block(\r\n      Const('SystemDir',0,1,'" + system.toUtf8() + "')\r\n     )\r\n");
        write(rpt(), "[Report]\r\nBlank=1\r\nBands=Dop\r\n[Band Dop]\r\nPage=DOP\r\nRecords=1\r\nPerPage=3\r\n"
                     "Item.G31=GetFieldVal(1,\"G31\")\r\nItem.G32=GetFieldVal(1,\"G32\")\r\n");
        write(lyd(), form());
    }
};

// One engine run of the given number of sheets; the page model is left in engine.
void engineRun(DispJep &engine, const Folder &folder, int sheets)
{
    // Three items a sheet, so 333 sheets need 999 items. Both goods and pdf live only until this
    // function returns, so each run must hand the engine its own pair before printing.
    Goods goods(sheets * 3, folder.lyd());
    PdfOutput pdf(folder.out());
    engine.setRequests(&goods);
    engine.setOutput(&pdf);
    engine.PrintReport(folder.rpt());
}

// The same lines at the same places, drawn straight on a QPdfWriter.
struct Line
{
    QRectF rect;
    QFont font;
    int flags;
    QString text;
};

// Turns the engine's page model into ready text lines in device dots. The texts are broken by
// PageDrawing::fieldLines, so both sides draw the same lines. This runs outside the timing, so the
// baseline pays for drawing but not for line breaking.
QVector<QVector<Line>> baselineLines(const QVector<PrintedPage> &pages, double dpi)
{
    QVector<QVector<Line>> out;
    // Millimetres to dots: at 600 dpi, 25.4 mm is 600 dots and 4 mm about 94.5.
    const auto px = [dpi](double mm) { return mm * dpi / 25.4; };
    for (const PrintedPage &page : pages) {
        QVector<Line> lines;
        for (const PrintedField &f : page.fields) {
            QFont font(f.style.font);
            font.setPointSizeF(f.style.size);
            const QStringList texts = PageDrawing::fieldLines(f, dpi);
            // A field without a step uses its whole height as the line height. With a step of 4,
            // line i lies 4 * i mm below the field's top.
            const double step = f.step > 0 ? f.step : f.rect.height();
            const int align = f.style.align == QLatin1String("center") ? Qt::AlignHCenter : Qt::AlignLeft;
            for (int i = 0; i < texts.size(); ++i)
                lines.append({QRectF(px(f.rect.x()), px(f.rect.y() + i * step), px(f.rect.width()), px(step)), font,
                              align | Qt::AlignVCenter, texts.at(i)});
        }
        out.append(lines);
    }
    return out;
}

// The rectangles in pages are already in dots, so the resolution set here must equal the dpi given
// to baselineLines(), 600 in both places. The blank is taken from the first page alone and drawn
// again on each sheet.
void baselineRun(const QVector<QVector<Line>> &pages, const PrintedPage &first, const QString &path)
{
    QPdfWriter writer(path);
    writer.setResolution(600);
    // Zero margins put the painter's origin at the corner of the paper, from which the model's
    // millimetres are measured.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(QPageSize(QSizeF(210, 297), QPageSize::Millimeter));
    // Created after the page setup, and declared after the writer so that it is destroyed first
    // and ends the painting while the writer still exists.
    QPainter painter(&writer);
    const double dpi = writer.resolution();
    const auto px = [dpi](double mm) { return mm * dpi / 25.4; };
    for (int p = 0; p < pages.size(); ++p) {
        // The writer opens with its first page ready; a newPage() before it would leave an empty
        // sheet in front.
        if (p > 0)
            writer.newPage();
        for (const BlankItem &b : first.blankItems) {
            // Lines are at least one dot wide. The blank's 0.2 mm lines come to about 4.7 dots and
            // its 0.4 mm frame to about 9.4.
            painter.setPen(QPen(Qt::black, qMax(1.0, px(b.width))));
            if (b.kind == BlankItem::Line)
                painter.drawLine(QLineF(px(b.line.x1()), px(b.line.y1()), px(b.line.x2()), px(b.line.y2())));
            else if (b.kind == BlankItem::Rect)
                painter.drawRect(QRectF(px(b.rect.x()), px(b.rect.y()), px(b.rect.width()), px(b.rect.height())));
            else {
                // Whatever is neither a line nor a rectangle is drawn as a caption.
                QFont font(b.style.font);
                font.setPointSizeF(b.style.size);
                painter.setFont(font);
                painter.drawText(QRectF(px(b.rect.x()), px(b.rect.y()), px(b.rect.width()), px(b.rect.height())),
                                 Qt::AlignLeft | Qt::AlignTop, b.text);
            }
        }
        painter.setPen(Qt::black);
        for (const Line &l : pages.at(p)) {
            painter.setFont(l.font);
            painter.drawText(l.rect, l.flags, l.text);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Folder folder;
    DispJep engine;
    if (!engine.Start(folder.dir.filePath(QStringLiteral("OUT32/JEP32.DLL")))) {
        std::fprintf(stderr, "the engine does not start\n");
        return 1;
    }
    // This untimed run also leaves the page model that the baseline is built from.
    engineRun(engine, folder, 333); // warms the fonts up
    // 999 items at three a sheet must give 333 sheets; with another number the two sides would not
    // be doing the same work.
    if (engine.printedPages().size() != 333) {
        std::fprintf(stderr, "the engine printed %d sheets, not 333\n", int(engine.printedPages().size()));
        return 1;
    }
    // Kept in a variable of its own, because the timed runs below print again through the same
    // engine.
    const QVector<PrintedPage> model = engine.pages();
    const QVector<QVector<Line>> lines = baselineLines(model, 600);
    const double ours333 = bench::medianMs([&] { engineRun(engine, folder, 333); });
    const double ours33 = bench::medianMs([&] { engineRun(engine, folder, 33); });
    const double bare = bench::medianMs([&] { baselineRun(lines, model.first(), folder.out()); });
    std::printf("engine, 333 sheets: %8.2f ms\nengine, 33 sheets: %8.2f ms\nbare QPdfWriter, 333 sheets: %8.2f ms\n",
                ours333, ours33, bare);
    bench::goal("engine to PDF, 333 sheets of 3 items, against a bare QPdfWriter", ours333, bare, 1.5);
    // Ten times 33 is 330 sheets, so time growing in step with the sheets gives a ratio near 1.01,
    // while quadratic growth would give about 10.
    bench::goal("engine to PDF, 333 sheets against 10 times 33", ours333, 10 * ours33, 1.2);
    return 0;
}

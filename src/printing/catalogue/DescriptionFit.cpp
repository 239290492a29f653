/*
 * Finds which part of the goods descriptions does not fit the places a printed form gives them.
 * DescriptionsOf reads the texts of a declaration; CutDescriptions opens the report and form files
 * of a catalogue entry, looks up the band, page and field for an item, and lets RestOfField
 * measure the text. Measuring goes through PageDrawing::fieldLines, so that the remainder follows
 * the engine's own breaks. An item's place comes from its position in the list, so the list must
 * keep the order of printing.
 */
#include "printing/catalogue/DescriptionFit.h"

#include "printing/catalogue/ReportCatalogue.h"
#include "printing/host/JEPReportClass.h"
#include "printing/requests/JepAnswers.h"

#include "platform/printprocessor/FormFile.h"
#include "platform/printprocessor/PageDrawing.h"
#include "platform/printprocessor/PageModel.h"
#include "platform/printprocessor/ReportFile.h"
#include "shell/databases/ProgramDatabases.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/PendingError.h"

#include <QStringList>

#include <algorithm>

namespace DescriptionFit {

namespace {

// The resolutions the sheets are made at: the PDF file's and a printer's. A word may
// fall on the next line at one of them only; the rest is what neither can hold.
constexpr double kResolutions[] = {600, 1200};
// High enough that the line limit should not cut a paragraph, so its full line count can be
// compared with the field's.
constexpr int kAllLines = 100000;

// The lines one paragraph takes in the field at dpi, as many as it needs.
QStringList paragraphLines(const FormField &field, const QString &paragraph, double dpi)
{
    PrintedField printed;
    printed.rect = field.rect;
    printed.style = field.style;
    printed.lines = kAllLines;
    printed.text = paragraph;
    return PageDrawing::fieldLines(printed, dpi);
}

// Fills the field paragraph by paragraph and returns what is left from the first that does not
// fit. With 3 lines and two paragraphs of 2 lines each, the first uses 2, the second gets 1, and
// its second line is the rest.
QString restAt(const FormField &field, const QString &text, double dpi)
{
    const QStringList paragraphs = text.split(u'\n');
    const int lines = qMax(1, field.lines);
    int used = 0;
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        const QStringList taken = paragraphLines(field, paragraphs.at(i), dpi);
        if (used + taken.size() <= lines) {
            used += int(taken.size());
            continue;
        }
        // Lines of the broken paragraph are joined by a space, since their breaks came from
        // wrapping; the later paragraphs follow whole, separated by LF.
        QStringList rest {taken.mid(lines - used).join(u' ')};
        rest += paragraphs.mid(i + 1);
        return rest.join(u'\n');
    }
    return QString();
}

// The band of report that prints goods item number position (from 1) with its description.
const ReportBand *bandOf(const ReportFile &report, int position)
{
    for (const ReportBand &band : report.bands) {
        const bool describes = std::any_of(band.items.cbegin(), band.items.cend(),
                                           [](const ReportField &f) { return f.name == QLatin1String("G312"); });
        // With from 2 and limit 3 the band covers items 2 to 4; a limit of 0 or less means no end.
        // The returned pointer leads into report, which must outlive it.
        if (describes && !band.find && position >= band.from && (band.limit <= 0 || position < band.from + band.limit))
            return &band;
    }
    return nullptr;
}

} // namespace

QString RestOfField(const FormField &field, const QString &text)
{
    QString rest;
    for (double dpi : kResolutions) {
        const QString cut = restAt(field, text, dpi);
        // The longer rest wins, so text that is lost at either resolution is reported.
        if (cut.size() > rest.size())
            rest = cut;
    }
    return rest;
}

QList<Item> DescriptionsOf(const QString &nd)
{
    QList<Item> items;
    if (!gArchiveDb || !gArchiveDb->isOpen())
        return items;
    const auto rs = Recordset::open(*gArchiveDb, QStringLiteral("SELECT G32, G312 FROM QENDOP WHERE ND = ? ORDER BY G32"),
                                    Recordset::Snapshot, {nd});
    for (; rs && rs->isOpen() && !rs->isEOF(); rs->moveNext()) {
        const QString text = rs->value(1).toString();
        // CRLF becomes LF because restAt splits paragraphs at LF.
        items.append({rs->value(0).toInt(),
                      text.isEmpty() ? text : JepAnswers::WrapForAnswer(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))});
    }
    // A failed read is not reported: the caller gets the items read so far, perhaps none, and no
    // error stays pending.
    PendingError::clear();
    return items;
}

QMap<int, QString> CutDescriptions(int index, const QList<Item> &items)
{
    QMap<int, QString> cut;
    if (!gReports || index < 0 || index >= kReportCatalogueSize)
        return cut;
    const ReportInfo &entry = gReportCatalogue[size_t(index)];
    PrintFileError error;
    const auto report = ReportFiles::read(gReports->GetJEPPath(QStringLiteral("RPT")) + entry.JEPName, &error);
    const auto form = FormFiles::read(gReports->GetJEPPath(QStringLiteral("LYD"), true) + entry.LYDName, &error);
    if (!report || !form)
        return cut;
    for (qsizetype k = 0; k < items.size(); ++k) {
        // The position counts from 1 in the list and need not equal g32, which is the key of the
        // result.
        const int position = int(k) + 1;
        const ReportBand *band = bandOf(*report, position);
        const FormPage *page = band ? form->page(band->page) : nullptr;
        if (!page || items.at(k).text.isEmpty())
            continue;
        // The item's place on its sheet, from 1. For a band from 2 with 3 per page, item 4 gets (4
        // - 2) % 3 + 1 = 3 and item 5 starts again at 1. qMax prevents a division by zero.
        const int slot = (position - band->from) % qMax(1, band->perPage) + 1;
        const FormField *field = page->field(QStringLiteral("G312_") + QString::number(slot));
        const QString rest = field ? RestOfField(*field, items.at(k).text) : QString();
        if (!rest.isEmpty())
            cut.insert(items.at(k).g32, rest);
    }
    return cut;
}

} // namespace DescriptionFit

/*
 * Fills a form with values asked from the host and delivers the sheets to the preview or the
 * output device. Start has to succeed before PrintReport, which reads the report and its form,
 * builds the sheets band by band, lays saved views over them and then previews or prints. The host
 * is queried by name through ask, one request at a time. Sheet n sits at index n - 1 of m_pages,
 * m_pageForms and m_viewPaths alike, so code that adds a sheet has to extend the matching lists in
 * the same order.
 */
#include "platform/printprocessor/DispJep.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/registry/mdlINI.h"
#include "foundation/text/CodePage.h"
#include "platform/printprocessor/FormAdjustDialog.h"
#include "platform/printprocessor/JepPreview.h"
#include "platform/printprocessor/PageDrawing.h"
#include "platform/printprocessor/PageOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>

// Both runners open real windows unless the setters replace them before PrintReport.
DispJep::DispJep()
    : m_preview([](DispJep &engine) { JepPreview::run(engine); }),
      m_adjust([](FormFile &form) { return FormAdjustDialog::run(form); })
{
}

DispJep::~DispJep() = default;

// m_started drops first, so a failed restart leaves the engine stopped even if it was running
// before.
bool DispJep::Start(const QString &descriptorPath)
{
    m_started = false;
    if (!QFileInfo(descriptorPath).isFile()) {
        m_failureNumber = 53;
        m_failureText = QStringLiteral("Не найден файл ") + QDir::toNativeSeparators(descriptorPath);
        return false;
    }
    const QString version = mdlINI::ReadIniString(QStringLiteral("Version"), QString(), QStringLiteral("Engine"), descriptorPath);
    // The versions are compared as text: with kVersion 1 only "1" passes, while "1.0" or a missing
    // key is refused.
    if (version != QString::number(kVersion)) {
        m_failureNumber = 48;
        m_failureText = QStringLiteral("Версия механизма печати %1 вместо %2").arg(version.isEmpty() ? QStringLiteral("?") : version).arg(kVersion);
        return false;
    }
    m_updater = mdlINI::ReadIniString(QStringLiteral("Updater"), QString(), QStringLiteral("Engine"), descriptorPath);
    m_failureNumber = 0;
    m_failureText.clear();
    m_started = true;
    return true;
}

// With m_pages empty no sheet number is valid any more, so setValue returns false and printPages
// has nothing to draw.
void DispJep::Release()
{
    m_started = false;
    m_pages.clear();
}

// Arguments count from 0. An index outside the list yields 0 or an empty string, so the host may
// read an argument that was not passed.
int DispJep::GetInt(int i) const { return i >= 0 && i < m_args.size() ? m_args.at(i).toInt() : 0; }
QString DispJep::GetStr(int i) const { return i >= 0 && i < m_args.size() ? ReportExpressions::toText(m_args.at(i)) : QString(); }
double DispJep::GetFloat(int i) const { return i >= 0 && i < m_args.size() ? m_args.at(i).toDouble() : 0; }

// Runs one request synchronously: the host reads the name and arguments from this object, puts an
// answer and calls AnswerDone before Request returns. There is a single slot for name, arguments
// and answer. An argument that itself needs the host, such as value(*band.find), is evaluated
// before ask is entered, so its requests are finished before the slot is filled again.
QVariant DispJep::ask(const QString &name, const QVariantList &args)
{
    m_name = name;
    m_args = args;
    m_answer = QVariant();
    m_answered = false;
    if (m_requests)
        m_requests->Request(*this);
    return m_answered ? m_answer : QVariant(); // an answer counts once the host says it is in place
}

// PageNo is answered here from the sheets built so far and does not reach the host; other names go
// to ask. With two sheets ready, a band's condition sees 2, while the fields of the next sheet see
// 3, because addPage appends the sheet first.
QVariant DispJep::value(const ReportExpression &e)
{
    return ReportExpressions::evaluate(e, [this](const QString &name, const QVariantList &args) -> QVariant {
        if (name == QLatin1String("PageNo"))
            return qint64(m_pages.size());
        return ask(name, args);
    });
}

void DispJep::fail(const QString &message) { MsgBox(message, MessageSeam::Critical); }

bool DispJep::readSystemDir(const QString &rptFolder)
{
    // DIR.JEP: Block( Const('SystemDir',0,1,'<folder>') ), whatever the indentation
    QFile f(QDir(rptFolder).filePath(QStringLiteral("DIR.JEP")));
    if (!f.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("Не найден файл ") + QDir::toNativeSeparators(f.fileName()));
        return false;
    }
    static const QRegularExpression constant(QStringLiteral("Const\\s*\\(\\s*'SystemDir'\\s*,\\s*0\\s*,\\s*1\\s*,\\s*'([^']*)'\\s*\\)"),
                                             QRegularExpression::CaseInsensitiveOption);
    // The bytes are decoded from code page 1251 before matching, so a Cyrillic folder name comes
    // out right.
    const QRegularExpressionMatch m = constant.match(CodePage::fromCp1251(f.readAll()));
    const QString folder = m.hasMatch() ? QDir::fromNativeSeparators(m.captured(1)) : QString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        fail(QStringLiteral("Не найден каталог ") + (folder.isEmpty() ? QStringLiteral("SYSTEM") : folder));
        return false;
    }
    // Fonts are registered only when the folder differs from the last one accepted, so repeated
    // reports do not add them again.
    if (folder != m_systemDir) {
        for (const QFileInfo &font : QDir(folder).entryInfoList({QStringLiteral("*.ttf"), QStringLiteral("*.TTF")}, QDir::Files))
            QFontDatabase::addApplicationFont(font.absoluteFilePath());
        m_systemDir = folder;
    }
    return true;
}

bool DispJep::PrintReport(const QString &reportPath)
{
    // Old results go before any check, so a run that stops early cannot leave the previous
    // report's sheets to be printed.
    m_pages.clear();
    m_pageForms.clear();
    m_viewPaths.clear();
    m_printed.clear();
    m_reportPath = reportPath;
    if (!m_started) {
        fail(QStringLiteral("Механизм печати не запущен"));
        return false;
    }
    PrintFileError error;
    const std::optional<ReportFile> report = ReportFiles::read(reportPath, &error);
    if (!report) {
        fail(error.message());
        return false;
    }
    if (!readSystemDir(QFileInfo(reportPath).absolutePath()))
        return false;
    const QString formPath = ReportExpressions::toText(ask(QStringLiteral("GetLYDName")));
    std::optional<FormFile> form = FormFiles::read(formPath, &error);
    if (!form) {
        fail(error.message());
        return false;
    }
    // An adjusting report builds no sheets; the run ends with the outcome of the form dialog.
    if (report->adjust)
        return adjust(formPath, *form);
    if (!buildPages(*report, *form))
        return false;
    applyViews();
    // The preview calls printPages itself if the user prints, so its run counts as successful
    // whatever happened in the window.
    if (ReportExpressions::isTrue(ask(QStringLiteral("GetToWin")))) {
        m_preview(*this);
        return true;
    }
    return printAsked();
}

// Closing the dialog without saving is a success and leaves the file alone; only a failed write
// returns false.
bool DispJep::adjust(const QString &formPath, FormFile &form)
{
    if (!m_adjust(form))
        return true;
    if (FormFiles::write(form, formPath))
        return true;
    fail(QStringLiteral("Не удалось записать файл ") + QDir::toNativeSeparators(formPath));
    return false;
}

bool DispJep::buildPages(const ReportFile &report, const FormFile &form)
{
    for (const ReportBand &band : report.bands) {
        // The page is looked up before the condition is evaluated, so a band naming an absent page
        // stops the run even when its condition would have skipped it.
        const FormPage *page = form.page(band.page);
        if (!page) {
            fail(PrintFileError {report.path, band.line, QStringLiteral("в форме %1 нет страницы '%2'").arg(form.path, band.page)}.message());
            return false;
        }
        if (band.when && !ReportExpressions::isTrue(value(*band.when)))
            continue;
        if (!buildBand(band, *page, report.blank))
            return false;
    }
    return true;
}

// Puts the record set on the band's first item, by search or from the start, and tells whether
// there is one.
bool DispJep::firstItem(const ReportBand &band)
{
    bool found = false;
    if (band.find) {
        found = ReportExpressions::isTrue(ask(QStringLiteral("FindFirst"), {band.records, value(*band.find)}));
    } else {
        ask(QStringLiteral("MoveFirst"), {band.records});
        found = !ReportExpressions::isTrue(ask(QStringLiteral("IsEOF"), {band.records}));
    }
    // from counts from 1: a value of 3 steps over two items, 0 or 1 over none. The loop stops
    // early when the items run out.
    for (int skipped = 1; found && skipped < band.from; ++skipped)
        found = nextItem(band);
    return found;
}

// The search value is evaluated anew for each step, so an expression using PageNo or host data
// follows the current state.
bool DispJep::nextItem(const ReportBand &band)
{
    if (band.find)
        return ReportExpressions::isTrue(ask(QStringLiteral("FindNext"), {band.records, value(*band.find)}));
    ask(QStringLiteral("MoveNext"), {band.records});
    return !ReportExpressions::isTrue(ask(QStringLiteral("IsEOF"), {band.records}));
}

// Appends without looking for a field of the same name, which is why applyViews and setValue
// search the sheet first. The page offset is added into the rectangle here, once.
void DispJep::fill(PrintedPage &sheet, const FormPage &page, const QString &name, const QString &text)
{
    const FormField *f = page.field(name);
    if (!f)
        return; // a value the form has no place for is not printed
    PrintedField p {name, f->rect.translated(page.offset), f->style, f->lines, f->step, text};
    sheet.fields.append(p);
}

// Slot 1 opens a new sheet and fills its band fields while the first item is current; each slot
// then adds the item fields. An item field "Sum" in slot 2 goes to the form field "Sum_2".
void DispJep::addPage(const ReportBand &band, const FormPage &page, bool blank, PrintedPage &sheet, int slot)
{
    if (slot == 1) {
        sheet = PrintedPage {page.name, page.size, page.offset, blank, page.blank, {}};
        m_pages.append(sheet); // PageNo() counts this sheet
        for (const ReportField &f : band.fields)
            fill(sheet, page, f.name, ReportExpressions::toText(value(f.value)));
    }
    for (const ReportField &f : band.items)
        fill(sheet, page, f.name + u'_' + QString::number(slot), ReportExpressions::toText(value(f.value)));
    // The list holds a copy made before the fields were filled, so the working sheet is written
    // back after each slot.
    m_pages.last() = sheet;
}

bool DispJep::buildBand(const ReportBand &band, const FormPage &page, bool blank)
{
    PrintedPage sheet;
    // Without a record set the band gives exactly one sheet, its item fields going to slot 1.
    if (band.records == 0) {
        addPage(band, page, blank, sheet, 1);
        m_pageForms.append(page);
        return true;
    }
    int taken = 0;
    bool more = firstItem(band);
    while (more) {
        // perPage is the divisor and must not be 0. With 3 per page the fifth item has taken = 4,
        // so it gets slot 2 of the second sheet.
        const int slot = taken % band.perPage + 1;
        addPage(band, page, blank, sheet, slot);
        if (slot == 1)
            m_pageForms.append(page);
        ++taken;
        // The limit is tested first, so the record set is not moved past the last item taken. A
        // limit of 0 means no limit.
        more = (band.limit == 0 || taken < band.limit) && nextItem(band);
    }
    // A band with no items still gives one sheet when keepEmpty is set, with its band fields but
    // no item fields.
    if (taken == 0 && band.keepEmpty) {
        sheet = PrintedPage {page.name, page.size, page.offset, blank, page.blank, {}};
        m_pages.append(sheet);
        for (const ReportField &f : band.fields)
            fill(m_pages.last(), page, f.name, ReportExpressions::toText(value(f.value)));
        m_pageForms.append(page);
    }
    return true;
}

void DispJep::applyViews()
{
    for (int k = 1; k <= m_pages.size(); ++k) {
        const QString path = ReportExpressions::toText(ask(QStringLiteral("GetTmpLYD"), {k}));
        // Empty paths are stored too, to keep the list in step with the sheets.
        m_viewPaths.append(path);
        if (path.isEmpty() || !QFileInfo(path).isFile())
            continue;
        PrintFileError error;
        const std::optional<FormFile> view = FormFiles::read(path, &error);
        if (!view || view->pages.isEmpty()) {
            fail(error.message());
            continue; // the sheet prints as filled by the run
        }
        PrintedPage &sheet = m_pages[k - 1];
        // Only the first page of a view counts, as setValue writes one page per file. Its values
        // replace the sheet's texts or add fields the form has a place for; fields the view lacks
        // keep their text.
        const auto &values = view->pages.first().values;
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (PrintedField *f = sheet.field(it.key()))
                f->text = it.value();
            else
                fill(sheet, m_pageForms.at(k - 1), it.key(), it.value());
        }
    }
}

// Changes the sheet in memory first, then saves its view. Without a view path the change lasts
// only as long as the sheets; after a failed write the sheet keeps the new text though false is
// returned.
bool DispJep::setValue(int page, const QString &field, const QString &text)
{
    if (page < 1 || page > m_pages.size())
        return false;
    PrintedPage &sheet = m_pages[page - 1];
    if (PrintedField *f = sheet.field(field))
        f->text = text;
    else if (m_pageForms.at(page - 1).field(field))
        fill(sheet, m_pageForms.at(page - 1), field, text);
    else
        return false;
    const QString path = m_viewPaths.value(page - 1);
    if (path.isEmpty())
        return true;
    FormFile view;
    FormPage one = m_pageForms.at(page - 1);
    // The file is written whole, so every field of the sheet goes in, not just the changed one.
    for (const PrintedField &f : sheet.fields)
        one.values.insert(f.name, f.text);
    view.pages.append(one);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (FormFiles::write(view, path))
        return true;
    fail(QStringLiteral("Не удалось записать файл ") + QDir::toNativeSeparators(path));
    return false;
}

bool DispJep::printAsked()
{
    const QString list = ReportExpressions::toText(ask(QStringLiteral("GetPages"), {int(m_pages.size())}));
    QList<int> numbers;
    // Parts that are not numbers or lie outside the run are dropped: with 4 sheets, "1, 3,x,9"
    // gives 1 and 3.
    for (const QString &part : list.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (ok && n >= 1 && n <= m_pages.size())
            numbers.append(n);
    }
    if (numbers.isEmpty())
        return true; // the user cancelled
    return printPages(numbers);
}

// Checks the numbers itself because the preview calls it directly. Order and repeats are kept, so
// 2,2,1 prints three sheets.
bool DispJep::printPages(const QList<int> &numbers)
{
    QList<int> valid;
    for (int n : numbers)
        if (n >= 1 && n <= m_pages.size())
            valid.append(n);
    if (valid.isEmpty())
        return true;
    m_printed.clear();
    PrinterOutput defaultOutput;
    PageOutput *output = m_output ? m_output : &defaultOutput;
    QString error;
    QPagedPaintDevice *device = output->begin(m_pages.at(valid.first() - 1).size, &error);
    if (!device) {
        if (error.isEmpty())
            return true; // the output was declined by the user (a file not to be replaced)
        fail(QStringLiteral("Ошибка печати: ") + error);
        return false;
    }
    QPainter painter;
    if (!painter.begin(device)) {
        // The output was already begun, so it is ended even though nothing could be drawn.
        output->end(&error);
        fail(QStringLiteral("Ошибка печати: не удалось начать вывод листов"));
        return false;
    }
    for (int i = 0; i < valid.size(); ++i) {
        const PrintedPage &sheet = m_pages.at(valid.at(i) - 1);
        // begin received the first sheet's size. For later sheets the size must be set before
        // newPage, since it applies to the page started next.
        if (i > 0) {
            device->setPageSize(QPageSize(sheet.size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
            device->newPage();
        }
        PageDrawing::draw(painter, sheet, output->resolution());
        m_printed.append(valid.at(i));
    }
    // The painter has to let go of the device before the output finishes the job.
    painter.end();
    if (output->end(&error))
        return true;
    m_printed.clear(); // nothing counts as printed when the job failed
    fail(QStringLiteral("Ошибка печати: ") + error);
    return false;
}

/*
 * Shows one sheet of a form layout filled with the values of an XML document, and lets the user
 * walk its fields, print and preview. Setup has an order: initialize reads the configuration and
 * then the layout it names, and only then can loadXml use the bindings. The layout and the
 * document meet in pages(), whose sheets serve painting, mouse clicks, printing and preview alike.
 * The current field is an index into the flat list of places() and also decides which sheet is
 * shown. Text is not edited here: fieldEditRequested asks the owner, which stores the answer
 * through data().
 */
#include "platform/formdesigner/TDForm.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/ui/DialogSeam.h"
#include "platform/printprocessor/PageDrawing.h"
#include "platform/printprocessor/PageOutput.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {
// Painting, fitting and mouse clicks must use the same margin, or a click would miss the field
// drawn under it.
constexpr double kMargin = 8; // pixels round the drawn sheet
}

TDForm::TDForm(QWidget *parent)
    : QWidget(parent), m_data(*this)
{
    // Without a focus policy the widget would get no key presses, and Tab and F2 would not reach
    // the fields.
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
}

TDForm::~TDForm() = default;

bool TDForm::initialize()
{
    std::optional<DesignerConfig> config = DesignerConfigs::read(m_configPath, &m_error);
    if (!config)
        return false;
    PrintFileError fault;
    std::optional<FormFile> layout = FormFiles::read(config->layoutPath, &fault);
    if (!layout) {
        m_error = fault.message();
        return false;
    }
    // Printing and preview take the size of the first sheet without a check, so a layout without
    // pages has to be refused here.
    if (layout->pages.isEmpty()) {
        m_error = QStringLiteral("В файле формы %1 нет ни одного листа").arg(config->layoutPath);
        return false;
    }
    // Both members are assigned after every check has passed, so a failed call leaves the previous
    // form in place and changes only the error text.
    m_config = *config;
    m_layout = *layout;
    m_current = places().isEmpty() ? -1 : 0;
    return true;
}

bool TDForm::runCommandText(const QString &text)
{
    // The whole text must be one call with a decimal number: "ExecuteCommand(32954)" gives 32954,
    // while a sign or a second argument makes it no match.
    static const QRegularExpression call(QStringLiteral("^\\s*ExecuteCommand\\((\\d+)\\)\\s*$"));
    const QRegularExpressionMatch m = call.match(text);
    if (!m.hasMatch())
        return false;
    const int command = m.captured(1).toInt();
    // Fitting the page runs without the enabled check, so it works before any command is switched
    // on; runCommand has no case for it.
    if (command == FitPage) {
        fitPage();
        return true;
    }
    return runCommand(command);
}

bool TDForm::runCommand(int command)
{
    if (!m_enabled.contains(command))
        return false;
    switch (command) {
    case Print:
        return print();
    case Preview:
        showPreview();
        return true;
    case NextField:
        // The same path as the Tab key, so both wrap round and report the status alike.
        return focusNextPrevChild(true);
    default:
        return false; // layout editing is not offered
    }
}

void TDForm::enableCommand(bool on, int command)
{
    if (on)
        m_enabled.insert(command);
    else
        m_enabled.remove(command);
}

bool TDForm::loadXml(const QString &xml)
{
    if (!m_document.load(xml, m_config, &m_error))
        return false;
    // Filling the form is not an edit; the flag is cleared only once the new document was
    // accepted.
    m_changed = false;
    update();
    return true;
}

// Walks the fields in sheet order and stops at the first required one whose text is empty or only
// spaces. With 3 fields on the first sheet and 2 on the second, a gap in the first field of the
// second sheet has index 3 and returns 4.
int TDForm::closeState()
{
    const QVector<Place> all = places();
    for (int i = 0; i < all.size(); ++i) {
        const QString name = m_layout.pages.at(all.at(i).page).fields.at(all.at(i).field).name;
        const FieldBinding *b = m_config.binding(name);
        if (b && b->required && m_document.value(name).trimmed().isEmpty()) {
            m_current = i;
            update();
            setStatus(QStringLiteral("Не заполнено поле «%1»").arg(name));
            return i + 1;
        }
    }
    return -1;
}

QString TDForm::currentField() const
{
    const QVector<Place> all = places();
    if (m_current < 0 || m_current >= all.size())
        return {};
    return m_layout.pages.at(all.at(m_current).page).fields.at(all.at(m_current).field).name;
}

// When several places share a name, the first one becomes current; an unknown name changes nothing
// and sends no signal.
void TDForm::setCurrentField(const QString &name)
{
    const QVector<Place> all = places();
    for (int i = 0; i < all.size(); ++i)
        if (m_layout.pages.at(all.at(i).page).fields.at(all.at(i).field).name == name) {
            m_current = i;
            update();
            setStatus(name);
            return;
        }
}

// Every accepted store marks the document changed, without comparing the new text with the old.
bool TDForm::Data::setValue(const QString &field, const QString &text)
{
    if (m_form.m_readOnly || !m_form.m_document.setValue(field, text))
        return false;
    m_form.m_changed = true;
    m_form.update();
    return true;
}

QString TDForm::Data::value(const QString &field) const { return m_form.m_document.value(field); }

// Builds the sheets anew on each call, so they show the values of that moment. Field rectangles
// are moved by the page offset into sheet millimetres: a field at (20, 30) with offset (5, 10)
// lands at (25, 40).
QVector<PrintedPage> TDForm::pages() const
{
    QVector<PrintedPage> sheets;
    for (const FormPage &page : m_layout.pages) {
        PrintedPage sheet;
        sheet.formPage = page.name;
        sheet.size = page.size;
        sheet.offset = page.offset;
        sheet.blank = true;
        sheet.blankItems = page.blank;
        for (const FormField &f : page.fields)
            sheet.fields.append({f.name, f.rect.translated(page.offset), f.style, f.lines, f.step, m_document.value(f.name)});
        sheets.append(sheet);
    }
    return sheets;
}

bool TDForm::print()
{
    const QVector<PrintedPage> sheets = pages();
    PrinterOutput defaultOutput;
    PageOutput *output = m_output ? m_output : &defaultOutput;
    QString error;
    QPagedPaintDevice *device = output->begin(sheets.first().size, &error);
    QPainter painter;
    if (!device || !painter.begin(device)) {
        // The output is ended only if it gave a device, which is the case where the painter could
        // not start on it.
        if (device)
            output->end(&error);
        MsgBox(QStringLiteral("Ошибка печати: ") + (error.isEmpty() ? QStringLiteral("не удалось начать вывод листов") : error),
               MessageSeam::Critical);
        return false;
    }
    for (int i = 0; i < sheets.size(); ++i) {
        // The device starts with its first page open, so three sheets need two newPage calls. The
        // size is set before newPage because it applies to the page being started.
        if (i > 0) {
            device->setPageSize(QPageSize(sheets.at(i).size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
            device->newPage();
        }
        PageDrawing::draw(painter, sheets.at(i), output->resolution());
    }
    // The painter must let go of the device before the output is ended. An error from that last
    // step also counts as a failed print.
    painter.end();
    if (output->end(&error))
        return true;
    MsgBox(QStringLiteral("Ошибка печати: ") + error, MessageSeam::Critical);
    return false;
}

void TDForm::showPreview()
{
    if (m_preview) {
        m_preview(*this);
        return;
    }
    // The paint handler refers to this list, and the view to the printer; both are declared before
    // the dialog so that they outlive it.
    const QVector<PrintedPage> sheets = pages();
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Puts the origin at the paper's corner instead of inside the printer margins.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(sheets.first().size, QPageSize::Millimeter));
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Просмотр"));
    auto *view = new QPrintPreviewWidget(&printer, &dialog);
    connect(view, &QPrintPreviewWidget::paintRequested, &dialog, [&sheets](QPrinter *p) {
        QPainter painter(p);
        for (int i = 0; i < sheets.size(); ++i) {
            if (i > 0) {
                p->setPageSize(QPageSize(sheets.at(i).size, QPageSize::Millimeter));
                p->newPage();
            }
            PageDrawing::draw(painter, sheets.at(i), p->resolution());
        }
    });
    auto *buttons = new QDialogButtonBox(&dialog);
    auto *printButton = buttons->addButton(QStringLiteral("Печать"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
    // Prints from freshly built sheets; the preview closes only when printing succeeded.
    connect(printButton, &QAbstractButton::clicked, &dialog, [this, &dialog] {
        if (print())
            dialog.accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(view);
    layout->addWidget(buttons);
    dialog.resize(900, 700);
    DialogSeam::run(dialog, {});
}

void TDForm::setStatus(const QString &text)
{
    m_status = text;
    Q_EMIT statusChanged();
}

// Flattens the fields to (page, field) pairs, page by page; Tab order, closeState numbers and
// m_current all rest on this order.
QVector<TDForm::Place> TDForm::places() const
{
    QVector<Place> all;
    for (int p = 0; p < m_layout.pages.size(); ++p)
        for (int f = 0; f < m_layout.pages.at(p).fields.size(); ++f)
            all.append({p, f});
    return all;
}

int TDForm::pageOfCurrent() const
{
    const QVector<Place> all = places();
    return m_current >= 0 && m_current < all.size() ? all.at(m_current).page : 0;
}

double TDForm::dpi() const { return logicalDpiX(); }

// Takes the smaller of the two ratios so the whole sheet fits. A sheet of 210 x 297 mm at 96 dpi
// is about 794 x 1123 pixels; in a 900 x 678 widget the ratios are 1.11 and 0.59, so the zoom is
// 0.59. The flag makes resizeEvent repeat this.
void TDForm::fitPage()
{
    if (m_layout.pages.isEmpty())
        return;
    const QSizeF mm = m_layout.pages.at(pageOfCurrent()).size;
    const double base = logicalDpiX() / 25.4;
    const double zx = (width() - 2 * kMargin) / (mm.width() * base);
    const double zy = (height() - 2 * kMargin) / (mm.height() * base);
    m_zoom = qBound(0.2, qMin(zx, zy), 4.0);
    m_fitPage = true;
    update();
}

void TDForm::paintEvent(QPaintEvent *)
{
    if (m_layout.pages.isEmpty())
        return;
    const QVector<PrintedPage> sheets = pages();
    const PrintedPage &sheet = sheets.at(pageOfCurrent());
    const double d = dpi();
    auto px = [d](double mm) { return mm * d / 25.4; };
    QPainter painter(this);
    // Moving before scaling keeps the margin at 8 pixels whatever the zoom.
    painter.translate(kMargin, kMargin);
    painter.scale(m_zoom, m_zoom);
    painter.fillRect(QRectF(0, 0, px(sheet.size.width()), px(sheet.size.height())), Qt::white);
    PageDrawing::draw(painter, sheet, d);
    const QString name = currentField();
    if (const PrintedField *f = sheet.field(name)) {
        // Dividing by the zoom keeps the frame 1.5 pixels wide on screen.
        painter.setPen(QPen(QColor(0, 90, 200), 1.5 / m_zoom));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(px(f->rect.x()), px(f->rect.y()), px(f->rect.width()), px(f->rect.height())));
    }
}

void TDForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_fitPage)
        fitPage();
}

void TDForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_F2) {
        if (!currentField().isEmpty())
            Q_EMIT fieldEditRequested();
        // The key ends here instead of going on to the parent dialog, where Return could press a
        // default button.
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TDForm::focusNextPrevChild(bool next)
{
    const int count = int(places().size());
    if (!m_enabled.contains(NextField) || count == 0)
        return false;
    // Adding count - 1 steps back without a negative remainder: with 5 fields, forward from 4
    // gives 0 and back from 0 gives 4.
    m_current = ((m_current < 0 ? 0 : m_current) + (next ? 1 : count - 1)) % count;
    update();
    setStatus(currentField());
    return true;
}

void TDForm::mousePressEvent(QMouseEvent *event)
{
    const QVector<PrintedPage> sheets = pages();
    if (sheets.isEmpty())
        return;
    const double d = dpi();
    // Undoes the painter's transform in reverse order and turns pixels into millimetres: at zoom
    // 0.5 and 96 dpi a click at (104, 200) becomes (192, 384) and then (50.8, 101.6) mm.
    const QPointF at = (event->position() - QPointF(kMargin, kMargin)) / m_zoom * 25.4 / d;
    for (const PrintedField &f : sheets.at(pageOfCurrent()).fields)
        if (f.rect.contains(at)) {
            setCurrentField(f.name);
            return;
        }
}

void TDForm::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends the second press as a double click, so the field under the pointer is made current
    // here before the request goes out.
    mousePressEvent(event);
    if (!currentField().isEmpty())
        Q_EMIT fieldEditRequested();
}

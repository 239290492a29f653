/*
 * A modal dialog that shows the sheets of an engine's run in a QPrintPreviewWidget. The widget
 * asks for its pages through paintRequested, and paintSheets draws them from the engine's current
 * pages. The printer held here only serves the preview, while real printing is asked of the
 * engine. Edited values go to the engine first, and the view is then told to repaint, so the
 * engine stays the one source of what is shown. The page label is refreshed after toolbar actions
 * and whenever the view reports a change.
 */
#include "platform/printprocessor/JepPreview.h"

#include "platform/printprocessor/DispJep.h"
#include "platform/printprocessor/PageDrawing.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QToolBar>
#include <QHeaderView>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// The engine is kept by reference and has to outlive the dialog.
JepPreview::JepPreview(DispJep &engine, QWidget *parent)
    : QDialog(parent), m_engine(engine), m_printer(new QPrinter(QPrinter::ScreenResolution))
{
    setWindowTitle(QStringLiteral("Просмотр"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setSizeGripEnabled(true);
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    // Puts the origin at the corner of the paper instead of inside the margins, since places on a
    // sheet are measured from that corner.
    m_printer->setFullPage(true);
    // An empty run has no first sheet to take a size from, so the printer keeps its default.
    if (!engine.pages().isEmpty())
        m_printer->setPageSize(QPageSize(engine.pages().first().size, QPageSize::Millimeter));
    m_view = new QPrintPreviewWidget(m_printer, this);
    m_view->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_view->setZoomMode(QPrintPreviewWidget::FitInView);
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, &JepPreview::paintSheets);
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &JepPreview::showPage);
    auto *buttons = new QDialogButtonBox(this);
    // Buttons with ActionRole do not close the dialog by themselves; only the RejectRole button
    // leads to reject.
    auto *edit = buttons->addButton(QStringLiteral("Изменить значения..."), QDialogButtonBox::ActionRole);
    auto *print = buttons->addButton(QStringLiteral("Печать"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
    connect(edit, &QPushButton::clicked, this, &JepPreview::editValues);
    connect(print, &QPushButton::clicked, this, &JepPreview::printSheets);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    // Needs the layout created just above, and has to come before the view is added so that the
    // toolbar lands on top.
    addTools();
    layout->addWidget(m_view, 1);
    layout->addWidget(buttons);
    // most of the screen, so that a whole sheet can be read
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // Without a parent the primary screen counts, and without any screen a room of 1024 by 768,
    // which gives a dialog of 819 by 691.
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(room.width() * 4 / 5, room.height() * 9 / 10);
    showPage();
}

// Expects the dialog's layout to be a QVBoxLayout already in place, as the cast at the end relies
// on it.
void JepPreview::addTools()
{
    auto *tools = new QToolBar(this);
    // The inner lambda copies slot, because it runs long after add has returned. The tip also
    // becomes the object name, so changing a tip changes the name the action is found by.
    const auto add = [&](const QString &text, const QString &tip, QKeySequence keys, auto slot) {
        QAction *action = tools->addAction(text, this, [this, slot] {
            slot();
            showPage();
        });
        action->setToolTip(tip);
        action->setShortcut(keys);
        action->setObjectName(tip);
        return action;
    };
    add(QStringLiteral("|<"), QStringLiteral("Первый лист"), QKeySequence(Qt::Key_Home), [this] { m_view->setCurrentPage(1); });
    add(QStringLiteral("<"), QStringLiteral("Предыдущий лист"), QKeySequence(Qt::Key_PageUp),
        [this] { m_view->setCurrentPage(m_view->currentPage() - 1); });
    m_page = new QLabel(tools);
    m_page->setObjectName(QStringLiteral("lblPage"));
    m_page->setContentsMargins(8, 0, 8, 0);
    tools->addWidget(m_page);
    add(QStringLiteral(">"), QStringLiteral("Следующий лист"), QKeySequence(Qt::Key_PageDown),
        [this] { m_view->setCurrentPage(m_view->currentPage() + 1); });
    add(QStringLiteral(">|"), QStringLiteral("Последний лист"), QKeySequence(Qt::Key_End),
        [this] { m_view->setCurrentPage(m_view->pageCount()); });
    tools->addSeparator();
    add(QStringLiteral("−"), QStringLiteral("Уменьшить"), QKeySequence::ZoomOut, [this] { m_view->zoomOut(); });
    add(QStringLiteral("+"), QStringLiteral("Увеличить"), QKeySequence::ZoomIn, [this] { m_view->zoomIn(); });
    add(QStringLiteral("По ширине"), QStringLiteral("По ширине окна"), QKeySequence(),
        [this] { m_view->setZoomMode(QPrintPreviewWidget::FitToWidth); });
    add(QStringLiteral("Лист целиком"), QStringLiteral("Лист целиком"), QKeySequence(),
        [this] { m_view->setZoomMode(QPrintPreviewWidget::FitInView); });
    static_cast<QVBoxLayout *>(layout())->addWidget(tools);
}

// The view's previewChanged is connected before addTools creates the label, so the label may still
// be null here.
void JepPreview::showPage()
{
    if (m_page)
        m_page->setText(pageText());
}

// Empty while the view has no pages; otherwise the current number is held between 1 and the count.
QString JepPreview::pageText() const
{
    const int count = m_view->pageCount();
    return count > 0 ? QStringLiteral("Лист %1 из %2").arg(qBound(1, m_view->currentPage(), count)).arg(count) : QString();
}

// Runs again for each refresh of the preview and reads the engine's pages anew, which is how
// edited values become visible.
void JepPreview::paintSheets(QPrinter *printer)
{
    QPainter painter(printer);
    for (int i = 0; i < m_engine.pages().size(); ++i) {
        // The painter starts with a page already open, so newPage is called only between sheets.
        // The size is set first because it applies to the page opened next.
        if (i > 0) {
            printer->setPageSize(QPageSize(m_engine.pages().at(i).size, QPageSize::Millimeter));
            printer->newPage();
        }
        PageDrawing::draw(painter, m_engine.pages().at(i), printer->resolution());
    }
}

// QPrinter is not a QObject, so no parent would delete it.
JepPreview::~JepPreview() { delete m_printer; }

// Blocks until the dialog is closed; how it was closed is not passed on.
void JepPreview::run(DispJep &engine)
{
    JepPreview preview(engine);
    preview.exec();
}

void JepPreview::editValues()
{
    const int page = qBound(1, m_view->currentPage(), int(m_engine.pages().size()));
    if (m_engine.pages().isEmpty())
        return;
    // The view counts pages from 1, the list from 0. setValue below is given the number counted
    // from 1.
    const PrintedPage &sheet = m_engine.pages().at(page - 1);
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Изменить значения"));
    auto *table = new QTableWidget(int(sheet.fields.size()), 2, &dialog);
    table->setHorizontalHeaderLabels({QStringLiteral("Поле"), QStringLiteral("Значение")});
    table->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < sheet.fields.size(); ++i) {
        auto *name = new QTableWidgetItem(sheet.fields.at(i).name);
        // The names are read back from the table as keys for setValue, so the user must not change
        // them.
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        table->setItem(i, 0, name);
        table->setItem(i, 1, new QTableWidgetItem(sheet.fields.at(i).text));
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(table);
    layout->addWidget(buttons);
    // Cancelling leaves the engine untouched, as the edits live only in the table until this
    // point.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Row i belongs to field i, because the table is filled in field order and not sorted. Only
    // texts that differ are handed over.
    for (int i = 0; i < table->rowCount(); ++i)
        if (table->item(i, 1)->text() != sheet.fields.at(i).text)
            m_engine.setValue(page, table->item(i, 0)->text(), table->item(i, 1)->text());
    // Makes the view emit paintRequested again, which leads back to paintSheets.
    m_view->updatePreview();
}

// The preview closes only when printAsked returns true; otherwise it stays open.
void JepPreview::printSheets()
{
    if (m_engine.printAsked())
        accept();
}

#include "platform/printprocessor/JepPreview.h"

#include "platform/printprocessor/DispJep.h"
#include "platform/printprocessor/PageDrawing.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

JepPreview::JepPreview(DispJep &engine, QWidget *parent)
    : QDialog(parent), m_engine(engine), m_printer(new QPrinter(QPrinter::ScreenResolution))
{
    setWindowTitle(QStringLiteral("Просмотр"));
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setFullPage(true);
    if (!engine.pages().isEmpty())
        m_printer->setPageSize(QPageSize(engine.pages().first().size, QPageSize::Millimeter));
    m_view = new QPrintPreviewWidget(m_printer, this);
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *printer) {
        QPainter painter(printer);
        for (int i = 0; i < m_engine.pages().size(); ++i) {
            if (i > 0) {
                printer->setPageSize(QPageSize(m_engine.pages().at(i).size, QPageSize::Millimeter));
                printer->newPage();
            }
            PageDrawing::draw(painter, m_engine.pages().at(i), printer->resolution());
        }
    });
    auto *buttons = new QDialogButtonBox(this);
    auto *edit = buttons->addButton(QStringLiteral("Изменить значения..."), QDialogButtonBox::ActionRole);
    auto *print = buttons->addButton(QStringLiteral("Печать"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
    connect(edit, &QPushButton::clicked, this, &JepPreview::editValues);
    connect(print, &QPushButton::clicked, this, &JepPreview::printSheets);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    layout->addWidget(buttons);
    resize(900, 700);
}

JepPreview::~JepPreview() { delete m_printer; }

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
    const PrintedPage &sheet = m_engine.pages().at(page - 1);
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Изменить значения"));
    auto *table = new QTableWidget(int(sheet.fields.size()), 2, &dialog);
    table->setHorizontalHeaderLabels({QStringLiteral("Поле"), QStringLiteral("Значение")});
    table->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < sheet.fields.size(); ++i) {
        auto *name = new QTableWidgetItem(sheet.fields.at(i).name);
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
    if (dialog.exec() != QDialog::Accepted)
        return;
    for (int i = 0; i < table->rowCount(); ++i)
        if (table->item(i, 1)->text() != sheet.fields.at(i).text)
            m_engine.setValue(page, table->item(i, 0)->text(), table->item(i, 1)->text());
    m_view->updatePreview();
}

void JepPreview::printSheets()
{
    if (m_engine.printAsked())
        accept();
}

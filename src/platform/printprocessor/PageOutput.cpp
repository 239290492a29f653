/*
 * Provides the devices a run is painted on, a PDF file or a printer. begin creates the device and
 * sizes it, and the output object keeps ownership, so the returned pointer must not be deleted or
 * used once the job has ended. Painting has to be finished before end is called, because end
 * destroys the device on success. Until begin has run, resolution answers 600.
 */
#include "platform/printprocessor/PageOutput.h"

#include "platform/printprocessor/PrinterChoice.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// ExactMatch keeps the size as given instead of replacing it with a standard size that is nearly
// the same.
QPageSize sheet(const QSizeF &mm) { return QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch); }

} // namespace

PdfOutput::PdfOutput(const QString &path) : m_path(path) {}
// Defined here because unique_ptr needs the complete QPdfWriter to delete it, and the header only
// declares the class.
PdfOutput::~PdfOutput() = default;

QPagedPaintDevice *PdfOutput::begin(const QSizeF &firstSheetMm, QString *error)
{
    m_writer = std::make_unique<QPdfWriter>(m_path);
    m_writer->setResolution(600);
    // Without margins the origin is the corner of the sheet, from which the places are measured.
    m_writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    if (!m_writer->setPageSize(sheet(firstSheetMm))) {
        *error = QStringLiteral("Неверный размер листа");
        return nullptr;
    }
    return m_writer.get();
}

double PdfOutput::resolution() const { return m_writer ? m_writer->resolution() : 600; }

bool PdfOutput::end(QString *error)
{
    // Destroying the writer finishes the file, so this has to come before its size is looked at. A
    // file that was never created has size 0 and gives the same error.
    m_writer.reset();
    if (QFileInfo(m_path).size() > 0)
        return true;
    *error = QStringLiteral("Не удалось записать файл ") + m_path;
    return false;
}

PrinterOutput::PrinterOutput(const QString &printerName, const QString &pdfPath) : m_name(printerName), m_pdfPath(pdfPath) {}
PrinterOutput::~PrinterOutput() = default;

QPagedPaintDevice *PrinterOutput::begin(const QSizeF &firstSheetMm, QString *error)
{
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const QString name = m_name.isEmpty() ? QPrinterInfo::defaultPrinter().printerName() : m_name;
    if (name == PrinterChoice::pdfPrinterName() && m_pdfPath.isEmpty()) {
        *error = QStringLiteral("Не указан файл для печати в PDF");
        return nullptr;
    }
    // A PDF path wins over the printer name. It is tested before the empty name, so printing to a
    // file works without a default printer.
    if (!m_pdfPath.isEmpty()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(m_pdfPath);
    } else if (name.isEmpty()) {
        *error = QStringLiteral("Не установлен принтер по умолчанию");
        return nullptr;
    } else {
        m_printer->setPrinterName(name);
    }
    m_printer->setFullPage(true);
    m_printer->setPageSize(sheet(firstSheetMm));
    if (!m_printer->isValid()) {
        *error = QStringLiteral("Принтер ") + name + QStringLiteral(" недоступен");
        return nullptr;
    }
    return m_printer.get();
}

double PrinterOutput::resolution() const { return m_printer ? m_printer->resolution() : 600; }

bool PrinterOutput::end(QString *error)
{
    // The state has to be read before the printer is destroyed. On an error the printer object is
    // kept, and its name goes into the message.
    if (m_printer && m_printer->printerState() == QPrinter::Error) {
        *error = QStringLiteral("Ошибка принтера ") + m_printer->printerName();
        return false;
    }
    m_printer.reset();
    return true;
}

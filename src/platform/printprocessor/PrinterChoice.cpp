/*
 * Lists the user's printers through CUPS, saves a new default and lets the user pick a printer or
 * a PDF file in the print dialog. The list and the chooser each sit in a slot that is filled on
 * first use and replaced by its setter; setting null makes the next use build the default one
 * again. A reference taken from a slot is valid only until that slot is set again.
 */
#include "platform/printprocessor/PrinterChoice.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

namespace {

std::unique_ptr<PrinterList> &listSlot()
{
    static std::unique_ptr<PrinterList> slot;
    return slot;
}

std::unique_ptr<PrinterChooser> &chooserSlot()
{
    static std::unique_ptr<PrinterChooser> slot;
    return slot;
}

} // namespace

QStringList CupsPrinterList::printerNames() const
{
    cups_dest_t *dests = nullptr;
    const int n = cupsGetDests(&dests);
    QStringList names;
    // An instance is a saved set of options for the same printer, so skipping it avoids repeated
    // names.
    for (int i = 0; i < n; ++i)
        if (!dests[i].instance)
            names.append(QString::fromUtf8(dests[i].name));
    cupsFreeDests(n, dests);
    return names;
}

QString CupsPrinterList::defaultPrinter() const
{
    cups_dest_t *dests = nullptr;
    const int n = cupsGetDests(&dests);
    QString name;
    // With a null name CUPS picks the default destination. The result points into dests, so its
    // name is copied before the array is freed.
    if (cups_dest_t *d = cupsGetDest(nullptr, nullptr, n, dests))
        name = QString::fromUtf8(d->name);
    cupsFreeDests(n, dests);
    return name;
}

bool CupsPrinterList::setDefaultPrinter(const QString &name)
{
    cups_dest_t *dests = nullptr;
    const int n = cupsGetDests(&dests);
    const QByteArray wanted = name.toUtf8();
    bool found = false;
    for (int i = 0; i < n; ++i) {
        // The flag is also cleared on the others, because the whole array is saved. An unknown
        // name leaves found false and nothing is written.
        dests[i].is_default = !dests[i].instance && wanted == dests[i].name;
        found = found || dests[i].is_default;
    }
    // the user's own lpoptions file: what QPrinterInfo::defaultPrinter() reads
    const bool saved = found && cupsSetDests2(CUPS_HTTP_DEFAULT, n, dests) == 0;
    cupsFreeDests(n, dests);
    return saved;
}

std::optional<QString> DialogPrinterChooser::choose(QWidget *parent, const QStringList &names, const QString &current)
{
    QPrinter printer;
    // The PDF entry is no CUPS printer, so it is passed to the dialog as an output format.
    if (current == PrinterChoice::pdfPrinterName()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        if (!pdfFile.isEmpty())
            printer.setOutputFileName(pdfFile); // a file name also turns the dialog to the PDF file
    } else if (names.contains(current)) {
        printer.setPrinterName(current);
    }
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    if (printer.outputFormat() != QPrinter::PdfFormat)
        return printer.printerName();
    // Without a file name from the dialog the earlier pdfFile stays.
    if (!printer.outputFileName().isEmpty())
        pdfFile = printer.outputFileName();
    return PrinterChoice::pdfPrinterName();
}

namespace PrinterChoice {

QString pdfPrinterName() { return QStringLiteral("PDF-файл"); }

QStringList choices(const PrinterList &list)
{
    QStringList names = list.printerNames();
    // Removing the name first leaves one PDF entry, in last place, even if the list already had
    // it.
    names.removeAll(pdfPrinterName());
    names.append(pdfPrinterName());
    return names;
}

PrinterList &printers()
{
    if (!listSlot())
        listSlot() = std::make_unique<CupsPrinterList>();
    return *listSlot();
}

void setPrinters(std::unique_ptr<PrinterList> list) { listSlot() = std::move(list); }

PrinterChooser &chooser()
{
    if (!chooserSlot())
        chooserSlot() = std::make_unique<DialogPrinterChooser>();
    return *chooserSlot();
}

void setChooser(std::unique_ptr<PrinterChooser> c) { chooserSlot() = std::move(c); }

} // namespace PrinterChoice

#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

// The printers of the workstation. The program asks an injected list (tests
// give their own, never the real printers); the list always ends with the PDF file.
class PrinterList
{
public:
    virtual ~PrinterList() = default;
    virtual QStringList printerNames() const = 0;
    virtual QString defaultPrinter() const = 0;
    virtual bool setDefaultPrinter(const QString &name) = 0;
};

// The user's CUPS destinations; the default is the user's own (lpoptions).
class CupsPrinterList : public PrinterList
{
public:
    QStringList printerNames() const override;
    QString defaultPrinter() const override;
    bool setDefaultPrinter(const QString &name) override;
};

namespace PrinterChoice {

QString pdfPrinterName(); // "PDF-файл"

// The printers of the list, then "PDF-файл".
QStringList choices(const PrinterList &list);

// The list the program uses (the CUPS one unless a test set another).
PrinterList &printers();
void setPrinters(std::unique_ptr<PrinterList> list); // nullptr: back to CUPS

} // namespace PrinterChoice

// Lets the user choose a printer; the program's is the print dialog.
class PrinterChooser
{
public:
    virtual ~PrinterChooser() = default;
    // The chosen printer's name, nothing when the user cancelled.
    virtual std::optional<QString> choose(QWidget *parent, const QStringList &names, const QString &current) = 0;
    // The file "PDF-файл" writes: offered before choose, the one chosen after it.
    QString pdfFile;
};

class DialogPrinterChooser : public PrinterChooser
{
public:
    std::optional<QString> choose(QWidget *parent, const QStringList &names, const QString &current) override;
};

namespace PrinterChoice {

PrinterChooser &chooser();
void setChooser(std::unique_ptr<PrinterChooser> chooser); // nullptr: back to the print dialog

} // namespace PrinterChoice

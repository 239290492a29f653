/*
 * Works out which printer counts as the default and moves that default for printing and back
 * again. Reading goes through defaultName and changing through SetDefaultPrinter, which either
 * asks the injected printer list or, for the PDF file, just raises a flag. The flag and the
 * remembered position are function statics, so all callers share one state for the life of the
 * process. KeepDefaultPrinter has to precede RestoreDefaultPrinter, which otherwise changes
 * nothing. Two registry values under one key carry the printer name and the PDF path from run to
 * run.
 */
#include "printing/dialogs/mdlPrintCommon.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "platform/printprocessor/PrinterChoice.h"

#include <QStringList>

#include <cerrno>

namespace {

const char *const kPrintersKey = "MAIN\\ПЕЧАТЬ\\PRINTERS";

// A position in printerNames(), not a name, so it has meaning only against a list in the same
// order; -1 stands for nothing remembered.
int &keptIndex()
{
    static int index = -1;
    return index;
}

// "PDF-файл" is no destination of the printer list: while it is the default
// the program keeps that itself, and the list's own default stays as it was.
bool &pdfIsDefault()
{
    static bool on = false;
    return on;
}

// Built anew on each call, so a position taken earlier must be checked against the present size
// before use.
QStringList printerNames()
{
    return PrinterChoice::choices(PrinterChoice::printers());
}

// Without a default printer of the system (a workstation without printers) the PDF file is it.
QString defaultName()
{
    // The flag is asked first because the system still reports its own default while the PDF file
    // is in force.
    if (pdfIsDefault())
        return PrinterChoice::pdfPrinterName();
    const QString name = PrinterChoice::printers().defaultPrinter();
    return name.trimmed().isEmpty() ? PrinterChoice::pdfPrinterName() : name;
}

// Asks the injected list alone, without the added PDF entry, so SetDefaultPrinter can tell a real
// printer of that name from the program's own.
bool listHolds(const QString &name)
{
    return PrinterChoice::printers().printerNames().contains(name);
}

} // namespace

namespace mdlPrintCommon {

bool IsPrinterInstalled(bool ShowMsg)
{
    if (printerNames().isEmpty()) {
        if (ShowMsg)
            MsgBox(QStringLiteral("Принтер не установлен"), MessageSeam::Exclamation);
        return false;
    }
    if (defaultName().trimmed().isEmpty()) {
        if (ShowMsg)
            MsgBox(QStringLiteral("Не установлен принтер по умолчанию"), MessageSeam::Exclamation);
        return false;
    }
    return true;
}

QString CurrentPrinterName()
{
    return IsPrinterInstalled(false) ? defaultName() : QStringLiteral("Не установлен");
}

void KeepDefaultPrinter()
{
    // A default that is not in the list gives -1, the same as nothing remembered.
    keptIndex() = int(printerNames().indexOf(defaultName()));
}

int KeptPrinterIndex() { return keptIndex(); }

QString KeptPrinterName()
{
    const QStringList names = printerNames();
    return keptIndex() >= 0 && keptIndex() < names.size() ? names.at(keptIndex()) : QString();
}

void ForgetPrinterState()
{
    keptIndex() = -1;
    pdfIsDefault() = false;
}

void RestoreDefaultPrinter()
{
    // Copied and cleared first, so the printer is forgotten whether or not the switch succeeds. If
    // position 2 was kept and two names remain, 2 < 2 fails and the default stays as it is.
    const int index = keptIndex();
    keptIndex() = -1;
    if (index >= 0 && index < printerNames().size())
        SetDefaultPrinterByIndex(index);
}

bool SetDefaultPrinterByName(const QString &name)
{
    const QStringList names = printerNames();
    // An unknown name turns into the current default, so the call then returns true without
    // changing anything.
    const QString wanted = names.contains(name) ? name : defaultName();
    if (wanted == defaultName())
        return true;
    return SetDefaultPrinter(wanted);
}

bool SetDefaultPrinterByIndex(int index)
{
    const QStringList names = printerNames();
    if (index < 0 || index >= names.size())
        return false;
    if (names.at(index) == defaultName())
        return true;
    return SetDefaultPrinter(names.at(index));
}

bool SetDefaultPrinter(const QString &name)
{
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("Ошибка при установке принтера по умолчанию: не задан принтер."), MessageSeam::Critical);
        return false;
    }
    if (name == PrinterChoice::pdfPrinterName() && !listHolds(name)) {
        pdfIsDefault() = true;
        return true;
    }
    // Cleared so that the number in the message cannot be left over from an earlier call.
    errno = 0;
    if (!PrinterChoice::printers().setDefaultPrinter(name)) {
        MsgBox(QStringLiteral("Ошибка №") + QString::number(errno)
                   + QStringLiteral(" при установке принтера по умолчанию"),
               MessageSeam::Exclamation);
        return false;
    }
    // Dropped only after the list has accepted the printer; after a failure the PDF file remains
    // the default if it was.
    pdfIsDefault() = false;
    return true;
}

QString ChoosePrinter(bool setAsDefault, QWidget *parent)
{
    const QStringList names = printerNames();
    if (!names.isEmpty()) {
        PrinterChooser &chooser = PrinterChoice::chooser();
        // The chooser's field works both ways: it offers the stored path and brings back the one
        // the user picked, which is saved even when setAsDefault is false.
        chooser.pdfFile = GetPdfFile();
        const std::optional<QString> chosen = chooser.choose(parent, names, defaultName());
        if (chosen && *chosen == PrinterChoice::pdfPrinterName() && !chooser.pdfFile.isEmpty())
            SavePdfFile(chooser.pdfFile);
        if (chosen && setAsDefault && names.contains(*chosen) && *chosen != defaultName())
            SetDefaultPrinter(*chosen);
    }
    // This is the default in force, not the choice: without setAsDefault a chosen printer does not
    // show in the result.
    return CurrentPrinterName();
}

QString GetPdfFile()
{
    return Registry().GetValueAsString(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QString::fromUtf8(kPrintersKey)),
                                       QStringLiteral("PdfFile"), QString());
}

void SavePdfFile(const QString &path)
{
    Registry().PutString(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QString::fromUtf8(kPrintersKey)),
                         QStringLiteral("PdfFile"), path);
}

void TakeStoredPrinter()
{
    // a system printer made the default stays so by itself; "PDF-файл" is the program's own
    if (GetPrintPrinterName(QString()) == PrinterChoice::pdfPrinterName())
        SetDefaultPrinter(PrinterChoice::pdfPrinterName());
}

// The parameter hides the helper of the same name, so the fallback is the caller's value and not
// the current default.
QString GetPrintPrinterName(const QString &defaultName)
{
    return Registry().GetValueAsString(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QString::fromUtf8(kPrintersKey)),
                                       QStringLiteral("Default"), defaultName);
}

void SavePrintPrinterName(const QString &name)
{
    Registry().PutString(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QString::fromUtf8(kPrintersKey)),
                         QStringLiteral("Default"), name);
}

} // namespace mdlPrintCommon

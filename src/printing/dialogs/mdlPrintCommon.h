#pragma once

#include <QString>

class QWidget;

// The print engine always prints on the default printer: these routines tell
// whether a printer is there, switch the default to the printer chosen for
// printing and back, and remember that choice. Printers are the injected list
// (PrinterChoice::printers()) followed by "PDF-файл", compared by name exactly.
namespace mdlPrintCommon {

// True when a printer is installed and the default printer has a name; else,
// when ShowMsg, "Принтер не установлен" or "Не установлен принтер по умолчанию".
// "PDF-файл" is always there, and it is the default when the system has none.
bool IsPrinterInstalled(bool ShowMsg);
// The default printer's name, "Не установлен" when there is none.
QString CurrentPrinterName();

// Remembers the default printer (its place in the list) until RestoreDefaultPrinter.
void KeepDefaultPrinter();
// Makes the remembered printer the default again and forgets it.
void RestoreDefaultPrinter();
int KeptPrinterIndex(); // -1 when none is remembered
QString KeptPrinterName(); // "" when none is remembered
// Forgets the remembered printer and a "PDF-файл" default (a new printer list).
void ForgetPrinterState();

// The printer of that name (the current default when none has it) becomes the default.
bool SetDefaultPrinterByName(const QString &name);
// False for an index outside the list.
bool SetDefaultPrinterByIndex(int index);
// Makes the printer the default; "Ошибка №… при установке принтера по умолчанию" on failure.
bool SetDefaultPrinter(const QString &name);

// The printer choice dialog; the chosen printer becomes the default when
// setAsDefault. The default printer's name afterwards.
QString ChoosePrinter(bool setAsDefault, QWidget *parent = nullptr);

// The printer chosen for printing (MAIN\ПЕЧАТЬ\PRINTERS, "Default").
QString GetPrintPrinterName(const QString &defaultName);
void SavePrintPrinterName(const QString &name);
// The PDF file chosen in the printer choice dialog (MAIN\ПЕЧАТЬ\PRINTERS, "PdfFile"):
// its folder takes the PDF files and its name begins theirs; "" when none was chosen.
QString GetPdfFile();
void SavePdfFile(const QString &path);
// The start: a stored "PDF-файл" becomes the default again (a system printer made
// the default is kept so by the system).
void TakeStoredPrinter();

} // namespace mdlPrintCommon

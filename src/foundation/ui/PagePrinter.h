#pragma once

#include <QString>

// Prints a heading (bold) and a text on the workstation's default printer; when
// no printer is installed the pages go to a PDF file in the user's data folder
// ("Печать"), and the user is told where.
namespace PagePrinter {

bool print(const QString &title, const QString &heading, const QString &body, const QString &fontName, int pointSize);

// The folder that receives the PDF files when there is no printer.
QString pdfFolder();

} // namespace PagePrinter

/*
 * Lays a bold heading and a body out as a text document and prints it, or writes a PDF when the
 * system lists no printers. print() chooses between the two before it sets up the printer object;
 * the PDF way also needs a folder and a file name, and ends with a message that names the file.
 */
#include "foundation/ui/PagePrinter.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/system/AppFolders.h"
#include "foundation/system/Clock.h"

#include <QDateTime>
#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextCursor>
#include <QTextDocument>

namespace PagePrinter {

namespace {

QString safeName(const QString &title)
{
    // A blank title gets a stock name. Slashes and control characters become underscores, so "a/b"
    // gives "a_b" and cannot point into a subfolder.
    QString name = title.trimmed().isEmpty() ? QStringLiteral("Печать") : title.trimmed();
    for (QChar &c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32)
            c = QLatin1Char('_');
    return name.left(60);
}

QTextDocument *layOut(QTextDocument &doc, const QString &heading, const QString &body, const QString &fontName,
                      int pointSize)
{
    QFont font(fontName.isEmpty() ? QStringLiteral("DejaVu Sans Mono") : fontName);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    doc.setDefaultFont(font);
    QTextCursor cursor(&doc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QString(heading).remove(QLatin1Char('\r')), bold);
    // The plain format is given outright, as the cursor would otherwise go on in bold.
    cursor.insertText(QString(body).remove(QLatin1Char('\r')), QTextCharFormat());
    return &doc;
}

} // namespace

QString pdfFolder()
{
    return AppFolders::dataDir() + QStringLiteral("/Печать");
}

bool print(const QString &title, const QString &heading, const QString &body, const QString &fontName, int pointSize)
{
    QTextDocument doc;
    layOut(doc, heading, body, fontName, pointSize);
    const bool toFile = QPrinterInfo::availablePrinters().isEmpty();
    QPrinter printer(QPrinter::HighResolution);
    QString file;
    if (toFile) {
        // Without the folder nothing is printed and the caller gets false.
        if (!AppFolders::ensureDir(pdfFolder()))
            return false;
        // The time to the second keeps later prints of the same title apart.
        file = pdfFolder() + QLatin1Char('/') + safeName(title) + QLatin1Char('-')
            + Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".pdf");
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    }
    printer.setDocName(title);
    doc.print(&printer);
    if (toFile)
        MsgBox(QStringLiteral("Принтер не установлен. Документ сохранён в файл ") + QDir::toNativeSeparators(file),
               MessageSeam::Information);
    return true;
}

} // namespace PagePrinter

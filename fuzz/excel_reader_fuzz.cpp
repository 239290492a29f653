// libFuzzer target of the workbook reader: bytes that begin as a zip or a compound
// document are read as a workbook file as they stand; any other bytes are cut at their
// NUL bytes into the parts of an .xlsx package (workbook, its relationships, the shared
// strings, the styles, two sheets), packed and read. Nothing may crash, hang, or take
// more memory than the workbook's cell budget allows; a refused workbook has no sheets.
#include "platform/excel/ExcelWorkbook.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

const char *const kParts[] = {"xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/sharedStrings.xml",
                              "xl/styles.xml", "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml"};

const QString &scratch()
{
    static const QString path = QDir::temp().filePath(QStringLiteral("excel-fuzz-%1").arg(getpid()));
    return path;
}

bool writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool writePackage(const QString &path, const QByteArray &bytes)
{
    QFile::remove(path);
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    const QList<QByteArray> pieces = bytes.split('\0');
    for (qsizetype i = 0; i < pieces.size() && i < qsizetype(std::size(kParts)); ++i) {
        zip_source_t *source = zip_source_buffer(zip, pieces[i].constData(), zip_uint64_t(pieces[i].size()), 0);
        const zip_int64_t index = source ? zip_file_add(zip, kParts[i], source, 0) : -1;
        if (index < 0) {
            zip_source_free(source);
            zip_discard(zip);
            return false;
        }
        zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    return zip_close(zip) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const bool asFile = bytes.startsWith("PK") || bytes.startsWith("\xD0\xCF\x11\xE0");
    if (!(asFile ? writeRaw(scratch(), bytes) : writePackage(scratch(), bytes)))
        return 0;
    const ExcelWorkbook::Workbook book = ExcelWorkbook::Read(scratch());
    if (book.status != ExcelWorkbook::Status::Read && !book.sheets.empty())
        std::abort();
    qint64 cells = 0;
    for (const ExcelWorkbook::Sheet &sheet : book.sheets) {
        const int width = sheet.columnCount();
        for (const QStringList &row : sheet.rows) {
            cells += row.size() + 1;
            if (!row.isEmpty() && row.size() != width)
                std::abort(); // a row that holds something is as wide as the sheet
        }
    }
    if (cells > ExcelWorkbook::kMaxCells)
        std::abort();
    return 0;
}

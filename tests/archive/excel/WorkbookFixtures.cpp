#include "WorkbookFixtures.h"

#include <QFile>

#include <zip.h>

namespace WorkbookFixtures {

bool WritePackage(const QString &path, const Parts &parts)
{
    QFile::remove(path);
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    std::vector<QByteArray> kept; // libzip reads the buffers when it closes
    kept.reserve(parts.size());
    for (const auto &[name, content] : parts) {
        kept.push_back(content);
        zip_source_t *source = zip_source_buffer(zip, kept.back().constData(), zip_uint64_t(kept.back().size()), 0);
        if (!source || zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(zip);
            return false;
        }
    }
    return zip_close(zip) == 0;
}

namespace {

QByteArray escaped(const QString &text) { return text.toHtmlEscaped().toUtf8(); }

QByteArray columnName(int column)
{
    QByteArray name;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(char('A' + (c - 1) % 26));
    return name;
}

} // namespace

bool WriteSimpleXlsx(const QString &path, const std::vector<std::pair<QString, std::vector<QStringList>>> &sheets)
{
    QStringList strings;
    QByteArray workbook = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
                          "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>";
    QByteArray rels = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                      "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    Parts parts;
    for (size_t s = 0; s < sheets.size(); ++s) {
        const QByteArray n = QByteArray::number(qulonglong(s + 1));
        workbook += "<sheet name=\"" + escaped(sheets[s].first) + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n + "\" Target=\"worksheets/sheet" + n + ".xml\"/>";
        QByteArray data = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
                          "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
        for (size_t r = 0; r < sheets[s].second.size(); ++r) {
            const QByteArray rn = QByteArray::number(qulonglong(r + 1));
            data += "<row r=\"" + rn + "\">";
            const QStringList &row = sheets[s].second[r];
            for (int c = 0; c < row.size(); ++c) {
                if (row[c].isEmpty())
                    continue;
                qsizetype index = strings.indexOf(row[c]);
                if (index < 0) {
                    index = strings.size();
                    strings.append(row[c]);
                }
                data += "<c r=\"" + columnName(c) + rn + "\" t=\"s\"><v>" + QByteArray::number(index) + "</v></c>";
            }
            data += "</row>";
        }
        data += "</sheetData></worksheet>";
        parts.emplace_back(QStringLiteral("xl/worksheets/sheet%1.xml").arg(s + 1), data);
    }
    workbook += "</sheets></workbook>";
    rels += "</Relationships>";
    QByteArray shared = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst "
                        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    for (const QString &text : strings)
        shared += "<si><t>" + escaped(text) + "</t></si>";
    shared += "</sst>";
    parts.emplace_back(QStringLiteral("xl/workbook.xml"), workbook);
    parts.emplace_back(QStringLiteral("xl/_rels/workbook.xml.rels"), rels);
    parts.emplace_back(QStringLiteral("xl/sharedStrings.xml"), shared);
    return WritePackage(path, parts);
}

} // namespace WorkbookFixtures

/*
 * Writes small .xlsx and .xls workbooks for tests, building every part in memory before anything
 * reaches the disk. For .xlsx, WriteSimpleXlsx turns the rows into XML parts and WritePackage zips
 * them. For .xls, workbookStream joins the binary records of all sheets and WriteSimpleXls lays
 * that stream out in 512-byte sectors behind a header, an allocation table and a directory. In
 * both formats the cells hold indexes into one string list shared by all sheets, so the sheets
 * must be generated before the list is written.
 */
#include "WorkbookFixtures.h"

#include <QFile>

#include <zip.h>

namespace WorkbookFixtures {

// False means that the archive could not be created, a part could not be added or the final write
// failed. Parts are stored under their names as given.
bool WritePackage(const QString &path, const Parts &parts)
{
    // The result is ignored, since it is normal that no file exists yet.
    QFile::remove(path);
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    std::vector<QByteArray> kept; // libzip reads the buffers when it closes
    kept.reserve(parts.size());
    for (const auto &[name, content] : parts) {
        kept.push_back(content);
        // The last argument, 0, tells libzip not to free the buffer: the bytes stay owned by kept,
        // which has to live until zip_close.
        zip_source_t *source = zip_source_buffer(zip, kept.back().constData(), zip_uint64_t(kept.back().size()), 0);
        // A successful zip_file_add takes over the source; after a failure it still belongs to the
        // caller and is freed here. zip_discard then drops the archive without writing it.
        if (!source || zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(zip);
            return false;
        }
    }
    // The parts are read and written only now, so a disk error shows up here and not in the loop.
    return zip_close(zip) == 0;
}

namespace {

// Replaces <, >, & and the double quote, which covers both element text and attribute values in
// double quotes.
QByteArray escaped(const QString &text) { return text.toHtmlEscaped().toUtf8(); }

// Letters count from 1 without a zero digit, hence the c - 1 in both places. Column 0 gives A and
// 25 gives Z; column 26 starts with c = 27, yields A, goes on with c = 1 and yields A again, so
// AA. Column 16383 gives XFD.
QByteArray columnName(int column)
{
    QByteArray name;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(char('A' + (c - 1) % 26));
    return name;
}

} // namespace

// Sheets are numbered from 1, and that number links three places: the r:id in the workbook, the Id
// in the relationships and the name of the sheet part. All three must change together.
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
                // Leaving out an empty cell does not shift the others, because each cell carries
                // its own reference: a first row of "1", "", "2" becomes A1 and C1.
                if (row[c].isEmpty())
                    continue;
                // A text that occurred before, even in another sheet, reuses its index; a new one
                // gets the next free index.
                qsizetype index = strings.indexOf(row[c]);
                if (index < 0) {
                    index = strings.size();
                    strings.append(row[c]);
                }
                // The type "s" makes the value an index into the shared strings, so digits such as
                // 7318 are stored as text too.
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
    // The position in this list is the index the cells refer to, so the order must not change.
    for (const QString &text : strings)
        shared += "<si><t>" + escaped(text) + "</t></si>";
    shared += "</sst>";
    parts.emplace_back(QStringLiteral("xl/workbook.xml"), workbook);
    parts.emplace_back(QStringLiteral("xl/_rels/workbook.xml.rels"), rels);
    parts.emplace_back(QStringLiteral("xl/sharedStrings.xml"), shared);
    return WritePackage(path, parts);
}

} // namespace WorkbookFixtures

// ---- .xls -------------------------------------------------------------------

namespace WorkbookFixtures {

namespace {

// Low byte first: 0x0809 is stored as 09 08. put32 keeps the same order by writing the low half
// first.
void put16(QByteArray &b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); }
void put32(QByteArray &b, quint32 v) { put16(b, quint16(v & 0xFFFF)); put16(b, quint16(v >> 16)); }

// A record is its type, the length of its data and the data. The length has 16 bits and nothing
// here splits a long record, so the data must stay short.
QByteArray record(quint16 type, const QByteArray &data)
{
    QByteArray r;
    put16(r, type);
    put16(r, quint16(data.size()));
    return r + data;
}

// Opens a run of records that ends with an empty 0x000A record. The kind is 0x0005 for the
// workbook's own records and 0x0010 for a sheet.
QByteArray bof(quint16 kind)
{
    QByteArray d;
    put16(d, 0x0600);
    put16(d, kind);
    put16(d, 0x0DBB);
    put16(d, 0x07CC);
    put32(d, 0);
    put32(d, 6);
    return record(0x0809, d);
}

// Gives exactly two bytes per QChar, with no length and no terminator; the size calculation in
// workbookStream depends on that.
QByteArray utf16(const QString &text)
{
    QByteArray b;
    for (QChar ch : text)
        put16(b, ch.unicode());
    return b;
}

// Returns the records of one sheet and appends its new texts to strings, which the caller passes
// on from sheet to sheet.
QByteArray sheetStream(const std::vector<QStringList> &rows, QStringList &strings)
{
    QByteArray s = bof(0x0010);
    quint16 width = 0;
    for (const QStringList &row : rows)
        width = std::max(width, quint16(row.size()));
    QByteArray dim;
    // The upper bounds are counts, one past the last index: three rows of two cells give 0, 3, 0,
    // 2.
    put32(dim, 0);
    put32(dim, quint32(rows.size()));
    put16(dim, 0);
    put16(dim, width);
    put16(dim, 0);
    s += record(0x0200, dim);
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            const QString &text = rows[r][c];
            if (text.isEmpty())
                continue;
            QByteArray cell;
            put16(cell, quint16(r));
            put16(cell, quint16(c));
            // Index of the last of the 16 records from xfRecords, the only cell format among them.
            put16(cell, 15);
            bool number = false;
            // The whole text has to parse, so "7318" and "1e3" become numbers while "7318 kg"
            // stays a string.
            const double value = text.toDouble(&number);
            if (number) {
                // Copies the double as it lies in memory, which is the file's byte order on a
                // little-endian machine.
                cell.append(reinterpret_cast<const char *>(&value), 8);
                s += record(0x0203, cell);
                continue;
            }
            qsizetype index = strings.indexOf(text);
            if (index < 0) {
                index = strings.size();
                strings.append(text);
            }
            put32(cell, quint32(index));
            s += record(0x00FD, cell);
        }
    return s + record(0x000A, {});
}

// The count and order matter: sheetStream refers to the last record by its index, 15.
QByteArray xfRecords()
{
    QByteArray all;
    for (int i = 0; i < 16; ++i) {
        QByteArray xf;
        put16(xf, 0);                       // font
        put16(xf, 0);                       // format: General
        put16(xf, i < 15 ? 0xFFF5 : 0x0001); // style XFs, then one cell XF
        xf.append(QByteArray(14, '\0'));
        all += record(0x00E0, xf);
    }
    return all;
}

QByteArray fontRecord()
{
    QByteArray f;
    put16(f, 200);
    put16(f, 0);
    put16(f, 0x7FFF);
    put16(f, 400);
    put16(f, 0);
    f.append(char(0)).append(char(0)).append(char(0)).append(char(0));
    // The 5 is the number of characters in the font name and must change with it.
    f.append(char(5)).append(char(1));
    f += utf16(QStringLiteral("Arial"));
    return record(0x0031, f);
}

// The sheet bodies are built first because that fills the string list, and because their sizes are
// needed for the offsets. The stream itself starts with the workbook's records.
QByteArray workbookStream(const std::vector<std::pair<QString, std::vector<QStringList>>> &sheets)
{
    QStringList strings;
    std::vector<QByteArray> bodies;
    for (const auto &sheet : sheets)
        bodies.push_back(sheetStream(sheet.second, strings));
    QByteArray codepage;
    put16(codepage, 1200);
    QByteArray head = bof(0x0005) + record(0x0042, codepage);
    for (int i = 0; i < 5; ++i)
        head += fontRecord();
    head += xfRecords();
    QByteArray sst;
    put32(sst, quint32(strings.size()));
    put32(sst, quint32(strings.size()));
    for (const QString &text : strings) {
        put16(sst, quint16(text.size()));
        sst.append(char(1));
        sst += utf16(text);
    }
    const QByteArray tail = record(0x00FC, sst) + record(0x000A, {});
    // The sheet records (BOUNDSHEET) carry the offsets of their sheets' streams.
    qsizetype sheetsSize = 0;
    // Each sheet record takes 4 bytes of type and length, 8 bytes of fixed fields and 2 per
    // character of the name: 24 bytes for a name of six letters. This must match the records built
    // below.
    for (const auto &sheet : sheets)
        sheetsSize += 4 + 8 + sheet.first.size() * 2;
    quint32 offset = quint32(head.size() + sheetsSize + tail.size());
    QByteArray bounds;
    for (size_t i = 0; i < sheets.size(); ++i) {
        QByteArray b;
        // Position of the sheet's first record, counted from the start of the stream; it moves on
        // by the size of each body, in the order in which the bodies are appended.
        put32(b, offset);
        put16(b, 0);
        b.append(char(sheets[i].first.size())).append(char(1));
        b += utf16(sheets[i].first);
        bounds += record(0x0085, b);
        offset += quint32(bodies[i].size());
    }
    QByteArray stream = head + bounds + tail;
    for (const QByteArray &body : bodies)
        stream += body;
    return stream;
}

// Each entry is 128 bytes long, so four fill a sector. The name field has 64 bytes including the
// terminator, which limits a name to 31 characters.
QByteArray directoryEntry(const QString &name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray e;
    if (!name.isEmpty())
        e += utf16(name) + QByteArray(2, '\0');
    e.append(QByteArray(64 - e.size(), '\0'));
    // Length in bytes with the terminator: 22 for "Root Entry", 0 for an unused entry.
    put16(e, name.isEmpty() ? 0 : quint16((name.size() + 1) * 2));
    e.append(char(type)).append(char(1));
    put32(e, 0xFFFFFFFF);
    put32(e, 0xFFFFFFFF);
    put32(e, child);
    e.append(QByteArray(16 + 4 + 16, '\0')); // class id, state bits, times
    put32(e, start);
    put32(e, size);
    put32(e, 0);
    return e;
}

} // namespace

// After the 512-byte header, sector 0 holds the FAT, sector 1 the directory, and the stream starts
// at sector 2.
bool WriteSimpleXls(const QString &path, const std::vector<std::pair<QString, std::vector<QStringList>>> &sheets)
{
    QByteArray stream = workbookStream(sheets);
    if (stream.size() < 4096)
        stream.append(QByteArray(4096 - stream.size(), '\0')); // kept out of the small-stream area
    const quint32 streamSize = quint32(stream.size());
    // Rounds up to whole sectors: 4096 bytes take 8, 4097 take 9. The directory gets streamSize,
    // without this last padding.
    const quint32 sectors = quint32((stream.size() + 511) / 512);
    stream.append(QByteArray(qsizetype(sectors) * 512 - stream.size(), '\0'));
    // A FAT sector has 128 entries of 4 bytes, and the FAT and the directory use two of them, so
    // the stream may have up to 126 sectors. A larger one fails before the file is touched.
    if (sectors + 2 > 128)
        return false; // one FAT sector is enough for the fixtures

    QByteArray header("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header.append(QByteArray(16, '\0'));
    put16(header, 0x003E);
    put16(header, 0x0003);
    put16(header, 0xFFFE);
    put16(header, 9);
    put16(header, 6);
    header.append(QByteArray(6, '\0'));
    put32(header, 0);          // directory sectors (version 3)
    put32(header, 1);          // FAT sectors
    put32(header, 1);          // first directory sector
    put32(header, 0);
    put32(header, 4096);
    put32(header, 0xFFFFFFFE); // no small-stream FAT
    put32(header, 0);
    put32(header, 0xFFFFFFFE); // no DIFAT sectors
    put32(header, 0);
    put32(header, 0);          // the FAT is sector 0
    // The list has 109 places; filling the 108 unused ones brings the header to exactly 512 bytes.
    for (int i = 1; i < 109; ++i)
        put32(header, 0xFFFFFFFF);

    QByteArray fat;
    put32(fat, 0xFFFFFFFD);
    put32(fat, 0xFFFFFFFE);
    // Each entry names the next sector of the chain. With 8 stream sectors, entries 2 to 8 hold 3
    // to 9, and entry 9 ends the chain.
    for (quint32 i = 0; i < sectors; ++i)
        put32(fat, i + 1 < sectors ? i + 3 : 0xFFFFFFFE);
    while (fat.size() < 512)
        put32(fat, 0xFFFFFFFF);

    // The root's child, 1, is the index of the Workbook entry, whose start sector is 2. Two unused
    // entries fill up the sector.
    QByteArray directory = directoryEntry(QStringLiteral("Root Entry"), 5, 1, 0xFFFFFFFE, 0)
        + directoryEntry(QStringLiteral("Workbook"), 2, 0xFFFFFFFF, 2, streamSize)
        + directoryEntry(QString(), 0, 0xFFFFFFFF, 0, 0) + directoryEntry(QString(), 0, 0xFFFFFFFF, 0, 0);

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(header + fat + directory + stream) == header.size() + fat.size() + directory.size() + stream.size();
}

} // namespace WorkbookFixtures

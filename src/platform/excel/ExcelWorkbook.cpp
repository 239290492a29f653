#include "platform/excel/ExcelWorkbook.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <freexl.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

#include <cmath>
#include <memory>

namespace ExcelWorkbook {

namespace {

// Rows are made as wide as the last column that holds something; rows after the last
// one that holds something are dropped (a sheet's used range is often wider and longer
// than its data).
void squareRows(Sheet &sheet)
{
    while (!sheet.rows.isEmpty() && sheet.rows.last().join(QString()).isEmpty())
        sheet.rows.removeLast();
    qsizetype width = 0;
    for (const QStringList &row : sheet.rows)
        for (qsizetype c = row.size(); c > width; --c)
            if (!row.at(c - 1).isEmpty()) {
                width = c;
                break;
            }
    for (QStringList &row : sheet.rows) {
        if (row.size() > width)
            row.resize(width);
        while (row.size() < width)
            row.append(QString());
    }
}

QString dateText(const QDate &date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }

// ---- .xls -------------------------------------------------------------------

QString xlsDateText(const char *text, int type)
{
    const QString s = QString::fromUtf8(text ? text : "");
    if (type == FREEXL_CELL_TIME)
        return s;
    const QDate date = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return s;
    return type == FREEXL_CELL_DATETIME && s.size() > 11 ? dateText(date) + QLatin1Char(' ') + s.mid(11) : dateText(date);
}

QString xlsCellText(const FreeXL_CellValue &cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT: return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE: return NumberText(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: return QString::fromUtf8(cell.value.text_value ? cell.value.text_value : "");
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: return xlsDateText(cell.value.text_value, cell.type);
    default: return QString();
    }
}

bool readXlsSheet(const void *handle, unsigned short index, Sheet &sheet)
{
    const char *name = nullptr;
    if (freexl_get_worksheet_name(handle, index, &name) != FREEXL_OK
        || freexl_select_active_worksheet(handle, index) != FREEXL_OK)
        return false;
    sheet.name = QString::fromUtf8(name ? name : "");
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        return false;
    // Only the cells up to the last one holding something are kept: a used range claimed far
    // beyond the data costs no memory here.
    for (unsigned int r = 0; r < rows; ++r) {
        QStringList row;
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            const QString text = freexl_get_cell_value(handle, r, c, &cell) == FREEXL_OK ? xlsCellText(cell) : QString();
            if (text.isEmpty())
                continue;
            while (row.size() < c)
                row.append(QString());
            row.append(text);
        }
        sheet.rows.append(row);
    }
    return true;
}

Workbook readXls(const QString &path)
{
    Workbook book;
    const void *handle = nullptr;
    const QByteArray local = QFile::encodeName(path);
    const int opened = freexl_open(local.constData(), &handle);
    if (opened != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        book.status = Status::Unknown;
        book.reason = QStringLiteral("freexl_open: %1").arg(opened);
        return book;
    }
    unsigned int count = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
    book.status = Status::Read;
    for (unsigned int i = 0; i < count && i <= 0xFFFF; ++i) {
        Sheet sheet;
        if (!readXlsSheet(handle, static_cast<unsigned short>(i), sheet)) {
            book.status = Status::Unknown;
            book.reason = QStringLiteral("sheet %1 cannot be read").arg(i);
            book.sheets.clear();
            break;
        }
        squareRows(sheet);
        book.sheets.push_back(std::move(sheet));
    }
    freexl_close(handle);
    return book;
}

// ---- .xlsx ------------------------------------------------------------------

struct ZipCloser { void operator()(zip_t *z) const { zip_discard(z); } };
struct DocFreer { void operator()(xmlDoc *d) const { xmlFreeDoc(d); } };
using XmlDoc = std::unique_ptr<xmlDoc, DocFreer>;

struct Package
{
    std::unique_ptr<zip_t, ZipCloser> zip;
    Status failure = Status::Read;
    QString reason;

    // A part by its name in the package; an empty document when it is missing.
    XmlDoc part(const QString &name, bool required)
    {
        const QByteArray utf8 = name.toUtf8();
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(zip.get(), utf8.constData(), 0, &st) != 0) {
            if (required)
                fail(Status::Unknown, QStringLiteral("no part ") + name);
            return {};
        }
        if (!(st.valid & ZIP_STAT_SIZE) || st.size > quint64(kMaxPartSize)) {
            fail(Status::TooLarge, QStringLiteral("part too large: ") + name);
            return {};
        }
        QByteArray data(qsizetype(st.size), Qt::Uninitialized);
        zip_file_t *file = zip_fopen(zip.get(), utf8.constData(), 0);
        const zip_int64_t got = file ? zip_fread(file, data.data(), st.size) : -1;
        if (file)
            zip_fclose(file);
        if (got != zip_int64_t(st.size)) {
            fail(Status::Unknown, QStringLiteral("part unreadable: ") + name);
            return {};
        }
        // No entities expanded, no network: the part is data, nothing else.
        XmlDoc doc(xmlReadMemory(data.constData(), int(data.size()), nullptr, nullptr,
                                 XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE));
        if (!doc)
            fail(Status::Unknown, QStringLiteral("part is no XML: ") + name);
        return doc;
    }

    void fail(Status status, const QString &why)
    {
        if (failure == Status::Read) {
            failure = status;
            reason = why;
        }
    }
};

bool isElement(const xmlNode *node, const char *name)
{
    return node && node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, BAD_CAST name) == 0;
}

QString attribute(const xmlNode *node, const char *name)
{
    for (const xmlAttr *a = node->properties; a; a = a->next)
        if (xmlStrcmp(a->name, BAD_CAST name) == 0) {
            xmlChar *value = xmlNodeGetContent(a->children);
            const QString text = QString::fromUtf8(reinterpret_cast<const char *>(value));
            xmlFree(value);
            return text;
        }
    return QString();
}

QString content(const xmlNode *node)
{
    xmlChar *value = xmlNodeGetContent(node);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(value));
    xmlFree(value);
    return text;
}

template <typename F>
void forChildren(const xmlNode *node, const char *name, F f)
{
    for (const xmlNode *child = node ? node->children : nullptr; child; child = child->next)
        if (isElement(child, name))
            f(child);
}

const xmlNode *child(const xmlNode *node, const char *name)
{
    for (const xmlNode *c = node ? node->children : nullptr; c; c = c->next)
        if (isElement(c, name))
            return c;
    return nullptr;
}

// The text of a string item: its own t, or the t of each of its runs (phonetic runs left out).
QString stringItemText(const xmlNode *item)
{
    if (const xmlNode *t = child(item, "t"))
        return content(t);
    QString text;
    forChildren(item, "r", [&](const xmlNode *run) {
        if (const xmlNode *t = child(run, "t"))
            text += content(t);
    });
    return text;
}

QStringList sharedStrings(Package &package)
{
    QStringList strings;
    const XmlDoc doc = package.part(QStringLiteral("xl/sharedStrings.xml"), false);
    if (doc)
        forChildren(xmlDocGetRootElement(doc.get()), "si",
                    [&](const xmlNode *si) { strings.append(stringItemText(si)); });
    return strings;
}

bool isDateFormatCode(const QString &code)
{
    QString bare;
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar ch = code.at(i);
        if (ch == QLatin1Char('"'))
            quoted = !quoted;
        else if (ch == QLatin1Char('[')) {
            const qsizetype end = code.indexOf(QLatin1Char(']'), i);
            i = end < 0 ? code.size() : end;
        } else if (ch == QLatin1Char('\\'))
            ++i;
        else if (!quoted)
            bare += ch.toLower();
    }
    return bare.contains(QLatin1Char('d')) || bare.contains(QLatin1Char('y'))
        || (bare.contains(QLatin1Char('m')) && !bare.contains(QLatin1Char('0')) && !bare.contains(QLatin1Char('#')));
}

// For each cell style (index of cellXfs), whether it shows a date.
QVector<bool> dateStyles(Package &package)
{
    QVector<bool> styles;
    const XmlDoc doc = package.part(QStringLiteral("xl/styles.xml"), false);
    if (!doc)
        return styles;
    const xmlNode *root = xmlDocGetRootElement(doc.get());
    QSet<int> dateFormats;
    for (int id = 14; id <= 22; ++id)
        dateFormats.insert(id);
    for (int id : {27, 30, 36, 45, 46, 47, 50, 57})
        dateFormats.insert(id);
    forChildren(child(root, "numFmts"), "numFmt", [&](const xmlNode *f) {
        const int id = attribute(f, "numFmtId").toInt();
        if (isDateFormatCode(attribute(f, "formatCode")))
            dateFormats.insert(id);
        else
            dateFormats.remove(id);
    });
    forChildren(child(root, "cellXfs"), "xf", [&](const xmlNode *xf) {
        styles.append(dateFormats.contains(attribute(xf, "numFmtId").toInt()));
    });
    return styles;
}

// "BC12" -> column 54 (from 0); -1 when the reference names no column.
int referenceColumn(const QString &reference)
{
    int column = 0;
    int letters = 0;
    for (const QChar ch : reference) {
        const char16_t u = ch.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            break;
        column = column * 26 + (u - u'A' + 1);
        if (++letters > 3)
            return -1;
    }
    return letters ? column - 1 : -1;
}

struct SheetContext
{
    const QStringList &strings;
    const QVector<bool> &dateStyle;
};

QString numberCellText(const QString &value, const QString &style, const SheetContext &context)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return value;
    const int s = style.toInt();
    if (!style.isEmpty() && s >= 0 && s < context.dateStyle.size() && context.dateStyle.at(s) && number >= 1
        && number < 2958466) {
        // Serial days from 30 December 1899 (the 1900 system with its leap-year slip).
        return dateText(QDate(1899, 12, 30).addDays(qint64(std::floor(number))));
    }
    return NumberText(number);
}

QString xlsxCellText(const xmlNode *cell, const SheetContext &context)
{
    const QString type = attribute(cell, "t");
    if (type == QLatin1String("inlineStr"))
        return stringItemText(child(cell, "is"));
    const xmlNode *v = child(cell, "v");
    const QString value = v ? content(v) : QString();
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int index = value.toInt(&ok);
        return ok && index >= 0 && index < context.strings.size() ? context.strings.at(index) : QString();
    }
    if (type == QLatin1String("b"))
        return value == QLatin1String("1") ? QStringLiteral("ИСТИНА") : QStringLiteral("ЛОЖЬ");
    if (type == QLatin1String("str") || type == QLatin1String("e"))
        return value;
    return value.isEmpty() ? QString() : numberCellText(value, attribute(cell, "s"), context);
}

// The widest sheet that is read: Excel's own limit of 16,384 columns.
constexpr int kMaxColumns = 16384;

void readXlsxRows(const xmlNode *sheetData, const SheetContext &context, Sheet &sheet)
{
    int nextRow = 0;
    forChildren(sheetData, "row", [&](const xmlNode *rowNode) {
        const int number = attribute(rowNode, "r").toInt();
        const int rowIndex = number > 0 ? number - 1 : nextRow;
        if (rowIndex < nextRow || rowIndex > 1048575)
            return;
        while (sheet.rows.size() < rowIndex)
            sheet.rows.append(QStringList());
        QStringList row;
        forChildren(rowNode, "c", [&](const xmlNode *cell) {
            const int given = referenceColumn(attribute(cell, "r"));
            const int column = given >= 0 ? given : int(row.size());
            if (column < row.size() || column >= kMaxColumns)
                return;
            while (row.size() < column)
                row.append(QString());
            row.append(xlsxCellText(cell, context));
        });
        sheet.rows.append(row);
        nextRow = rowIndex + 1;
    });
}

// Relationship ids of the workbook to their parts, as names inside the package.
QHash<QString, QString> workbookTargets(Package &package)
{
    QHash<QString, QString> targets;
    const XmlDoc doc = package.part(QStringLiteral("xl/_rels/workbook.xml.rels"), true);
    if (!doc)
        return targets;
    forChildren(xmlDocGetRootElement(doc.get()), "Relationship", [&](const xmlNode *r) {
        QString target = attribute(r, "Target");
        target = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
        targets.insert(attribute(r, "Id"), target);
    });
    return targets;
}

Workbook readXlsx(const QString &path)
{
    Workbook book;
    Package package;
    int error = 0;
    package.zip.reset(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
    if (!package.zip) {
        book.status = Status::Unknown;
        book.reason = QStringLiteral("zip_open: %1").arg(error);
        return book;
    }
    const XmlDoc workbook = package.part(QStringLiteral("xl/workbook.xml"), true);
    const QHash<QString, QString> targets = workbookTargets(package);
    const QStringList strings = sharedStrings(package);
    const QVector<bool> styles = dateStyles(package);
    const SheetContext context {strings, styles};
    if (workbook) {
        forChildren(child(xmlDocGetRootElement(workbook.get()), "sheets"), "sheet", [&](const xmlNode *s) {
            QString id;
            for (const xmlAttr *a = s->properties; a; a = a->next)
                if (xmlStrcmp(a->name, BAD_CAST "id") == 0)
                    id = content(a->children);
            const QString target = targets.value(id);
            if (target.isEmpty())
                return; // a chart sheet or a dangling entry
            const XmlDoc sheetDoc = package.part(target, true);
            if (!sheetDoc)
                return;
            Sheet sheet;
            sheet.name = attribute(s, "name");
            readXlsxRows(child(xmlDocGetRootElement(sheetDoc.get()), "sheetData"), context, sheet);
            squareRows(sheet);
            book.sheets.push_back(std::move(sheet));
        });
    }
    book.status = package.failure;
    book.reason = package.reason;
    if (book.status != Status::Read)
        book.sheets.clear();
    return book;
}

QByteArray leadingBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(8);
}

} // namespace

QString NumberText(double value)
{
    if (std::isfinite(value) && std::fabs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

Workbook Read(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        Workbook book;
        book.reason = QStringLiteral("no file");
        return book;
    }
    const QByteArray head = leadingBytes(path);
    if (head.startsWith("PK\x03\x04"))
        return readXlsx(path);
    if (head == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return readXls(path);
    Workbook book;
    book.status = Status::Unknown;
    book.reason = QStringLiteral("not a workbook");
    return book;
}

} // namespace ExcelWorkbook

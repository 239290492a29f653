/*
 * Reads a workbook into sheets of text cells, choosing the reader by the file's first bytes. The
 * older binary format goes through freexl cell by cell; the zipped XML format goes through libzip
 * and a streaming XML reader, with the sheet list, part names, shared strings and date styles read
 * before the worksheets that refer to them. Both readers charge one budget per workbook before
 * they make room for cells, and both pass each sheet through squareRows. A fault anywhere discards
 * the sheets already read, so a caller gets either the whole workbook or a status with a reason.
 */
#include "platform/excel/ExcelWorkbook.h"

#include "foundation/text/XmlCore.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <freexl.h>
#include <libxml/xmlreader.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>

namespace ExcelWorkbook {

namespace {

// What a workbook may take once read: places of cells (every place of a row up to its
// last cell that holds something, and one for each row) and characters of text.
class Budget
{
public:
    // The count is added even when it goes over the limit, so a budget once exceeded stays
    // exceeded and may be tested later through exceeded().
    bool takeCells(qint64 count)
    {
        m_cells += count;
        return !exceeded();
    }
    bool takeText(qint64 characters)
    {
        m_text += characters;
        return !exceeded();
    }
    bool exceeded() const { return m_cells > kMaxCells || m_text > kMaxTextCharacters; }

private:
    qint64 m_cells = 0;
    qint64 m_text = 0;
};

// Rows that hold something are made as wide as the last column that holds something;
// rows after the last one that holds something are dropped (a sheet's used range is
// often wider and longer than its data). False when the padding is beyond the budget.
bool squareRows(Sheet &sheet, Budget &budget)
{
    // A row counts as empty when its cells joined together give no text, whether it has no cells
    // or only blank ones.
    while (!sheet.rows.isEmpty() && sheet.rows.last().join(QString()).isEmpty())
        sheet.rows.removeLast();
    qsizetype width = 0;
    // Each row is searched from its right end and only beyond the width found so far, so cells
    // that cannot widen the result are not looked at.
    for (const QStringList &row : std::as_const(sheet.rows))
        for (qsizetype c = row.size(); c > width; --c)
            if (!row.at(c - 1).isEmpty()) {
                width = c;
                break;
            }
    // Rows of 3, 0 and 5 cells give a width of 5 and a padding of 2: the row without cells stays
    // without cells. The padding is charged before any row is resized, so a refusal costs no
    // memory.
    qint64 padding = 0;
    for (const QStringList &row : std::as_const(sheet.rows))
        if (!row.isEmpty())
            padding += qMax<qint64>(0, width - row.size());
    if (!budget.takeCells(padding))
        return false;
    for (QStringList &row : sheet.rows)
        if (!row.isEmpty())
            row.resize(width);
    return true;
}

QString dateText(const QDate &date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }

// ---- .xls -------------------------------------------------------------------

QString xlsDateText(const char *text, int type)
{
    const QString s = QString::fromUtf8(text ? text : "");
    if (type == FREEXL_CELL_TIME)
        return s;
    // freexl hands dates over as text with the year first. "2024-03-05 14:30:00" becomes
    // "05.03.2024 14:30:00", the time being taken from position 11; text that does not start with
    // a valid date is returned as it came.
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
    // Cells of other types, the null cell among them, give empty text, which readXlsSheet treats
    // as no cell.
    default: return QString();
    }
}

bool readXlsSheet(const void *handle, unsigned short index, Sheet &sheet, Budget &budget)
{
    const char *name = nullptr;
    // The sheet must be made active first, since freexl's dimension and cell calls carry no sheet
    // number and work on the active sheet.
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
    for (unsigned int r = 0; r < rows && !budget.exceeded(); ++r) {
        QStringList row;
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            const QString text = freexl_get_cell_value(handle, r, c, &cell) == FREEXL_OK ? xlsCellText(cell) : QString();
            if (text.isEmpty())
                continue;
            // Charges the cell and the empty places before it: a text at column 4 after a row of 2
            // cells takes 3 places. Running out ends this row, and the outer loop then stops on
            // exceeded().
            if (!budget.takeCells(c + 1 - row.size()) || !budget.takeText(text.size()))
                break;
            row.resize(c);
            row.append(text);
        }
        if (!row.isEmpty() && budget.takeCells(r + 1 - sheet.rows.size())) {
            // Rows skipped since the last stored one are added as empty lists, so that the row's
            // position in the list stays its row number in the sheet.
            sheet.rows.resize(r);
            sheet.rows.append(row);
        }
    }
    // Running out of budget also returns true; readXls tests the budget itself, so that it can
    // report TooLarge and not an unreadable sheet.
    return true;
}

Workbook readXls(const QString &path)
{
    Workbook book;
    const void *handle = nullptr;
    const QByteArray local = QFile::encodeName(path);
    const int opened = freexl_open(local.constData(), &handle);
    if (opened != FREEXL_OK) {
        // A failed open may still have given a handle, which has to be closed as well.
        if (handle)
            freexl_close(handle);
        book.status = Status::Unknown;
        book.reason = QStringLiteral("freexl_open: %1").arg(opened);
        return book;
    }
    unsigned int count = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
    book.status = count > 0 ? Status::Read : Status::Unknown;
    book.reason = count > 0 ? QString() : QStringLiteral("no sheets");
    Budget budget;
    // freexl takes the sheet index as an unsigned short, so the loop stops at the last index that
    // fits and the cast loses nothing.
    for (unsigned int i = 0; i < count && i <= 0xFFFF; ++i) {
        Sheet sheet;
        if (!readXlsSheet(handle, static_cast<unsigned short>(i), sheet, budget)) {
            book.status = Status::Unknown;
            book.reason = QStringLiteral("sheet %1 cannot be read").arg(i);
            break;
        }
        if (!squareRows(sheet, budget) || budget.exceeded()) {
            book.status = Status::TooLarge;
            book.reason = QStringLiteral("too many cells");
            break;
        }
        book.sheets.push_back(std::move(sheet));
    }
    // Sheets read before the fault are dropped, so a partly read workbook is not taken for a whole
    // one.
    if (book.status != Status::Read)
        book.sheets.clear();
    freexl_close(handle);
    return book;
}

// ---- .xlsx ------------------------------------------------------------------

struct ZipCloser { void operator()(zip_t *z) const { zip_discard(z); } };

// The open archive with the budget and the fault shared by all its part readers. A fault in one
// part makes next() return false in every other, so the steps of readXlsx can run one after
// another without a test between them.
struct Package
{
    std::unique_ptr<zip_t, ZipCloser> zip;
    Budget budget;
    Status failure = Status::Read;
    QString reason;

    bool failed() const { return failure != Status::Read; }

    void fail(Status status, const QString &why)
    {
        // Only the first fault is kept, as later ones may merely follow from it.
        if (failure == Status::Read) {
            failure = status;
            reason = why;
        }
    }
};

// The bytes of one part as the parser asks for them, never more than the package's
// directory declares for it nor more than a part may hold.
struct PartSource
{
    zip_file_t *file = nullptr;
    quint64 left = 0;
    bool overrun = false;
};

// The parser's read callback: returns the bytes delivered, 0 at the end of the part and -1 on a
// fault.
int readPart(void *context, char *buffer, int length)
{
    auto *source = static_cast<PartSource *>(context);
    if (length <= 0)
        return 0;
    if (source->left == 0) {
        // The declared size is used up, so one more byte is asked for. None means a proper end; a
        // byte means the part unpacks to more than declared, and the flag lets next() report
        // TooLarge.
        char extra = 0;
        if (zip_fread(source->file, &extra, 1) > 0) {
            source->overrun = true; // more than the directory declared
            return -1;
        }
        return 0;
    }
    // Being at most length, the amount read fits the int that is returned.
    const zip_uint64_t wanted = std::min<quint64>(quint64(length), source->left);
    const zip_int64_t got = zip_fread(source->file, buffer, wanted);
    if (got < 0)
        return -1;
    source->left -= quint64(got);
    return int(got);
}

// The parser calls this when it is done with its input. It closes nothing, because PartReader's
// destructor closes the part and a second close would hit a freed handle.
int keepPartOpen(void *) { return 0; }

// A part of the package read node by node, so that a part costs no more memory than
// what is kept of it. No DTD, no entity reference and no network: a part is data.
class PartReader
{
public:
    PartReader(Package &package, const QString &name, bool required)
        : m_package(package), m_name(name)
    {
        const QByteArray utf8 = name.toUtf8();
        zip_stat_t st;
        zip_stat_init(&st);
        // A missing optional part is no fault: the reader stays null, next() returns false at once
        // and the caller goes on with an empty result.
        if (zip_stat(package.zip.get(), utf8.constData(), 0, &st) != 0) {
            if (required)
                package.fail(Status::Unknown, QStringLiteral("no part ") + name);
            return;
        }
        // A part whose size the directory does not give is refused like one that is too large,
        // since readPart needs the size as its limit.
        if (!(st.valid & ZIP_STAT_SIZE) || st.size > quint64(kMaxPartSize)) {
            package.fail(Status::TooLarge, QStringLiteral("part too large: ") + name);
            return;
        }
        m_source.file = zip_fopen(package.zip.get(), utf8.constData(), 0);
        if (!m_source.file) {
            package.fail(Status::Unknown, QStringLiteral("part unreadable: ") + name);
            return;
        }
        // Must be set before the reader is created, because creating it may already fetch the
        // first bytes through readPart.
        m_source.left = st.size;
        m_reader = xmlReaderForIO(readPart, keepPartOpen, &m_source, nullptr, nullptr,
                                  XmlCore::kParseOptions);
        if (!m_reader)
            package.fail(Status::Unknown, QStringLiteral("part unreadable: ") + name);
    }

    ~PartReader()
    {
        // The parser goes first, as it holds a pointer to m_source and may still use its callbacks
        // while it is freed.
        if (m_reader)
            xmlFreeTextReader(m_reader);
        if (m_source.file)
            zip_fclose(m_source.file);
    }

    // A copy would free the same reader and part twice, and the parser would keep pointing at the
    // first object's m_source.
    PartReader(const PartReader &) = delete;
    PartReader &operator=(const PartReader &) = delete;

    // The next node; false at the end of the part or at a fault, which the package then holds.
    bool next()
    {
        if (!m_reader || m_package.failed())
            return false;
        // The name of an element that has ended is removed only now, one step late, so that
        // within() still sees the element while the caller handles its end.
        if (m_popAfter) {
            m_path.removeLast();
            m_popAfter = false;
        }
        const int read = xmlTextReaderRead(m_reader);
        if (read == 0)
            return false;
        const int type = read < 0 ? -1 : xmlTextReaderNodeType(m_reader);
        // Custom entities have to be declared in a document type, so a part that carries one is
        // refused along with entity nodes.
        if (read < 0 || type == XML_READER_TYPE_DOCUMENT_TYPE || type == XML_READER_TYPE_ENTITY_REFERENCE
            || type == XML_READER_TYPE_ENTITY) {
            m_package.fail(m_source.overrun ? Status::TooLarge : Status::Unknown,
                           QStringLiteral("part is no plain XML: ") + m_name);
            return false;
        }
        m_type = type;
        if (type == XML_READER_TYPE_ELEMENT) {
            m_path.append(QByteArray(localName()));
            // An empty element such as <c/> yields no end node, so its own node serves as both
            // opening and closing.
            m_popAfter = xmlTextReaderIsEmptyElement(m_reader) == 1;
        } else if (type == XML_READER_TYPE_END_ELEMENT) {
            m_popAfter = true;
        }
        return true;
    }

    bool opensElement() const { return m_type == XML_READER_TYPE_ELEMENT; }
    // The element ends here: its end tag, or the element itself when it is empty.
    bool closesElement() const { return m_popAfter; }
    bool isText() const
    {
        // Text made of blanks alone comes as a whitespace node; without these two types a cell
        // holding only spaces would lose them.
        return m_type == XML_READER_TYPE_TEXT || m_type == XML_READER_TYPE_CDATA
            || m_type == XML_READER_TYPE_WHITESPACE || m_type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE;
    }

    // Whether the innermost elements open here are these, the last one innermost.
    bool within(std::initializer_list<const char *> names) const
    {
        if (qsizetype(names.size()) > m_path.size())
            return false;
        // Compares the tail of the path only: with sst, si, r, t open, {"si", "r", "t"} matches
        // and {"si", "t"} does not. Names are local ones, so namespace prefixes play no part.
        qsizetype at = m_path.size() - qsizetype(names.size());
        for (const char *name : names)
            if (m_path.at(at++) != name)
                return false;
        return true;
    }

    QString text() const { return QString::fromUtf8(reinterpret_cast<const char *>(xmlTextReaderConstValue(m_reader))); }

    // An attribute of the element at hand by its local name, whatever its prefix.
    QString attribute(const char *name) const
    {
        QString value;
        // Walking the attributes moves the reader off the element. It is moved back before
        // returning, so that the next call and the node tests start from the element again.
        if (xmlTextReaderMoveToFirstAttribute(m_reader) != 1)
            return value;
        do {
            if (xmlStrcmp(xmlTextReaderConstLocalName(m_reader), BAD_CAST name) == 0) {
                value = QString::fromUtf8(reinterpret_cast<const char *>(xmlTextReaderConstValue(m_reader)));
                break;
            }
        } while (xmlTextReaderMoveToNextAttribute(m_reader) == 1);
        xmlTextReaderMoveToElement(m_reader);
        return value;
    }

private:
    const char *localName() const
    {
        const xmlChar *name = xmlTextReaderConstLocalName(m_reader);
        return name ? reinterpret_cast<const char *>(name) : "";
    }

    Package &m_package;
    QString m_name;
    PartSource m_source;
    xmlTextReaderPtr m_reader = nullptr;
    QByteArrayList m_path; // the elements open at the node at hand, outermost first
    int m_type = 0;
    bool m_popAfter = false;
};

// The texts that cells refer to by position. A missing part gives an empty list.
QStringList sharedStrings(Package &package)
{
    QStringList strings;
    PartReader part(package, QStringLiteral("xl/sharedStrings.xml"), false);
    QString item;
    while (part.next()) {
        // Plain text sits directly in si and formatted text in its r runs, whose pieces are
        // joined. Text under other children of si, such as phonetic readings, matches neither path
        // and is left out.
        if (part.isText() && (part.within({"si", "t"}) || part.within({"si", "r", "t"}))) {
            item += part.text();
            if (!package.budget.takeText(part.text().size()))
                package.fail(Status::TooLarge, QStringLiteral("too much text"));
        } else if (part.closesElement() && part.within({"sst", "si"})) {
            if (!package.budget.takeCells(1))
                package.fail(Status::TooLarge, QStringLiteral("too many strings"));
            // Appended even when empty, since skipping one would shift the index of every string
            // after it.
            strings.append(item);
            item.clear();
        }
    }
    return strings;
}

// Decides from the letters left once quoted text, bracketed sections and escaped characters are
// taken out. "[Red]0.00" leaves "0.00" and is no date, though "Red" holds a d; "[$-419]d mmm"
// leaves "d mmm" and is one. An m alone counts only without digit places, so "mm:ss" passes and "0
// m" does not.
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
            // A bracket that is never closed swallows the rest of the code and ends the loop.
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
    // Built-in formats need no numFmt entry, so their ids are put in first. An entry in the part
    // then adds or removes its id according to its own code.
    QSet<int> dateFormats;
    for (int id = 14; id <= 22; ++id)
        dateFormats.insert(id);
    for (int id : {27, 30, 36, 45, 46, 47, 50, 57})
        dateFormats.insert(id);
    QVector<int> formats;
    PartReader part(package, QStringLiteral("xl/styles.xml"), false);
    while (part.next()) {
        if (!part.opensElement())
            continue;
        if (part.within({"styleSheet", "numFmts", "numFmt"})) {
            const int id = part.attribute("numFmtId").toInt();
            if (isDateFormatCode(part.attribute("formatCode")))
                dateFormats.insert(id);
            else
                dateFormats.remove(id);
        } else if (part.within({"styleSheet", "cellXfs", "xf"})) {
            if (!package.budget.takeCells(1))
                package.fail(Status::TooLarge, QStringLiteral("too many styles"));
            // One entry for each xf in order, because a cell's style attribute is the position in
            // this list. The full path keeps out the xf elements of cellStyleXfs, which would
            // shift the positions.
            formats.append(part.attribute("numFmtId").toInt());
        }
    }
    QVector<bool> styles;
    styles.reserve(formats.size());
    // Resolved after the whole part is read, so the order of numFmts and cellXfs in it does not
    // matter.
    for (int format : std::as_const(formats))
        styles.append(dateFormats.contains(format));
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
        // Three letters reach 18,278 at most (ZZZ), so the number cannot overflow; a fourth letter
        // makes the reference name no column.
        if (++letters > 3)
            return -1;
    }
    return letters ? column - 1 : -1;
}

// Holds references only: the lists built in readXlsx must live as long as the sheets are being
// read.
struct SheetContext
{
    const QStringList &strings;
    const QVector<bool> &dateStyle;
};

QString numberCellText(const QString &value, const QString &style, const SheetContext &context)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    // A value that is no number is shown as it is written in the part.
    if (!ok)
        return value;
    const int s = style.toInt();
    // Only numbers of at least 1 and below 2958466 become dates, the last being 31.12.9999.
    // 45000.75 in a date style gives 15.03.2023, the time of day being dropped by floor, while 0.5
    // in the same style stays "0.5".
    if (!style.isEmpty() && s >= 0 && s < context.dateStyle.size() && context.dateStyle.at(s) && number >= 1
        && number < 2958466) {
        // Serial days from 30 December 1899 (the 1900 system with its leap-year slip).
        return dateText(QDate(1899, 12, 30).addDays(qint64(std::floor(number))));
    }
    return NumberText(number);
}

// One cell as it is read: its attributes, then the texts of its value or inline string.
struct CellRead
{
    int column = -1;
    QString type;
    QString style;
    QString value;
    QString inlineText;
};

QString xlsxCellText(const CellRead &cell, const SheetContext &context)
{
    if (cell.type == QLatin1String("inlineStr"))
        return cell.inlineText;
    if (cell.type == QLatin1String("s")) {
        bool ok = false;
        const int index = cell.value.toInt(&ok);
        // An index that is malformed or outside the list gives an empty cell and not a fault of
        // the workbook.
        return ok && index >= 0 && index < context.strings.size() ? context.strings.at(index) : QString();
    }
    if (cell.type == QLatin1String("b"))
        return cell.value == QLatin1String("1") ? QStringLiteral("ИСТИНА") : QStringLiteral("ЛОЖЬ");
    if (cell.type == QLatin1String("str") || cell.type == QLatin1String("e"))
        return cell.value;
    // What remains is a number, whether the type attribute says so or is absent.
    return cell.value.isEmpty() ? QString() : numberCellText(cell.value, cell.style, context);
}

// The widest sheet that is read: Excel's own limit of 16,384 columns, and its 1,048,576 rows.
constexpr int kMaxColumns = 16384;
constexpr int kMaxRows = 1048576;

// The rows of a worksheet part: a row or cell given before one already read is left out.
class SheetRows
{
public:
    SheetRows(Package &package, const SheetContext &context, Sheet &sheet)
        : m_package(package), m_context(context), m_sheet(sheet)
    {
    }

    void take(PartReader &part)
    {
        // The steps run in the order open, content, close, because an empty row or cell element
        // opens and closes on the same node and must pass through both within one call.
        if (part.opensElement() && part.within({"sheetData", "row"}))
            openRow(part.attribute("r"));
        // Skips everything outside a row as well as the cells of a row that openRow refused.
        if (!m_inRow)
            return;
        if (part.opensElement() && part.within({"row", "c"})) {
            m_cell = CellRead {};
            const int given = referenceColumn(part.attribute("r"));
            // A cell without a usable reference is placed right after the last cell kept in this
            // row.
            m_cell.column = given >= 0 ? given : int(m_row.size());
            m_cell.type = part.attribute("t");
            m_cell.style = part.attribute("s");
        } else if (part.isText() && part.within({"c", "v"})) {
            // Added to and not assigned, because the parser may deliver one value as several text
            // nodes.
            m_cell.value += part.text();
        } else if (part.isText() && (part.within({"c", "is", "t"}) || part.within({"c", "is", "r", "t"}))) {
            m_cell.inlineText += part.text();
        }
        if (part.closesElement() && part.within({"row", "c"}))
            closeCell();
        if (part.closesElement() && part.within({"sheetData", "row"}))
            closeRow();
    }

private:
    void openRow(const QString &reference)
    {
        const int number = reference.toInt();
        // A row without a usable number takes the next free index. After a stored row 2, m_nextRow
        // is 2: row 5 gets index 4 and is accepted, while a second row 2 gets index 1 and is
        // refused.
        m_rowIndex = number > 0 ? number - 1 : m_nextRow;
        m_inRow = m_rowIndex >= m_nextRow && m_rowIndex < kMaxRows;
        m_row.clear();
    }

    void closeCell()
    {
        const int column = m_cell.column;
        // A column below the row's size is already filled or passed over, so the earlier cell wins
        // and the amount charged below is at least 1.
        if (column < m_row.size() || column >= kMaxColumns)
            return;
        const QString text = xlsxCellText(m_cell, m_context);
        if (text.isEmpty())
            return;
        // After A1, a cell D1 has column 3 and takes 3 places: two empty ones and its own. Text of
        // type "s" was already charged when the shared strings were read, so it is not charged
        // again here.
        if (!m_package.budget.takeCells(column + 1 - m_row.size())
            || (m_cell.type != QLatin1String("s") && !m_package.budget.takeText(text.size()))) {
            m_package.fail(Status::TooLarge, QStringLiteral("too many cells"));
            return;
        }
        m_row.resize(column);
        m_row.append(text);
    }

    void closeRow()
    {
        m_inRow = false;
        if (m_row.isEmpty())
            return; // a row that holds nothing takes no room
        // Charges the row and the empty ones skipped before it. The list's size equals m_nextRow,
        // so the difference is at least 1.
        if (!m_package.budget.takeCells(m_rowIndex + 1 - m_sheet.rows.size())) {
            m_package.fail(Status::TooLarge, QStringLiteral("too many rows"));
            return;
        }
        m_sheet.rows.resize(m_rowIndex);
        m_sheet.rows.append(m_row);
        m_nextRow = m_rowIndex + 1;
    }

    Package &m_package;
    const SheetContext &m_context;
    Sheet &m_sheet;
    QStringList m_row;
    CellRead m_cell;
    int m_rowIndex = 0;
    // The index after the last stored row, and so the lowest one that may still be filled.
    int m_nextRow = 0;
    bool m_inRow = false;
};

void readWorksheet(Package &package, const QString &target, const SheetContext &context, Sheet &sheet)
{
    PartReader part(package, target, true);
    // Keeps references to the context and the sheet; the sheet is filled in place while the part
    // is read.
    SheetRows rows(package, context, sheet);
    while (part.next())
        rows.take(part);
}

// Relationship ids of the workbook to their parts, as names inside the package.
QHash<QString, QString> workbookTargets(Package &package)
{
    QHash<QString, QString> targets;
    PartReader part(package, QStringLiteral("xl/_rels/workbook.xml.rels"), true);
    while (part.next()) {
        if (!part.opensElement() || !part.within({"Relationships", "Relationship"}))
            continue;
        QString target = part.attribute("Target");
        // A target is relative to the workbook's folder unless it starts with a slash:
        // "worksheets/sheet1.xml" and "/xl/worksheets/sheet1.xml" both become
        // "xl/worksheets/sheet1.xml". cleanPath resolves ".." steps, as the name is looked up in
        // the archive exactly as written.
        target = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
        targets.insert(part.attribute("Id"), QDir::cleanPath(target));
    }
    return targets;
}

struct SheetEntry
{
    QString name;
    QString id;
};

QList<SheetEntry> workbookSheets(Package &package)
{
    QList<SheetEntry> sheets;
    PartReader part(package, QStringLiteral("xl/workbook.xml"), true);
    while (part.next())
        if (part.opensElement() && part.within({"workbook", "sheets", "sheet"}))
            sheets.append({part.attribute("name"), part.attribute("id")});
    return sheets;
}

Workbook readXlsx(const QString &path)
{
    Workbook book;
    // Declared ahead of everything that reads from it, and the part readers live only inside the
    // functions called below, so the archive is closed after the last of them.
    Package package;
    int error = 0;
    package.zip.reset(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
    if (!package.zip) {
        book.status = Status::Unknown;
        book.reason = QStringLiteral("zip_open: %1").arg(error);
        return book;
    }
    const QList<SheetEntry> entries = workbookSheets(package);
    const QHash<QString, QString> targets = workbookTargets(package);
    // Strings and styles come before the worksheets, whose cells hold only positions in these two
    // lists.
    const QStringList strings = sharedStrings(package);
    const QVector<bool> styles = dateStyles(package);
    const SheetContext context {strings, styles};
    QSet<QString> read;
    for (const SheetEntry &entry : entries) {
        const QString target = targets.value(entry.id);
        // Reading each part once keeps several entries that name the same part from multiplying
        // its cells.
        if (target.isEmpty() || read.contains(target))
            continue; // a chart sheet, a dangling entry, or a part already read for another entry
        read.insert(target);
        Sheet sheet;
        sheet.name = entry.name;
        readWorksheet(package, target, context, sheet);
        if (package.failed())
            break;
        if (!squareRows(sheet, package.budget)) {
            package.fail(Status::TooLarge, QStringLiteral("too many cells"));
            break;
        }
        book.sheets.push_back(std::move(sheet));
    }
    if (!package.failed() && entries.isEmpty())
        package.fail(Status::Unknown, QStringLiteral("no sheet listed"));
    // failure is still Read when nothing went wrong, so it serves as the status of success too.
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
    // Whole numbers below 1e15 are written without an exponent, and the limit keeps the cast to
    // qint64 within range. Others get 15 significant digits, which hides binary rounding: 0.1 +
    // 0.2 gives "0.3".
    if (std::isfinite(value) && std::fabs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

// The content decides and not the file's extension, so a renamed workbook is still read. When the
// path is not a file the status keeps its default and only the reason is set.
Workbook Read(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        Workbook book;
        book.reason = QStringLiteral("no file");
        return book;
    }
    // A file that cannot be opened gives no bytes, matches neither signature and ends as "not a
    // workbook".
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

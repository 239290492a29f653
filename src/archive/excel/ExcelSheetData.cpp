/*
 * Turns one sheet of a read workbook into column names and then into an in-memory recordset.
 * ReadSheetColumns has to run first, because its result tells SheetRecordset both the fields to
 * create and the row where the data starts. SheetCaption stands apart and works on the sheet name
 * alone.
 */
#include "archive/excel/ExcelSheetData.h"

#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"

#include <QSet>

namespace ExcelCopy {

namespace {

bool headerNamesColumns(const QStringList &header)
{
    QSet<QString> seen;
    for (const QString &name : header) {
        const QString key = name.trimmed().toUpper();
        // Names are compared trimmed and in upper case, so "Code" and " CODE " count as the same
        // name and make the header unusable.
        if (key.isEmpty() || seen.contains(key))
            return false;
        seen.insert(key);
    }
    return !header.isEmpty();
}

} // namespace

SheetColumns ReadSheetColumns(const ExcelWorkbook::Sheet &sheet)
{
    SheetColumns columns;
    if (sheet.rows.isEmpty())
        return columns;
    const QStringList &header = sheet.rows.first();
    if (headerNamesColumns(header)) {
        for (const QString &name : header)
            columns.names.append(name.trimmed());
        return columns;
    }
    columns.generic = true;
    // Without usable names the first row is kept as data, so a sheet three columns wide gets F1,
    // F2, F3 and reading starts at row 0.
    columns.firstDataRow = 0;
    for (int i = 1; i <= sheet.columnCount(); ++i)
        columns.names.append(QStringLiteral("F%1").arg(i));
    return columns;
}

std::unique_ptr<Recordset> SheetRecordset(Database &scratch, const ExcelWorkbook::Sheet &sheet,
                                          const SheetColumns &columns)
{
    QList<DbTypes::FieldInfo> fields;
    for (const QString &name : columns.names) {
        DbTypes::FieldInfo info;
        info.name = name;
        info.type = DbTypes::Memo;
        fields.append(info);
    }
    auto rs = Recordset::inMemory(scratch, QStringLiteral("EXCEL_IMPORT"), fields, Recordset::Snapshot);
    if (!rs)
        return rs;
    for (qsizetype r = columns.firstDataRow; r < sheet.rows.size(); ++r) {
        const QStringList &row = sheet.rows.at(r);
        if (row.join(QString()).isEmpty())
            continue; // an empty line of the sheet is no row
        QVector<QVariant> values;
        values.reserve(columns.names.size());
        for (qsizetype c = 0; c < columns.names.size(); ++c) {
            // A row may be shorter than the header; its absent cells, like empty ones, become null
            // values.
            const QString cell = c < row.size() ? row.at(c) : QString();
            values.append(cell.isEmpty() ? QVariant() : QVariant(cell));
        }
        rs->appendRow(std::move(values));
    }
    rs->moveFirst();
    return rs;
}

QString SheetCaption(const QString &sheetName)
{
    // For example, 'Prices'$ becomes Prices: the first apostrophe is dropped and the text is cut
    // at the next one.
    QString caption = sheetName;
    if (caption.startsWith(QLatin1Char('\'')))
        caption = caption.mid(1);
    const qsizetype quote = caption.indexOf(QLatin1Char('\''));
    return quote < 0 ? caption : caption.left(quote);
}

} // namespace ExcelCopy

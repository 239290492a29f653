#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <vector>

// Reading of Excel workbooks: the old binary ".xls" (libfreexl) and the
// ".xlsx" package (libzip + libxml2). Every cell is read as text: numbers in
// their shortest decimal form with a point, dates as dd.mm.yyyy, Booleans
// as "ИСТИНА"/"ЛОЖЬ". Nothing of the workbook is executed or written.
namespace ExcelWorkbook {

struct Sheet
{
    QString name;
    // Up to the last row holding something; a row that holds something is as wide as the
    // last column holding something, a row that holds nothing is empty.
    QVector<QStringList> rows;
    int columnCount() const
    {
        qsizetype widest = 0;
        for (const QStringList &row : rows)
            widest = qMax(widest, row.size());
        return int(widest);
    }
};

enum class Status {
    Read,
    Missing,     // no such file
    Unknown,     // neither an .xls nor an .xlsx workbook, damaged, or without a sheet
    TooLarge,    // a part of the package beyond the size limit, or more cells than a workbook may hold
};

struct Workbook
{
    Status status = Status::Missing;
    QString reason; // what was wrong, for the log
    std::vector<Sheet> sheets; // in the order of the workbook
};

// The limit of one part of an .xlsx package once unpacked; parts are read as a stream,
// so the limit bounds the time of a reading, not its memory.
inline constexpr qint64 kMaxPartSize = 256LL * 1024 * 1024;
// What a workbook may hold once read, all its sheets together: places of cells (each row
// counts one, a row holding something as many more as it is wide) and characters of text.
inline constexpr qint64 kMaxCells = 4'000'000;
inline constexpr qint64 kMaxTextCharacters = 48LL * 1024 * 1024;

// The workbook by its content: a compound document is read as .xls, a zip
// package as .xlsx, whatever the extension says.
Workbook Read(const QString &path);

// The text of a number cell: integral values without a fraction, others with up to 15 digits.
QString NumberText(double value);

} // namespace ExcelWorkbook

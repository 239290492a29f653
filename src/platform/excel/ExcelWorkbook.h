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
    QVector<QStringList> rows; // up to the last row and as wide as the last column holding something
    int columnCount() const { return rows.isEmpty() ? 0 : int(rows.first().size()); }
};

enum class Status {
    Read,
    Missing,     // no such file
    Unknown,     // neither an .xls nor an .xlsx workbook, or damaged
    TooLarge,    // a part of the package beyond the size limit
};

struct Workbook
{
    Status status = Status::Missing;
    QString reason; // what was wrong, for the log
    std::vector<Sheet> sheets; // in the order of the workbook
};

// The limit of one part of an .xlsx package once unpacked.
inline constexpr qint64 kMaxPartSize = 256LL * 1024 * 1024;

// The workbook by its content: a compound document is read as .xls, a zip
// package as .xlsx, whatever the extension says.
Workbook Read(const QString &path);

// The text of a number cell: integral values without a fraction, others with up to 15 digits.
QString NumberText(double value);

} // namespace ExcelWorkbook

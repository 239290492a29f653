#pragma once

#include "platform/excel/ExcelWorkbook.h"

#include <QString>
#include <QStringList>

#include <memory>

class Database;
class Recordset;

namespace ExcelCopy {

// The columns of a shown sheet. The first row names them; when it cannot (a name
// empty or given twice, letter case ignored), the first row is data as well and the
// columns are named F1, F2 ...
struct SheetColumns
{
    QStringList names;
    int firstDataRow = 1;
    bool generic = false;
};

SheetColumns ReadSheetColumns(const ExcelWorkbook::Sheet &sheet);

// The sheet's data rows as a recordset held in memory over the scratch database, one
// memo field per column, so every cell is text. Nothing of the sheet reaches SQL.
std::unique_ptr<Recordset> SheetRecordset(Database &scratch, const ExcelWorkbook::Sheet &sheet,
                                          const SheetColumns &columns);

// A sheet's tab caption: the name without a leading apostrophe, cut before a further one.
QString SheetCaption(const QString &sheetName);

} // namespace ExcelCopy

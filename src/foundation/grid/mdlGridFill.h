#pragma once

#include "foundation/db/DataControl.h"

#include <QList>
#include <QString>
#include <QVariantList>

class TDBGrid;

// Writing into the records of a grid from outside its cells: one value into
// the current column of every marked row, a record from a text of
// field = value pairs, and the marked rows read out as a table.
namespace mdlGrid {

// Asks for a value for the current column ("Новое значение"), checks it
// against the column's field type, asks "Поместить значение '<value>' во все
// отмеченные записи?" and writes it into that field of every marked row (of
// the current row when none is marked). Nothing for a column without a field
// of the recordset, a locked column or a grid that allows no update.
void AutoFillSeveralRecordsInGrid(TDBGrid &grid, DataControl &data);

// FieldValues: "Name=value" pairs separated by ";" (a value runs to the next
// ";", its blanks at both ends dropped; an empty value stands for Null in a
// field that is not text). Insert adds a record with these values; with a
// RecordNumberField not given among the pairs, the record gets the highest
// number of that field + 1. Update writes them into the current record.
// Refusals, reported with the place "InsertGridRecord": the grid allows no
// adding ("вставка записей в таблицу запрещена") or no updating
// ("обновление записей в таблице запрещено"), a named field is missing
// ("поле <name> отсутствует в таблице"), the record-number field is not
// numeric ("поле <name> не является числовым"). True when the record was written.
bool InsertGridRecord(TDBGrid &grid, DataControl &data, const QString &FieldValues,
                      const QString &RecordNumberField = QString());
bool UpdateGridRecord(TDBGrid &grid, DataControl &data, const QString &FieldValues);

// The values of every field of the marked rows, one row of the table per
// marked row in the order of the marks; empty when nothing is marked.
QList<QVariantList> MarkedRowsTable(TDBGrid &grid, Recordset &recordset);

} // namespace mdlGrid

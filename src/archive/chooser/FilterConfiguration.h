#pragma once

#include <QString>
#include <QStringList>

class Recordset;
class TDBGrid;

// The stored configuration of the filter and search fields of a document
// kind: under MAIN\Filter_<kind>, "Count" records "Field1" ... "FieldN", each
// eight items followed by ";": active, field name, a text, range, default
// value, present in the filter, present in the search, selected.
namespace FilterConfiguration {

enum Item { Active, FieldName, Text, Range, DefaultValue, InFilter, InSearch, Selected, ItemCount };

QString KeyPath(int docKind);

// Item k: the text after the k-th separator up to the next one.
QString ItemOf(const QString &record, int k);
// The record with item k replaced; a short record is padded with empty items.
QString WithItem(const QString &record, int k, const QString &value);
// The default record of a field.
QString DefaultRecord(const QString &field, bool isDate);

// One record per visible bound column of the grid, in column order ("Count"
// written last); the number of records.
int WriteDefault(int docKind, TDBGrid &grid, const Recordset *rs);
QStringList ReadRecords(int docKind);
bool WriteRecord(int docKind, int number, const QString &record);

} // namespace FilterConfiguration

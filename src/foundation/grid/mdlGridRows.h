#pragma once

#include "foundation/db/DataControl.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QObject;
class Recordset;
class TDBGrid;

// Marking rows and acting on the marked rows as a whole: deleting them,
// copying them as new rows, collecting their values for a query, and the
// keys the document grids share (Space, Up and Down with marks, F5, Delete).
namespace mdlGrid {

bool IsTDBGrid(const QObject *control);

void SelAllGridRows(TDBGrid &grid, Recordset &recordset);
void MarkAllRows(TDBGrid &grid, DataControl &data);
void ClearGridMarks(TDBGrid &grid);
void MarkCurrentRowOnly(TDBGrid &grid, DataControl &data);
void MarkRowOnSpace(int &KeyAscii, TDBGrid &grid, DataControl &data, bool Swallow = false);
void ExtendMarkOnSpace(int &KeyAscii, TDBGrid &grid, DataControl &data);

// The marked bookmarks (the marks are emptied), else the current record's.
QList<int> TakeMarkedBookmarks(TDBGrid &grid, Recordset &recordset);
bool DeleteMarkedRows(TDBGrid &grid, DataControl &data, bool Ask, bool Requery);
// ExcludedFields: names separated by ",", any case.
bool DuplicateMarkedRows(TDBGrid &grid, Recordset &recordset, const QString &ExcludedFields = QString());

void HandleGridKeyDown(int &KeyCode, int Shift, TDBGrid &grid, DataControl &data);
void MoveRecordByArrowKey(int &KeyCode, DataControl &data);

// Distinct non-empty values of a field over the given records, in order.
void CollectMarkedFieldValues(const QList<int> &bookmarks, Recordset &recordset, const QString &fieldName,
                              QVariantList &result);
// "(v1,v2)" of SQL literals over the marked rows (the current row is marked when none is).
QString GetMarkedValuesList(TDBGrid &grid, DataControl &data, const QString &fieldName);
void GetMarkedValuesLists(TDBGrid &grid, DataControl &data, const QStringList &fieldNames, QStringList &resultList);
// Values of a field over all records (no bookmarks) or the given ones.
void CollectFieldValues(Recordset &recordset, const QString &fieldName, QVariantList &result, bool AllowDuplicates,
                        bool IncludeNull, const QList<int> *bookmarks = nullptr);
void CollectFieldValues(Recordset &recordset, const QString &fieldName, QString &result, bool AllowDuplicates,
                        bool IncludeNull, const QList<int> *bookmarks, const QString &separator);

} // namespace mdlGrid

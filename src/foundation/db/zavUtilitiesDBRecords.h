#pragma once

#include "foundation/db/DataControl.h"
#include "foundation/db/Recordset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

class Database;
class QObject;

// Operations on the records of open recordsets: copying records field by
// field, renumbering a counter column, moving a record to another number,
// exchanging two records' values, spreading a value, requerying on the same
// record, finding, counting and summing. Values are read and written through
// GetFieldValue / SetFieldValue, so every copy converts and cuts alike.
//
// Field lists are texts of names each enclosed in commas: ",Counter,ND,G32,".
namespace zavUtilitiesDB {

// True when "," + name + "," occurs in the list, without regard to case.
bool IsInFieldList(const QString &name, const QString &list);

// --- Copying and comparing ---

bool CopyRecord(Recordset &source, Recordset &target, const QString &skipList, const QString &onlyList,
                bool intoCurrent, bool alwaysUpCase, bool normalize);
bool CopyRS(Recordset &source, Recordset &target, const QString &skipList);
// names(0) is empty; the names of the fields that differ follow. False when
// either recordset has no current record.
bool CompareRecord(Recordset &first, Recordset &second, QStringList &names);

// Transfer modes of AskTransferMode (foundation/ui/TransferMode.h).
enum TransferMode { TransferNone = -1, TransferAppend = 1, TransferOverwrite = 2, TransferEditOne = 3,
                    TransferEditMany = 4 };
// The caller's question how to treat the records already there: a
// TransferMode (the forms ask AskTransferMode(False, 1, 1)).
using TransferModeQuestion = std::function<int()>;

// Copies the records that insertSql inserts into table, after asking how to
// treat the records that already match targetCondition (no question: no
// transfer). The delete and the insert are one transaction. db: the firms
// database when not given.
bool CopyRecordsExt(QObject *form, const QString &table, const QString &sourceCondition,
                    const QString &targetCondition, const QString &insertSql, const QString &prompt,
                    const TransferModeQuestion &askTransferMode, Database *db = nullptr);

// values: rows of column values; column i goes to field i (counters skipped).
bool AppendArrayRows(DataControl &control, const QList<QVariantList> &values,
                     const QStringList &fieldNames = {}, const QVariantList &fieldValues = {});
bool ReadRecordToCollection(Database &db, const QString &table, const QString &keyField, const QVariant &keyValue,
                            QVariantMap &collection, const QString &extraCondition = QString());

// --- Numbering ---

void Renumber(Recordset &recordset, const QString &counterField, const QString &groupField = QString());
void RenumberSql(const QString &sql, const QString &counterField, const QString &groupField,
                 Database *db = nullptr);
bool ChangeRecordNumberFind(Recordset &recordset, const QString &field, const QVariant &oldNumber,
                            const QVariant &newNumber, const QVariant &tempNumber);
bool ChangeRecordNumber(Recordset &recordset, const QString &field, const QVariant &newNumber,
                        const QVariant &tempNumber);
bool SwapValues(Recordset &recordset, const QString &field, const QVariant &otherValue, const QVariant &tempValue);
int SpreadFieldValue(Recordset &recordset, const QString &field);

// --- Positioning and state ---

enum FindDirection { FindFirstRecord = 1, FindNextRecord = 2, FindPreviousRecord = 3, FindLastRecord = 4 };

bool FindRecord(Recordset &recordset, const QString &criteria, int direction);
void KeepOnRecord(Recordset &recordset);
bool CanMove(Recordset &recordset, int rows, std::optional<Recordset::Bookmark> bookmark = std::nullopt);
std::unique_ptr<Recordset> CloneAtCurrent(Recordset &recordset);
// Failures other than "no object", "no current record", "record deleted" and
// "object no longer valid" stay pending for the caller.
bool IsRecordsetUsable(Recordset *recordset, bool needRecords = false);
bool IsRecordsetEmpty(Recordset *recordset);
bool IsRecordsetEditing(Recordset *recordset);
void CancelRecordsetEdit(Recordset *recordset);
qint32 GetLastModifiedValue(Recordset &recordset, const QString &field);
void RequeryRecordset(Recordset *recordset, const QString &keyField = QString());
bool FilterDataControl(DataControl &control, const QString &filter);

// --- Counting and summing ---

int CountTableRecords(Database &db, const QString &table, const QString &condition = QString());
int CountSqlRecords(Database &db, const QString &sql);
int CountFilteredRecords(Recordset &recordset, const QString &filter);
int CountDataRecords(DataControl &control);
double SumSqlField(Database &db, const QString &sql, const QString &field);
// Empty when the recordset has no records or no names are given.
QList<double> SumRecords(Recordset &recordset, const QStringList &fieldNames);
QList<double> SumRecordsWhere(Recordset &recordset, const QStringList &fieldNames, const QString &criteria);
double SumFieldList(Recordset &recordset, const QStringList &fieldNames);

// --- Collecting values ---

void FindFieldValues(Recordset &recordset, const QString &criteria, const QStringList &fieldNames,
                     const QString &separator, QStringList &values);
QString FindFieldValue(Recordset &recordset, const QString &criteria, const QString &field,
                       const QString &separator);
QString JoinRecordValues(Recordset &recordset, const QString &criteria, const QStringList &fieldNames,
                         const QString &fieldSeparator, const QString &recordSeparator);

} // namespace zavUtilitiesDB

#pragma once

#include <QString>

#include <memory>

class QObject;
class Recordset;
struct DataControl;

// The members of a host window that the find and filter dialogs call by
// name. A host offers any of them as Q_INVOKABLE members:
//   void OnFilterChange()            a filtered recordset was put into its data control;
//   void CancelFilter()              "Снять фильтр": it puts its unfiltered recordset
//                                    back into its data control;
//   void UnboundFind(QString)        the one-field dialog on a lookup column.
// A member the host lacks is passed over without a message.
namespace FindFilterHost {

// True when the host offers the member (by name, any argument list).
bool offers(const QObject *host, const char *member);

void OnFilterChange(QObject *host);
void CancelFilter(QObject *host);
// False when the host has no UnboundFind.
bool UnboundFind(QObject *host, const QString &FindValue);

// Puts rs into the data control and shows it in every grid of the host
// bound to that data control.
void BindRecordset(QObject *host, DataControl &data, std::unique_ptr<Recordset> rs);
// Puts the cursor of every grid of the host bound to the data control on its
// recordset's current record (after a find moved it).
void ShowCurrentRecord(QObject *host, const DataControl &data);

} // namespace FindFilterHost

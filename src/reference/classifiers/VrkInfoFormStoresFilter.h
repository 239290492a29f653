#pragma once

#include <QString>

// The warehouse-licence adjustment of a classifier list before the browser
// shows it.
namespace mdlClassificatorCommon {

// For a list of warehouses (its SQL names STORES, any case) the database
// becomes STORE.db of the system-data folder, and with the setting
// "Показывать только действующие склады" on only the warehouses in force
// today are listed: the list and its alternative (when there is one) are
// wrapped as a subquery under the condition on DEND, their ORDER BY kept
// outside it.
void ApplyStoresFilter(QString &sql, QString &altSql, QString &altDbName);

// A list's SQL limited by a condition on its columns: SELECT * FROM (body)
// WHERE condition, a trailing ORDER BY of the body moved after it.
QString WrapWithCondition(const QString &sql, const QString &condition);

} // namespace mdlClassificatorCommon

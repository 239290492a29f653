#pragma once

#include <QString>

class Database;

// The firms table RusFirm as the train windows' queries join it on the
// transport-documents database: its own table when it has one, else the
// firms database attached to it as "firms" (its path bound). "" when neither
// is there; the queries then show no firm names.
namespace TrainFirms {

QString RusFirmTable(Database &transp);

// The expression of the firm name joined as alias, or Null.
QString NameColumn(const QString &table, const QString &alias);

} // namespace TrainFirms

#pragma once

#include "platform/dbf/DbfColumn.h"

#include <QString>

// The declared type of a database column that takes a dBASE column's values:
// DOUBLE for numbers, DATETIME for dates, BOOLEAN for logicals, TEXT for
// memos and VARCHAR of the width for texts and the rest, with the collation
// given (none when empty).
QString SqlTypeOf(const DbfColumn &column, const QString &textCollation = QString());

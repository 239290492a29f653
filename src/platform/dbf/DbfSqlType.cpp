/*
 * Chooses the declared SQL type from the column's type letter in one switch; the collation takes
 * part only in the VARCHAR branch.
 */
#include "platform/dbf/DbfSqlType.h"

#include <algorithm>

QString SqlTypeOf(const DbfColumn &column, const QString &textCollation)
{
    switch (column.type) {
    case 'N': case 'F':
        return QStringLiteral("DOUBLE");
    case 'D':
        return QStringLiteral("DATETIME");
    case 'L':
        return QStringLiteral("BOOLEAN");
    case 'M':
        return QStringLiteral("TEXT");
    default: {
        // A width of 0 or less still gives VARCHAR(1), not a zero length.
        const QString text = QStringLiteral("VARCHAR(%1)").arg(std::max(column.width, 1));
        return textCollation.isEmpty() ? text : text + QStringLiteral(" COLLATE ") + textCollation;
    }
    }
}

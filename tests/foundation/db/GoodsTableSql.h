#pragma once

#include <QString>

// The goods table the recordset tests read and write: a counter, texts, numbers
// with and without defaults, a Boolean, a date and a memo.
inline QString goodsTableSql()
{
    return QStringLiteral("CREATE TABLE QENDOP (Counter INTEGER PRIMARY KEY AUTOINCREMENT, ND VARCHAR(30) NOT NULL, "
                          "G32 SMALLINT, G33 VARCHAR(10), G38 DOUBLE, G35 DOUBLE DEFAULT 0, Done BOOLEAN DEFAULT 0, "
                          "G07 DATETIME, Note TEXT)");
}
